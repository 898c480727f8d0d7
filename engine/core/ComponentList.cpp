/*
 * Keeps entries sorted by key, so that a binary search finds any place. A removal only clears the
 * pointer and leaves the key, so the order holds until Compact drops the holes.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>

namespace puff {

std::size_t ComponentList::LowerBound(const Key& key) const {
  auto it = std::lower_bound(_entries.begin(), _entries.end(), key,
                             [](const Entry& e, const Key& k) { return e.key < k; });
  return static_cast<std::size_t>(it - _entries.begin());
}

std::size_t ComponentList::UpperBound(const Key& key) const {
  auto it = std::upper_bound(_entries.begin(), _entries.end(), key,
                             [](const Key& k, const Entry& e) { return k < e.key; });
  return static_cast<std::size_t>(it - _entries.begin());
}

void ComponentList::Insert(Key key, Component& component) {
  std::size_t i = LowerBound(key);
  if (i < _entries.size() && _entries[i].key == key) {
    // Filling a hole moves no entry, so _inserts stays as it is and a running walk keeps its
    // index.
    if (!_entries[i].component) {
      _entries[i].component = &component;
      --_holes;
    }
    return;
  }
  _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(i), Entry{key, &component});
  // ForEach compares this count around each visit and searches for its place again when it has
  // changed.
  ++_inserts;
}

// A hole costs less than closing the gap: a scene going takes out thousands of entries at once.
void ComponentList::Remove(Key key) {
  std::size_t i = LowerBound(key);
  if (i == _entries.size() || _entries[i].key != key || !_entries[i].component) return;
  _entries[i].component = nullptr;
  ++_holes;
  // Compacting would shift entries under a walk's index. Of 10 entries, the sixth hole triggers
  // it, since 12 > 10.
  if (_walks == 0 && _holes * 2 > _entries.size()) Compact();
}

void ComponentList::Compact() {
  std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
  _holes = 0;
}

}  // namespace puff
