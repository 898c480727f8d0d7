#pragma once
// The game's sounds by name. The first manager survives every scene load, so the theme plays
// on while levels and menus come and go; a later one removes itself.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/presentation/Sound.h"

namespace game {

class AudioManager : public puff::Component {
 public:
  // Their names are the sound names; the game plays only Theme.
  enum class Sounds { Theme = 0, Success = 1, Win = 2, Jump = 3, SuperJump = 4, Fail = 5 };

  static AudioManager* Instance() { return _instance.TryGet(); }

  // The first sound named exactly `name`; an unknown name is ignored.
  void Play(const std::string& name);

  void Awake() override;
  void Start() override;

  static void Describe(puff::TypeBuilder<AudioManager>& t) {
    t.Field("sounds", &AudioManager::sounds);
  }

  std::vector<Sound> sounds;

 private:
  static inline puff::Ref<AudioManager> _instance;
};

}  // namespace game

template <>
struct puff::EnumNames<game::AudioManager::Sounds> {
  using S = game::AudioManager::Sounds;
  static constexpr std::array kNames{std::pair<std::string_view, S>{"Theme", S::Theme},
                                     std::pair<std::string_view, S>{"Success", S::Success},
                                     std::pair<std::string_view, S>{"Win", S::Win},
                                     std::pair<std::string_view, S>{"Jump", S::Jump},
                                     std::pair<std::string_view, S>{"SuperJump", S::SuperJump},
                                     std::pair<std::string_view, S>{"Fail", S::Fail}};
};
