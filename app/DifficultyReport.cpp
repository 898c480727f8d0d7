/*
 * Measures how hard the levels are by playing every combination of scene, skill and seed, each in
 * a child process running this same program. Run builds the job list, PlayAll keeps a limited
 * number of children going and stores each result in its job, and the printers sum the jobs per
 * scene and skill. RunDifficultyGame is the child's side: it plays one game and prints the marked
 * line that PlayAll looks for.
 */
#include "DifficultyReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/RSceneManager.h"
#include "game/stage/LevelLoop.h"

// Handed to each child, so it runs with the same environment as the parent.
extern char** environ;

namespace {

constexpr int kBarWidth = 30;
// Marks the child's result within its mixed output; the child prints it and the parent searches
// for it.
constexpr const char* kResultPrefix = "result ";

// Points into the skill table, or is null for an unknown name.
const Skill* FindSkill(const std::string& name) {
  for (const Skill& skill : kSkills)
    if (skill.name == name) return &skill;
  return nullptr;
}

// Finds out by loading the file in an engine of its own and looking for an object with a level
// loop.
bool IsLevelScene(const std::filesystem::path& assets, const std::filesystem::path& file) {
  puff::EngineConfig config;
  config.assetsDir = assets;
  config.dataDir = std::filesystem::temp_directory_path() / "puffpush-difficulty-scan";
  bool level = false;
  try {
    puff::Engine engine(config);
    puff::Scene& scene = engine.world().LoadSceneFileNow(file);
    for (const auto& object : scene.objects())
      if (object->GetComponent<game::LevelLoop>()) level = true;
  } catch (const std::exception&) {
    // A scene that does not load is the level check's to report.
  }
  // Runs after the try block has ended the engine, and also when the scene failed to load.
  std::filesystem::remove_all(config.dataDir);
  return level;
}

void ShowProgress(std::size_t done, std::size_t total) {
  // Carriage returns redraw the bar in place, which only makes sense on a terminal, so redirected
  // output gets none.
  if (!isatty(STDERR_FILENO)) return;
  // 45 of 90 games give 30 * 45 / 90 = 15 marks and 15 dots; the max avoids dividing by an empty
  // total.
  int filled = static_cast<int>(kBarWidth * done / std::max<std::size_t>(total, 1));
  std::fprintf(stderr, "\rplaying [%s%s] %zu/%zu", std::string(filled, '#').c_str(),
               std::string(kBarWidth - filled, '.').c_str(), done, total);
  // Blanks 60 columns and returns to the first, so that the report starts on an empty line.
  if (done == total) std::fprintf(stderr, "\r%*s\r", kBarWidth + 30, "");
  std::fflush(stderr);
}

// A running game: the read end of its pipe, which ReadAll closes, and the index of its job.
struct Child {
  pid_t pid;
  int out;
  std::size_t job;
};

// Starts this program on one game, its output (both streams) into a pipe.
bool Spawn(const std::filesystem::path& self, const std::vector<std::string>& args, Child& child) {
  int fds[2];
  // The pipe yields a read end for the parent, kept in the child record on success, and a write
  // end for the child.
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv;
  std::string program = self.string();
  argv.push_back(program.data());
  // posix_spawn wants writable strings, so argv points into this copy, which must neither grow nor
  // go away before the call.
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  int failed = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or reading the pipe would never come to an end.
  close(fds[1]);
  if (failed) {
    close(fds[0]);
    return false;
  }
  child.out = fds[0];
  return true;
}

// Reads until the end of the stream or an error, then closes the descriptor, which the caller must
// not use again.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fd);
  return text;
}

// Puts a backslash before quotes and backslashes, so that a scene name can stand inside a JSON
// string.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::vector<std::string> DifficultyReport::LevelScenes(const std::filesystem::path& assets) {
  std::vector<std::string> fixed, others;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes")) {
    // The extension is tested first, since looking inside a scene starts a whole engine.
    if (entry.path().extension() != ".json" || !IsLevelScene(assets, entry.path())) continue;
    std::string name = entry.path().stem().string();
    // Scenes named in the game's enum are listed before the others, each group in alphabetical
    // order, because directory order is unspecified.
    const auto& names = puff::EnumNames<game::RSceneManager::Scenes>::kNames;
    bool isFixed = std::any_of(names.begin(), names.end(),
                               [&](const auto& n) { return n.first == name; });
    (isFixed ? fixed : others).push_back(name);
  }
  std::sort(fixed.begin(), fixed.end());
  std::sort(others.begin(), others.end());
  fixed.insert(fixed.end(), others.begin(), others.end());
  return fixed;
}

int DifficultyReport::Run(DifficultyOptions options) {
  puff::Log::SetConsole(false);
  _scenes = options.scenes.empty() ? LevelScenes(_assets) : options.scenes;
  // Checked before any game starts, so a mistyped scene ends the run at once instead of failing in
  // every child.
  for (const std::string& scene : _scenes)
    if (!std::filesystem::is_regular_file(_assets / "scenes" / (scene + ".json"))) {
      std::fprintf(stderr, "error: difficulty: no level scene %s in %s/scenes\n", scene.c_str(),
                   _assets.string().c_str());
      return 2;
    }
  // hardware_concurrency may return 0 when the count is unknown; at least one game must run at a
  // time.
  int players = options.players > 0
                    ? options.players
                    : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  // Jobs hold indexes into the scenes and skills. With 10 seeds, each pair of scene and skill gets
  // 10 jobs in a row, seeds 1 to 10.
  std::vector<Job> jobs;
  for (std::size_t scene = 0; scene < _scenes.size(); ++scene)
    for (std::size_t skill = 0; skill < kSkills.size(); ++skill)
      for (int seed = 1; seed <= options.seeds; ++seed)
        jobs.push_back({scene, skill, static_cast<unsigned>(seed), {}, false, {}});
  PlayAll(jobs, players);
  if (options.json) PrintJson(jobs, options.seeds);
  else PrintTable(jobs, options.seeds);
  bool allRan = true;
  // Failures are told after the report and on the error stream, so the games that did play are
  // still shown and the report's own output stays parseable.
  for (const Job& job : jobs)
    if (!job.ran) {
      allRan = false;
      std::fprintf(stderr, "error: difficulty: %s, %s, seed %u did not play:\n%s\n",
                   _scenes[job.scene].c_str(), std::string(kSkills[job.skill].name).c_str(),
                   job.seed, job.output.c_str());
    }
  return allRan ? 0 : 1;
}

// Alternates between starting children up to the limit and waiting for one to end, until each job
// is done, played or not.
void DifficultyReport::PlayAll(std::vector<Job>& jobs, int players) const {
  std::map<pid_t, Child> running;
  std::size_t next = 0, done = 0;
  ShowProgress(0, jobs.size());
  while (done < jobs.size()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < players) {
      Job& job = jobs[next];
      // Advances next, so the job has to be looked up before this.
      Child child{0, -1, next++};
      std::vector<std::string> args{"--assets",  _assets.string(), "difficulty", "--game",
                                    _scenes[job.scene], "--skill",
                                    std::string(kSkills[job.skill].name), "--seed",
                                    std::to_string(job.seed)};
      if (Spawn(_self, args, child)) running[child.pid] = child;
      else {
        // A job without a process counts as done here, since no wait will ever report it; its ran
        // stays false.
        job.output = "could not start a process";
        ++done;
      }
    }
    // With no child to wait for, go back and test whether jobs remain.
    if (running.empty()) continue;
    // A child's output is one short line, well inside a pipe's buffer: it never blocks on it.
    int status = 0;
    // Takes whichever child ends first; the pid leads back to its job, so results keep the order
    // of the job list.
    pid_t pid = waitpid(-1, &status, 0);
    auto it = running.find(pid);
    if (it == running.end()) continue;
    Job& job = jobs[it->second.job];
    // The output can be read after the child has ended, as the pipe keeps it until then.
    job.output = ReadAll(it->second.out);
    running.erase(it);
    // The last mark counts, so log text before it does no harm.
    auto at = job.output.rfind(kResultPrefix);
    // A game counts as played only if the child exited by itself with 0 and left a line that
    // parses; otherwise its output is kept for the error message.
    job.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0 && at != std::string::npos &&
              DifficultyGame::Parse(job.output.substr(at + std::string(kResultPrefix).size()),
                                    job.result);
    ShowProgress(++done, jobs.size());
  }
}

// Adds up the games that ran. Spare touches are summed over wins alone, the other totals over wins
// and losses.
DifficultyReport::Tally DifficultyReport::Sum(const std::vector<Job>& jobs, std::size_t scene,
                                              std::size_t skill) {
  Tally t;
  for (const Job& job : jobs) {
    if (job.scene != scene || job.skill != skill || !job.ran) continue;
    ++t.games;
    if (job.result.won) {
      ++t.wins;
      t.spare += job.result.touchesLeft;
    }
    t.lost += job.result.menLost;
    t.stages += job.result.stagesCleared;
    t.seconds += job.result.seconds;
  }
  return t;
}

void DifficultyReport::PrintTable(const std::vector<Job>& jobs, int seeds) const {
  std::printf("%-10s %-9s %7s %5s %6s %5s %6s %8s\n", "level", "skill", "wins", "win%",
              "spare", "lost", "stages", "seconds");
  for (std::size_t scene = 0; scene < _scenes.size(); ++scene)
    for (std::size_t skill = 0; skill < kSkills.size(); ++skill) {
      Tally t = Sum(jobs, scene, skill);
      // With no game played the totals are zero, and dividing by 1 prints zeros instead of
      // failing.
      int games = std::max(t.games, 1);
      char spare[16] = "-";
      if (t.wins > 0) std::snprintf(spare, sizeof spare, "%.1f", t.spare / t.wins);
      // Wins stand against the seeds asked for, but the percentage is of the games that ran: 6
      // wins in 8 games of 10 seeds show 6/10 and 75%.
      std::printf("%-10s %-9s %3d/%-3d %4.0f%% %6s %5.1f %6.1f %8.1f\n", _scenes[scene].c_str(),
                  std::string(kSkills[skill].name).c_str(), t.wins, seeds, 100.0 * t.wins / games,
                  spare, t.lost / games, t.stages / games, t.seconds / games);
    }
}

void DifficultyReport::PrintJson(const std::vector<Job>& jobs, int seeds) const {
  std::printf("{\"seeds\": %d, \"levels\": [", seeds);
  for (std::size_t scene = 0; scene < _scenes.size(); ++scene) {
    // The comma goes before each item but the first, so none trails at the end of the list.
    std::printf("%s\n  {\"scene\": \"%s\", \"skills\": [", scene ? "," : "",
                Escaped(_scenes[scene]).c_str());
    for (std::size_t skill = 0; skill < kSkills.size(); ++skill) {
      Tally t = Sum(jobs, scene, skill);
      int games = std::max(t.games, 1);
      // Without a win there is no average to give, and null keeps that apart from winning with 0
      // to spare.
      std::string spare = t.wins ? std::to_string(t.spare / t.wins) : "null";
      std::printf(
          "%s\n    {\"skill\": \"%s\", \"games\": %d, \"wins\": %d, \"winRate\": %.4f, "
          "\"touchesToSpare\": %s, \"menLost\": %.4f, \"stagesCleared\": %.4f, \"seconds\": %.3f}",
          skill ? "," : "", std::string(kSkills[skill].name).c_str(), t.games, t.wins,
          static_cast<double>(t.wins) / games, spare.c_str(), t.lost / games, t.stages / games,
          t.seconds / games);
    }
    std::printf("]}");
  }
  std::printf("\n]}\n");
}

int RunDifficultyGame(const std::filesystem::path& assets, const std::string& scene,
                      const std::string& skillName, unsigned seed) {
  const Skill* skill = FindSkill(skillName);
  if (!skill) {
    std::fprintf(stderr, "error: difficulty: no skill %s\n", skillName.c_str());
    return 2;
  }
  GameResult result = DifficultyGame::Play(assets, scene, *skill, seed);
  // Printed once the game is over, so the result comes after whatever the game itself wrote.
  std::printf("%s%s\n", kResultPrefix, DifficultyGame::Format(result).c_str());
  return 0;
}
