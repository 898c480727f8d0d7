/*
 * Folds bytes one at a time into a running 64-bit value, so the order of Add calls matters.
 */
#include "engine/core/StateHash.h"

#include <bit>
#include <cstdio>

namespace puff {

void StateHash::AddByte(unsigned char byte) {
  _value ^= byte;
  _value *= 1099511628211ull;
}

StateHash& StateHash::Add(std::string_view bytes) {
  for (char c : bytes) AddByte(static_cast<unsigned char>(c));
  return *this;
}

StateHash& StateHash::Add(std::uint64_t value) {
  // Shifting takes the lowest byte first on any machine: 0x0102 feeds 02, 01, then six zeros.
  for (int i = 0; i < 8; ++i) AddByte(static_cast<unsigned char>(value >> (8 * i)));
  return *this;
}

StateHash& StateHash::Add(float value) {
  return Add(std::uint64_t{std::bit_cast<std::uint32_t>(value)});
}

std::string StateHash::Hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(_value));
  return text;
}

}  // namespace puff
