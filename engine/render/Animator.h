#pragma once
// Plays named states on layers; each state plays one clip (AnimationClip) on the object's
// children. Integer parameters are kept for the game to set and read.
//
//   {"type": "Animator", "defaultState": "Idle", "cullingMode": "CullUpdateTransforms",
//    "states": [{"name": "Running", "clip": "ManRun"}, {"name": "Push", "clip": "ManPush"},
//               {"name": "Wave", "clip": "ManWave", "layer": 1, "speed": 1.5}]}
//
// With "CullUpdateTransforms" the states keep their time while nothing draws the world (a
// headless run), but the children are posed only while something does: for poses that only
// the picture shows. The default, "AlwaysAnimate", poses them every frame.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/render/AnimationClip.h"

namespace puff {

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

template <>
struct EnumNames<AnimatorCullingMode> {
  static constexpr std::array<std::pair<std::string_view, AnimatorCullingMode>, 2> kNames{
      {{"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
       {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms}}};
};

struct AnimatorState {
  std::string name;
  AnimationClipRef clip;  // none: the state holds the pose it finds
  float speed = 1;
  int layer = 0;
  static void Describe(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("layer", &AnimatorState::layer);
  }
};

class Animator : public Component {
 public:
  // Switches `layer` to the state from its start; the state already playing keeps its time.
  // An unknown state is reported in the log and changes nothing.
  void Play(std::string_view stateName, int layer = 0);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;  // 0 when never set

  // "" while the layer plays nothing.
  const std::string& currentStateName(int layer = 0) const;
  bool IsInState(std::string_view stateName, int layer = 0) const;
  float stateTime(int layer = 0) const;  // seconds since the state started, times its speed

  // Advances the layers by `dt` seconds and poses the children; Update calls it.
  void Advance(float dt);

  void Awake() override;
  void Update() override;

  static void Describe(TypeBuilder<Animator>& t) {
    t.Field("states", &Animator::_states)
        .Field("defaultState", &Animator::_defaultState)
        .Field("cullingMode", &Animator::_cullingMode);
  }

 private:
  struct Binding {
    const AnimationCurve* curve;
    Ref<GameObject> target;
  };
  struct Layer {
    const AnimatorState* state = nullptr;
    float speed = 1;  // the state's, kept here for the frame's advance
    float time = 0;
    PooledVector<Binding> bindings;
  };
  Layer& LayerAt(int layer);
  void Bind(Layer& layer);
  bool Posing() const;
  void Pose(const Layer& layer) const;

  PooledVector<AnimatorState> _states;
  std::string _defaultState;
  AnimatorCullingMode _cullingMode = AnimatorCullingMode::AlwaysAnimate;
  PooledVector<Layer> _layers;
  std::vector<std::pair<std::string, int>> _parameters;
};

}  // namespace puff
