#pragma once
// `puffpush check`: reads scene files the way the game would and lists what would break play.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace puff {
class Scene;
}
namespace game {
class Finish;
struct GroupItem;
class KunaiCannon;
class Stage;
class TouchMansSpawner;
}

struct CheckFinding {
  std::string file;
  std::string place;  // an object's path in the scene, or a JSON path
  std::string message;
};

class LevelChecker {
 public:
  explicit LevelChecker(std::filesystem::path assetsDir);

  // The named scene files, or every scene under the assets' scenes folder when none is named.
  std::vector<CheckFinding> Check(std::vector<std::filesystem::path> files);

 private:
  void CheckFile(const std::filesystem::path& file);
  void CheckMainScene(const puff::Scene& scene);
  void CheckGroup(const game::GroupItem& group, bool first, const std::string& place);
  void CheckLevelScene(const puff::Scene& scene);
  void CheckSpawner(const game::TouchMansSpawner& spawner);
  void CheckStage(game::Stage& stage, const game::TouchMansSpawner* spawner);
  void CheckCannon(game::KunaiCannon& cannon);
  void CheckFinish(const game::Finish& finish, const puff::Scene& scene);
  // Level scenes that neither a fixed level nor a group of a checked main scene plays.
  void ReportUnreachedLevels();
  void Report(std::string place, std::string message);

  std::filesystem::path _assets;
  std::filesystem::path _file;
  std::vector<CheckFinding> _findings;
  bool _sawMainScene = false;
  std::set<std::string> _grouped;                                      // scene names
  std::vector<std::pair<std::filesystem::path, std::string>> _levels;  // file, scene name
};

// Prints the findings; 0 when there are none, 1 otherwise.
int RunLevelCheck(const std::filesystem::path& assetsDir,
                  const std::vector<std::string>& files);
