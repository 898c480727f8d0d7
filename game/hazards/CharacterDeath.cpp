/*
 * Turns a hazard's hit into a death. Death ignores men who are pushing or already destroyed;
 * otherwise it counts the death, has the level loop check for a loss, plays the effects and
 * destroys the object. The effects read the man's material and transform, so they come before the
 * destruction.
 */
#include "game/hazards/CharacterDeath.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Haptics.h"
#include "game/hazards/Blot.h"
#include "game/stage/Character.h"
#include "game/stage/LevelLoop.h"

namespace game {

namespace {

constexpr float kBlotMinHeight = 0.01f;
constexpr float kBlotMaxHeight = 0.03f;
constexpr float kBlotScale = 0.5f;
constexpr float kSplashSeconds = 2.5f;

}  // namespace

void CharacterDeath::Awake() { _thisMan = GetComponent<Character>(); }

puff::MaterialRef CharacterDeath::Material() const {
  const Character* man = _thisMan.TryGet();
  return man ? man->MatOnSpawn() : puff::MaterialRef{};
}

void CharacterDeath::Death() {
  // A man touched by two hazards in one step dies once.
  if (_thisMan->IsPushing() || gameObject().isDestroyed()) return;
  ++_deathCount;
  puff::Haptics::HeavyTap();
  // This man is not yet destroyed while the loop makes its check.
  if (LevelLoop* loop = LevelLoop::Instance()) loop->CheckForLoseOnDeath();
  PlayDeathEffects();
  puff::World::Get().Destroy(gameObject());
}

void CharacterDeath::PlayDeathEffects() {
  puff::World& world = puff::World::Get();
  // A man killed before his first frame has no colour picked yet.
  puff::MaterialRef material = Material();
  puff::Color colour = material ? material->color : puff::Color{1, 1, 1, 1};
  for (const auto& rend : _rends)
    if (rend) rend->material()->color = colour;
  puff::GameObject& splash = _deathVfx->gameObject();
  // Detached so that the splash outlives the man, whose object is destroyed right after the
  // effects start.
  splash.transform().SetParent(nullptr, true);
  _deathVfx->Play();
  puff::Vec3 at = transform().position();
  // Random heights keep overlapping blots from sharing one plane, where they would flicker.
  at.y = puff::Random::Range(kBlotMinHeight, kBlotMaxHeight);
  puff::GameObject& blot = world.Instantiate(*_klaksa, at);
  // Half the man's own scale: a man at 1.2 leaves a blot at 0.6.
  blot.transform().SetLocalScale(transform().localScale() * kBlotScale);
  blot.GetComponent<Blot>()->SetMateriaColor(colour);
  world.Destroy(splash, kSplashSeconds);
}

PUFF_REGISTER_COMPONENT(CharacterDeath)

}  // namespace game
