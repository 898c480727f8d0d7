#include "engine/ui/Popup.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Popup)

}  // namespace puff
