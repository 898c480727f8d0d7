#include "ReplayRecorder.h"

#include <exception>
#include <regex>

#include "StateTrace.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

puff::IntMap ReadStored(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  try {
    return puff::ReadIntMapFile(file);
  } catch (const std::exception&) {
    return {};  // unreadable: the game starts from the defaults, and so does the replay
  }
}

}  // namespace

// Added after every other input source, it sees the frame's events as the engine will use them.
class ReplayRecorder::Tap : public puff::InputSource {
 public:
  explicit Tap(ReplayRecorder& recorder) : _recorder(recorder) {}
  void Poll(double, std::vector<puff::InputEvent>& out) override { _recorder.Capture(out); }

 private:
  ReplayRecorder& _recorder;
};

ReplayRecorder& ReplayRecorder::Install(puff::Engine& engine, Replay header) {
  const std::filesystem::path& data = puff::DataFolder::Current();
  header.stored = ReadStored(engine.settings().file());
  header.data = ReadStored(data / "data.dt");
  header.screenWidth = puff::Screen::width();
  header.screenHeight = puff::Screen::height();
  auto& recorder = engine.AddSubsystem(std::unique_ptr<ReplayRecorder>(new ReplayRecorder(header)));
  engine.AddInputSource(std::make_unique<Tap>(recorder));
  StateTrace::Of(engine).Listen([&recorder](const TraceLine& line) {
    ReplayEntry e;
    e.frame = line.frame;
    e.kind = ReplayEntry::Kind::Hash;
    e.second = line.second;
    e.state = line.state;
    recorder.Add(e);
  });
  return recorder;
}

ReplayRecorder::ReplayRecorder(Replay header)
    : _replay(std::move(header)),
      _screenWidth(_replay.screenWidth),
      _screenHeight(_replay.screenHeight),
      _uncaughtAtStart(std::uncaught_exceptions()) {
  puff::Log::AddSink(this);
}

ReplayRecorder::~ReplayRecorder() {
  puff::Log::RemoveSink(this);
  // Torn down by an exception out of the frame loop: the run died in play. One that never
  // played a frame (its first scene would not load) has nothing to replay.
  if (!_finished && std::uncaught_exceptions() > _uncaughtAtStart && puff::Time::frameCount() > 0) {
    _errorSeen = true;
    try {
      Finish("");
    } catch (...) {
    }
  }
}

void ReplayRecorder::Add(ReplayEntry entry) {
  if (_recordTo.empty() && _replay.entries.size() >= kKeptEntries) {
    _tooLong = true;  // bounded: a replay nobody asked for must not grow without end
    return;
  }
  _replay.entries.push_back(std::move(entry));
}

void ReplayRecorder::Capture(const std::vector<puff::InputEvent>& events) {
  int frame = puff::Time::frameCount();
  if (_replay.fixedDt == 0) {  // on real time, every frame's time is part of the input
    ReplayEntry e;
    e.frame = frame;
    e.kind = ReplayEntry::Kind::FrameTime;
    e.frameTime = puff::Time::unscaledDeltaTime();
    Add(e);
  }
  if (puff::Screen::width() != _screenWidth || puff::Screen::height() != _screenHeight) {
    _screenWidth = puff::Screen::width();
    _screenHeight = puff::Screen::height();
    ReplayEntry e;
    e.frame = frame;
    e.kind = ReplayEntry::Kind::Screen;
    e.width = _screenWidth;
    e.height = _screenHeight;
    Add(e);
  }
  for (const puff::InputEvent& event : events) {
    auto& entries = _replay.entries;
    // Within a frame only the last of a run of moves counts: the pointer ends up there.
    bool moveAfterMove = event.type == puff::InputEvent::Type::PointerMove && !entries.empty() &&
                         entries.back().frame == frame &&
                         entries.back().kind == ReplayEntry::Kind::Input &&
                         entries.back().input.type == puff::InputEvent::Type::PointerMove;
    if (moveAfterMove) {
      entries.back().input = event;
      continue;
    }
    ReplayEntry e;
    e.frame = frame;
    e.input = event;
    Add(e);
  }
}

void ReplayRecorder::Write(puff::LogLevel level, std::string_view) {
  if (level == puff::LogLevel::Error) _errorSeen = true;
}

void ReplayRecorder::EndFrame() {
  if (_errorSeen && _kept.empty() && !_keepFailed) Keep();
}

void ReplayRecorder::Finish(const std::string& summary) {
  _finished = true;
  ReplayEntry end;
  end.frame = puff::Time::frameCount();
  end.kind = ReplayEntry::Kind::End;
  end.state = summary;
  _replay.entries.push_back(end);
  if (!_recordTo.empty()) puff::WriteFileAtomically(_recordTo, _replay.Format());
  if (_errorSeen) Keep();
}

void ReplayRecorder::Keep() {
  if (!_recordTo.empty() || _keepFailed) return;  // recorded anyway, or no use trying again
  if (_tooLong) {
    puff::Log::Error("this run was too long to keep its replay");
    _keepFailed = true;
    return;
  }
  bool first = _kept.empty();
  try {
    if (first) _kept = NextKeptFile(puff::DataFolder::Current());
    puff::WriteFileAtomically(_kept, _replay.Format());
    if (first) puff::Log::Error("the run so far is kept as a replay in " + _kept.string());
  } catch (const std::exception& e) {
    puff::Log::Error(std::string("could not keep a replay of this run: ") + e.what());
    _keepFailed = true;
  }
}

std::filesystem::path ReplayRecorder::NextKeptFile(const std::filesystem::path& folder) {
  static const std::regex kName("error-replay-([0-9]{1,9})\\.txt");
  std::vector<std::pair<int, std::filesystem::path>> kept;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::smatch match;
    std::string name = entry.path().filename().string();
    if (std::regex_match(name, match, kName)) kept.emplace_back(std::stoi(match[1]), entry.path());
  }
  int next = 1;
  for (const auto& [number, path] : kept) next = std::max(next, number + 1);
  for (const auto& [number, path] : kept)
    if (number <= next - kKeptReplays) std::filesystem::remove(path, error);
  return folder / ("error-replay-" + std::to_string(next) + ".txt");
}
