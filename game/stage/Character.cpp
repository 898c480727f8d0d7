/*
 * Grows a held man's mass, drives him forward once he is let go, and sets him pushing on contact.
 * Inflate only raises the mass; Update turns it into the label and the body's scale. Run frees the
 * rigidbody for FixedUpdate to drive, until StartPushing stops him and hands his mass to the gate.
 * The limits are static, so a change reaches men already alive.
 */
#include "game/stage/Character.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"
#include "engine/physics/Collision.h"
#include "game/stage/Gate.h"
#include "game/util/Saturating.h"

namespace game {

using puff::Vec3;

float Character::_minMass = 1;
float Character::_maxMass = 50;
float Character::_maxSclaeFactor = 3.2f;
Vec3 Character::_startScale{1, 1, 1};
Vec3 Character::_maxScale{3.2f, 3.2f, 3.2f};
float Character::_runSpeed = 5.5f;

namespace {

constexpr float kMinRunSpeed = 2;
constexpr float kMaxRunSpeed = 25;
constexpr float kDriveFactor = 3;

}  // namespace

void Character::SetupManParameters(float maxMass, float maxScaleFactor, float runSpeed) {
  _maxMass = maxMass;
  _maxSclaeFactor = maxScaleFactor;
  _runSpeed = runSpeed;
  _maxScale = Vec3{1, 1, 1} * maxScaleFactor;
}

void Character::Awake() {
  _rb = GetComponent<puff::Rigidbody>();
  _animC = GetComponent<AnimatorController>();
}

void Character::Start() {
  // The finish man gets no _matOnSpawn, which is why Run leaves his material alone.
  if (_isFinishMan) return;
  _matOnSpawn = _materials[puff::Random::Range(0, static_cast<int>(_materials.size()))];
  _rend->SetMaterial(_matOnSpawn);
  SetLegsActive(false);
}

void Character::Inflate() {
  if (_isFinishMan) return;
  puff::Haptics::LightTap();
  _inflatingTimer += puff::Time::deltaTime();
  // Without a finite limit (the finish lifts it) a held man stops growing where he is.
  if (!std::isfinite(_maxMass)) return;
  // With the default limits, 1.75 of 3.5 seconds gives t = 0.5 and a mass of 1 + 49 * 0.5 = 25.5.
  float t = Saturating::Fraction(_inflatingTimer / _inflatingTimeToMaxMaxInSeconds);
  _currentMass = Saturating::Sum(_minMass, (_maxMass - _minMass) * t);
}

void Character::Update() {
  UpdateMassText();
  if (!_isFinishMan) UpdateScale();
}

void Character::UpdateMassText() {
  int shown = Saturating::ToInt(_currentMass);
  if (shown == _shownMass || !_massText) return;
  _shownMass = shown;
  _massText->SetText(std::to_string(shown));
}

void Character::UpdateScale() {
  // Mass 25.5 under a limit of 50 gives u = 24.5 / 50 = 0.49, so each axis becomes 1 + 2.2 * 0.49,
  // about 2.08.
  float u = Saturating::Fraction((_currentMass - _minMass) / _maxMass);
  Vec3 scale = _startScale + (_maxScale - _startScale) * u;
  // Unchanged most frames; a write would make physics look at the body afresh. Nothing else
  // scales a man, so what he was given last is what he has.
  if (scale == _givenScale) return;
  _givenScale = scale;
  if (transform().localScale() != scale) transform().SetLocalScale(scale);
}

void Character::FixedUpdate() {
  if (!_needToRun) return;
  puff::Rigidbody& rb = *_rb;
  rb.AddForce(transform().forward() * (kDriveFactor * _runSpeed), puff::ForceMode::Acceleration);
  Vec3 v = rb.velocity();
  float speed = v.Length();
  // Keeps the direction and holds the speed within the limits; near rest there is no usable
  // direction to divide out.
  if (speed > 0.00001f)
    rb.SetVelocity(v / speed * std::clamp(speed, kMinRunSpeed, kMaxRunSpeed));
  else
    rb.SetVelocity(Vec3{});
}

void Character::Run() {
  _isRunning = true;
  _needToRun = true;
  _animC->Play(Animations::Running);
  _currentPushingGate = nullptr;
  _isPushing = false;
  _rb->SetIsKinematic(false);
  SetLegsActive(false);
  if (!_isFinishMan) _rend->SetMaterial(_matOnSpawn);
}

void Character::StopRun() {
  _isRunning = false;
  _needToRun = false;
  _rb->SetIsKinematic(true);
  SetLegsActive(true);
}

void Character::Dance() { _animC->Play(Animations::Dance); }

void Character::OnCollisionEnter(const puff::Collision& collision) {
  puff::GameObject& other = *collision.gameObject;
  if (puff::Log::WantsMessages())
    puff::Log::Message(gameObject().name() + " collide with " + other.name());
  // A pushing man ignores further contacts, or his mass would be handed over again.
  if (_isPushing) return;
  if (other.CompareTag("Gate")) {
    if (Gate* gate = other.GetComponent<Gate>()) StartPushing(*gate);
  } else if (other.CompareTag("Man")) {
    // A man who cannot reach the gate joins in by bumping into one already pushing it.
    Character* man = other.GetComponent<Character>();
    if (man && man->IsPushing() && man->CurrentPushingGate())
      StartPushing(*man->CurrentPushingGate());
  }
}

void Character::StartPushing(Gate& gate) {
  // StopRun comes first and Push last, so the gate receives a man who already counts as pushing
  // it.
  StopRun();
  _isPushing = true;
  _rend->SetMaterial(_stoneMaterial);
  _animC->Play(Animations::Push);
  _currentPushingGate = &gate;
  gate.Push(_currentMass, *this);
}

void Character::SetLegsActive(bool active) {
  for (const auto& leg : _legs)
    if (leg) leg->SetActive(active);
}

PUFF_REGISTER_COMPONENT(Character)

}  // namespace game
