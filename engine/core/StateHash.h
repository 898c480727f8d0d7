#pragma once
// A 64-bit FNV-1a hash over exact bit patterns, for telling whether two runs of the simulation
// are in the same state. Floats are hashed by their bits: two runs that agree only to some
// decimals do not agree.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math/Quat.h"
#include "engine/core/math/Vec.h"

namespace puff {

class StateHash {
 public:
  StateHash& Add(std::string_view bytes);
  StateHash& Add(std::uint64_t value);
  StateHash& Add(float value);
  StateHash& Add(Vec3 value) { return Add(value.x).Add(value.y).Add(value.z); }
  StateHash& Add(Quat value) { return Add(value.x).Add(value.y).Add(value.z).Add(value.w); }

  std::uint64_t value() const { return _value; }
  // Sixteen lower-case hex digits.
  std::string Hex() const;

 private:
  void AddByte(unsigned char byte);

  std::uint64_t _value = 14695981039346656037ull;
};

}  // namespace puff
