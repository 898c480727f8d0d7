#pragma once
// The keys a trace line has named so far, each with how many times, so that the next object of
// a kind and name gets its number. The keys' text and the table of them keep their room from
// one line to the next, and start with room for kRoom keys: counting takes nothing from the heap
// until a line names more.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class StateTraceKeys {
 public:
  static constexpr std::size_t kRoom = 128;

  StateTraceKeys();
  // Forgets every key, for a new line.
  void Clear();
  // How many times `key` came before in this line; this time is counted.
  int Next(std::string_view key);

 private:
  struct Slot {
    std::size_t hash = 0;
    std::uint32_t start = 0;  // the key's place in _text
    std::uint32_t length = 0;
    int count = 0;  // 0: an empty slot
  };
  std::string_view KeyOf(const Slot& slot) const {
    return {_text.data() + slot.start, slot.length};
  }
  Slot& SlotFor(std::string_view key, std::size_t hash);
  void Grow();

  std::string _text;         // the keys one after another
  std::vector<Slot> _slots;  // open addressing, a power of two long, at most half full
  std::size_t _keys = 0;
};
