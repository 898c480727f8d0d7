#pragma once
// What the command line accepts, said in one line when it is misused. Exit codes: 0 done,
// 1 failed, 2 misused, 128 + the signal's number for a run stopped by SIGINT or SIGTERM.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <utility>

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Plus the signal number, as shells report a run a signal ended.
constexpr int kExitStopped = 128;

// A number from `low` (`lowIncluded` or above it) to `high`; `what` names what it counts,
// as in "a number of seconds".
CLI::Validator NumberIn(const char* what, double low, bool lowIncluded, double high);
// A whole number from `low` to `high`.
CLI::Validator WholeNumberIn(long long low, long long high);
// Any whole number from 0 up that 64 bits hold.
CLI::Validator Seed();
// "WIDTHxHEIGHT", each side from kMinWindowSide to kMaxWindowSide.
CLI::Validator WindowSize();

constexpr int kMinWindowSide = 16;
constexpr int kMaxWindowSide = 8192;
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);
// "TOP,BOTTOM": pixels a notch covers at the top and a home bar at the bottom, each from 0 to
// kMaxWindowSide.
std::optional<std::pair<int, int>> ParseSafeArea(const std::string& text);
CLI::Validator SafeArea();

// Parses; the exit code when the run ends here (help, or misuse said in one line).
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv);
