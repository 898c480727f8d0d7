/*
 * Writes the stored level and diamond count into labels, animates the progress bar and spawns
 * short-lived coins and praise on the HUD. Labels change only when a method here is called; the
 * one job done each frame is watching for the press that hides the hand. Scene references are
 * looked up at each use, and a missing one skips the work that needs it. Coins may overlap, while
 * praise is held to one at a time through _currentPerfect.
 */
#include "game/presentation/InGameUI.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/flow/RSceneManager.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/UIcontroller.h"
#include "game/util/Saturating.h"

namespace game {
namespace {

void Show(const puff::Ref<puff::Text>& label, int value) {
  if (puff::Text* text = label.TryGet()) text->SetText(std::to_string(value));
}

}  // namespace

void InGameUI::Describe(puff::TypeBuilder<InGameUI>& t) {
  t.Field("_levelText", &InGameUI::_levelText)
      .Field("_nextlevelText", &InGameUI::_nextlevelText)
      .Field("_diamonds", &InGameUI::_diamonds)
      .Field("_touchesLeft", &InGameUI::_touchesLeft)
      .Field("_tutorHand", &InGameUI::_tutorHand)
      .Field("_coinFlyingTemplate", &InGameUI::_coinFlyingTemplate)
      .Field("_coinFlyingTemplateRectTarget", &InGameUI::_coinFlyingTemplateRectTarget)
      .Field("_perfectRect", &InGameUI::_perfectRect)
      .Field("_perfects", &InGameUI::_perfects)
      .Field("_progressbar", &InGameUI::_progressbar)
      .Method("Pause", &InGameUI::Pause)
      .Method("Restart", &InGameUI::Restart)
      .Method("CallPerfect", &InGameUI::CallPerfect)
      .Method("UpdaDiamonds", &InGameUI::UpdaDiamonds);
}

void InGameUI::SetProgressbar(puff::Slider* slider) {
  _progressbar = slider;
}

// The touches label is not filled here; it keeps its scene text until UpdateTouchesUI is called.
void InGameUI::Start() {
  ShowLevels();
  UpdaDiamonds();
}

// The diamond label is left alone, as it has its own refresh in UpdaDiamonds.
void InGameUI::Reload() {
  ShowLevels();
}

void InGameUI::ShowLevels() {
  Show(_levelText, PlayerPrefsWrapper::Level());
  // At stored level 7 the two labels read 7 and 8.
  Show(_nextlevelText, Saturating::Add(PlayerPrefsWrapper::Level(), 1));
  if (puff::Slider* bar = _progressbar.TryGet()) bar->SetValue(0);
}

// Nothing shows the hand again: it teaches the first press of the run only.
void InGameUI::Update() {
  if (puff::Input::GetMouseButtonDown(0))
    if (puff::GameObject* hand = _tutorHand.TryGet()) hand->SetActive(false);
}

void InGameUI::UpdateTouchesUI(int amount) {
  Show(_touchesLeft, amount);
}

void InGameUI::UpdaDiamonds() {
  Show(_diamonds, PlayerPrefsWrapper::Diamonds());
}

void InGameUI::Pause() {
  // Nothing is paused here: PauseMenu::Open is what pauses the monitor.
  if (UIcontroller* ui = UIcontroller::Instance()) ui->ShowMenu<PauseMenu>();
}

void InGameUI::Restart() {
  // The monitor is reloaded before the scene manager is asked to replay; either step is skipped if
  // its object is absent.
  if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Reload();
  if (RSceneManager* scenes = RSceneManager::Instance()) scenes->ReloadGame();
}

// The coin starts on the diamond's screen point and lands on the target's anchored position:
// the scene anchors both at the top centre.
void InGameUI::SpawnFlyingCoin(puff::Vec3 pos) {
  puff::RectTransform* target = _coinFlyingTemplateRectTarget.TryGet();
  // Checked before anything is created, so a missing template or target leaves no stray coin.
  if (!_coinFlyingTemplate || !target) return;
  // Measured from the top centre of the screen: at 1080 x 1920, the point (640, 1720) becomes
  // (100, -200).
  float x = pos.x - static_cast<float>(puff::Screen::width()) * 0.5f;
  float y = pos.y - static_cast<float>(puff::Screen::height());
  puff::World& world = puff::World::Get();
  puff::GameObject& coin = world.Instantiate(*_coinFlyingTemplate, {x, y, 0});
  coin.transform().SetParent(&transform(), true);
  // Set after the parenting, which keeps the coin's place in the world and may rewrite its local
  // scale.
  coin.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
  puff::RectTransform* rect = coin.GetComponent<puff::RectTransform>();
  if (!rect) return;
  // The anchored position that puts the coin on the diamond's screen point: (x, y) on an
  // unscaled full screen, the same point on a scaled interface and inside a notch's margin.
  rect->SetAnchoredPosition(rect->AnchoredPositionForScreenPoint({pos.x, pos.y}));
  puff::Vec3 world3 = coin.transform().position();
  coin.transform().SetPosition({world3.x, world3.y, 0});
  puff::Vec3 anchored = rect->anchoredPosition3D();
  rect->SetAnchoredPosition3D({anchored.x, anchored.y, 0});
  // The callback runs when the flight ends, by which time the coin may be gone, so it holds a Ref
  // and looks the coin up again instead of keeping a pointer.
  puff::Ref<puff::GameObject> flying(&coin);
  puff::RectTween::JumpAnchorPos(*rect, target->anchoredPosition(),
                                 puff::Random::Range(-5.0f, 5.0f), 1, 1.0f)
      .OnComplete([flying] {
        if (puff::GameObject* done = flying.TryGet()) puff::World::Get().Destroy(*done);
      });
}

void InGameUI::CallPerfect() {
  puff::RectTransform* place = _perfectRect.TryGet();
  // The empty list is turned away here because the random pick below would have no valid index.
  if (_currentPerfect || _perfects.empty() || !place) return;
  const puff::TemplateRef& chosen =
      _perfects[puff::Random::Range(0, static_cast<int>(_perfects.size()))];
  // An empty slot shows nothing and leaves _currentPerfect unset, so the next call may pick again.
  if (!chosen) return;
  puff::World& world = puff::World::Get();
  puff::GameObject& perfect = world.Instantiate(*chosen, place->transform().position());
  perfect.transform().SetParent(&place->transform(), true);
  perfect.transform().SetLocalScale({1, 1, 1});
  if (auto* rect = perfect.GetComponent<puff::RectTransform>())
    puff::RectTween::ShakeAnchorPos(*rect, _perfectsDuration, 30, 10, 90, true);
  puff::Tween::PunchScale(perfect, {0.5f, 0.5f, 0.5f}, _perfectsDuration, 10, 1);
  // Never cleared by hand: the Ref stops resolving once the pop-up is destroyed, and that lets the
  // next one in. The shake, the punch and the delayed destruction share _perfectsDuration, so the
  // pop-up goes as its motion ends.
  _currentPerfect = &perfect;
  world.Destroy(perfect, _perfectsDuration);
}

// Tweens started earlier are left running; each sets the bar on its own updates.
void InGameUI::SetProgressBarValue(float value) {
  puff::Slider* bar = _progressbar.TryGet();
  if (!bar) return;
  // Starts from the value now shown, so a bar at 0.2 sent to 0.5 does not jump back. The callback
  // holds a plain pointer to the bar, so the tween is linked to the bar's object and must not
  // outlive it.
  puff::Tween::Float(bar->value(), value, 1, [bar](float v) {
    bar->SetValue(v);
  }).SetLink(bar->gameObject());
}

PUFF_REGISTER_COMPONENT(InGameUI)

}  // namespace game
