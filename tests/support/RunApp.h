#pragma once
// Runs the real executable with arguments and collects what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace puff::test {

struct AppRun {
  int exitCode;
  std::string output;  // stdout and stderr
};

// `environment` goes before the command: "NAME=value ...".
inline AppRun RunApp(const std::string& args, const std::string& environment = "") {
  std::string command = environment + " " + std::string(PUFF_APP) + " " + args + " 2>&1";
  AppRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline std::string LastLine(const std::string& text) {
  auto end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  auto start = text.rfind('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  return text.substr(start, end - start + 1);
}

}  // namespace puff::test
