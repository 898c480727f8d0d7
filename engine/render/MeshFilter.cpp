/*
 * Registers MeshFilter as a component type; its accessors are inline.
 */
#include "engine/render/MeshFilter.h"

namespace puff {

PUFF_REGISTER_COMPONENT(MeshFilter)

}  // namespace puff
