#pragma once
// The man: inflates under the finger, runs down the track, pushes gates with his mass.
// The mass and scale limits and the run speed are shared by all men and follow the stage.

#include <cmath>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/stage/AnimatorController.h"

namespace game {

class Gate;

class Character : public puff::Component {
 public:
  static void SetupManParameters(float maxMass, float maxScaleFactor, float runSpeed);
  static float RunSpeed() { return _runSpeed; }
  static void SetRunSpeed(float speed) { _runSpeed = speed; }

  float CurrentMass() const { return _currentMass; }
  void SetCurrentMass(float mass) { _currentMass = mass; }
  bool IsFinishMan() const { return _isFinishMan; }
  // The body's colour, picked at the first frame; none for the finish man.
  const puff::MaterialRef& MatOnSpawn() const { return _matOnSpawn; }
  // A man takes one of these at random when he appears.
  std::size_t MaterialCount() const { return _materials.size(); }
  bool IsPushing() const { return _isPushing; }
  bool IsPushing1() const { return _isPushing; }
  bool IsRunning() const { return _isRunning; }
  void SetIsRunning(bool running) { _isRunning = running; }
  Gate* CurrentPushingGate() const { return _currentPushingGate.TryGet(); }
  bool IsPuffing() const { return _isPuffing; }
  void SetIsPuffing(bool puffing) { _isPuffing = puffing; }

  void Inflate();
  void Run();
  void StopRun();
  void Dance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const puff::Collision& collision) override;

  static void Describe(puff::TypeBuilder<Character>& t) {
    t.Field("_rend", &Character::_rend)
        .Field("_materials", &Character::_materials)
        .Field("_legs", &Character::_legs)
        .Field("_stoneMaterial", &Character::_stoneMaterial)
        .Field("_currentMass", &Character::_currentMass)
        .Field("_massText", &Character::_massText)
        .Field("_isFinishMan", &Character::_isFinishMan);
  }

 private:
  // What every fixed step reads first, together.
  bool _needToRun = false;
  puff::Ref<puff::Rigidbody> _rb;

  void StartPushing(Gate& gate);
  void SetLegsActive(bool active);
  void UpdateMassText();
  void UpdateScale();

  puff::Ref<puff::Renderer> _rend;
  puff::PooledVector<puff::MaterialRef> _materials;
  puff::PooledVector<puff::Ref<puff::GameObject>> _legs;
  puff::MaterialRef _stoneMaterial;
  float _currentMass = 1;
  puff::Ref<puff::Text> _massText;
  bool _isFinishMan = false;
  float _inflatingTimeToMaxMaxInSeconds = 3.5f;
  float _inflatingTimer = 0;
  puff::Ref<AnimatorController> _animC;
  bool _isPushing = false;
  bool _isRunning = false;
  puff::Ref<Gate> _currentPushingGate;
  bool _isPuffing = false;
  puff::MaterialRef _matOnSpawn;
  int _shownMass = -1;  // what the label shows, so it is rewritten only on a change
  // The scale he was given last, so his transform is read only on a change; none at first.
  puff::Vec3 _givenScale{NAN, NAN, NAN};

  static float _minMass;
  static float _maxMass;
  static float _maxSclaeFactor;
  static puff::Vec3 _startScale;
  static puff::Vec3 _maxScale;
  static float _runSpeed;
};

}  // namespace game
