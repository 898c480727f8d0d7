/*
 * Collects keyed callbacks in one static list and joins their results into a line on request.
 */
#include "engine/core/Summary.h"

#include <algorithm>
#include <utility>

namespace puff {
namespace {
std::vector<std::pair<std::string, Summary::Value>>& Entries() {
  static std::vector<std::pair<std::string, Summary::Value>> entries;
  return entries;
}
}  // namespace

void Summary::Add(const std::string& key, Value value) {
  auto& entries = Entries();
  // A linear search over a vector, not a map, keeps the order of adding; a replaced key keeps its
  // place.
  auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.first == key; });
  if (it != entries.end()) {
    it->second = std::move(value);
  } else {
    entries.emplace_back(key, std::move(value));
  }
}

std::string Summary::Line() {
  std::string line = "summary:";
  // Values are computed here, not when added.
  for (auto& [key, value] : Entries()) line += " " + key + "=" + value();
  return line;
}

}  // namespace puff
