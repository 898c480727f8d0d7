#include "engine/core/Contract.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

struct Unregistered : Component {};

// A missing reference stops with the owner's type and object, what is missing and the fix; a
// present one is handed back as it is.
TEST(ContractTest, RequireNamesTheObjectTheMissingReferenceAndTheFix) {
  test::TestEngine env;
  GameObject& holder = env.world().CreateObject("Gate7");
  auto& owner = holder.AddComponent<Unregistered>();
  int value = 3;
  EXPECT_EQ(&Require(&value, owner, "a value", "Give it one"), &value);
  try {
    Require(static_cast<int*>(nullptr), owner, "a LevelLoop in the level", "Add one");
    FAIL() << "no ContractError";
  } catch (const ContractError& e) {
    EXPECT_EQ(std::string(e.what()),
              "A component on \"Gate7\" needs a LevelLoop in the level. Add one.");
  }
}

}  // namespace
}  // namespace puff
