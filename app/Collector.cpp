/*
 * Serves POSTed event batches over local HTTP and appends the events not seen before to a file.
 * The file is also the memory between runs: its keys are read back before the server starts.
 * Request handlers share one tally under a mutex, while a separate thread waits for a stop signal
 * and ends the server, after which the totals are printed.
 */
#include "Collector.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/analytics/AnalyticsEvent.h"

namespace {

using Key = std::pair<std::string, std::uint64_t>;  // install, id

// Shared by the handlers, which the server runs on several threads; the mutex covers every other
// member. The seen keys include those of earlier runs, while the counts start at zero.
struct Tally {
  std::mutex mutex;
  std::set<Key> seen;
  std::ofstream out;
  long requests = 0;
  long events = 0;
  long kept = 0;
};

// Requests count from 1, so 3 picks requests 3, 6 and 9; zero switches the misbehaviour off.
bool IsEvery(int every, long request) { return every > 0 && request % every == 0; }

Key KeyOf(const puff::CollectedEvent& collected) {
  return {collected.install, collected.event.id};
}

// A file that does not exist yet leaves the set empty, and a line that does not parse is passed
// over.
void LoadSeen(Tally& tally, const std::string& file) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (auto collected = puff::CollectedEvent::FromLine(line)) tally.seen.insert(KeyOf(*collected));
}

// Keeps the new events of a batch; the answer names how many were new.
void Take(Tally& tally, const Collector::Options& options, const httplib::Request& request,
          httplib::Response& response) {
  // Held from the count to the flush, so two copies of a batch arriving together cannot both find
  // an event new.
  std::unique_lock lock(tally.mutex);
  long number = ++tally.requests;
  if (IsEvery(options.failEvery, number)) {
    response.status = 503;
    response.set_content("{\"error\":\"failing on purpose\"}", "application/json");
    return;
  }
  // A body that does not parse is refused as a whole, before any event is counted or kept.
  std::optional<std::vector<puff::CollectedEvent>> batch = puff::ParseBatch(request.body);
  bool valid = batch.has_value();
  if (!valid || IsEvery(options.rejectEvery, number)) {
    response.status = 400;
    response.set_content(valid ? "{\"error\":\"rejecting on purpose\"}"
                               : "{\"error\":\"expected a JSON array of events with their install\"}",
                         "application/json");
    return;
  }
  long fresh = 0;
  for (const puff::CollectedEvent& collected : *batch) {
    ++tally.events;
    // The insert fails for a known key, which also catches an event repeated within the same
    // batch.
    if (!tally.seen.insert(KeyOf(collected)).second) continue;
    tally.out << collected.ToLine() << '\n';
    ++fresh;
  }
  // Written out before the answer, so a sender is told of new events only after they have left
  // this buffer.
  tally.out.flush();
  tally.kept += fresh;
  // Released before the wait, so a slow answer does not hold up other requests.
  lock.unlock();
  if (options.slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.slowMs));
  // Five events of which two were known answer received 5, new 3.
  std::string answer = "{\"received\":" + std::to_string(batch->size()) +
                       ",\"new\":" + std::to_string(fresh) + "}";
  if (!IsEvery(options.cutEvery, number)) {
    response.set_content(answer, "application/json");
    return;
  }
  // The batch is kept but the sender never hears so: it must send it again.
  response.set_content_provider(
      answer.size(), "application/json",
      [answer](std::size_t, std::size_t, httplib::DataSink& sink) {
        // The full length was promised, so stopping after half of it and returning false leaves
        // the sender with a broken answer.
        sink.write(answer.data(), answer.size() / 2);
        return false;
      });
}

}  // namespace

int Collector::Run(const Options& options) {
  Tally tally;
  LoadSeen(tally, options.out);
  tally.out.open(options.out, std::ios::app);
  if (!tally.out) {
    std::fprintf(stderr, "error: collector: cannot write %s\n", options.out.c_str());
    return 1;
  }
  // Signals are taken by one thread of our own, which stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocked before the server and the stopper start any threads, since threads inherit the mask
  // and sigwait needs the signals blocked.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  server.Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
    Take(tally, options, request, response);
  });
  const char* host = "127.0.0.1";
  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port(host);
  } else if (!server.bind_to_port(host, port)) {
    port = -1;
  }
  if (port < 0) {
    std::fprintf(stderr, "error: collector: cannot listen on %s:%d\n", host, options.port);
    return 1;
  }
  std::printf("collector listening on http://%s:%d/\n", host, port);
  std::fflush(stdout);
  // Ends the stopper's wait for a running server when listening is already over or never got
  // going.
  std::atomic<bool> ended{false};
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // A signal can come before the server has begun to listen, when stopping it does nothing.
    while (!ended && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server.stop();
  });
  server.listen_after_bind();
  ended = true;
  if (stopper.joinable()) {
    pthread_kill(stopper.native_handle(), SIGTERM);  // in case the server ended on its own
    stopper.join();
  }
  std::lock_guard lock(tally.mutex);
  std::printf("collector: requests=%ld events=%ld new=%ld\n", tally.requests, tally.events,
              tally.kept);
  return 0;
}
