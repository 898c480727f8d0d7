#pragma once
// A blade shot by a cannon: kills the man it hits and breaks on its first contact.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

namespace game {

class Kunai : public puff::Component {
 public:
  void OnCollisionEnter(const puff::Collision& collision) override;

  static void Describe(puff::TypeBuilder<Kunai>& t) {
    t.Field("_collisionVfx", &Kunai::_collisionVfx);
  }

 private:
  puff::TemplateRef _collisionVfx;
};

}  // namespace game
