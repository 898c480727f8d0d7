#pragma once
// Loads the level scene for the stored level on top of the main scene, replaces it after a win
// and replays it after a loss. Levels 1 to 9 have fixed scenes; later ones come from the level
// selector.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace puff {
struct SceneLoadOperation;
}

namespace game {

class LevelSystem;

class RSceneManager : public puff::Component {
 public:
  // The value v names the scene of level v + 1.
  enum class Scenes { Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9 };

  static RSceneManager* Instance() { return _instance.TryGet(); }
  // The scene that this run's first level load plays instead of the stored level's choice.
  static void PlayFirst(std::string sceneName) { _firstLevelOverride = std::move(sceneName); }
  // Whether `sceneName` is a scene of the build.
  static bool IsScene(const std::string& sceneName);

  const std::string& LoadedLevel() const { return _loadedLevel; }
  const std::string& NextSceneName() const { return _nextSceneName; }
  int LevelEnumIndex() const { return _levelEnumIndex; }

  // The load routine, not yet started: start it on this manager. A run started while another
  // still waits is refused.
  puff::Routine LoadAppropriateScene();
  void ReloadGame();
  void Load(const std::string& sceneName);
  void LoadNextUnloadPrevious(const std::string& sceneName);
  void UnLoad(const std::string& sceneName);
  void ReloadMainScene();
  void MoveObjectToCurrentScene(puff::GameObject& obj);

  void Awake() override;
  void Start() override;
  void OnDisable() override { _loading = false; }

  static void Describe(puff::TypeBuilder<RSceneManager>& t);

 private:
  std::string ChooseScene();
  bool LoadSettled() const;
  // Has the requested level scene start the random stream afresh, unless it is a replay.
  void DrawAfresh();
  // Reporting hook kept for a metrics service; it reports nothing.
  puff::Routine SendLevelInfoToAppmetrica();

  // Scene files name these two "_DEBUG" and "_LOAD_LEVEL"; in C++ those spellings are
  // reserved, and _DEBUG is a common compiler macro.
  bool _debug = false;
  bool _loadLevel = true;
  int _debugLevel = 1;
  puff::Ref<LevelSystem> _randomLevelSelector;
  static inline puff::Ref<RSceneManager> _instance;
  static inline std::optional<std::string> _firstLevelOverride;
  std::optional<std::string> _previousSceneName;
  std::string _loadedLevel;
  bool _reloading = false;
  std::string _nextSceneName;
  int _levelEnumIndex = 0;
  bool _loading = false;
  std::shared_ptr<puff::SceneLoadOperation> _loadOperation;
};

}  // namespace game

template <>
struct puff::EnumNames<game::RSceneManager::Scenes> {
  using S = game::RSceneManager::Scenes;
  static constexpr std::array kNames{std::pair<std::string_view, S>{"Level1", S::Level1},
                                     std::pair<std::string_view, S>{"Level2", S::Level2},
                                     std::pair<std::string_view, S>{"Level3", S::Level3},
                                     std::pair<std::string_view, S>{"Level4", S::Level4},
                                     std::pair<std::string_view, S>{"Level5", S::Level5},
                                     std::pair<std::string_view, S>{"Level6", S::Level6},
                                     std::pair<std::string_view, S>{"Level7", S::Level7},
                                     std::pair<std::string_view, S>{"Level8", S::Level8},
                                     std::pair<std::string_view, S>{"Level9", S::Level9}};
};
