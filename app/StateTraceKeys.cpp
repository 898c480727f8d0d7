#include "StateTraceKeys.h"

#include <algorithm>
#include <functional>
#include <utility>

StateTraceKeys::StateTraceKeys() : _slots(2 * kRoom) {
  _text.reserve(32 * kRoom);
}

void StateTraceKeys::Clear() {
  _text.clear();
  std::fill(_slots.begin(), _slots.end(), Slot{});
  _keys = 0;
}

int StateTraceKeys::Next(std::string_view key) {
  if (2 * (_keys + 1) > _slots.size()) Grow();
  std::size_t hash = std::hash<std::string_view>{}(key);
  Slot& slot = SlotFor(key, hash);
  if (slot.count == 0) {
    slot.hash = hash;
    slot.start = static_cast<std::uint32_t>(_text.size());
    slot.length = static_cast<std::uint32_t>(key.size());
    _text += key;
    ++_keys;
  }
  return slot.count++;
}

// The slot holding `key`, or the empty one where it goes.
StateTraceKeys::Slot& StateTraceKeys::SlotFor(std::string_view key, std::size_t hash) {
  std::size_t mask = _slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = _slots[i];
    if (slot.count == 0 || (slot.hash == hash && KeyOf(slot) == key)) return slot;
  }
}

void StateTraceKeys::Grow() {
  std::vector<Slot> old(2 * _slots.size());
  std::swap(old, _slots);
  for (const Slot& slot : old)
    if (slot.count > 0) SlotFor(KeyOf(slot), slot.hash) = slot;
}
