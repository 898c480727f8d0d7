/*
 * Keeps one maker function per slot in a static table, which Provide fills and For reads.
 */
#include "engine/core/SubsystemDefaults.h"

#include <array>
#include <stdexcept>
#include <string>

namespace puff {
namespace {

// Filled before main by the modules' static initialisers, whatever their order.
std::array<SubsystemDefaults::Maker, kSubsystemSlotCount>& Makers() {
  // The braces set every entry to null, which Provide takes as a free slot and For returns for a
  // slot nobody filled.
  static std::array<SubsystemDefaults::Maker, kSubsystemSlotCount> makers{};
  return makers;
}

}  // namespace

bool SubsystemDefaults::Provide(SubsystemSlot slot, Maker make) {
  auto index = static_cast<std::size_t>(slot);
  if (Makers()[index])
    throw std::logic_error("Two modules provide the " + std::string(kSubsystemSlotNames[index]) +
                           " subsystem; link only one of them.");
  // Reached only for a free slot, so the first maker stays when a second is refused.
  Makers()[index] = make;
  return true;
}

SubsystemDefaults::Maker SubsystemDefaults::For(SubsystemSlot slot) {
  return Makers()[static_cast<std::size_t>(slot)];
}

}  // namespace puff
