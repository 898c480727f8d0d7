#include "engine/core/Application.h"

#include <signal.h>

#include <atomic>
#include <initializer_list>

#include "engine/core/internal/Clock.h"

namespace puff {

using detail::MutableClock;

namespace {

// Written by the signal handler, so only a lock-free atomic, and nothing else done there.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void NoteStopSignal(int signal) { g_stopSignal.store(signal, std::memory_order_relaxed); }

}  // namespace

int Application::targetFrameRate() { return MutableClock().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { MutableClock().targetFrameRate = fps; }
void Application::Quit() { MutableClock().quitRequested = true; }
bool Application::isQuitting() {
  return MutableClock().quitRequested || g_stopSignal.load(std::memory_order_relaxed) != 0;
}

void Application::QuitOnStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // Back to the default after the first: a second signal is not swallowed.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int signal : {SIGINT, SIGTERM}) {
    // One the starter chose to ignore (a background job's Ctrl-C) stays ignored.
    struct sigaction was {};
    sigaction(signal, nullptr, &was);
    if (was.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}

int Application::stopSignal() { return g_stopSignal.load(std::memory_order_relaxed); }

}  // namespace puff
