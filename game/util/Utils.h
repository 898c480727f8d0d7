#pragma once
// General helpers shared by the whole game.

#include <array>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vec.h"
#include "engine/render/Mesh.h"
#include "game/util/ChancedPair.h"
#include "game/util/Delay.h"
#include "game/util/REnum.h"

namespace game {

class Utils {
 public:
  // Their names are the texts: REnum::Name(Utils::Tags::VFXcollector) is the tag "VFXcollector".
  enum class Layers { Table = 0 };
  enum class Tags { VFXcollector = 0 };
  enum class Scenes { StartMenuScene = 0, Game = 1 };

  // A draw on a border between two entries goes to the earlier; an empty list gives T{}.
  template <class T>
  static T GetRandomObject(const std::vector<ChancedPair<T>>& list) {
    float total = 0;
    for (const ChancedPair<T>& pair : list) total += pair.Weight();
    return GetObjectAt(list, puff::Random::Range(0.0f, total));
  }

  // The value that a draw in [0, total weight] selects.
  template <class T>
  static T GetObjectAt(const std::vector<ChancedPair<T>>& list, float draw) {
    float sum = 0;
    for (const ChancedPair<T>& pair : list) {
      if (draw <= sum + pair.Weight()) return pair.Value();
      sum += pair.Weight();
    }
    return T{};
  }

  // Random pieces drawn from `chances` that add up to `number`; the last one may be cut short.
  // `chances` must be able to lower the number: not empty, values of 1 or more, weights of 0 or
  // more; anything else would never end and is refused with std::invalid_argument.
  static std::vector<int> DivideIntNumberToPieces(int number,
                                                  const std::vector<ChancedPair<int>>& chances);

  template <class T>
  static T GetRandomEnumValue() {
    const auto& values = GetEnumValues<T>();
    return values[puff::Random::Range(0, static_cast<int>(values.size()))];
  }

  using Objects = std::vector<puff::Ref<puff::GameObject>>;

  // Destroyed entries are taken out of `objects`, with a message each. Of equal distances the
  // earlier entry wins. A missing list gives nullptr without a message.
  static puff::GameObject* GetNearestObjectToPoint(puff::Vec3 point, Objects* objects);
  // The entries strictly closer than `radius`, in list order; nullopt for an empty list. The
  // entries must be live.
  static std::optional<Objects> GetObjectsInRadius(puff::Vec3 center, const Objects& objects,
                                                   float radius);
  static puff::GameObject* GetNearestObjectInRadius(puff::Vec3 center, const Objects& objects,
                                                    float radius);
  // The centre of the box around the first object and every active one.
  static puff::Vec3 GetGeometicCenterOfObjects(const Objects& objects);

  // ceil(width) parallel debug lines spread over a band `width` wide, turned to the camera.
  static void DrawLine(puff::Vec3 p1, puff::Vec3 p2, float width);

  static Objects GetAllChildren(const puff::GameObject& parent);

  // An unknown layer name is refused with std::invalid_argument.
  static void SetLayer(puff::GameObject& trfrmLayerSetTo, std::string_view layer);
  // -1 for a name that no layer has.
  static int GetLayerInt(std::string_view layer);

  // Each says so in the log when an object lacks what it needs.
  static void SetMeshObjMesh(puff::GameObject& objToSetMesh, puff::MeshRef mesh);
  static void Ex(puff::GameObject& objToSetMesh, puff::MeshRef mesh);
  static void SetMeshObjObj(puff::GameObject& objToSetMesh, const puff::GameObject& objDonor);

  template <class T>
  static void PrintList(const std::vector<T>& list, std::string_view separator) {
    if (list.empty()) {
      puff::Log::Message("LIST IS EMPTY!");
      return;
    }
    std::ostringstream text;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) text << separator;
      if constexpr (std::is_enum_v<T>)
        text << REnum::Name(list[i]);
      else
        text << list[i];
    }
    puff::Log::Message(text.str());
  }

  template <std::ranges::input_range Range>
  static void PrintArray(const Range& array, std::string_view separator) {
    using T = std::remove_cvref_t<std::ranges::range_value_t<Range>>;
    PrintList(std::vector<T>(std::ranges::begin(array), std::ranges::end(array)), separator);
  }

  // About one frame: this frame's time, in whole milliseconds.
  static Delay FrameDelay();

 private:
  template <class T>
  static const auto& GetEnumValues() {
    static_assert(std::is_enum_v<T>, "GetEnumValues needs an enumeration type");
    static_assert(puff::HasEnumNames<T>::value, "GetEnumValues needs an EnumNames table");
    constexpr auto& names = puff::EnumNames<T>::kNames;
    static_assert(!names.empty(), "The enumeration declares no values");
    static constexpr auto kValues = [&] {
      std::array<T, names.size()> values{};
      for (std::size_t i = 0; i < names.size(); ++i) values[i] = names[i].second;
      return values;
    }();
    return kValues;
  }
};

}  // namespace game

template <>
struct puff::EnumNames<game::Utils::Layers> {
  static constexpr std::array kNames{
      std::pair<std::string_view, game::Utils::Layers>{"Table", game::Utils::Layers::Table}};
};
template <>
struct puff::EnumNames<game::Utils::Tags> {
  static constexpr std::array kNames{std::pair<std::string_view, game::Utils::Tags>{
      "VFXcollector", game::Utils::Tags::VFXcollector}};
};
template <>
struct puff::EnumNames<game::Utils::Scenes> {
  using S = game::Utils::Scenes;
  static constexpr std::array kNames{
      std::pair<std::string_view, S>{"StartMenuScene", S::StartMenuScene},
      std::pair<std::string_view, S>{"Game", S::Game}};
};
