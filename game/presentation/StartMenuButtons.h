#pragma once
// The start menu's buttons: play, reset the progress, step the stored level. The label shows
// the level read back after each write, so it respects the store's default and cap.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace puff {
class Text;
}

namespace game {

class StartMenuButtons : public puff::Component {
 public:
  void LoadLevel();
  // Only the level: the highest level reached and the diamonds stay.
  void ResetProgress();
  void IncreaseLevel();
  void DecreaseLevel();

  void Start() override;

  static void Describe(puff::TypeBuilder<StartMenuButtons>& t);

 private:
  void ShowLevel();

  puff::Ref<puff::Text> _levelText;  // may be absent
};

}  // namespace game
