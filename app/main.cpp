// puffpush: the game, in a window or headless.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Bot.h"
#include "Campaign.h"
#include "CommandLine.h"
#include "Collector.h"
#include "DifficultyReport.h"
#include "LevelChecker.h"
#include "LevelSummary.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "StateTrace.h"
#include "TraceDiff.h"
#include "TryOut.h"
#include "WindowRun.h"
#include "engine/analytics/HttpSender.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Summary.h"
#include "engine/core/Time.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/flow/RSceneManager.h"
#include "game/util/REnum.h"
#include "game/util/Utils.h"

namespace {

// The settings of one game run, filled by the command line in main. Run takes them by value
// because a replay overwrites several of them before they are used. Zero or an empty string mostly
// stands for "not asked for", and Run then picks what fits the kind of run.
struct Options {
  bool headless = false;
  bool autoplay = false;
  bool debug = false;
  bool save = false;
  std::string scene;  // empty: the start menu in a window, the main scene headless
  std::string level;
  std::string assets = "assets";
  std::string dataDir;
  float fixedDt = 1.0f / 60.0f;
  std::uint64_t seed = 1;
  // Left at 0, a window plays without a limit, while a headless run gets a length worked out in
  // Run.
  float seconds = 0;
  std::string input;
  std::string log;
  // Kept as text, as typed or as PlayBack puts it together, and parsed in Run for both cases.
  std::string window = "540x960";
  std::string safeArea = "0,0";
  std::string screenshot;
  int frames = 60;
  // 0 means no campaign; the command line accepts 1 or more.
  int levels = 0;
  std::string record;
  std::string replay;
  std::string trace;
  std::string analyticsEndpoint;
};

// A replay brings the settings its run was played with; the run stops at its last frame.
void PlayBack(const Replay& replay, Options& options) {
  // The seed and step must be in place before the engine's configuration is filled from these
  // options, which is why Run calls this first.
  options.seed = replay.seed;
  options.fixedDt = replay.fixedDt;
  options.window = std::to_string(replay.screenWidth) + "x" + std::to_string(replay.screenHeight);
  options.scene = replay.scene;
  options.level = replay.level;
  options.levels = replay.levels;
  // The bot and an input script would press on top of the recorded input, so neither may be added.
  options.autoplay = false;
  options.input.clear();
  // A limit far beyond any run, replacing whatever --seconds gave, so that the time check in the
  // window loop does not cut the playback short.
  options.seconds = 1e9f;
}

// Fills the part of a recording that is known before the first frame. The step and scene are
// passed in because Run settles them later than the options: a game on real time has a step of 0,
// and an empty --scene has become a real name by then.
Replay RunHeader(const Options& options, float fixedDt, const std::string& scene) {
  Replay header;
  header.seed = options.seed;
  header.fixedDt = fixedDt;
  header.scene = scene;
  header.level = options.level;
  header.levels = options.levels;
  return header;
}

std::string FormatSeconds(float s) {
  std::ostringstream out;
  // Together with std::fixed this means three decimals, so 12.5 is written as "12.500".
  out.precision(3);
  out << std::fixed << s;
  return out.str();
}

// Someone who started the game and sees no window is told what is happening instead.
void NoteHeadless(float seconds, bool autoplay) {
  // Goes to stderr, which keeps it apart from the summary line on stdout.
  std::fprintf(stderr, "note: no display, so this run is headless: %s for %g s of frame time "
               "(--seconds sets how long%s)\n",
               autoplay ? "the bot plays" : "the game runs with no one playing", seconds,
               autoplay ? "" : ", --autoplay lets the bot play");
}

// One game from settings to exit code. Bad settings return 2, mostly before an engine exists; an
// exception from the engine or the game returns 1, and so does a replay that does not end as
// recorded. The order matters: the replay changes the options, the options fill the configuration,
// and only then are the engine, its helpers and the first scene made.
int Run(Options options) {
  std::optional<Replay> replay;
  // Declared out here so that it outlives the engine, which works in this folder until the second
  // try block ends.
  std::optional<ReplayDataFolder> replayData;
  try {
    if (!options.replay.empty()) {
      replay = Replay::Read(options.replay);
      PlayBack(*replay, options);
      // The folder is set up from the replay and the data folder asked for; its path then takes
      // the place of --data-dir for the rest of the run.
      replayData.emplace(*replay, options.dataDir);
      options.dataDir = replayData->path().string();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 2;
  }
  // Opened before the engine is made, so that messages from its start reach the file as well.
  if (!options.log.empty() && !puff::Log::SetFile(options.log)) {
    std::fprintf(stderr, "error: cannot open log file %s\n", options.log.c_str());
    return 2;
  }
  puff::EngineConfig config;
  config.assetsDir = options.assets;
  config.dataDir = options.dataDir;
  config.seed = options.seed;
  config.fixedFrameTime = options.fixedDt;
  config.analyticsEndpoint = options.analyticsEndpoint;
  config.debug = options.debug;
  // Checked again although the command line has a validator, since a replay's size never passed
  // through it.
  auto windowSize = ParseWindowSize(options.window);
  if (!windowSize) {
    std::fprintf(stderr, "error: --window wants WIDTHxHEIGHT, got %s\n", options.window.c_str());
    return 2;
  }
  // Headless, the screen the game sees has the window's size too.
  config.screenWidth = windowSize->first;
  config.screenHeight = windowSize->second;
  // Validated on the command line; a replay brings none.
  auto safeArea = ParseSafeArea(options.safeArea).value_or(std::pair{0, 0});
  // A missing display is no error by itself: the run turns headless, and NoteHeadless says so
  // later on.
  bool windowed = !options.headless && HasDisplay();
  if (!options.screenshot.empty() && !windowed) {
    std::fprintf(stderr, "error: --screenshot needs a display (try xvfb-run) and no --headless\n");
    return 2;
  }
  // Played in a window, the game runs on real time; a screenshot, a recording and a replay keep
  // the fixed step, so that what is recorded in a window plays back the same headless.
  if (windowed && options.screenshot.empty() && options.record.empty() && !replay)
    config.fixedFrameTime = 0;
  // Checked up front, so a wrong folder gets a plain message instead of whatever the engine would
  // run into first.
  if (!std::filesystem::is_directory(config.assetsDir)) {
    std::fprintf(stderr, "error: assets folder %s not found\n", options.assets.c_str());
    return 2;
  }
  // Ctrl-C or a polite kill ends the run as its end would: stored, summed up, folder let go.
  puff::Application::QuitOnStopSignals();
  try {
    puff::Engine engine(config);
    puff::Screen::SetSafeInsets(safeArea.first, safeArea.second);
    // Scripted input and the bot are separate sources; when both are asked for, both are added.
    if (!options.input.empty())
      engine.AddInputSource(
          std::make_unique<puff::ScriptedInput>(puff::ScriptedInput::ReadFile(options.input)));
    if (options.autoplay) engine.AddInputSource(std::make_unique<Bot>());
    // These are functions rather than values: they are asked when the summary line is made, at the
    // end of the run. This one refers to the engine, so the line must be made while the engine is
    // alive.
    puff::Summary::Add("scene", [&engine] {
      auto* s = engine.world().GetActiveScene();
      return s ? s->name() : std::string("none");
    });
    puff::Summary::Add("seconds", [] { return FormatSeconds(puff::Time::unscaledTime()); });
    puff::Summary::Add("level", [] { return std::to_string(game::PlayerPrefsWrapper::Level()); });
    puff::Summary::Add("max",
                       [] { return std::to_string(game::PlayerPrefsWrapper::MaxLevelReached()); });
    puff::Summary::Add("diamonds",
                       [] { return std::to_string(game::PlayerPrefsWrapper::Diamonds()); });
    LevelSummary::Install(engine);
    if (options.levels > 0) Campaign::Install(engine, options.levels);
    if (!options.level.empty()) {
      // The refusal is settled before any progress is touched, so a mistyped level name changes
      // nothing that is stored.
      if (std::optional<std::string> refusal = TryOutRefusal(options.level, options.assets)) {
        std::fprintf(stderr, "error: --level %s: %s\n", options.level.c_str(), refusal->c_str());
        return 2;
      }
      // The level and its number are both set before LoadSceneNow, so the first scene already
      // finds them.
      game::RSceneManager::PlayFirst(options.level);
      BeginTryOut(options.level, options.save);
    }
    // The frameTime member is left unset here and filled in further down, for a replay only.
    WindowOptions windowOptions{windowSize->first, windowSize->second, options.screenshot,
                                options.frames, options.seconds};
    puff::GameWindow* window = windowed ? &OpenWindow(engine, windowOptions) : nullptr;
    // A player in a window meets the start menu; the bot, --level and headless runs play at once.
    bool menuFirst = windowed && !options.autoplay && options.level.empty();
    // An explicit --scene wins. Otherwise a person in a window gets the start menu, and the rest
    // start in Main: the bot, --level and headless runs.
    std::string scene = !options.scene.empty() ? options.scene
                        : menuFirst ? game::REnum::Name(game::Utils::Scenes::StartMenuScene)
                                    : "Main";
    if (!options.trace.empty()) StateTrace::Of(engine).WriteTo(options.trace);
    // The replay's content moves into the player, but the optional itself still counts as filled.
    // From here on the code asks about player and does not read replay again.
    ReplayPlayer* player = replay ? &ReplayPlayer::Install(engine, std::move(*replay)) : nullptr;
    ReplayRecorder* recorder = nullptr;
    // A recorder is installed even without --record, then with an empty file name. Only a playback
    // goes without one, since its input is already a recording.
    if (!player) {
      recorder = &ReplayRecorder::Install(engine, RunHeader(options, config.fixedFrameTime, scene),
                                          options.record);
    }
    // Comes after the window, trace, player and recorder are in place, so that they are there from
    // the scene's first moment.
    engine.world().LoadSceneNow(scene);
    bool ran = true;
    // In a window the replay sets the length of each frame, in place of the clock.
    if (player) windowOptions.frameTime = [player] { return player->NextFrameTime(); };
    if (window) {
      ran = RunWindowed(engine, *window, windowOptions);
    } else {
      // A given --seconds comes first, then an estimate for the number of levels, then a minute:
      // with neither option, 60 s.
      float seconds = options.seconds > 0  ? options.seconds
                      : options.levels > 0 ? Campaign::SecondsFor(options.levels)
                                           : 60.0f;
      // Said only when the lack of a display made the run headless, not when --headless asked for
      // it.
      if (!options.headless) NoteHeadless(seconds, options.autoplay);
      if (player)
        player->Run(engine);
      else
        engine.RunSeconds(seconds);
    }
    // Made once, so the line printed, the one recorded and the one a replay is held against are
    // the same text.
    std::string summary = puff::Summary::Line();
    std::printf("%s\n", summary.c_str());
    // Finished before the signal is looked at, so a run ended by Ctrl-C still closes its recording
    // with a summary.
    if (recorder) recorder->Finish(summary);
    // The signal is added to the base code: for SIGINT, which is 2, this returns kExitStopped + 2.
    // A replay that was interrupted returns here and is not judged by its summary, which would be
    // cut short.
    if (int signal = puff::Application::stopSignal()) return kExitStopped + signal;
    if (player && !player->Finish(summary)) return 1;
    // False only for a window run whose screenshot was not written.
    if (!ran) return kExitFailed;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

// Describes the command line, parses it and hands over to one mode: a subcommand if one was named,
// otherwise the game itself. CLI11 writes into the variables declared here while it parses, so
// each must live until ParseCommandLine has returned.
int main(int argc, char** argv) {
  CLI::App app{"puffpush: press, puff up, push the gates"};
  Options options;
  app.add_flag("--headless", options.headless, "Run without a window, sound or GPU");
  app.add_flag("--autoplay", options.autoplay, "Let the bot play the level");
  app.add_flag("--debug", options.debug,
               "Developer keys (Space, W, F, B), the frame-time overlay and the full log on the "
               "console");
  app.add_option("--scene", options.scene,
                 "The first scene to load (default: the start menu in a window, Main headless)");
  app.add_option("--assets", options.assets, "The assets folder")->capture_default_str();
  app.add_option("--data-dir", options.dataDir, "Where stored progress lives");
  app.add_option("--fixed-dt", options.fixedDt, "Frame time of headless runs in seconds")
      ->check(NumberIn("a number of seconds", 0, false, 1))
      ->capture_default_str();
  app.add_option("--seed", options.seed, "Seed of the random stream")
      ->check(Seed())
      ->capture_default_str();
  app.add_option("--seconds", options.seconds, "Stop after this many seconds of real frame time")
      ->check(NumberIn("a number of seconds", 0, true, 1e7));
  app.add_option("--input", options.input, "An input script to play")->check(CLI::ExistingFile);
  app.add_option("--log", options.log, "Also write the log to this file");
  // The option is kept so that --save can require it below; without --level the parser turns
  // --save down.
  CLI::Option* level =
      app.add_option("--level", options.level,
                     "Try out this level scene first, under the main scene; its progress is kept "
                     "only with --save");
  app.add_flag("--save", options.save, "With --level: store the progress the try-out makes")
      ->needs(level);
  app.add_option("--levels", options.levels,
                 "Play this many levels in a row, a line for each, then stop")
      ->check(WholeNumberIn(1, 100000));
  app.add_option("--window", options.window, "Window size in points, WIDTHxHEIGHT")
      ->check(WindowSize())
      ->capture_default_str();
  app.add_option("--safe-area", options.safeArea,
                 "Pixels a notch and a home bar cover, TOP,BOTTOM (the interface keeps clear)")
      ->check(SafeArea())
      ->capture_default_str();
  app.add_option("--screenshot", options.screenshot, "Draw --frames frames, save a PNG, exit");
  app.add_option("--frames", options.frames, "Frames drawn before the screenshot")
      ->check(WholeNumberIn(1, 100000))
      ->capture_default_str();
  // Kept for the exclusion below: a run cannot record and play back at once.
  CLI::Option* record =
      app.add_option("--record", options.record, "Write a replay of this run to this file");
  // A replay brings its own seed, scenes, screen, step and input.
  app.add_option("--replay", options.replay, "Play back a replay, headless or in a window")
      ->check(CLI::ExistingFile)
      ->excludes(record, app.get_option("--seed"), app.get_option("--input"),
                 app.get_option("--autoplay"), app.get_option("--level"),
                 app.get_option("--levels"), app.get_option("--scene"),
                 app.get_option("--fixed-dt"));
  app.add_option("--trace", options.trace, "Write the state of every second of game time here");
  app.add_option("--analytics-endpoint", options.analyticsEndpoint,
                 "Post analytics events to this collector (default: assets/project.json's)")
      ->check(CLI::Validator(
          [](std::string& url) {
            // CLI11 takes the returned text as the error message, and no text as acceptance.
            return puff::HttpSender::IsEndpoint(url) ? "" : "expected an http:// or https:// URL";
          },
          "URL"));
  Collector::Options collector;
  CLI::App* collect = app.add_subcommand("collector", "Receive analytics batches, for testing");
  collect->add_option("--port", collector.port, "Port on 127.0.0.1 (0: any free one, printed)")
      ->check(CLI::Range(0, 65535));
  // Required only once the subcommand is named; a normal game run does not need it.
  collect->add_option("--out", collector.out, "Append each new event here")->required();
  collect->add_option("--fail-every", collector.failEvery, "Answer every n-th request with 503")
      ->check(CLI::NonNegativeNumber);
  collect->add_option("--reject-every", collector.rejectEvery,
                      "Answer every n-th request with 400")
      ->check(CLI::NonNegativeNumber);
  collect->add_option("--cut-every", collector.cutEvery,
                      "Keep every n-th request but cut its answer off")
      ->check(CLI::NonNegativeNumber);
  collect->add_option("--slow-ms", collector.slowMs, "Wait this long before each answer")
      ->check(CLI::NonNegativeNumber);
  std::vector<std::string> checkFiles;
  CLI::App* check = app.add_subcommand("check", "Check level scenes for what would break play");
  check->add_option("files", checkFiles, "Scene files (default: every scene under assets/scenes)");
  // Lets options of the main command follow the subcommand's name, so "check --assets DIR" reaches
  // options.assets.
  check->fallthrough();
  std::vector<std::string> traces;
  CLI::App* diffTrace = app.add_subcommand("diff-trace", "Name where two --trace files part");
  // Exactly two are demanded here, which is what allows traces[0] and traces[1] to be read below
  // without a check.
  diffTrace->add_option("traces", traces, "Two trace files")->required()->expected(2);
  DifficultyOptions difficulty;
  std::string difficultyGame, difficultySkill;
  CLI::App* difficultyCommand = app.add_subcommand(
      "difficulty", "Play the levels with simulated players of each skill and report how hard each is");
  difficultyCommand->add_option("scenes", difficulty.scenes, "Level scenes (default: every level)");
  difficultyCommand->add_option("--players", difficulty.players,
                                "Games played at once, each in a process (default: one per core)")
      ->check(CLI::PositiveNumber);
  difficultyCommand->add_option("--seeds", difficulty.seeds, "Games per level and skill")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  difficultyCommand->add_flag("--json", difficulty.json, "The report as JSON");
  // One game, played by a child process of the report.
  difficultyCommand->add_option("--game", difficultyGame)->group("");
  // Read only together with --game; the report itself has no use for it.
  difficultyCommand->add_option("--skill", difficultySkill)->group("");
  // Needed for --seed and --assets, which belong to the main command but are read by this mode as
  // well.
  difficultyCommand->fallthrough();
  // A value here is an exit code and ends the program before any mode starts.
  if (std::optional<int> exit = ParseCommandLine(app, argc, argv)) return *exit;
  if (check->parsed()) return RunLevelCheck(options.assets, checkFiles);
  if (difficultyCommand->parsed()) {
    // A game name means this process plays that single game with --seed and returns; without one
    // it runs the whole report.
    if (!difficultyGame.empty())
      return RunDifficultyGame(options.assets, difficultyGame, difficultySkill,
                               static_cast<unsigned>(options.seed));
    // On Linux this path names the running executable itself, so the report's child processes are
    // the same program whatever folder it was started from.
    return DifficultyReport(options.assets, "/proc/self/exe").Run(difficulty);
  }
  if (diffTrace->parsed()) return RunTraceDiff(traces[0], traces[1]);
  if (collect->parsed()) return Collector::Run(collector);
  // No subcommand was named, so this is a game run. The options are copied, and Run may change its
  // copy freely.
  return Run(options);
}
