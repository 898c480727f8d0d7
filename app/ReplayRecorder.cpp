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

ReplayRecorder& ReplayRecorder::Install(puff::Engine& engine, Replay header,
                                        std::filesystem::path recordTo) {
  const std::filesystem::path& data = puff::DataFolder::Current();
  header.stored = ReadStored(engine.settings().file());
  header.data = ReadStored(data / "data.dt");
  header.screenWidth = puff::Screen::width();
  header.screenHeight = puff::Screen::height();
  auto& recorder = engine.AddSubsystem(
      std::unique_ptr<ReplayRecorder>(new ReplayRecorder(std::move(header), std::move(recordTo))));
  engine.AddInputSource(std::make_unique<Tap>(recorder));
  StateTrace::Of(engine).Listen([&recorder](const TraceLine& line) {
    recorder.AddHash(line.frame, line.second, line.state);
  });
  return recorder;
}

ReplayRecorder::ReplayRecorder(Replay header, std::filesystem::path recordTo)
    : _replay(std::move(header)),
      _recordTo(std::move(recordTo)),
      _screenWidth(_replay.screenWidth),
      _screenHeight(_replay.screenHeight),
      _uncaughtAtStart(std::uncaught_exceptions()) {
  if (_recordTo.empty()) {
    _stream = std::make_unique<ReplayStream>(puff::DataFolder::Current() / kStreamFileName,
                                             _replay.FormatHeader());
    _lines.reserve(2 * kHandOverBytes);
  }
  _hash.kind = ReplayEntry::Kind::Hash;
  _hash.state.reserve(16);  // a state hash's sixteen digits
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
  if (_stream) _stream->Append(_lines);  // a kept replay gets the run's last lines too
}

void ReplayRecorder::AddHash(int frame, int second, const std::string& state) {
  _hash.frame = frame;
  _hash.second = second;
  _hash.state = state;
  Add(_hash);
}

void ReplayRecorder::Add(const ReplayEntry& entry) {
  if (!_recordTo.empty()) {
    _replay.entries.push_back(entry);
    return;
  }
  if (!_stream) return;  // the run has ended
  if (_streamedBytes >= kKeptBytes) {
    _tooLong = true;  // bounded: a replay nobody asked for must not fill the disk
    return;
  }
  std::size_t before = _lines.size();
  AppendEntry(_lines, entry);
  _streamedBytes += _lines.size() - before;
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
  using Type = puff::InputEvent::Type;
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Within a frame only the last of a run of moves counts: the pointer ends up there.
    if (events[i].type == Type::PointerMove && i + 1 < events.size() &&
        events[i + 1].type == Type::PointerMove)
      continue;
    ReplayEntry e;
    e.frame = frame;
    e.input = events[i];
    Add(e);
  }
}

void ReplayRecorder::Write(puff::LogLevel level, std::string_view) {
  if (level == puff::LogLevel::Error) _errorSeen = true;
}

void ReplayRecorder::EndFrame() {
  if (_errorSeen) Keep();
  if (_stream && _lines.size() >= kHandOverBytes) _stream->Append(_lines);
}

void ReplayRecorder::Finish(const std::string& summary) {
  _finished = true;
  ReplayEntry end;
  end.frame = puff::Time::frameCount();
  end.kind = ReplayEntry::Kind::End;
  end.state = summary;
  Add(end);
  if (!_recordTo.empty()) puff::WriteFileAtomically(_recordTo, _replay.Format());
  if (_errorSeen) Keep();
  if (!_stream) return;
  // The kept file gets the rest of the run; any other goes.
  _stream->Append(_lines);
  _stream.reset();
}

// The first time, the stream becomes the kept file; from then on it goes on growing there.
void ReplayRecorder::Keep() {
  if (!_stream || !_kept.empty() || _keepFailed) return;  // --record, kept, or no use trying
  if (_tooLong) {
    puff::Log::Error("this run was too long to keep its replay");
    _keepFailed = true;
    return;
  }
  try {
    std::filesystem::path kept = NextKeptFile(puff::DataFolder::Current());
    _stream->Append(_lines);
    _stream->KeepAs(kept);
    _kept = kept;
    puff::Log::Error("the run so far is kept as a replay in " + _kept.string());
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
