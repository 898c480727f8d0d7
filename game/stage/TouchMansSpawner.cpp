/*
 * Reads the pointer each frame and takes one man from press to release. A press that passes the
 * checks casts a ray and, on the spawn zone, creates a man; holding inflates him and release makes
 * him run. The checks guard only the press, so switching _interactable off does not interrupt a
 * man already held.
 */
#include "game/stage/TouchMansSpawner.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiInput.h"
#include "game/flow/GameMonitor.h"
#include "game/stage/Character.h"
#include "game/stage/StageAnnouncements.h"
#include "game/util/Mediator.h"

namespace game {

bool TouchMansSpawner::_interactable = true;

void TouchMansSpawner::Awake() {
  _spawnZoneLayer = puff::LayerMask::NameToLayer("SpawnZone");
  _pressLayers = puff::Physics::DefaultRaycastLayers();
}

// The flag is static and outlives the component, so an earlier level may have left it off.
void TouchMansSpawner::Start() { _interactable = true; }

void TouchMansSpawner::Update() {
  GameMonitor* monitor = GameMonitor::Instance();
  if (monitor && monitor->IsGameEnded()) return;
  if (puff::Input::GetMouseButtonDown(0)) {
    if (_maxTouches <= 0 || !_interactable || PressBelongsElsewhere(monitor)) return;
    // Set even if the press then creates nobody; the hold and release steps cope with an empty
    // reference.
    _isMouseHolding = true;
    SpawnCharacter();
  }
  if (_isMouseHolding) InflateCurrentMan();
  if (puff::Input::GetMouseButtonUp(0)) {
    _isMouseHolding = false;
    if (Character* man = _currentSpawningCharacter.TryGet()) {
      man->Run();
      man->SetIsPuffing(false);
    }
    // Otherwise a later press that misses the zone would inflate this man again while he runs.
    _currentSpawningCharacter = nullptr;
  }
}

// A press on the interface is the interface's, and a frozen game takes no new men.
bool TouchMansSpawner::PressBelongsElsewhere(const GameMonitor* monitor) {
  if ((monitor && monitor->IsOnPause()) || puff::Time::timeScale() == 0) return true;
  return puff::UiInput::IsPointerOverUi();
}

void TouchMansSpawner::SpawnCharacter() {
  std::optional<puff::Vec3> point = GetToucnPointInWorld();
  // Leaving before the count changes means a missed press costs no touch.
  if (!point) return;
  puff::GameObject& man = puff::World::Get().Instantiate(*_manTemplate, *point);
  _currentSpawningCharacter = man.GetComponent<Character>();
  _currentSpawningCharacter->SetIsPuffing(true);
  --_maxTouches;
  ++_spawnedCount;
  Mediator::Publish(TouchesChanged(_maxTouches));
}

void TouchMansSpawner::InflateCurrentMan() {
  if (Character* man = _currentSpawningCharacter.TryGet()) man->Inflate();
}

std::optional<puff::Vec3> TouchMansSpawner::GetToucnPointInWorld() {
  _ray = _camera->ScreenPointToRay(puff::Input::mousePosition());
  if (!puff::Physics::Raycast(_ray, _hit, puff::Physics::kInfinity, _pressLayers))
    return std::nullopt;
  puff::Log::Message(_hit.gameObject->name());
  // Whatever the ray hits decides, so an object covering the zone blocks the press.
  if (_hit.gameObject->layer() != _spawnZoneLayer) return std::nullopt;
  return _hit.point;
}

PUFF_REGISTER_COMPONENT(TouchMansSpawner)

}  // namespace game
