#include "engine/ui/Image.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Image)

}  // namespace puff
