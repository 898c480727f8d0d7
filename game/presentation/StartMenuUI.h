/*
 * Declares a component that fills its label at Start and refreshes it on request; it does not
 * follow level changes by itself.
 */
#pragma once
// The start menu's level label.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace puff {
class Text;
}

namespace game {

class StartMenuUI : public puff::Component {
 public:
  void UpdateLevelText();

  void Start() override { UpdateLevelText(); }

  static void Describe(puff::TypeBuilder<StartMenuUI>& t);

 private:
  puff::Ref<puff::Text> _levelText;
};

}  // namespace game
