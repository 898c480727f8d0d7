/*
 * Moves the transforms below a game object from key-framed clips, with one playing state per
 * layer. Play picks a state and resolves its curves to target objects once, so each later frame
 * only samples and writes. Update passes the frame time through Advance to Pose, layer by layer in
 * rising order, so where two layers drive the same property of one child, the higher layer's value
 * stays.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldDrawing.h"

namespace puff {

PUFF_REGISTER_COMPONENT(Animator)

namespace {

// Goes down one name per turn: "Body/Head" finds "Body", then "Head" below it. A name that is not
// found ends the walk with null.
Transform* FindPath(Transform& root, std::string_view path) {
  Transform* t = &root;
  while (t && !path.empty()) {
    std::size_t slash = path.find('/');
    t = t->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return t;
}

// currentStateName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoState;

}  // namespace

void Animator::Awake() {
  int layers = 1;
  // A state on layer 2 makes three layers, 0 to 2; without states there is still one.
  for (const AnimatorState& s : _states) layers = std::max(layers, s.layer + 1);
  _layers.resize(static_cast<std::size_t>(layers));
  if (!_defaultState.empty()) Play(_defaultState);
}

void Animator::Update() {
  Advance(Time::deltaTime());
}

Animator::Layer& Animator::LayerAt(int layer) {
  if (layer >= static_cast<int>(_layers.size()))
    _layers.resize(static_cast<std::size_t>(layer) + 1);
  return _layers[static_cast<std::size_t>(layer)];
}

void Animator::Play(std::string_view stateName, int layer) {
  auto it = std::find_if(_states.begin(), _states.end(), [&](const AnimatorState& s) {
    return s.name == stateName && s.layer == layer;
  });
  if (it == _states.end() || layer < 0) {
    Log::Error("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(stateName) +
               "\" on layer " + std::to_string(layer));
    return;
  }
  Layer& l = LayerAt(layer);
  if (l.state == &*it) return;
  // The layer points into _states, so that list must not grow or be replaced while a state plays.
  l.state = &*it;
  l.speed = it->speed;
  l.time = 0;
  Bind(l);
  if (Posing()) Pose(l);
}

void Animator::Bind(Layer& layer) {
  layer.bindings.clear();
  if (!layer.state->clip) return;
  for (const AnimationCurve& curve : layer.state->clip->curves) {
    Transform* target = FindPath(transform(), curve.path);
    if (!target) {
      Log::Error("Animator on \"" + gameObject().name() + "\": clip \"" + layer.state->clip->name +
                 "\" animates \"" + curve.path + "\", which is not below it");
      // Only this curve is dropped; the clip's other curves still play.
      continue;
    }
    layer.bindings.push_back({&curve, Ref<GameObject>(&target->gameObject())});
  }
}

bool Animator::Posing() const {
  return _cullingMode == AnimatorCullingMode::AlwaysAnimate || WorldDrawing::active();
}

void Animator::Pose(const Layer& layer) const {
  const AnimationClip* clip = layer.state->clip.get();
  if (!clip) return;
  // A looping clip wraps, so with length 0.6 a time of 1.5 samples at 0.3; any other clip holds
  // its end.
  float t = clip->loop ? std::fmod(layer.time, clip->length) : std::min(layer.time, clip->length);
  for (const Binding& b : layer.bindings) {
    GameObject* target = b.target.TryGet();
    if (!target) continue;
    Vec3 v = b.curve->Sample(t);
    Transform& tr = target->transform();
    switch (b.curve->property) {
      case AnimatedProperty::Position: tr.SetLocalPosition(v); break;
      case AnimatedProperty::Rotation: tr.SetLocalRotation(Quat::Euler(v)); break;
      case AnimatedProperty::Scale: tr.SetLocalScale(v); break;
    }
  }
}

void Animator::Advance(float dt) {
  bool posing = Posing();
  for (Layer& l : _layers) {
    if (!l.state) continue;
    // Time runs on even when nothing is posed, so the pose is right once drawing resumes.
    l.time += dt * l.speed;
    if (posing) Pose(l);
  }
}

void Animator::SetInteger(std::string_view name, int value) {
  for (auto& [n, v] : _parameters)
    if (n == name) {
      v = value;
      return;
    }
  _parameters.emplace_back(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
  for (const auto& [n, v] : _parameters)
    if (n == name) return v;
  return 0;
}

const std::string& Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size()) || !_layers[layer].state)
    return kNoState;
  return _layers[layer].state->name;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
  // A layer that plays nothing reports an empty name, which must not count as a match for an empty
  // question.
  return currentStateName(layer) == stateName && !stateName.empty();
}

float Animator::stateTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return 0;
  return _layers[layer].time;
}

}  // namespace puff
