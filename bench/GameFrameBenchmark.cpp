// The game's own frame over the shipped scenes, headless: an idle level, 500 men piled at a gate,
// 500 men running with a press every frame, each level played by the bot, scene loads and the
// copy of a man.
// Under a display (xvfb-run) the piled scenario also runs drawn, to count draw calls.
// Scene loads run first, so that `cold` finds nothing of the process's built-in assets made.
//
// Counters (per measured frame unless said otherwise):
//   frame_ms     wall time of Engine::Frame
//   fixed_ratio  the engine's fixed steps (FixedUpdate, physics, routines) over Bullet's own
//                simulation in them
//   allocs       heap allocations (operator new) made by the frame's own thread inside the frame,
//                after a few frames that let the scenario settle (bot runs: every frame of the
//                level after its scene has come in)
//   draw_calls   draw calls of the finished picture (drawn runs only)
//   realtime_x   game seconds over wall seconds for the whole level, load frames included
//                (bot runs)
//   longest_x    the longest frame of the level over its median (bot runs), with both in
//                longest_ms and median_ms, and Bullet's simulation inside that frame in
//                longest_bullet_ms
//   engine_longest_ms, engine_median_ms  the same for the engine's own part of each frame:
//                the frame less Bullet's simulation in it (bot runs)
//   load_frames  bot runs: the frames up to the one that brings the level's scene in, and any
//                later one that loads a scene; frame_ms, fixed_ratio, allocs and longest_x
//                leave them out
//   load_allocs  heap allocations in all the load frames together (bot runs)
//   load_frame_ms  the longest load frame (bot runs)
//   load_ms      one scene load (load runs)
//   copy_us      one copy of the man's template, woken (copy runs)
//   press_us     the interface's hit test at the pressed point, timed apart from the frame,
//                and press_targets the elements it walks (pressed runs)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/Bot.h"
#include "app/ReplayRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/GameWindow.h"
#include "engine/ui/PointerTargets.h"
#include "engine/ui/UiInput.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/RSceneManager.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"
#include "game/stage/Stage.h"
#include "game/stage/TouchMansSpawner.h"

// --- allocation counting ------------------------------------------------------------------------
// Every form of operator new is counted: the library's nothrow forms call these. A direct call
// of malloc is not. The replacements pair malloc with free; GCC sees the inlined free and thinks
// it mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
// The engine's writer threads allocate too, but never hold the frame up.
std::thread::id g_frameThread;
void CountAllocation() {
  if (std::this_thread::get_id() == g_frameThread)
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void* operator new(std::size_t size) {
  CountAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  CountAllocation();
  std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace puff;
using Clock = std::chrono::steady_clock;

constexpr int kMen = 500;
constexpr float kSettleSeconds = 3;
// Frames run before measuring: the first steps after a change of scene build what it needs.
constexpr int kWarmFrames = 5;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// A headless engine on the shipped assets with a data folder of its own, removed afterwards.
class GameRun {
 public:
  explicit GameRun(const std::string& firstLevel) {
    _data = std::filesystem::temp_directory_path() /
            ("puff-frame-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++_runs));
    std::filesystem::remove_all(_data);
    EngineConfig config;
    config.assetsDir = std::filesystem::path(PUFF_SOURCE_DIR) / "assets";
    config.dataDir = _data;
    _engine = std::make_unique<Engine>(config);
    game::RSceneManager::PlayFirst(firstLevel);
    _firstLevel = firstLevel;
  }
  ~GameRun() {
    _engine.reset();
    std::filesystem::remove_all(_data);
  }
  Engine& engine() { return *_engine; }
  // Loads the main scene and plays until the level's first stage waits for a press.
  void StartLevel() {
    _engine->world().LoadSceneNow("Main");
    _engine->RunSeconds(Time::unscaledTime() + kSettleSeconds);
  }
  // Records the run as every played game does: streamed to the data folder, kept only on an
  // error. Call after the input sources are added.
  void RecordErrorReplay() {
    Replay header;
    header.scene = "Main";
    header.level = _firstLevel;
    header.fixedDt = _engine->config().fixedFrameTime;
    ReplayRecorder::Install(*_engine, header);
  }

 private:
  static inline int _runs = 0;
  std::filesystem::path _data;
  std::string _firstLevel;
  std::unique_ptr<Engine> _engine;
};

// What one frame cost.
struct FrameSample {
  double seconds = 0;
  double fixed = 0;   // wall seconds of its fixed steps
  double bullet = 0;  // Bullet's own simulation inside them
  long allocs = 0;
};

double BulletSeconds(Engine& engine) {
  PhysicsWorld* physics = engine.GetSubsystem<PhysicsWorld>();
  return physics ? physics->totalSimulationSeconds() : 0;
}

FrameSample MeasureFrame(Engine& engine) {
  double fixedBefore = engine.fixedStepSeconds();
  double bulletBefore = BulletSeconds(engine);
  long allocsBefore = g_allocations.load(std::memory_order_relaxed);
  auto start = Clock::now();
  engine.Frame();
  FrameSample sample;
  sample.seconds = Seconds(start);
  sample.allocs = g_allocations.load(std::memory_order_relaxed) - allocsBefore;
  sample.fixed = engine.fixedStepSeconds() - fixedBefore;
  sample.bullet = BulletSeconds(engine) - bulletBefore;
  return sample;
}

// Sums what the counters need over the measured frames.
class FrameMeter {
 public:
  void Add(const FrameSample& sample) {
    _allocs += sample.allocs;
    _fixed += sample.fixed;
    _bullet += sample.bullet;
    _frames.push_back(sample.seconds);
    _bullets.push_back(sample.bullet);
  }
  void Frame(Engine& engine) { Add(MeasureFrame(engine)); }
  void Report(benchmark::State& state) const {
    double frames = static_cast<double>(_frames.size());
    state.counters["frame_ms"] = TotalSeconds() / frames * 1e3;
    state.counters["fixed_ratio"] = _bullet > 0 ? _fixed / _bullet : 0;
    state.counters["allocs"] = static_cast<double>(_allocs) / frames;
  }
  double TotalSeconds() const {
    double total = 0;
    for (double s : _frames) total += s;
    return total;
  }
  double LongestSeconds() const {
    return _frames.empty() ? 0 : *std::max_element(_frames.begin(), _frames.end());
  }
  long allocs() const { return _allocs; }
  std::size_t frames() const { return _frames.size(); }
  // The longest frame against the median, and the same for the engine's own part of each
  // frame (what is left without Bullet's simulation), so that a frame long for Bullet's work
  // can be told from one long for the engine's.
  void ReportLongest(benchmark::State& state) const {
    std::size_t longest = static_cast<std::size_t>(
        std::max_element(_frames.begin(), _frames.end()) - _frames.begin());
    double median = Median(_frames);
    state.counters["longest_x"] = _frames[longest] / median;
    state.counters["longest_ms"] = _frames[longest] * 1e3;
    state.counters["longest_bullet_ms"] = _bullets[longest] * 1e3;
    state.counters["median_ms"] = median * 1e3;
    std::vector<double> engine(_frames.size());
    for (std::size_t i = 0; i < _frames.size(); ++i) engine[i] = _frames[i] - _bullets[i];
    state.counters["engine_longest_ms"] = *std::max_element(engine.begin(), engine.end()) * 1e3;
    state.counters["engine_median_ms"] = Median(engine) * 1e3;
  }

 private:
  static double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  }

  double _fixed = 0, _bullet = 0;
  long _allocs = 0;
  std::vector<double> _frames;
  std::vector<double> _bullets;  // Bullet's simulation inside each frame
};

// `count` men made from the spawner's template, sent running at the current stage's main gate
// from `distance` before it; the gate is given hit points enough never to break.
void SendMen(int count, float distance) {
  World& world = World::Get();
  auto* spawner = world.FindObjectOfType<game::TouchMansSpawner>();
  game::Gate* gate = game::LevelLoop::Instance()->CurrentActiveStage()->MainGate();
  gate->Init(1e9f);
  Vec3 front = gate->transform().position();
  std::vector<game::Character*> men;
  constexpr int kPerRow = 8;
  for (int i = 0; i < count; ++i) {
    Vec3 at{(static_cast<float>(i % kPerRow) - (kPerRow - 1) * 0.5f) * 1.1f, 1,
            front.z - distance - static_cast<float>(i / kPerRow) * 1.2f};
    GameObject& man = world.Instantiate(*spawner->ManTemplate(), at);
    men.push_back(man.GetComponent<game::Character>());
  }
  Engine::Get().Frame();  // Start before Run
  for (game::Character* man : men) man->Run();
}

void Tap(Vec2 screen) {
  Input::Inject({InputEvent::Type::PointerDown, screen});
  Input::Inject({InputEvent::Type::PointerUp, screen});
}

// One man copied from the spawner's template into a level that waits for the first press, woken
// and destroyed again at the end of its frame: what a press pays for the copy alone.
void BM_ManCopy(benchmark::State& state) {
  GameRun run("Level1");
  run.StartLevel();
  World& world = run.engine().world();
  const Template& man = *world.FindObjectOfType<game::TouchMansSpawner>()->ManTemplate();
  double copying = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    GameObject& copy = world.Instantiate(man, {0, -1000, 0});
    copying += Seconds(start);
    world.Destroy(copy);
    run.engine().Frame();
  }
  state.counters["copy_us"] = copying / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_ManCopy)->Iterations(2000)->Unit(benchmark::kMillisecond);

// A level scene loaded into a fresh engine (cold: nothing of it read yet), then again (warm).
void BM_SceneLoad(benchmark::State& state) {
  bool warm = state.range(0) != 0;
  for (auto _ : state) {
    GameRun run("Level2");
    World& world = run.engine().world();
    if (warm) world.LoadSceneNow("Level2");
    auto start = Clock::now();
    world.LoadSceneNow("Level2");
    state.counters["load_ms"] = Seconds(start) * 1e3;
  }
}
BENCHMARK(BM_SceneLoad)->ArgName("warm")->Arg(0)->Arg(1)->Iterations(1)->Unit(
    benchmark::kMillisecond);

void BM_IdleLevel(benchmark::State& state) {
  GameRun run("Level1");
  run.StartLevel();
  FrameMeter meter;
  for (auto _ : state) meter.Frame(run.engine());
  meter.Report(state);
}
BENCHMARK(BM_IdleLevel)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_PiledMen(benchmark::State& state) {
  GameRun run("Level1");
  run.StartLevel();
  SendMen(kMen, 3);
  run.engine().RunSeconds(Time::unscaledTime() + 6);
  FrameMeter meter;
  for (auto _ : state) meter.Frame(run.engine());
  meter.Report(state);
}
BENCHMARK(BM_PiledMen)->Iterations(300)->Unit(benchmark::kMillisecond);

// A press every frame away from the spawn zone: what the interface and the spawner pay per press,
// with `men` running, each under a label, and the interface's hit test on its own.
void BM_RunningMenPressed(benchmark::State& state) {
  GameRun run("Level1");
  run.StartLevel();
  SendMen(static_cast<int>(state.range(0)), 40);
  Vec2 sky{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.9f};
  for (int i = 0; i < kWarmFrames; ++i) {
    Tap(sky);
    run.engine().Frame();
  }
  FrameMeter meter;
  double hitTest = 0;
  for (auto _ : state) {
    Tap(sky);
    meter.Frame(run.engine());
    auto start = Clock::now();
    benchmark::DoNotOptimize(UiInput::ElementAt(sky));
    hitTest += Seconds(start);
  }
  meter.Report(state);
  state.counters["press_us"] = hitTest / static_cast<double>(state.iterations()) * 1e6;
  state.counters["press_targets"] = static_cast<double>(PointerTargets::All().size());
}
BENCHMARK(BM_RunningMenPressed)
    ->ArgName("men")
    ->Arg(kMen)
    ->Arg(5)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The piled scenario in a hidden-from-nobody window, for the draw calls; needs a display.
void BM_PiledMenDrawn(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    for (auto _ : state) {
    }
    return;
  }
  // The men pile up headless, as in BM_PiledMen; the window opens on the settled pile and draws
  // a few frames, which make the GPU's meshes and textures, before the measured ones.
  GameRun run("Level1");
  run.StartLevel();
  SendMen(kMen, 3);
  run.engine().RunSeconds(Time::unscaledTime() + 6);
  GameWindow& window = run.engine().AddSubsystem(std::make_unique<GameWindow>());
  for (int i = 0; i < 3; ++i) run.engine().Frame();
  FrameMeter meter;
  double drawCalls = 0;
  for (auto _ : state) {
    meter.Frame(run.engine());
    drawCalls += window.drawCalls();
  }
  meter.Report(state);
  state.counters["draw_calls"] = drawCalls / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PiledMenDrawn)->Iterations(30)->Unit(benchmark::kMillisecond);

// The bot plays level N from its first frame to its end, recorded for an error replay as every
// played game is, its state trace included. The frames up to the one that brings the level's
// scene in, and any later one that loads a scene, are load frames, counted apart from the
// level's own.
void BM_LevelByBot(benchmark::State& state) {
  std::string level = "Level" + std::to_string(state.range(0));
  for (auto _ : state) {
    GameRun run(level);
    run.engine().AddInputSource(std::make_unique<Bot>());
    run.RecordErrorReplay();
    World& world = run.engine().world();
    world.LoadSceneNow("Main");
    std::uint64_t mainLoaded = world.scenesLoaded();
    FrameMeter play, loads;
    constexpr double kLongest = 600;
    while (Time::unscaledTime() < kLongest) {
      std::uint64_t scenesBefore = world.scenesLoaded();
      FrameSample frame = MeasureFrame(run.engine());
      bool loading = world.scenesLoaded() != scenesBefore || scenesBefore == mainLoaded;
      (loading ? loads : play).Add(frame);
      game::GameMonitor* monitor = game::GameMonitor::Instance();
      if (monitor && monitor->IsGameEnded()) break;
    }
    play.Report(state);
    play.ReportLongest(state);
    state.counters["realtime_x"] =
        Time::unscaledTime() / (play.TotalSeconds() + loads.TotalSeconds());
    state.counters["load_frames"] = static_cast<double>(loads.frames());
    state.counters["load_allocs"] = static_cast<double>(loads.allocs());
    state.counters["load_frame_ms"] = loads.LongestSeconds() * 1e3;
  }
}
BENCHMARK(BM_LevelByBot)->DenseRange(1, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_frameThread = std::this_thread::get_id();
  Log::SetConsole(false);  // the game's own lines would bury the table
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
