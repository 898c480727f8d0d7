#pragma once
// Enumeration values and their names, both ways, from the one EnumNames table of each
// enumeration (the same table that scene files read).

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Reflection.h"

namespace game {

class REnum {
 public:
  // The value named `value` (case-sensitive, surrounding blanks ignored) or the value with the
  // decimal number `value`; anything else is an argument error.
  template <class T>
  static T Parse(std::string_view value) {
    static_assert(std::is_enum_v<T> && puff::HasEnumNames<T>::value,
                  "REnum needs an enumeration with an EnumNames table");
    std::string_view text = Trim(value);
    for (const auto& [name, v] : puff::EnumNames<T>::kNames)
      if (name == text) return v;
    using Underlying = std::underlying_type_t<T>;
    Underlying number{};
    std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (digits.empty() || error != std::errc() || stop != end)
      throw std::invalid_argument("value: \"" + std::string(value) +
                                  "\" names no value of the enumeration");
    return static_cast<T>(number);
  }

  template <class T>
  static T Parse(std::string_view value, T defaultValue) {
    try {
      return Parse<T>(value);
    } catch (const std::invalid_argument&) {
      return defaultValue;
    }
  }

  // The declared name of `value`; a value without a name gives its number.
  template <class T>
  static std::string Name(T value) {
    static_assert(std::is_enum_v<T> && puff::HasEnumNames<T>::value,
                  "REnum needs an enumeration with an EnumNames table");
    for (const auto& [name, v] : puff::EnumNames<T>::kNames)
      if (v == value) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  }

 private:
  static std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
  }
};

}  // namespace game
