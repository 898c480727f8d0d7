#pragma once

namespace game {

// A value and its relative chance in a weighted random choice.
template <class T>
class ChancedPair {
 public:
  ChancedPair(float weight, T value) : _weight(weight), _value(value) {}

  float Weight() const { return _weight; }
  const T& Value() const { return _value; }

 private:
  float _weight;
  T _value;
};

}  // namespace game
