#pragma once
// Components kept in frame order: by scene, then by the object's place in its scene, then by
// the component's place on its object. The world keeps one list per hook and one per component
// type, so the frame and the lookups visit only what they concern.
//
// Entries may come and go while the list is being walked: a removed entry is left as a hole
// (until the walk ends, or until holes make up half the list), and the walk finds its place
// again by key after an insertion.

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/core/BlockPool.h"

namespace puff {

class Component;

class ComponentList {
 public:
  struct Key {
    std::uint64_t scene = 0;
    std::uint64_t object = 0;
    std::uint64_t component = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    Key key;
    Component* component;  // null: a hole left by a removal during a walk
  };

  // Adding a key already present does nothing.
  void Insert(Key key, Component& component);
  void Remove(Key key);
  bool empty() const { return _entries.size() == _holes; }
  // Includes holes; for reads that do not change the list.
  const PooledVector<Entry>& entries() const { return _entries; }

  // Visits every entry in key order, including those inserted ahead of the one being visited.
  template <class Visit>
  void ForEach(const Visit& visit) {
    ++_walks;
    for (std::size_t i = 0; i < _entries.size();) {
      // The components lie apart in memory; asking for one a few turns ahead hides the wait.
      if (i + kAhead < _entries.size()) __builtin_prefetch(_entries[i + kAhead].component);
      Entry e = _entries[i];
      if (!e.component) {
        ++i;
        continue;
      }
      std::uint64_t inserts = _inserts;
      visit(e.key, *e.component);
      i = inserts == _inserts ? i + 1 : UpperBound(e.key);
    }
    if (--_walks == 0 && _holes > 0) Compact();
  }

 private:
  std::size_t LowerBound(const Key& key) const;
  std::size_t UpperBound(const Key& key) const;
  void Compact();

  static constexpr std::size_t kAhead = 4;
  PooledVector<Entry> _entries;
  std::size_t _holes = 0;
  int _walks = 0;
  std::uint64_t _inserts = 0;
};

}  // namespace puff
