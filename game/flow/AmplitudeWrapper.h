/*
 * Offers one logging call, the event ids it takes, and the text name belonging to each id.
 */
#pragma once
// Tracking points of the game, written to the log only.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Reflection.h"

namespace game {

class AmplitudeWrapper {
 public:
  enum class TrackID { GameStarted = 0, LevelBegins = 1, LevelCompleted = 2, LevelFailed = 3 };

  static void Track(TrackID aId, int aValue);
};

}  // namespace game

// Stands outside namespace game because a specialization must be declared in a namespace that
// encloses the template.
template <>
struct puff::EnumNames<game::AmplitudeWrapper::TrackID> {
  using T = game::AmplitudeWrapper::TrackID;
  // The array does not follow the enum by itself: a new TrackID needs its own pair here.
  static constexpr std::array kNames{
      std::pair<std::string_view, T>{"GameStarted", T::GameStarted},
      std::pair<std::string_view, T>{"LevelBegins", T::LevelBegins},
      std::pair<std::string_view, T>{"LevelCompleted", T::LevelCompleted},
      std::pair<std::string_view, T>{"LevelFailed", T::LevelFailed}};
};
