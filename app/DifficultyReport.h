#pragma once
// `puffpush difficulty`: every level played headless by simulated players of each skill over a
// number of seeds, the games spread over separate processes, summed up in one table (or JSON).

#include <filesystem>
#include <string>
#include <vector>

#include "DifficultyGame.h"

struct DifficultyOptions {
  std::vector<std::string> scenes;  // empty: every level scene of the assets
  int players = 0;                  // games played at once; 0: one per core
  int seeds = 8;
  bool json = false;
};

class DifficultyReport {
 public:
  DifficultyReport(std::filesystem::path assets, std::filesystem::path self)
      : _assets(std::move(assets)), _self(std::move(self)) {}

  // Prints the report; 0 when every game ran, 1 when some could not, 2 for a bad request.
  int Run(DifficultyOptions options);

  // The level scenes of the assets: Level1 to Level9 first, then the rest by name.
  static std::vector<std::string> LevelScenes(const std::filesystem::path& assets);

 private:
  struct Job {
    std::size_t scene, skill;
    unsigned seed;
    GameResult result;
    bool ran = false;
    std::string output;
  };
  struct Tally {
    int games = 0, wins = 0;
    double spare = 0, lost = 0, stages = 0, seconds = 0;
  };
  static Tally Sum(const std::vector<Job>& jobs, std::size_t scene, std::size_t skill);
  void PlayAll(std::vector<Job>& jobs, int players) const;
  void PrintTable(const std::vector<Job>& jobs, int seeds) const;
  void PrintJson(const std::vector<Job>& jobs, int seeds) const;

  std::filesystem::path _assets;
  std::filesystem::path _self;
  std::vector<std::string> _scenes;
};

// The child's side: plays one game and prints its result line.
int RunDifficultyGame(const std::filesystem::path& assets, const std::string& scene,
                      const std::string& skill, unsigned seed);
