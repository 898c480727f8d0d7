#pragma once
// Records the run being played as a replay: the input each frame got, as it arrived, the
// screen size when it changes and the state hash of every second. `--record FILE` writes it at
// the end of the run; without it the recording is kept only when the game hits an error during
// play, beside the log in the data folder, so that a bug report can carry the run that led to
// it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ReplayFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"

class ReplayRecorder : public puff::Subsystem, private puff::LogSink {
 public:
  // Replays kept on errors: at most this many files, each at most this long.
  static constexpr int kKeptReplays = 5;
  static constexpr std::size_t kKeptEntries = 200000;

  // Starts recording on `engine`, whose first scene is about to load. `header` holds the run's
  // settings; the stored progress is read from the data folder now. Call after every other
  // input source is added: the recorder's own comes last and sees what they gave.
  static ReplayRecorder& Install(puff::Engine& engine, Replay header);
  ~ReplayRecorder() override;

  // Writes the replay to `file` when the run ends.
  void RecordTo(std::filesystem::path file) { _recordTo = std::move(file); }
  // The run has ended with `summary`: the replay is written where it is wanted.
  void Finish(const std::string& summary);

  void EndFrame() override;

  // The file a replay kept on an error goes to in `folder`; older ones beyond the count go.
  static std::filesystem::path NextKeptFile(const std::filesystem::path& folder);

 private:
  class Tap;
  explicit ReplayRecorder(Replay header);
  void Capture(const std::vector<puff::InputEvent>& events);
  void Add(ReplayEntry entry);
  void Write(puff::LogLevel level, std::string_view line) override;
  void Keep();

  Replay _replay;
  std::filesystem::path _recordTo;
  std::filesystem::path _kept;  // where the replay kept on an error went
  int _screenWidth = 0;
  int _screenHeight = 0;
  bool _errorSeen = false;
  bool _tooLong = false;
  bool _keepFailed = false;
  bool _finished = false;
  int _uncaughtAtStart = 0;
};
