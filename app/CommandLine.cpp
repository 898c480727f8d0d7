/*
 * Checks option texts and turns misuse into one-line messages. Each validator parses the text in
 * full, then tests its range, and returns an empty string to accept or a message that names what
 * was wanted. The size and inset parsers do the work for their validators too, so a text that
 * passes the check also parses later.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Drops needless zeros for the messages: 300.0 shows as 300 and 0.5 as 0.5.
std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

bool ReadNumber(const std::string& text, double& out) {
  // Without this an empty text would pass as 0, since strtod stops at its start, which is also its
  // end.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Refuses trailing text such as the s in 5s, and the inf and nan that strtod accepts.
  return end == text.c_str() + text.size() && std::isfinite(out);
}

template <class T>
bool ReadWhole(const std::string& text, T& out) {
  // Takes no leading space or plus sign, and a value too large for T is an error rather than
  // wrapped.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

CLI::Validator NumberIn(const char* what, double low, bool lowIncluded, double high) {
  // Reads, for example, "a number of seconds above 0, at most 600" when the low bound is excluded.
  std::string allowed = std::string(what) + (lowIncluded ? " from " : " above ") + Shown(low) +
                        (lowIncluded ? " to " : ", at most ") + Shown(high);
  // The bounds and the message are captured by value, as the validator is used after this function
  // has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        if (!ReadNumber(text, v)) return text + " is not a number; wanted " + allowed;
        if (v > high || (lowIncluded ? v < low : v <= low))
          return text + " is out of range; wanted " + allowed;
        return "";
      },
      "");
}

CLI::Validator WholeNumberIn(long long low, long long high) {
  std::string allowed =
      "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        long long v = 0;
        // A number beyond 64 bits fails here, so it is reported as not whole rather than out of
        // range.
        if (!ReadWhole(text, v)) return text + " is not a whole number; wanted " + allowed;
        if (v < low || v > high) return text + " is out of range; wanted " + allowed;
        return "";
      },
      "");
}

CLI::Validator Seed() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::uint64_t v = 0;
        // Read as unsigned, so a minus sign is refused.
        if (!ReadWhole(text, v))
          return text + " is not a seed; wanted a whole number from 0 to 18446744073709551615";
        return "";
      },
      "");
}

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  // Splits at the first x: 1280x720 gives 1280 and 720, while 1x2x3 leaves 2x3 for the height and
  // fails.
  auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  if (!ReadWhole(text.substr(0, x), w) || !ReadWhole(text.substr(x + 1), h)) return std::nullopt;
  auto fits = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
  if (!fits(w) || !fits(h)) return std::nullopt;
  return std::make_pair(w, h);
}

CLI::Validator WindowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ParseWindowSize(text)) return "";
        return text + " is not a window size; wanted WIDTHxHEIGHT, each from " +
               std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide);
      },
      "");
}

std::optional<std::pair<int, int>> ParseSafeArea(const std::string& text) {
  auto comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  int top = 0, bottom = 0;
  if (!ReadWhole(text.substr(0, comma), top) || !ReadWhole(text.substr(comma + 1), bottom))
    return std::nullopt;
  // Unlike a window side, an inset may be 0, for a screen edge with nothing over it.
  auto fits = [](int inset) { return inset >= 0 && inset <= kMaxWindowSide; };
  if (!fits(top) || !fits(bottom)) return std::nullopt;
  return std::make_pair(top, bottom);
}

CLI::Validator SafeArea() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ParseSafeArea(text)) return "";
        return text + " is not a safe area; wanted TOP,BOTTOM in pixels, each from 0 to " +
               std::to_string(kMaxWindowSide);
      },
      "");
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help arrives as an exception with exit code 0; exit prints its text and returns that code.
    if (e.get_exit_code() == 0) return app.exit(e);  // --help
    std::fprintf(stderr, "error: %s (--help lists the options)\n", e.what());
    return kExitUsage;
  }
  // Empty means the arguments were accepted and the run goes on.
  return std::nullopt;
}
