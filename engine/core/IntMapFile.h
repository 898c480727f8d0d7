#pragma once
// Files that hold a JSON object of text keys to whole numbers: the stored settings and the
// game's own data file. Only this pair reads or writes that format.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"

namespace puff {

using IntMap = std::map<std::string, int>;
// The same map with keys and nodes in the block pool, for values set while a level plays.
using PooledIntMap =
    std::map<PooledString, int, std::less<>, PoolAllocator<std::pair<const PooledString, int>>>;

// The values, or nothing when `text` is not an object whose values are all ints; `fault` then
// says what is wrong.
std::optional<IntMap> ParseIntMap(const std::string& text, std::string* fault = nullptr);
std::string FormatIntMap(const IntMap& values);
// The same text written into `out`, which keeps its room: saving settings often asks the heap for
// nothing once `out` has grown to fit.
void FormatIntMap(const IntMap& values, std::string& out);
void FormatIntMap(const PooledIntMap& values, std::string& out);

// What can be saved from a damaged file: every key that holds an int, and the keys that do not.
struct SalvagedIntMap {
  IntMap values;
  std::vector<std::string> damagedKeys;
};
// Nothing when `text` is not a JSON object at all.
std::optional<SalvagedIntMap> SalvageIntMap(const std::string& text);

// Reads `file`; throws std::runtime_error naming the file and the fault.
IntMap ReadIntMapFile(const std::filesystem::path& file);

// The whole contents of `file`, or nothing with `fault` saying why it could not be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* fault);

}  // namespace puff
