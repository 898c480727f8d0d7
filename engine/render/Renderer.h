#pragma once
// Base of everything drawn with a material. Renderers share their material until `material()`
// is asked for: then this renderer gets its own copy, so changes stay on this object.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

namespace puff {

class Renderer : public Component {
 public:
  // The material as set, shared with other renderers; null when none was set.
  const MaterialRef& sharedMaterial() const { return _sharedMaterial; }
  // This renderer's own material: copied from the shared one on first access after a set.
  const MaterialRef& material();
  // Shares `material`; the next `material()` makes a fresh copy of it.
  void SetMaterial(MaterialRef material);
  void SetSharedMaterial(MaterialRef material) { SetMaterial(std::move(material)); }

  // What gets drawn: the set material, else the default.
  const MaterialRef& drawnMaterial() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

 protected:
  // What a renderer without a set material copies from.
  virtual const MaterialRef& DefaultMaterial() const;

  template <class T>
  static void DescribeRenderer(TypeBuilder<T>& t) {
    t.Field("material", static_cast<MaterialRef T::*>(&Renderer::_sharedMaterial))
        .Field("enabled", static_cast<bool T::*>(&Renderer::_enabled));
  }

 private:
  MaterialRef _sharedMaterial;
  bool _ownsMaterial = false;
  bool _enabled = true;
};

}  // namespace puff
