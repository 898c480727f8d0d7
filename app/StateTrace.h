#pragma once
// `--trace FILE`: once per whole second of game time, one line that pins down the simulation:
// every body's pose and velocity, every gate's hit points, the men alive, the touches, the
// running routines and tweens, and a hash over all of it. Two runs that agree line for line
// played the same game; `diff-trace` names where two traces part.
//
// A line: "second=S frame=F state=HASH men=N touches=LEFT/SPENT routines=R tweens=T" and then,
// in the world's object order, "body:NAME#K=HASH" (pose and velocity by their bits) and
// "gate:NAME#K=HP/TARGET", where K counts earlier objects of that kind and name.
//
// The line is written into buffers the trace keeps, made at the start with room for a level of
// some hundred bodies, from the world's index of the three types it names: the frame that
// writes one takes nothing from the heap.

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "StateTraceKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

struct TraceLine {
  int second = 0;
  int frame = 0;
  std::string state;  // the hash, sixteen hex digits
  std::string text;   // the whole line
};

class StateTrace : public puff::Subsystem {
 public:
  using Listener = std::function<void(const TraceLine&)>;
  static constexpr std::size_t kLineRoom = std::size_t{16} << 10;

  StateTrace();

  // The engine's trace, installed on first use.
  static StateTrace& Of(puff::Engine& engine);

  void Listen(Listener listener) { _listeners.push_back(std::move(listener)); }
  // Writes every line to `file` from now on; throws std::runtime_error when it cannot.
  void WriteTo(const std::string& file);

  // The line of the state as it stands now; good until the next.
  const TraceLine& Describe(int second, int frame);

  void EndFrame() override;

 private:
  // The part of the line after "state=HASH ", into _fields: the counts, then the objects.
  void WriteFields();
  void WriteCounts();
  void WriteObjects();
  // " KIND:NAME#K=", with the name's spaces, tabs and '=' made '_'.
  void WriteKey(const char* kind, const std::string& name);

  int _lastSecond = 0;
  std::string _fields;
  StateTraceKeys _keys;
  TraceLine _line;
  std::vector<Listener> _listeners;
  std::ofstream _file;
};
