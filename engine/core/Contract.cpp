/*
 * Puts the type, the object's name and the caller's two phrases into one message and throws it.
 */
#include "engine/core/Contract.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace puff {

void BreakContract(const Component& owner, std::string_view what, std::string_view fix) {
  const std::string& type = owner.TypeName();
  // The full stops are added here, so `what` and `fix` come without them.
  std::string message = (type.empty() ? std::string("A component") : type) + " on \"" +
                        owner.gameObject().name() + "\" needs " + std::string(what) + ". " +
                        std::string(fix) + ".";
  throw ContractError(message);
}

}  // namespace puff
