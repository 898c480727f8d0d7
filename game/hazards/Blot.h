#pragma once
// The flat stain a dead man leaves on the ground.

#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace game {

class Blot : public puff::Component {
 public:
  void SetMateriaColor(puff::Color colour);

  void Awake() override;

  static void Describe(puff::TypeBuilder<Blot>& t) { t.Field("_boltSprites", &Blot::_boltSprites); }

 private:
  puff::PooledVector<puff::TextureRef> _boltSprites;
  puff::Ref<puff::Renderer> _rend;
};

}  // namespace game
