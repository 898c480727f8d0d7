#pragma once
// Particle effects simulated in game time: bursts and continuous emission set in data,
// drawn by a ParticleSystemRenderer on the same object. Headless runs simulate too, so that
// counts and durations behave the same with and without a window.
//
//   {"type": "ParticleSystem",
//    "main": {"duration": 1, "loop": false, "startLifetime": [0.5, 1], "startSpeed": [3, 6],
//             "startSize": [0.2, 0.4], "startColor": "#ff5533", "gravityModifier": 1},
//    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
//    "shape": {"shape": "Sphere", "radius": 0.2}}

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vec.h"

namespace puff {

enum class ParticleShape { Sphere, Hemisphere, Cone };

template <>
struct EnumNames<ParticleShape> {
  static constexpr std::array<std::pair<std::string_view, ParticleShape>, 3> kNames{{
      {"Sphere", ParticleShape::Sphere},
      {"Hemisphere", ParticleShape::Hemisphere},
      {"Cone", ParticleShape::Cone},
  }};
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
  static void Describe(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

struct Particle {
  Vec3 position;
  Vec3 velocity;
  Color color;
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  // Ranges are [min, max]: each particle draws its own value.
  struct MainModule {
    float duration = 1;  // seconds of one emission cycle
    bool loop = false;
    bool playOnAwake = true;
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{0.3f, 0.3f};
    Color startColor;
    float gravityModifier = 0;  // times 9.81 downwards
    float endSizeFactor = 1;    // size at the end of a particle's life, times its start size
    bool fadeOut = true;        // alpha falls to 0 over a particle's life
    int maxParticles = 500;
    static void Describe(TypeBuilder<MainModule>& t);
  };
  struct EmissionModule {
    float rateOverTime = 10;  // particles per second while emitting
    PooledVector<ParticleBurst> bursts;
    static void Describe(TypeBuilder<EmissionModule>& t);
  };
  struct ShapeModule {
    ParticleShape shape = ParticleShape::Cone;  // the cone opens along the object's up axis
    float radius = 0.1f;
    float angle = 25;  // cone half-angle, degrees
    static void Describe(TypeBuilder<ShapeModule>& t);
  };

  // Starts a new emission cycle; on a playing system it does nothing.
  void Play();
  // Stops emitting; the particles in flight live out their lives.
  void Stop();
  // Removes all particles at once.
  void Clear();
  // From Play until emission has ended and the last particle has died, or until Stop.
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  float time() const { return _time; }  // seconds into the current cycle

  MainModule& main() { return _main; }
  const MainModule& main() const { return _main; }
  EmissionModule& emission() { return _emission; }
  ShapeModule& shape() { return _shape; }
  const PooledVector<Particle>& particles() const { return _particles; }
  // A particle's colour and size now, after fading and growing over its life.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // Advances emission and particles by `dt` seconds; Update calls it with the frame time.
  void Simulate(float dt);

  void Awake() override;
  void Update() override;

  static void Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("main", &ParticleSystem::_main)
        .Field("emission", &ParticleSystem::_emission)
        .Field("shape", &ParticleSystem::_shape)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
  }

 private:
  void Emit(int count, float firstAge, float ageStep);
  // Out of the frame's Update calls while nothing is emitted or alive, back in on Play.
  void WaitWhileIdle();
  float RandomRange(Vec2 range);
  float Random01();

  MainModule _main;
  EmissionModule _emission;
  ShapeModule _shape;
  PooledVector<Particle> _particles;
  float _time = 0;
  float _rateCarry = 0;
  bool _playing = false;
  bool _emitting = false;
  std::uint64_t _random = 0;
};

}  // namespace puff
