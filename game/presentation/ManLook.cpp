#include "game/presentation/ManLook.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/stage/Character.h"

namespace game {

PUFF_REGISTER_COMPONENT(ManLook)

namespace {

// The widest a body gets across, and how much of it is height.
constexpr float kRoundWidth = 0.45f, kRoundHeight = 0.12f;
// Breathing while puffed: cycles per second and depth.
constexpr float kBreathRate = 2.2f, kBreathDepth = 0.06f;

}  // namespace

void ManLook::Awake() {
  _man = GetComponent<Character>();
  if (puff::GameObject* label = _massLabel.TryGet()) _labelShown = label->activeSelf();
  if (puff::GameObject* torso = _torso.TryGet()) _torsoScale = torso->transform().localScale();
  _armPlaces.reserve(_arms.size());
  for (auto& arm : _arms) {
    puff::GameObject* o = arm.TryGet();
    _armPlaces.push_back(o ? o->transform().localPosition() : puff::Vec3{});
  }
}

float ManLook::Roundness(float mass) {
  // Masses up to 1 give 0; mass 21 gives 20 / 40 = 0.5, and 1 is approached but not passed.
  float extra = std::max(0.0f, mass - 1);
  return extra / (extra + 20);
}

void ManLook::LateUpdate() {
  Character* man = _man.TryGet();
  if (!man) return;
  float breath = 0;
  if (man->IsPuffing())
    breath = 0.5f + 0.5f * std::sin(puff::Time::time() * kBreathRate * 2 * 3.14159265f);
  Puff(man->IsFinishMan() ? 0.6f : Roundness(man->CurrentMass()), breath);
  DressSleeves();
  ShowMassLabel(!man->IsPushing());
}

// Only the look shows and hides the label, so it is touched only when that changes.
void ManLook::ShowMassLabel(bool shown) {
  if (shown == _labelShown) return;
  _labelShown = shown;
  if (puff::GameObject* label = _massLabel.TryGet()) label->SetActive(shown);
}

void ManLook::Puff(float roundness, float breath) {
  // Both kept values start at -1, which no real input equals, so the first call goes through.
  if (roundness == _lastRoundness && breath == _lastBreath) return;
  puff::GameObject* torso = _torso.TryGet();
  if (!torso) return;
  _lastRoundness = roundness;
  _lastBreath = breath;
  // Roundness 0.5 at full breath gives 1.285 across and 1.09 up.
  float across = 1 + kRoundWidth * roundness + kBreathDepth * breath;
  float up = 1 + kRoundHeight * roundness + kBreathDepth * 0.5f * breath;
  torso->transform().SetLocalScale(
      {_torsoScale.x * across, _torsoScale.y * up, _torsoScale.z * across});
  // Arms are moved, not scaled, by the torso's own factors.
  for (std::size_t i = 0; i < _arms.size(); ++i)
    if (puff::GameObject* arm = _arms[i].TryGet()) {
      puff::Vec3 p = _armPlaces[i];
      arm->transform().SetLocalPosition({p.x * across, p.y * up, p.z});
    }
}

// The body's material changes on the first frame, when pushing and when running again.
void ManLook::DressSleeves() {
  puff::Renderer* body = _body.TryGet();
  if (!body || body->sharedMaterial().get() == _dressed) return;
  // Kept only to compare addresses; it is never dereferenced.
  _dressed = body->sharedMaterial().get();
  for (auto& sleeve : _sleeves)
    if (puff::Renderer* r = sleeve.TryGet()) r->SetMaterial(body->sharedMaterial());
}

}  // namespace game
