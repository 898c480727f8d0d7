#pragma once
// Animation states, played by the name of the value.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Reflection.h"

namespace game {

enum class Animations { Puff = 0, Running = 1, Push = 2, OpenChest = 3, Dance = 4 };

}  // namespace game

template <>
struct puff::EnumNames<game::Animations> {
  using A = game::Animations;
  static constexpr std::array<std::pair<std::string_view, A>, 5> kNames{{
      {"Puff", A::Puff},
      {"Running", A::Running},
      {"Push", A::Push},
      {"OpenChest", A::OpenChest},
      {"Dance", A::Dance},
  }};
};
