#pragma once
// `--replay FILE`: plays a replay back. Its input replaces whatever the frame got from
// elsewhere (a window's events are dropped), the screen keeps the recorded size, and the run
// stops at the recorded last frame. Each second's state hash is checked against the recorded
// one; the first that differs is reported with its second and frame, as is an end that comes
// at another frame or with another summary. Its analytics events are queued, never sent.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "ReplayFile.h"
#include "StateTrace.h"
#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

class ReplayPlayer : public puff::Subsystem {
 public:
  // Call after every other input source is added.
  static ReplayPlayer& Install(puff::Engine& engine, Replay replay);

  // The frame the run stops after: the recorded end, or the last recorded frame of a run cut
  // short.
  int lastFrame() const { return _lastFrame; }
  // The time the next frame advances by, for a run that was played on real time.
  float NextFrameTime() const;
  // Plays headless until the last frame.
  void Run(puff::Engine& engine);
  // Whether no difference from the recording was found; the run has ended with `summary`.
  bool Finish(const std::string& summary);

  void EndFrame() override;

 private:
  class Feed;
  explicit ReplayPlayer(Replay replay);
  void Give(std::vector<puff::InputEvent>& out);
  void Check(const TraceLine& line);
  void Part(const std::string& how);

  Replay _replay;
  std::vector<const ReplayEntry*> _inputs;  // input and screen changes, in frame order
  std::vector<const ReplayEntry*> _hashes;
  std::vector<float> _frameTimes;  // by frame, for a run on real time
  std::size_t _nextInput = 0;
  std::size_t _nextHash = 0;
  int _lastFrame = 0;
  int _screenWidth = 0;
  int _screenHeight = 0;
  bool _parted = false;
};

// The data folder a replay plays in: the recorded stored progress, written into `folder` (or,
// when it is empty, a new temporary folder that is removed again afterwards). A folder that
// already holds stored progress is refused, so a replay never overwrites a player's own.
class ReplayDataFolder {
 public:
  ReplayDataFolder(const Replay& replay, std::filesystem::path folder);
  ~ReplayDataFolder();
  ReplayDataFolder(const ReplayDataFolder&) = delete;
  ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
  bool _temporary = false;
};
