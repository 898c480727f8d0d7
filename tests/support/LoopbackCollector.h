/*
 * Runs the collector as a child process and reads its results back from the file it writes. The
 * constructor returns only once the child has announced its port on stdout, so url() can be used
 * at once. Received and WaitFor share no state with the child but that file, which they read
 * afresh on each call.
 */
#pragma once
// The game's own collector (`puffpush collector`) on a free loopback port, for delivery tests:
// started with the given misbehaviour flags, stopped when the test is done.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"

extern char** environ;

namespace puff::test {

class LoopbackCollector {
 public:
  // `flags` like "--fail-every 2"; the events it keeps go to `out`.
  LoopbackCollector(std::filesystem::path out, const std::string& flags = "") : _out(std::move(out)) {
    // Port 0 lets the system pick a free port; the real one is parsed from the child's first line.
    std::vector<std::string> args{PUFF_APP, "collector", "--port", "0", "--out", _out.string()};
    std::istringstream extra(flags);
    for (std::string word; extra >> word;) args.push_back(word);
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    int spawned = posix_spawn(&_pid, PUFF_APP, &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed as well, so that ReadLine meets end of file if the child
    // exits early.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) throw std::runtime_error("cannot start the collector");
    _stdout = pipeFds[0];
    std::string first = ReadLine(std::chrono::seconds(10));
    auto at = first.rfind(':');
    if (first.find("collector listening on") == std::string::npos || at == std::string::npos)
      throw std::runtime_error("the collector did not start: " + first);
    // stoi stops at the first non-digit, so text ending in ":4321/" gives 4321.
    _port = std::stoi(first.substr(at + 1));
  }
  // Waiting after the signal reaps the child, so none outlives its test.
  ~LoopbackCollector() {
    ::kill(_pid, SIGTERM);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    ::close(_stdout);
  }
  // A copy would signal and reap the same process a second time.
  LoopbackCollector(const LoopbackCollector&) = delete;
  LoopbackCollector& operator=(const LoopbackCollector&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

  // Every event kept so far, in arrival order.
  std::vector<CollectedEvent> Received() const {
    std::vector<CollectedEvent> events;
    std::ifstream in(_out);
    // Lines that do not parse are skipped, and a file that cannot be opened gives an empty list.
    for (std::string line; std::getline(in, line);)
      if (auto collected = CollectedEvent::FromLine(line)) events.push_back(*collected);
    return events;
  }

  // Waits until `count` events were kept or `timeout` passed; returns what was kept.
  std::vector<CollectedEvent> WaitFor(std::size_t count, std::chrono::milliseconds timeout) const {
    auto end = std::chrono::steady_clock::now() + timeout;
    std::vector<CollectedEvent> events = Received();
    // May return more than `count` events, or fewer once time is up.
    while (events.size() < count && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      events = Received();
    }
    return events;
  }

 private:
  // Reads one byte at a time, waiting at most 50 ms per poll so the deadline is rechecked. At end
  // of file or timeout it returns what it has, possibly a partial line.
  std::string ReadLine(std::chrono::milliseconds timeout) {
    std::string line;
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{_stdout, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char c;
      if (::read(_stdout, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return line;
  }

  std::filesystem::path _out;
  pid_t _pid = -1;
  int _stdout = -1;
  int _port = 0;
};

}  // namespace puff::test
