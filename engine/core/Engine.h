#pragma once
// The engine: one object that owns the world, the clocks, routines, tweens, stored settings,
// input sources and plugged-in subsystems, and runs the frame loop. One engine at a time.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/InputSource.h"
#include "engine/core/Settings.h"
#include "engine/core/StepClock.h"
#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemSlot.h"
#include "engine/core/World.h"
#include "engine/core/internal/Routines.h"
#include "engine/core/internal/Tweens.h"

namespace puff {

struct EngineConfig {
  std::filesystem::path assetsDir = "assets";
  std::filesystem::path dataDir;  // empty: the user's data folder
  std::uint64_t seed = 1;
  // A fixed frame time in seconds for headless runs; 0 takes the real frame time.
  float fixedFrameTime = 1.0f / 60.0f;
  int screenWidth = 540;
  int screenHeight = 960;
  // Where analytics events are posted; empty: the project's, and with none there they stay
  // queued.
  std::string analyticsEndpoint;
  // Developer affordances (see ProjectSettings::debug); the project file can also turn them on.
  bool debug = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // One frame; `realDeltaTime` is used when the config has no fixed frame time.
  void Frame(float realDeltaTime = 0);
  void RunFrames(int frames);
  // Runs frames until `seconds` of unscaled frame time have passed or the app quits.
  void RunSeconds(float seconds);

  World& world() { return _world; }
  Assets& assets() { return _assets; }
  Settings& settings() { return *_settings; }
  Routines& routines() { return _routines; }
  Tweens& tweens() { return _tweens; }
  const EngineConfig& config() const { return _config; }
  // Wall seconds spent in fixed steps (FixedUpdate, subsystems, routines) so far, for benchmarks.
  double fixedStepSeconds() const { return StepClock::Seconds(_fixedStepTicks); }

  // The engine's own subsystem of a slot (PhysicsWorld, AudioDevice, HapticsDevice,
  // AnalyticsClient), installed when the engine started.
  template <Slotted T>
  T& Installed() const {
    static_assert(std::is_same_v<T, typename T::SlotType>,
                  "Ask for the slot's own type (AudioDevice, not a back-end of it).");
    return static_cast<T&>(Occupant(T::kSlot));
  }
  // Puts `subsystem` (a back-end of a slot's type) in that slot instead of the default, in the
  // slot's place in the order. Only before the first scene loads: what is in a slot may be held
  // on to from then on.
  template <Slotted T>
  T& Replace(std::unique_ptr<T> subsystem) {
    T& ref = *subsystem;
    ReplaceOccupant(T::kSlot, std::move(subsystem));
    return ref;
  }
  // The program's own subsystems (window, recorders), after the engine's, in the order added.
  template <class T>
  T& AddSubsystem(std::unique_ptr<T> subsystem) {
    static_assert(!Slotted<T>, "A subsystem with a slot goes in its slot: use Replace.");
    T& ref = *subsystem;
    _subsystems.push_back(std::move(subsystem));
    return ref;
  }
  template <class T>
  T* GetSubsystem() const {
    for (const auto& s : _subsystems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  void AddInputSource(std::unique_ptr<InputSource> source);

 private:
  // Whether it took a step.
  bool FixedSteps(float scaledDelta);
  void InstallSubsystems();
  Subsystem& Occupant(SubsystemSlot slot) const;
  void ReplaceOccupant(SubsystemSlot slot, std::unique_ptr<Subsystem> subsystem);

  EngineConfig _config;
  Assets _assets;
  Routines _routines;
  Tweens _tweens;
  std::unique_ptr<class DataFolderLock> _folderLock;  // outlives everything that stores
  std::unique_ptr<Settings> _settings;
  // Torn down in reverse order of installation, once the world is gone: a later subsystem may
  // use an earlier one until its end.
  struct SubsystemList : std::vector<std::unique_ptr<Subsystem>> {
    ~SubsystemList() {
      while (!empty()) pop_back();
    }
  };
  SubsystemList _subsystems;  // the slots' occupants in slot order, then the program's
  std::array<Subsystem*, kSubsystemSlotCount> _slots{};
  std::vector<std::unique_ptr<InputSource>> _inputSources;
  std::vector<InputEvent> _events;  // this frame's, kept for their room
  static constexpr std::size_t kEventsRoom = 64;
  double _fixedAccumulator = 0;
  StepClock::Ticks _fixedStepTicks = 0;
  World _world;  // last member: its objects go first, while everything above still exists
};

}  // namespace puff
