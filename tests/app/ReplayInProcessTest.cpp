// Replays played again inside one process, where state that outlives an engine would show, and
// the replays the game keeps when it meets an error in play.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/StateTrace.h"
#include "engine/core/CaptureSink.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using puff::test::MakeTempFolder;
using puff::test::TestEngine;

// Points an engine at the assets in the source tree and at a data folder of the caller's choice.
// Recording and playback both start from this configuration, so a playback differs only in its
// data folder and in the seed and frame time taken from the replay.
puff::EngineConfig ShippedGame(const fs::path& data) {
  puff::EngineConfig config;
  config.assetsDir = fs::path(PUFF_SOURCE_DIR) / "assets";
  config.dataDir = data;
  return config;
}

// The listener keeps a reference to `into`, so the vector must outlive the engine's tracing. Both
// callers therefore declare it before their TestEngine.
std::vector<std::string>& Collect(puff::Engine& engine, std::vector<std::string>& into) {
  StateTrace::Of(engine).Listen([&into](const TraceLine& line) { into.push_back(line.text); });
  return into;
}

// The bot plays the shipped game for 40 s, recorded; on real time, frames take uneven times.
// Recorded to `recordTo`, or else streamed, with an error at 20 s that keeps the replay in
// dir/played.
std::vector<std::string> RecordBot(const fs::path& dir, bool realTime, const fs::path& recordTo) {
  // Lives outside the engine's block: the listener writes to it until the engine goes, and it is
  // returned only after that.
  std::vector<std::string> played;
  puff::EngineConfig config = ShippedGame(dir / "played");
  // Zero turns the fixed step off, so the uneven durations handed to Frame below are the ones that
  // count.
  if (realTime) config.fixedFrameTime = 0;
  {
    TestEngine env(config);
    env.engine->AddInputSource(std::make_unique<Bot>());
    Replay header;
    header.scene = "Main";
    header.fixedDt = env.engine->config().fixedFrameTime;
    // The recorder and the trace listener are in place before the scene loads, and PlayBack keeps
    // the same order, so both traces start at the same point.
    ReplayRecorder& recorder = ReplayRecorder::Install(*env.engine, header, recordTo);
    Collect(*env.engine, played);
    env.world().LoadSceneNow("Main");
    bool failed = false;
    // The limit is engine time, not a frame count: on real time, with frames of 20 ms on average,
    // 40 s takes about 2000 frames.
    for (int frame = 0; puff::Time::unscaledTime() < 40; ++frame) {
      // Only a streamed run needs the error, since without one its replay would not be kept.
      // `failed` limits it to a single error.
      if (recordTo.empty() && !failed && puff::Time::unscaledTime() >= 20) {
        puff::Log::Error("something went wrong in play");
        failed = true;
      }
      // The durations cycle through 8, 12, 16, 20, 24, 28 and 32 ms, so a replay that assumed an
      // even step would drift from the recording.
      env.engine->Frame(0.008f + 0.004f * static_cast<float>(frame % 7));
    }
    recorder.Finish("");
  }
  return played;
}

struct PlayedBack {
  std::vector<std::string> trace;
  bool kept;  // the game kept to the recording to its end
};

// Plays a replay as the game's --replay does, in a fresh engine on the shipped game.
PlayedBack PlayBack(const Replay& replay) {
  // Declared before the engine and so destroyed after it; the engine uses this folder for its data
  // throughout.
  ReplayDataFolder data(replay, "");
  puff::EngineConfig config = ShippedGame(data.path());
  // The seed and step have to be in the configuration before TestEngine is built from it. A step
  // of 0 is passed on too, and the frame times then come from the replay.
  config.seed = replay.seed;
  config.fixedFrameTime = replay.fixedDt;
  PlayedBack back;
  TestEngine env(config);
  ReplayPlayer& player = ReplayPlayer::Install(*env.engine, replay);
  Collect(*env.engine, back.trace);
  env.world().LoadSceneNow(replay.scene);
  player.Run(*env.engine);
  // The verdict comes from the player's own comparison with the recording; the tests compare
  // `trace` separately, so a difference can show in either.
  back.kept = player.Finish("");
  return back;
}

TEST(ReplayInProcessTest, OneReplayPlaysTheSameGameTwiceInOneProcess) {
  fs::path dir = MakeTempFolder("puff-replay");
  std::vector<std::string> played = RecordBot(dir, false, dir / "run.replay");
  // The lower bound keeps two empty or very short traces from passing as equal.
  ASSERT_GE(played.size(), 39u);

  Replay replay = Replay::Read(dir / "run.replay");
  // Each round builds and destroys its own engine. The second follows both the recording and the
  // first playback, so anything they left in static state would change its trace.
  for (int round = 0; round < 2; ++round) {
    PlayedBack back = PlayBack(replay);
    EXPECT_TRUE(back.kept) << "round " << round;
    EXPECT_EQ(back.trace, played) << "round " << round;
  }
  fs::remove_all(dir);
}

TEST(ReplayInProcessTest, ARunOnRealTimeReplaysWithItsFrameTimes) {
  fs::path dir = MakeTempFolder("puff-replay");
  std::vector<std::string> played = RecordBot(dir, true, dir / "run.replay");
  ASSERT_GE(played.size(), 30u);
  Replay replay = Replay::Read(dir / "run.replay");
  // The replay must carry the zero, because PlayBack configures its engine from this value.
  EXPECT_EQ(replay.fixedDt, 0.0f);
  PlayedBack back = PlayBack(replay);
  EXPECT_TRUE(back.kept);
  EXPECT_EQ(back.trace, played);
  fs::remove_all(dir);
}

// Streamed to the data folder a little at a time (on real time, a line every frame), kept at
// the error and brought to the run's end: it plays the whole run again.
TEST(ReplayInProcessTest, AReplayKeptOnAnErrorPlaysTheWholeRun) {
  fs::path dir = MakeTempFolder("puff-replay");
  // The empty path selects streaming and with it the error at 20 s.
  std::vector<std::string> played = RecordBot(dir, true, {});
  ASSERT_GE(played.size(), 30u);
  Replay replay = Replay::Read(dir / "played" / "error-replay-1.txt");
  // An end entry shows that recording went on after the error, up to Finish at 40 s.
  ASSERT_NE(replay.end(), nullptr);
  // A replay longer than four hand-over sizes cannot have fitted in a single one, so the test
  // covers a stream written in several parts.
  EXPECT_GT(replay.Format().size(), 4 * ReplayRecorder::kHandOverBytes);
  EXPECT_FALSE(fs::exists(dir / "played" / ReplayRecorder::kStreamFileName));
  PlayedBack back = PlayBack(replay);
  EXPECT_TRUE(back.kept);
  EXPECT_EQ(back.trace, played);
  fs::remove_all(dir);
}

// A window resized in play: the replay gives the game the new size in the same frame.
class Resize : public puff::InputSource {
 public:
  // Adds no input event; it only uses the poll to change the screen size in the middle of a frame.
  void Poll(double, std::vector<puff::InputEvent>&) override {
    if (puff::Time::frameCount() == 3) puff::Screen::SetSize(300, 500);
  }
};

TEST(ReplayInProcessTest, AResizedScreenIsReplayedInItsFrame) {
  fs::path dir = MakeTempFolder("puff-replay");
  puff::EngineConfig config;
  config.dataDir = dir / "played";
  {
    TestEngine env(config);
    env.engine->AddInputSource(std::make_unique<Resize>());
    Replay header;
    header.scene = "Empty";
    ReplayRecorder& recorder = ReplayRecorder::Install(*env.engine, header, dir / "run.replay");
    env.world().CreateScene("Empty");
    env.Frames(5);
    recorder.Finish("");
  }
  Replay replay = Replay::Read(dir / "run.replay");
  ReplayDataFolder data(replay, "");
  config.dataDir = data.path();
  TestEngine env(config);
  // No Resize source is added to this engine, so only the player can bring the new size.
  ReplayPlayer& player = ReplayPlayer::Install(*env.engine, replay);
  env.world().CreateScene("Empty");
  std::vector<int> widths;
  for (int frame = 1; frame <= 4; ++frame) {
    env.Frames(1);
    widths.push_back(puff::Screen::width());
  }
  // Frames 1 and 2 still have the starting width and frame 3 has the new one. The first 540 also
  // shows that this engine did not inherit the 300 the recording ended with.
  EXPECT_EQ(widths, (std::vector<int>{540, 540, 300, 300}));
  // With the four frames above this makes nine, past the five that were recorded, so the whole
  // replay has been played before the verdict.
  env.Frames(5);
  EXPECT_TRUE(player.Finish(""));
  fs::remove_all(dir);
}

class KeptReplayTest : public ::testing::Test {
 protected:
  fs::path data = MakeTempFolder("puff-kept");
  // Runs after the test body, when the engines local to it are already gone and no longer use the
  // folder.
  void TearDown() override { fs::remove_all(data); }

  // A run in an empty scene with one press in its third frame.
  ReplayRecorder& Play(TestEngine& env) {
    env.engine->AddInputSource(std::make_unique<puff::ScriptedInput>(
        puff::ScriptedInput::Parse("0.04 down 10 20\n0.06 up\n", "presses")));
    Replay header;
    header.scene = "Empty";
    // With no file named, the recorder streams into the data folder, and the replay stays there
    // only if the run meets an error.
    ReplayRecorder& recorder = ReplayRecorder::Install(*env.engine, header);
    env.world().CreateScene("Empty");
    env.Frames(5);
    return recorder;
  }
  // What a run killed in play leaves where the replay streams.
  void LeaveAKilledRunsStream() {
    // Scene and press frame differ from those of Play (Stale and 1 against Empty and 3), so
    // leftovers mixed into a new replay would show. The last line breaks off inside a hash, as an
    // interrupted write would.
    puff::test::WriteFile(data / ReplayRecorder::kStreamFileName,
                          "replay 1\nscene Stale\n@1 down 1 2\n@2 up 1 2\n@3 hash 0 00");
  }
  std::vector<std::string> Replays() const {
    std::vector<std::string> names;
    // The directory order is unspecified, so the result suits comparisons with at most one name.
    for (const auto& entry : fs::directory_iterator(data))
      if (entry.path().filename().string().find("replay") != std::string::npos)
        names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(KeptReplayTest, AFailedSceneLoadKeepsTheRunSoFarInTheDataFolder) {
  puff::EngineConfig config;
  config.dataDir = data;
  TestEngine env(config);
  Play(env);
  EXPECT_FALSE(fs::exists(data / "error-replay-1.txt"));
  env.world().LoadSceneAsync("NoSuchScene");
  // The load is asynchronous, so its failure is reported only while frames run.
  env.Frames(2);
  ASSERT_TRUE(fs::exists(data / "error-replay-1.txt"));
  Replay kept = Replay::Read(data / "error-replay-1.txt");
  EXPECT_EQ(kept.scene, "Empty");
  // Finish has not been called and the engine is still running, so the kept file has no end entry
  // yet.
  EXPECT_EQ(kept.end(), nullptr);
  ASSERT_GE(kept.entries.size(), 2u);
  EXPECT_EQ(kept.entries[0].frame, 3);
  EXPECT_EQ(kept.entries[0].input.type, puff::InputEvent::Type::PointerDown);
}

// It looks for errors only: the game's chatty lines are not built for it.
TEST_F(KeptReplayTest, ARecordedRunBuildsNoPlainMessagesForTheRecorder) {
  puff::EngineConfig config;
  config.dataDir = data;
  TestEngine env(config);
  // A precondition: if something already wanted messages, the check after Play could not tell
  // whether the recorder does.
  ASSERT_FALSE(puff::Log::WantsMessages());
  Play(env);
  EXPECT_FALSE(puff::Log::WantsMessages());
}

TEST_F(KeptReplayTest, AKeptReplayIsThisRunsOwnToItsEnd) {
  LeaveAKilledRunsStream();
  puff::EngineConfig config;
  config.dataDir = data;
  {
    TestEngine env(config);
    ReplayRecorder& recorder = Play(env);
    env.world().LoadSceneAsync("NoSuchScene");
    env.Frames(4);
    recorder.Finish("summary: the run's own");
  }
  EXPECT_EQ(Replays(), std::vector<std::string>{"error-replay-1.txt"});
  Replay kept = Replay::Read(data / "error-replay-1.txt");
  EXPECT_EQ(kept.scene, "Empty");
  ASSERT_GE(kept.entries.size(), 2u);
  EXPECT_EQ(kept.entries[0].frame, 3);
  ASSERT_NE(kept.end(), nullptr);
  // Five frames in Play and four after the failed load.
  EXPECT_EQ(kept.end()->frame, 9);
  EXPECT_EQ(kept.end()->state, "summary: the run's own");
}

// Whether it ends as it should or its engine just goes, and whatever a killed run left.
TEST_F(KeptReplayTest, ARunWithoutAnErrorLeavesNoReplay) {
  for (bool finished : {true, false}) {
    LeaveAKilledRunsStream();
    puff::EngineConfig config;
    config.dataDir = data;
    {
      TestEngine env(config);
      ReplayRecorder& recorder = Play(env);
      if (finished) recorder.Finish("summary");
    }
    // Checked after the block, because in the unfinished case only the engine's destruction can
    // clear the stream away.
    EXPECT_EQ(Replays(), std::vector<std::string>{}) << "finished " << finished;
  }
}

TEST_F(KeptReplayTest, AFolderThatCannotBeWrittenIsReportedOnce) {
  // A regular file in the folder's place makes every attempt to create something beneath it fail.
  fs::path file = data / "data";
  puff::test::WriteFile(file, "a file where the folder should be");
  puff::CaptureSink log;
  puff::EngineConfig config;
  config.dataDir = file;
  {
    TestEngine env(config);
    ReplayRecorder& recorder = Play(env);
    env.world().LoadSceneAsync("NoSuchScene");
    env.Frames(4);
    // A second error gives the recorder another occasion to complain; the count below must stay at
    // one.
    env.world().LoadSceneAsync("NoSuchSceneEither");
    env.Frames(4);
    recorder.Finish("summary");
  }
  std::vector<std::string> about;
  for (const std::string& line : log.Errors())
    if (line.find("replay") != std::string::npos) about.push_back(line);
  ASSERT_EQ(about.size(), 1u);
  EXPECT_NE(about[0].find("could not keep a replay of this run"), std::string::npos) << about[0];
}

TEST_F(KeptReplayTest, ARunTornDownByAnExceptionKeepsItsReplay) {
  puff::EngineConfig config;
  config.dataDir = data;
  try {
    // Built inside the try, so the exception destroys the engine before the catch. Finish is never
    // called and no error is logged here: the unwinding alone must make the recorder keep the
    // replay, unlike an engine that simply goes.
    TestEngine env(config);
    Play(env);
    throw std::runtime_error("the frame failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(fs::exists(data / "error-replay-1.txt"));
}

TEST_F(KeptReplayTest, ARunThatNeverPlayedKeepsNothing) {
  puff::EngineConfig config;
  config.dataDir = data;
  try {
    TestEngine env(config);
    ReplayRecorder::Install(*env.engine, Replay{});
    // Throws before any frame has run, so there is no play worth keeping even though an exception
    // ends the run.
    env.world().LoadSceneNow("NoSuchScene");
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(fs::exists(data / "error-replay-1.txt"));
}

TEST_F(KeptReplayTest, OnlyTheNewestFewAreKept) {
  for (int i : {1, 2, 3, 4, 5, 6, 7})
    puff::test::WriteFile(data / ("error-replay-" + std::to_string(i) + ".txt"), "x");
  puff::test::WriteFile(data / "error-replay-notes.txt", "not a replay");
  // The number follows the highest one present, 7 + 1 = 8. The same call deletes the oldest,
  // leaving 4 to 7, so the new file makes five. A name without a number is neither counted nor
  // deleted.
  EXPECT_EQ(ReplayRecorder::NextKeptFile(data), data / "error-replay-8.txt");
  for (int i : {1, 2, 3})
    EXPECT_FALSE(fs::exists(data / ("error-replay-" + std::to_string(i) + ".txt"))) << i;
  for (int i : {4, 5, 6, 7})
    EXPECT_TRUE(fs::exists(data / ("error-replay-" + std::to_string(i) + ".txt"))) << i;
  EXPECT_TRUE(fs::exists(data / "error-replay-notes.txt"));
}

}  // namespace
