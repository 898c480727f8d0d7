/*
 * Prepares a run that starts on a chosen level. TryOutRefusal says whether the name can be played
 * at all, and BeginTryOut then sets the stored progress to match the number in the name, if it has
 * one.
 */
#include "TryOut.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "game/flow/PlayerPrefsWrapper.h"
#include "game/flow/RSceneManager.h"
#include "game/util/REnum.h"
#include "game/util/Utils.h"

namespace {

// 7 for "Level7"; nothing for a scene without a number of its own.
std::optional<int> LevelNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "Level";
  if (!name.starts_with(kPrefix)) return std::nullopt;
  std::string_view digits = name.substr(kPrefix.size());
  int number = 0;
  // The number must use up all the digits: "Level12" gives 12, while "Level12b", "Level" and
  // "Level0" give nothing.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number < 1)
    return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::string> TryOutRefusal(const std::string& levelName,
                                         const std::string& assetsFolder) {
  if (!game::RSceneManager::IsScene(levelName))
    return "no such level scene in " + assetsFolder + "/scenes";
  if (levelName == "Main" || levelName == game::REnum::Name(game::Utils::Scenes::StartMenuScene))
    return "the main scene and the start menu are not levels";
  return std::nullopt;
}

void BeginTryOut(const std::string& levelName, bool save) {
  using game::PlayerPrefsWrapper;
  // Must come before the setters below, or the try-out's own level would already reach the stored
  // progress.
  if (!save) PlayerPrefsWrapper::KeepProgressInMemory();
  if (std::optional<int> number = LevelNumber(levelName)) {
    // Trying out level 3 after reaching 9 leaves the maximum at 9; trying out 12 raises it to 12.
    PlayerPrefsWrapper::SetMaxLevelReached(
        std::max(PlayerPrefsWrapper::MaxLevelReached(), *number));
    PlayerPrefsWrapper::SetLevel(*number);
  }
}
