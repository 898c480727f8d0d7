#pragma once
// A replay: what a run's play depends on and the input it got, frame by frame, with the state
// hash of every second so that playing it back can tell where it parts from the original. The
// text format (an input script with a header, frames instead of seconds) is described in
// docs/input-script.md.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/IntMapFile.h"

struct ReplayEntry {
  enum class Kind { Input, Screen, FrameTime, Hash, End };
  int frame = 0;
  Kind kind = Kind::Input;
  puff::InputEvent input;  // Input
  int width = 0;           // Screen
  int height = 0;
  float frameTime = 0;  // FrameTime: the real time the frame advanced by
  int second = 0;       // Hash
  std::string state;    // Hash: the trace's state hash; End: the summary line, if any
};

// Appends the entry's line, newline included, to `out`: what Replay::Format writes for it.
void AppendEntry(std::string& out, const ReplayEntry& entry);

struct Replay {
  std::uint64_t seed = 1;
  float fixedDt = 1.0f / 60.0f;  // 0: a run on real time, each frame's time recorded
  int screenWidth = 540;
  int screenHeight = 960;
  std::string scene;
  std::string level;                 // the level played first, if one was named
  int levels = 0;                    // levels in a row before the run stopped, 0 when not counted
  puff::IntMap stored;               // the stored settings at the start
  puff::IntMap data;                 // the game's data file at the start
  std::vector<ReplayEntry> entries;  // in frame order

  // The End entry, or nullptr for a run cut short (a replay kept on an error).
  const ReplayEntry* end() const;

  // The lines before the first frame's.
  std::string FormatHeader() const;
  // The header and every entry.
  std::string Format() const;
  // Throws std::runtime_error naming the file and line of what is wrong.
  static Replay Parse(const std::string& text, const std::string& fileName);
  static Replay Read(const std::filesystem::path& file);
};
