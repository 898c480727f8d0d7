#pragma once
// Files that hold a JSON object of text keys to whole numbers: the stored settings and the
// game's own data file. Only this pair reads or writes that format.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace puff {

using IntMap = std::map<std::string, int>;

// The values, or nothing when `text` is not an object whose values are all ints; `fault` then
// says what is wrong.
std::optional<IntMap> ParseIntMap(const std::string& text, std::string* fault = nullptr);
std::string FormatIntMap(const IntMap& values);

// Reads `file`; throws std::runtime_error naming the file and the fault.
IntMap ReadIntMapFile(const std::filesystem::path& file);

}  // namespace puff
