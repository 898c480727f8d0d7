#pragma once
// The HUD while a level is played: level numbers, diamonds, touches left, the progress bar,
// the tutorial hand, flying coins and praise pop-ups.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/math/Vec.h"

namespace puff {
class Text;
class RectTransform;
class Slider;
}  // namespace puff

namespace game {

class InGameUI : public puff::Component {
 public:
  puff::Slider* Progressbar() const { return _progressbar.TryGet(); }
  void SetProgressbar(puff::Slider* slider);

  void UpdateTouchesUI(int amount);
  void UpdaDiamonds();
  // A coin flies from `pos` (screen pixels from the bottom-left; z ignored) to the counter.
  void SpawnFlyingCoin(puff::Vec3 pos);
  // Resets the level labels and the progress bar for a new attempt.
  void Reload();
  void Pause();
  void Restart();
  // Shows a praise pop-up unless one is on screen.
  void CallPerfect();
  // Animates the bar to `value` over a second.
  void SetProgressBarValue(float value);

  void Start() override;
  void Update() override;

  static void Describe(puff::TypeBuilder<InGameUI>& t);

 private:
  void ShowLevels();

  puff::Ref<puff::Text> _levelText;
  puff::Ref<puff::Text> _nextlevelText;
  puff::Ref<puff::Text> _diamonds;
  puff::Ref<puff::Text> _touchesLeft;
  puff::Ref<puff::GameObject> _tutorHand;
  puff::TemplateRef _coinFlyingTemplate;
  puff::Ref<puff::RectTransform> _coinFlyingTemplateRectTarget;
  puff::Ref<puff::RectTransform> _perfectRect;
  std::vector<puff::TemplateRef> _perfects;
  puff::Ref<puff::Slider> _progressbar;
  float _perfectsDuration = 1.35f;
  puff::Ref<puff::GameObject> _currentPerfect;
};

}  // namespace game
