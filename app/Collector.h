#pragma once
// `puffpush collector`: a small analytics collector to point the game at. It takes batches
// POSTed as JSON arrays of events, drops every (install, id) it has seen before, and appends
// each new event as one JSON line to the out file. For tests it can misbehave on purpose.

#include <string>

class Collector {
 public:
  struct Options {
    int port = 0;  // 0: any free port, printed at start
    std::string out;
    int failEvery = 0;    // every n-th request answers 503 and keeps nothing
    int rejectEvery = 0;  // every n-th request answers 400 and keeps nothing
    int cutEvery = 0;     // every n-th request is kept, then the answer is cut off halfway
    int slowMs = 0;       // each answer waits this long after keeping the batch
  };

  // Listens on 127.0.0.1 until SIGINT or SIGTERM; prints a closing count. Returns the exit code.
  static int Run(const Options& options);
};
