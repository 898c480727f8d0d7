#include "game/flow/PlayerPrefsWrapper.h"

#include <algorithm>
#include <optional>

#include "engine/core/IntMapFile.h"
#include "engine/core/PlayerPrefs.h"
#include "game/flow/FlowAnnouncements.h"
#include "game/util/Mediator.h"
#include "game/util/Saturating.h"

namespace game {
namespace {
constexpr const char* kLevel = "Level";
constexpr const char* kMaxLevelReached = "MaxLevelReached";
constexpr const char* kDiamond = "Diamond";

// The progress of a try-out, over the stored one; empty when writes are stored. In the pool,
// like the stored settings, so that a win of a try-out takes nothing from the heap either.
std::optional<puff::PooledIntMap>& InMemory() {
  static std::optional<puff::PooledIntMap> values;
  return values;
}

int Read(const char* key, int absent) {
  if (auto& memory = InMemory())
    if (auto it = memory->find(key); it != memory->end()) return it->second;
  return puff::PlayerPrefs::GetInt(key, absent);
}

void Write(const char* key, int value) {
  if (auto& memory = InMemory()) {
    if (auto it = memory->find(key); it != memory->end()) it->second = value;
    else memory->emplace(key, value);
    return;
  }
  puff::PlayerPrefs::SetInt(key, value);
}

}  // namespace

void PlayerPrefsWrapper::KeepProgressInMemory() {
  // A second call must not emplace again, as that would throw away the progress gathered so far.
  if (!InMemory()) InMemory().emplace();
}

int PlayerPrefsWrapper::Level() {
  int stored = Read(kLevel, 0);
  // With 12 stored and a highest level of 9 this gives 9; a stored 0, or no entry, gives 1.
  return stored < 1 ? 1 : std::min(stored, MaxLevelReached());
}

void PlayerPrefsWrapper::SetLevel(int value) {
  Write(kLevel, value);
}

// Below 1 only in a damaged save: it would cap the level below the first.
int PlayerPrefsWrapper::MaxLevelReached() {
  return std::max(Read(kMaxLevelReached, 1), 1);
}

void PlayerPrefsWrapper::SetMaxLevelReached(int value) {
  Write(kMaxLevelReached, value);
}

int PlayerPrefsWrapper::Diamonds() {
  return Read(kDiamond, 0);
}

void PlayerPrefsWrapper::SetDiamonds(int value) {
  Write(kDiamond, value);
}

void PlayerPrefsWrapper::DiamodPickupWithUiUpdate(int) {
  // Written before the message goes out, so a listener that reads Diamonds() sees the new count.
  SetDiamonds(Saturating::Add(Diamonds(), 1));
  Mediator::Publish(DiamondsChanged{});
}

}  // namespace game
