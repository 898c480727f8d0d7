#pragma once
// The keys a trace line has named so far, each with how many times, so that the next object of
// a kind and name gets its number. Keys and counts live in the block pool, whose freed nodes the
// next line takes again: counting takes nothing from the heap once a line like it has been
// written.

#include <string_view>

#include "engine/core/IntMapFile.h"

class StateTraceKeys {
 public:
  // Forgets every key, for a new line.
  void Clear() { _counts.clear(); }
  // How many times `key` came before in this line; this time is counted.
  int Next(std::string_view key);

 private:
  puff::PooledIntMap _counts;
};
