#include "game/flow/PlayerPrefsWrapper.h"

#include <algorithm>

#include "engine/core/Settings.h"
#include "game/flow/FlowAnnouncements.h"
#include "game/util/Mediator.h"
#include "game/util/Saturating.h"

namespace game {
namespace {
constexpr const char* kLevel = "Level";
constexpr const char* kMaxLevelReached = "MaxLevelReached";
constexpr const char* kDiamond = "Diamond";
}  // namespace

int PlayerPrefsWrapper::Level() {
  int stored = puff::PlayerPrefs::GetInt(kLevel, 0);
  return stored < 1 ? 1 : std::min(stored, MaxLevelReached());
}

void PlayerPrefsWrapper::SetLevel(int value) {
  puff::PlayerPrefs::SetInt(kLevel, value);
}

// Below 1 only in a damaged save: it would cap the level below the first.
int PlayerPrefsWrapper::MaxLevelReached() {
  return std::max(puff::PlayerPrefs::GetInt(kMaxLevelReached, 1), 1);
}

void PlayerPrefsWrapper::SetMaxLevelReached(int value) {
  puff::PlayerPrefs::SetInt(kMaxLevelReached, value);
}

int PlayerPrefsWrapper::Diamonds() {
  return puff::PlayerPrefs::GetInt(kDiamond, 0);
}

void PlayerPrefsWrapper::SetDiamonds(int value) {
  puff::PlayerPrefs::SetInt(kDiamond, value);
}

void PlayerPrefsWrapper::DiamodPickupWithUiUpdate(int) {
  SetDiamonds(Saturating::Add(Diamonds(), 1));
  Mediator::Publish(DiamondsChanged{});
}

}  // namespace game
