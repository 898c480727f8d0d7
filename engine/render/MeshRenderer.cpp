/*
 * Registers MeshRenderer as a component type; its behaviour comes from Renderer.
 */
#include "engine/render/MeshRenderer.h"

namespace puff {

PUFF_REGISTER_COMPONENT(MeshRenderer)

}  // namespace puff
