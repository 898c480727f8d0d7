/*
 * Drives the engine with a recorded run and checks that it goes the same way. The constructor
 * sorts the replay's entries by use; then, frame by frame, Feed passes the recorded input to the
 * engine through Give, trace lines arrive in Check, and EndFrame quits at the last recorded frame.
 * Finish gives the verdict afterwards. The first difference sets _parted, which silences later
 * hash checks. ReplayDataFolder prepares the stored progress that such a run starts from.
 */
#include "ReplayPlayer.h"

#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "engine/analytics/GameAnalytics.h"
#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

// Added after every other input source: the frame gets the recorded input and nothing else.
class ReplayPlayer::Feed : public puff::InputSource {
 public:
  explicit Feed(ReplayPlayer& player) : _player(player) {}
  void Poll(double, std::vector<puff::InputEvent>& out) override { _player.Give(out); }

 private:
  ReplayPlayer& _player;
};

ReplayPlayer& ReplayPlayer::Install(puff::Engine& engine, Replay replay) {
  // The game's events go to the replay's own queue and nowhere else: a collector must not count
  // a game twice.
  puff::AnalyticsOptions options;
  options.storedFirst = [&settings = engine.settings()] { return settings.AwaitWritten(); };
  engine.Replace(std::make_unique<puff::GameAnalytics>(engine.config().dataDir, nullptr, options));
  // The constructor is private, so std::make_unique could not call it.
  auto& player =
      engine.AddSubsystem(std::unique_ptr<ReplayPlayer>(new ReplayPlayer(std::move(replay))));
  engine.AddInputSource(std::make_unique<Feed>(player));
  StateTrace::Of(engine).Listen([&player](const TraceLine& line) { player.Check(line); });
  return player;
}

// The lists point into _replay.entries, so that vector must not change once they are filled. The
// screen size is read from _replay because the parameter has been moved from by then.
ReplayPlayer::ReplayPlayer(Replay replay)
    : _replay(std::move(replay)),
      _screenWidth(_replay.screenWidth),
      _screenHeight(_replay.screenHeight) {
  for (const ReplayEntry& e : _replay.entries) {
    if (e.kind == ReplayEntry::Kind::Hash) {
      _hashes.push_back(&e);
    } else if (e.kind == ReplayEntry::Kind::FrameTime) {
      // Entries come in frame order, so this grows the table and never cuts it. A frame without a
      // time of its own gets 0: times for frames 1 and 3 give four slots, with 0 in slots 0 and 2.
      _frameTimes.resize(e.frame + 1, 0.0f);
      _frameTimes[e.frame] = e.frameTime;
    } else if (e.kind != ReplayEntry::Kind::End) {
      _inputs.push_back(&e);
    }
    // Set for every kind, End included; with entries in frame order the final value is the highest
    // frame.
    _lastFrame = e.frame;
  }
}

// Asked before the frame starts, hence the + 1. A replay at a fixed frame time has an empty table
// and gets fixedDt for every frame.
float ReplayPlayer::NextFrameTime() const {
  auto next = static_cast<std::size_t>(puff::Time::frameCount() + 1);
  return next < _frameTimes.size() ? _frameTimes[next] : _replay.fixedDt;
}

void ReplayPlayer::Run(puff::Engine& engine) {
  while (!puff::Application::isQuitting()) engine.Frame(NextFrameTime());
}

void ReplayPlayer::Give(std::vector<puff::InputEvent>& out) {
  out.clear();
  int frame = puff::Time::frameCount();
  // Entries up to this frame are taken, not just those equal to it, so one whose frame has passed
  // cannot block those behind it.
  for (; _nextInput < _inputs.size() && _inputs[_nextInput]->frame <= frame; ++_nextInput) {
    const ReplayEntry& e = *_inputs[_nextInput];
    if (e.kind == ReplayEntry::Kind::Screen) {
      _screenWidth = e.width;
      _screenHeight = e.height;
    } else {
      out.push_back(e.input);
    }
  }
  // A window resized during a replay must not change what the game sees.
  if (puff::Screen::width() != _screenWidth || puff::Screen::height() != _screenHeight)
    puff::Screen::SetSize(_screenWidth, _screenHeight);
}

// Uses up one recorded hash per trace line, in order, and compares second, frame and state, so a
// right state at the wrong frame counts as a difference too. More trace lines than recorded hashes
// is a difference as well.
void ReplayPlayer::Check(const TraceLine& line) {
  if (_parted) return;
  if (_nextHash >= _hashes.size()) {
    Part("second " + std::to_string(line.second) + " (frame " + std::to_string(line.frame) +
         ") was never reached in the recording");
    return;
  }
  const ReplayEntry& recorded = *_hashes[_nextHash++];
  if (recorded.second == line.second && recorded.frame == line.frame &&
      recorded.state == line.state)
    return;
  Part("second " + std::to_string(line.second) + " (frame " + std::to_string(line.frame) +
       ") has state " + line.state + ", the recording had " + recorded.state + " at second " +
       std::to_string(recorded.second) + " (frame " + std::to_string(recorded.frame) + ")");
}

// Both callers test _parted first, so only the first difference is logged.
void ReplayPlayer::Part(const std::string& how) {
  _parted = true;
  puff::Log::Error("the replay parts from the recording: " + how +
                   "; --trace both runs and diff-trace names the object");
}

void ReplayPlayer::EndFrame() {
  // With no entries _lastFrame is 0, and the run quits at the end of its first frame.
  if (puff::Time::frameCount() >= _lastFrame) puff::Application::Quit();
}

// The ending frame is checked only if nothing differed before, but the summary is compared either
// way. A recording without an End, or with an empty summary, has nothing to compare and does not
// fail for it.
bool ReplayPlayer::Finish(const std::string& summary) {
  int frame = puff::Time::frameCount();
  if (!_parted && frame != _lastFrame)
    Part("it ended at frame " + std::to_string(frame) + ", the recording at frame " +
         std::to_string(_lastFrame));
  const ReplayEntry* end = _replay.end();
  if (end && !end->state.empty() && end->state != summary)
    puff::Log::Error("the replay ends with another summary than the recording's:\n  recorded " +
                     end->state + "\n  replayed " + summary);
  return !_parted && (!end || end->state.empty() || end->state == summary);
}

ReplayDataFolder::ReplayDataFolder(const Replay& replay, std::filesystem::path folder)
    : _path(std::move(folder)) {
  if (_path.empty()) {
    static std::atomic<int> count{0};
    // The process id separates programs running at once, the count separates folders within one,
    // as in puffpush-replay-4242-1. An earlier process may have had the same id, so leftovers are
    // removed first.
    _path = std::filesystem::temp_directory_path() /
            ("puffpush-replay-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(_path);
    _temporary = true;
  }
  // Checked before anything is written, so a refused folder stays as it was.
  for (const char* name : {"settings.json", "data.dt"})
    if (std::filesystem::exists(_path / name))
      throw std::runtime_error(_path.string() +
                               " already holds stored progress; a replay plays in a folder of "
                               "its own (leave out --data-dir, or name an empty folder)");
  std::filesystem::create_directories(_path);
  puff::WriteFileAtomically(_path / "settings.json", puff::FormatIntMap(replay.stored));
  if (!replay.data.empty())
    puff::WriteFileAtomically(_path / "data.dt", puff::FormatIntMap(replay.data));
}

ReplayDataFolder::~ReplayDataFolder() {
  // The overload with an error code reports failure without throwing, which a destructor must not
  // do. A folder named by the caller stays.
  std::error_code error;
  if (_temporary) std::filesystem::remove_all(_path, error);
}
