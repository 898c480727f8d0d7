#pragma once
// Records the run being played as a replay: the input each frame got, as it arrived, the
// screen size when it changes and the state hash of every second. `--record FILE` holds it and
// writes it at the end of the run; without it the recording streams to a file in the data
// folder as the run goes, kept only when the game hits an error during play, so that a bug
// report can carry the run that led to it, and removed at the end of any other run.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ReplayFile.h"
#include "ReplayStream.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"

class ReplayRecorder : public puff::Subsystem, private puff::LogSink {
 public:
  // Replays kept on errors: at most this many files, each at most this long (about six hours
  // of play on real time, where every frame's time is recorded).
  static constexpr int kKeptReplays = 5;
  static constexpr std::size_t kKeptBytes = std::size_t{32} << 20;
  // The replay of the run being played, in the data folder, until an error keeps it.
  static constexpr const char* kStreamFileName = "replay-in-progress.txt";
  // Lines gather in memory up to this much before they are handed to the file's thread.
  static constexpr std::size_t kHandOverBytes = std::size_t{8} << 10;

  // Starts recording on `engine`, whose first scene is about to load. `header` holds the run's
  // settings; the stored progress is read from the data folder now. With `recordTo` the whole
  // replay is written there when the run ends; without it the replay streams to the data
  // folder. Call after every other input source is added: the recorder's own comes last and
  // sees what they gave.
  static ReplayRecorder& Install(puff::Engine& engine, Replay header,
                                 std::filesystem::path recordTo = {});
  ~ReplayRecorder() override;

  // The run has ended with `summary`: the replay is written where it is wanted.
  void Finish(const std::string& summary);

  void EndFrame() override;

  // The file a replay kept on an error goes to in `folder`; older ones beyond the count go.
  static std::filesystem::path NextKeptFile(const std::filesystem::path& folder);

 private:
  class Tap;
  ReplayRecorder(Replay header, std::filesystem::path recordTo);
  void Capture(const std::vector<puff::InputEvent>& events);
  void AddHash(int frame, int second, const std::string& state);
  void Add(const ReplayEntry& entry);
  void Write(puff::LogLevel level, std::string_view line) override;
  // It looks for errors only, so a run it records builds no chatty line for it.
  bool WantsMessages() const override { return false; }
  void Keep();

  Replay _replay;  // with --record, every entry; else the header alone
  std::filesystem::path _recordTo;
  std::unique_ptr<ReplayStream> _stream;  // without --record, until the run ends
  std::string _lines;                     // entries not yet handed to the stream
  std::size_t _streamedBytes = 0;
  ReplayEntry _hash;            // reused, so that its state keeps its room
  std::filesystem::path _kept;  // where the replay kept on an error went
  int _screenWidth = 0;
  int _screenHeight = 0;
  bool _errorSeen = false;
  bool _tooLong = false;
  bool _keepFailed = false;
  bool _finished = false;
  int _uncaughtAtStart = 0;
};
