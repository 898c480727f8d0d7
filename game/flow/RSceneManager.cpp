#include "game/flow/RSceneManager.h"

#include <filesystem>
#include <utility>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/GameMonitor.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/PlayerPrefsWrapper.h"
#include "game/flow/SingleInstance.h"

namespace game {
namespace {

std::string LevelText() {
  return std::to_string(PlayerPrefsWrapper::Level());
}

}  // namespace

void RSceneManager::Describe(puff::TypeBuilder<RSceneManager>& t) {
  t.Field("_DEBUG", &RSceneManager::_debug)
      .Field("_LOAD_LEVEL", &RSceneManager::_loadLevel)
      .Field("_debugLevel", &RSceneManager::_debugLevel)
      .Field("_randomLevelSelector", &RSceneManager::_randomLevelSelector)
      .Method("ReloadGame", &RSceneManager::ReloadGame)
      .Method("ReloadMainScene", &RSceneManager::ReloadMainScene);
}

bool RSceneManager::IsScene(const std::string& sceneName) {
  return puff::IsPlainAssetName(sceneName) &&
         std::filesystem::is_regular_file(puff::Assets::Get().root() / "scenes" /
                                          (sceneName + ".json"));
}

void RSceneManager::Awake() {
  puff::Engine::Get().Installed<puff::AnalyticsClient>().Initialize();
}

void RSceneManager::Start() {
  if (_debug) {
    PlayerPrefsWrapper::SetMaxLevelReached(_debugLevel);
    PlayerPrefsWrapper::SetLevel(_debugLevel);
  }
  if (!ClaimInstance(_instance, *this)) return;
  if (_loadLevel) StartCoroutine(LoadAppropriateScene());
}

puff::Routine RSceneManager::LoadAppropriateScene() {
  // One set of scene names: a second run would lose track of the scene the first one waits for.
  if (_loading) {
    puff::Log::Message("level load refused: \"" + _nextSceneName + "\" is still loading");
    co_return;
  }
  _loading = true;
  puff::Engine::Get().Installed<puff::AnalyticsClient>().Initialize();
  puff::Log::Message("1_________" + LevelText());
  _levelEnumIndex = PlayerPrefsWrapper::Level() - 1;
  _nextSceneName = ChooseScene();
  puff::Log::Message("next scene name: " + _nextSceneName);
  if (!IsScene(_nextSceneName)) {
    puff::Log::Error("level " + LevelText() + ": \"" + _nextSceneName +
                     "\" is not a scene of the build; the current level scene stays");
    _reloading = false;
    _loading = false;
    co_return;
  }
  if (_previousSceneName) {
    // The level in play goes only once the next one has built, and before it wakes: a broken
    // file must not leave the player without a level. A replay takes the old copy away first.
    std::string previous = *_previousSceneName;
    bool replay = previous == _nextSceneName;
    if (replay) UnLoad(previous);
    _loadOperation = puff::World::Get().ReplaceSceneAsync(_nextSceneName, replay ? "" : previous);
    DrawAfresh();
    do {
      co_await puff::NextFrame{};
      if (GameMonitor* monitor = GameMonitor::Instance()) monitor->Reload();
    } while (!LoadSettled());
    if (_loadOperation->failed) {
      puff::Log::Error("level " + LevelText() + ": scene \"" + _nextSceneName +
                       "\" could not be loaded; \"" + previous + "\" stays");
      _reloading = false;
      _loading = false;
      co_return;
    }
    _loadedLevel = _nextSceneName;
    _previousSceneName = _nextSceneName;
  } else {
    Load(_nextSceneName);
    DrawAfresh();
  }
  if (!_reloading)
    puff::Engine::Get().Installed<puff::AnalyticsClient>().ProgressionEvent(
        puff::ProgressionStatus::Start, LevelText());
  _reloading = false;
  while (!LoadSettled()) co_await puff::NextFrame{};
  _loading = false;
  puff::World& world = puff::World::Get();
  puff::Scene* scene = world.GetSceneByName(_nextSceneName);
  if (!scene) {  // the engine has reported why; a retry must not ask for the broken scene again
    _previousSceneName.reset();
    _loadedLevel.clear();
    co_return;
  }
  world.SetActiveScene(scene);
  puff::Log::Message(world.GetActiveScene()->name());
  puff::Log::Message("2_________" + LevelText());
}

std::string RSceneManager::ChooseScene() {
  if (_reloading) return _previousSceneName.value_or("");
  if (_firstLevelOverride) return std::exchange(_firstLevelOverride, std::nullopt).value();
  constexpr auto& names = puff::EnumNames<Scenes>::kNames;
  if (_levelEnumIndex >= 0 && _levelEnumIndex < static_cast<int>(names.size()))
    return std::string(names[_levelEnumIndex].first);
  if (LevelSystem* selector = _randomLevelSelector.TryGet()) return selector->GetRandomLevel();
  puff::Log::Error("scene manager: no level selector is set for level " + LevelText());
  return "";
}

// A new level draws the same numbers however it was reached; a replay after a loss goes on with
// the stream, so that it is not the same game again.
void RSceneManager::DrawAfresh() {
  if (!_reloading) _loadOperation->randomStream = _nextSceneName;
}

bool RSceneManager::LoadSettled() const {
  return !_loadOperation || _loadOperation->isDone || _loadOperation->failed;
}

void RSceneManager::Load(const std::string& sceneName) {
  _loadOperation = puff::World::Get().LoadSceneAsync(sceneName, puff::LoadSceneMode::Additive);
  _loadedLevel = sceneName;
  _previousSceneName = sceneName;
}

// The previous scene's unload is queued before the load: a replay asks for the same name, and
// an unload queued after the load would take the fresh copy.
void RSceneManager::LoadNextUnloadPrevious(const std::string& sceneName) {
  if (_previousSceneName) UnLoad(*_previousSceneName);
  Load(sceneName);
}

void RSceneManager::UnLoad(const std::string& sceneName) {
  if (puff::World::Get().IsSceneLoaded(sceneName)) puff::World::Get().UnloadSceneAsync(sceneName);
}

void RSceneManager::ReloadGame() {
  if (_loading) {
    puff::Log::Message("level replay refused: \"" + _nextSceneName + "\" is still loading");
    return;
  }
  _reloading = true;
  UnLoad(_loadedLevel);
  StartCoroutine(LoadAppropriateScene());
}

void RSceneManager::ReloadMainScene() {
  if (puff::Scene* active = puff::World::Get().GetActiveScene())
    puff::World::Get().LoadSceneAsync(active->name(), puff::LoadSceneMode::Single);
}

void RSceneManager::MoveObjectToCurrentScene(puff::GameObject& obj) {
  if (puff::Scene* scene = puff::World::Get().GetSceneByName(_loadedLevel))
    puff::World::Get().MoveGameObjectToScene(obj, *scene);
}

puff::Routine RSceneManager::SendLevelInfoToAppmetrica() {
  co_await puff::NextFrame{};
}

PUFF_REGISTER_COMPONENT(RSceneManager)

}  // namespace game
