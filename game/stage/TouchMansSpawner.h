#pragma once
// Turns the player's finger into men: a press on the active stage's spawn zone creates a man,
// holding inflates him, release sends him running. Every man costs a touch.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace game {

class Character;
class GameMonitor;

class TouchMansSpawner : public puff::Component {
 public:
  static bool Interactable() { return _interactable; }
  static void SetInteractable(bool interactable) { _interactable = interactable; }
  int MaxTouches() const { return _maxTouches; }
  void SetMaxTouches(int touches) { _maxTouches = touches; }
  const puff::TemplateRef& ManTemplate() const { return _manTemplate; }
  puff::Camera* SpawnCamera() const { return _camera.TryGet(); }
  // Men created by this spawner so far.
  int SpawnedCount() const { return _spawnedCount; }

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(puff::TypeBuilder<TouchMansSpawner>& t) {
    t.Field("_camera", &TouchMansSpawner::_camera)
        .Field("_manTemplate", &TouchMansSpawner::_manTemplate);
  }

 private:
  static bool PressBelongsElsewhere(const GameMonitor* monitor);
  void SpawnCharacter();
  void InflateCurrentMan();
  std::optional<puff::Vec3> GetToucnPointInWorld();

  puff::Ref<puff::Camera> _camera;
  puff::TemplateRef _manTemplate;
  puff::RaycastHit _hit;
  puff::Ray _ray;
  puff::Ref<Character> _currentSpawningCharacter;
  bool _isMouseHolding = false;
  int _maxTouches = 0;
  int _spawnZoneLayer = -1;
  int _pressLayers = 0;  // what a press's ray meets: every layer but the one rays ignore
  int _spawnedCount = 0;

  static bool _interactable;
};

}  // namespace game
