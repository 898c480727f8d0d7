/*
 * Simulates particles from birth, by bursts and a steady rate, through motion under gravity to
 * removal at the end of life. Update passes the frame time to Simulate, which first ages and moves
 * the living, then walks the emission clock and has Emit add newcomers. Stop ends emission only,
 * so living particles play out. Whatever may start or end the work calls WaitWhileIdle, which
 * turns updates on or off to match.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace puff {

PUFF_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
// Systems draw from their own streams, so effects never shift the game's random sequence.
std::uint64_t g_nextSeed = 0x9e3779b97f4a7c15ull;
}  // namespace

void ParticleSystem::MainModule::Describe(TypeBuilder<MainModule>& t) {
  t.Field("duration", &MainModule::duration)
      .Field("loop", &MainModule::loop)
      .Field("playOnAwake", &MainModule::playOnAwake)
      .Field("startLifetime", &MainModule::startLifetime)
      .Field("startSpeed", &MainModule::startSpeed)
      .Field("startSize", &MainModule::startSize)
      .Field("startColor", &MainModule::startColor)
      .Field("gravityModifier", &MainModule::gravityModifier)
      .Field("endSizeFactor", &MainModule::endSizeFactor)
      .Field("fadeOut", &MainModule::fadeOut)
      .Field("maxParticles", &MainModule::maxParticles);
}

void ParticleSystem::EmissionModule::Describe(TypeBuilder<EmissionModule>& t) {
  t.Field("rateOverTime", &EmissionModule::rateOverTime).Field("bursts", &EmissionModule::bursts);
}

void ParticleSystem::ShapeModule::Describe(TypeBuilder<ShapeModule>& t) {
  t.Field("shape", &ShapeModule::shape)
      .Field("radius", &ShapeModule::radius)
      .Field("angle", &ShapeModule::angle);
}

void ParticleSystem::Awake() {
  // The shared counter moves on for each system, so systems that wake in the same frame still get
  // different seeds.
  g_nextSeed += 0x9e3779b97f4a7c15ull;
  _random = g_nextSeed;
  // Room for a typical burst up front; a file's cap is no reason to take memory it never uses.
  _particles.reserve(static_cast<std::size_t>(std::clamp(_main.maxParticles, 0, 1024)));
  if (_main.playOnAwake) Play();
  WaitWhileIdle();
}

// An idle system's Update would do nothing, and a scene may hold hundreds waiting to be played.
void ParticleSystem::WaitWhileIdle() {
  SetWantsUpdate(_emitting || !_particles.empty());
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
  // A system still emitting keeps its clock; after a Stop or a finished cycle the clock starts
  // over, while older particles live on.
  if (_playing && _emitting) return;
  _playing = _emitting = true;
  _time = 0;
  _rateCarry = 0;
  WaitWhileIdle();
}

void ParticleSystem::Stop() {
  _playing = _emitting = false;
  WaitWhileIdle();
}

void ParticleSystem::Clear() {
  _particles.clear();
  WaitWhileIdle();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = p.color;
  if (_main.fadeOut) c.a *= 1 - p.age / p.lifetime;
  return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // With an end factor of 0.5, a particle halfway through its life is drawn at 0.75 of its
  // starting size.
  return p.size * Lerp(1.0f, _main.endSizeFactor, p.age / p.lifetime);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0 || (!_emitting && _particles.empty())) return;
  Vec3 fall{0, -kGravity * _main.gravityModifier * dt, 0};
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so order is not kept; i stays put because the one moved
      // in has not been aged yet.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * dt;
    ++i;
  }
  // Particles born during the step are aged by the part of the step after their birth.
  float done = 0;
  while (_emitting && done < dt) {
    // Each turn runs to the end of the step or of the cycle, whichever is nearer. With duration 1,
    // _time 0.9 and dt 0.3, a looping system covers 0.1, wraps to 0, then covers the other 0.2.
    float span = std::min(dt - done, _main.duration - _time);
    bool cycleEnds = _time + span >= _main.duration;
    float to = cycleEnds ? _main.duration + 1e-6f : _time + span;
    // The age passed is what remains of the step after the burst: 0.05 into a step of 0.3 gives
    // 0.25.
    for (const ParticleBurst& b : _emission.bursts)
      if (b.time >= _time && b.time < to) Emit(b.count, dt - done - (b.time - _time), 0);
    // The fraction is carried over so that low rates still emit: 10 per second over 0.25 s gives
    // 2.5, so two are born now and 0.5 waits for the next step.
    _rateCarry += _emission.rateOverTime * span;
    int count = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(count);
    // Births are spread evenly over the span, so a long frame does not release them in one clump.
    if (count > 0) Emit(count, dt - done, span / static_cast<float>(count));
    _time += span;
    done += span;
    if (!cycleEnds) break;
    // A cycle of zero length must not loop: its span would be 0, done would never grow and the
    // while would not end.
    if (_main.loop && _main.duration > 0)
      _time = 0;
    else
      _emitting = false;
  }
  if (!_emitting && _particles.empty()) _playing = false;
  WaitWhileIdle();
}

void ParticleSystem::Emit(int count, float firstAge, float ageStep) {
  const Transform& t = transform();
  Vec3 origin = t.position();
  Quat rotation = t.rotation();
  // When the system is full this is zero or less, and the loop below adds nothing.
  count = std::min(count, _main.maxParticles - particleCount());
  for (int i = 0; i < count; ++i) {
    Vec3 dir;
    Vec3 offset;
    if (_shape.shape == ParticleShape::Cone) {
      // The square root spreads directions evenly over the cone's cross-section; a plain random
      // number would crowd them around the axis.
      float spread = std::tan(_shape.angle * Quat::kDegToRad) * std::sqrt(Random01());
      float a = 2 * kPi * Random01();
      Vec3 side{std::cos(a), 0, std::sin(a)};
      dir = (Vec3::Up() + side * spread).Normalized();
      offset = side * (_shape.radius * std::sqrt(Random01()));
    } else {
      // An even height together with an even angle covers the sphere's surface evenly, without
      // bunching at the poles.
      float y = Random01() * 2 - 1;
      if (_shape.shape == ParticleShape::Hemisphere) y = std::fabs(y);
      float a = 2 * kPi * Random01(), r = std::sqrt(1 - y * y);
      dir = {r * std::cos(a), y, r * std::sin(a)};
      offset = dir * (_shape.radius * Random01());
    }
    Particle p;
    p.position = origin + rotation * offset;
    p.velocity = rotation * dir * RandomRange(_main.startSpeed);
    p.color = _main.startColor;
    p.size = RandomRange(_main.startSize);
    // The floor keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(1e-3f, RandomRange(_main.startLifetime));
    p.age = std::max(0.0f, firstAge - ageStep * static_cast<float>(i));
    p.position += p.velocity * p.age;
    // One whose whole life fits inside the rest of the step is never stored.
    if (p.age < p.lifetime) _particles.push_back(p);
  }
}

// The state must not be zero, since shifts and xors would keep it there. The top 24 bits of the
// product over 2^24 give a value from 0 up to, but not reaching, 1.
float ParticleSystem::Random01() {
  // xorshift64*
  _random ^= _random >> 12;
  _random ^= _random << 25;
  _random ^= _random >> 27;
  return static_cast<float>((_random * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

float ParticleSystem::RandomRange(Vec2 range) {
  return Lerp(range.x, range.y, Random01());
}

}  // namespace puff
