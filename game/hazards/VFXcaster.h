#pragma once
// Holds a ready VFX for its effect template.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "game/hazards/VFX.h"

namespace game {

class VFXcaster : public puff::Component {
 public:
  // Empty until the first frame.
  VFX* GetVFX() { return _VFX ? &*_VFX : nullptr; }

  void Start() override { _VFX.emplace(_VFXtemplate); }

  static void Describe(puff::TypeBuilder<VFXcaster>& t) {
    t.Field("_VFXtemplate", &VFXcaster::_VFXtemplate);
  }

 private:
  puff::TemplateRef _VFXtemplate;
  std::optional<VFX> _VFX;
};

}  // namespace game
