/*
 * Runs the game one frame at a time and owns the services a frame passes through. The constructor
 * readies settings, folder lock, clock and services before it makes the subsystems, which Frame
 * then calls in slot order at fixed points around the world's own hooks. Game time feeds an
 * accumulator that decides how many fixed steps a frame runs, so a frame may have none or several.
 * A single global pointer marks the running engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/SubsystemDefaults.h"
#include "engine/core/Time.h"
#include "engine/core/internal/Clock.h"
#include "engine/core/internal/InputFrame.h"
#include "engine/core/internal/WorldInternal.h"

namespace puff {
using detail::WorldInternal;

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineConfig config)
    : _config(std::move(config)), _assets(_config.assetsDir), _world(_assets) {
  _events.reserve(kEventsRoom);
  if (g_engine) throw std::logic_error("An Engine is already running; only one may exist.");
  // Before the engine counts as running: a bad project file must not leave it half made.
  ProjectSettings::Get() = ProjectSettings{};
  ProjectSettings::Get().Load(_config.assetsDir / "project.json");
  // The config can only switch debug on; false leaves the project file's choice.
  if (_config.debug) ProjectSettings::Get().debug = true;
  Log::SetConsoleMessages(ProjectSettings::Get().debug);
  if (_config.dataDir.empty()) _config.dataDir = DataFolder::Default();
  _folderLock = std::make_unique<DataFolderLock>(_config.dataDir);
  // Must follow the lock, which throws when the folder is taken: no destructor runs for a
  // constructor that throws, so the pointer would be left dangling.
  g_engine = this;
  DataFolder::SetCurrent(_config.dataDir);
  _settings = std::make_unique<Settings>(_config.dataDir / "settings.json");
  _routines.MakeCurrent();
  _tweens.MakeCurrent();
  _assets.MakeCurrent();
  detail::MutableClock() = detail::Clock{};
  Screen::SetSize(_config.screenWidth, _config.screenHeight);
  Random::InitState(_config.seed);
  detail::InputFrame::Reset();
  DebugDraw::Clear();
  // Comes last because each maker receives this engine and may use what was set up above.
  InstallSubsystems();
}

Engine::~Engine() {
  // The world's objects may still reach the services in OnDestroy; the member order keeps
  // them alive until it is gone. Settings are written last.
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("No Engine. Create one before using engine services.");
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

// _subsystems owns the objects and _slots holds plain pointers to them. A slot without a maker is
// skipped.
void Engine::InstallSubsystems() {
  for (std::size_t i = 0; i < kSubsystemSlotCount; ++i) {
    SubsystemDefaults::Maker make = SubsystemDefaults::For(static_cast<SubsystemSlot>(i));
    if (!make) continue;
    _subsystems.push_back(make(*this));
    _slots[i] = _subsystems.back().get();
  }
}

Subsystem& Engine::Occupant(SubsystemSlot slot) const {
  Subsystem* occupant = _slots[static_cast<std::size_t>(slot)];
  if (!occupant)
    throw std::logic_error("No " +
                           std::string(kSubsystemSlotNames[static_cast<std::size_t>(slot)]) +
                           " subsystem: link the engine module that provides it.");
  return *occupant;
}

// Swaps a subsystem in place, so it keeps its turn in the frame. The slot must already be filled,
// since Occupant throws otherwise.
void Engine::ReplaceOccupant(SubsystemSlot slot, std::unique_ptr<Subsystem> subsystem) {
  std::string name(kSubsystemSlotNames[static_cast<std::size_t>(slot)]);
  if (Time::frameCount() > 0 || !_world.scenes().empty())
    throw std::logic_error("The " + name +
                           " subsystem was replaced after the game started; replace it right "
                           "after making the engine, before any scene loads.");
  Subsystem* old = &Occupant(slot);
  auto at = std::find_if(_subsystems.begin(), _subsystems.end(),
                         [old](const auto& s) { return s.get() == old; });
  // Read before the move below, which empties `subsystem`.
  _slots[static_cast<std::size_t>(slot)] = subsystem.get();
  *at = std::move(subsystem);
}

void Engine::AddInputSource(std::unique_ptr<InputSource> source) {
  _inputSources.push_back(std::move(source));
}

void Engine::Frame(float realDeltaTime) {
  auto& clock = detail::MutableClock();
  ++clock.frameCount;
  for (auto& s : _subsystems) s->BeginFrame();

  // 1. Scene loads and unloads asked for in earlier frames.
  // A scene that comes in starts on a whole fixed step, as it would in a fresh run.
  bool sceneCameIn = WorldInternal::ProcessSceneRequests(_world);
  if (sceneCameIn) _fixedAccumulator = 0;

  // 2. Time.
  float unscaled = _config.fixedFrameTime > 0 ? _config.fixedFrameTime : realDeltaTime;
  unscaled = std::max(0.0f, unscaled);
  clock.unscaledDeltaTime = unscaled;
  clock.unscaledTime += unscaled;
  // Clamped before scaling: at timeScale 2 a long frame adds up to twice kMaximumDeltaTime of game
  // time, while unscaledTime takes the full length.
  clock.deltaTime = std::min(unscaled, Time::kMaximumDeltaTime) * clock.timeScale;
  clock.gameTime += clock.deltaTime;
  // Set before the fixed steps, which resume routines as well.
  _routines.SetClock(clock.gameTime, clock.unscaledTime, clock.frameCount);

  // 3. Fixed steps.
  bool stepped = FixedSteps(clock.deltaTime);

  // 4. Input for this frame.
  _events.clear();
  // Injected events follow the polled ones in the same list. The fixed steps have already run, so
  // they come before this frame's input is put in place.
  for (auto& source : _inputSources) source->Poll(clock.unscaledTime, _events);
  for (const InputEvent& e : detail::InputFrame::TakeInjected()) _events.push_back(e);
  detail::InputFrame::Begin(_events);

  // 5. Start, then Update.
  WorldInternal::CallStartAndUpdate(_world);

  // 6. Routines, tweens, LateUpdate.
  _routines.ResumeFrame(clock.gameTime, clock.unscaledTime);
  _tweens.Tick(clock.deltaTime, clock.unscaledDeltaTime);
  WorldInternal::CallLateUpdate(_world);

  // 7. Draw, then the immediate-mode pass.
  for (auto& s : _subsystems) s->Render();
  WorldInternal::CallOnGUI(_world);
  for (auto& s : _subsystems) s->Present();

  // 8. Destruction, then stored settings (handed to their writing thread).
  WorldInternal::ProcessDestroys(_world, clock.gameTime);
  _settings->Save();
  DebugDraw::EndFrame(clock.deltaTime);
  for (auto& s : _subsystems) s->EndFrame();

  // 9. A scene that came in and has had no step yet: the subsystems ready for its first.
  if (sceneCameIn && !stepped)
    for (auto& s : _subsystems) s->BeforeFirstStep();
}

// Runs as many whole steps as the gathered time covers and carries the rest over. If a step were
// 0.02, a total of 0.05 would run two and leave 0.01. Returns whether any step ran.
bool Engine::FixedSteps(float scaledDelta) {
  auto& clock = detail::MutableClock();
  constexpr double kStep = Time::kFixedDeltaTime;
  _fixedAccumulator += scaledDelta;
  // The small tolerance lets a sum that rounding left just short of a step still count, so the
  // accumulator can end slightly below zero.
  auto due = [&] { return _fixedAccumulator + 1e-9 >= kStep; };
  if (!due()) return false;
  StepClock::Ticks start = StepClock::Now();
  while (due()) {
    _fixedAccumulator -= kStep;
    // Stays set through the subsystems' and routines' share of the step, not just the components'.
    clock.inFixedStep = true;
    WorldInternal::CallFixedUpdate(_world);
    // Two loops, so that each subsystem has finished its step before the first AfterFixedStep
    // runs.
    for (auto& s : _subsystems) s->FixedStep(Time::kFixedDeltaTime);
    for (auto& s : _subsystems) s->AfterFixedStep();
    _routines.ResumeFixedStep();
    clock.inFixedStep = false;
  }
  // Adds up over frames; a frame without a step returned earlier and adds nothing.
  _fixedStepTicks += StepClock::Now() - start;
  return true;
}

// Quitting is tested between frames, so the frame that asks for it still runs to its end.
void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !Application::isQuitting(); ++i) Frame();
}

// `seconds` is a point on the unscaled clock, not a duration: after RunSeconds(2), RunSeconds(3)
// runs about one second more.
void Engine::RunSeconds(float seconds) {
  while (Time::unscaledTime() + 1e-6 < seconds && !Application::isQuitting()) Frame();
}

}  // namespace puff
