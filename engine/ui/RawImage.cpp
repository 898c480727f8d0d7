#include "engine/ui/RawImage.h"

namespace puff {

PUFF_REGISTER_COMPONENT(RawImage)

}  // namespace puff
