#include "engine/ui/Text.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Text)

}  // namespace puff
