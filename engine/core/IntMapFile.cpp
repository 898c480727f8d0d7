/*
 * Reads and writes flat JSON objects that map string keys to int values. SalvageIntMap keeps the
 * good entries and lists the keys of the bad ones; ParseIntMap builds on it and refuses the whole
 * text if one key is bad. ReadIntMapFile chains ReadWholeFile and ParseIntMap, and turns the fault
 * text either of them leaves into an exception that names the file.
 */
#include "engine/core/IntMapFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace puff {
namespace {

// An unsigned value is checked as unsigned: 2^64-1 read as signed would pass as -1.
bool HoldsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  // A number written with a fraction is refused even when it is whole: 3.0 counts as damaged.
  if (!v.is_number_integer()) return false;
  long long n = v.get<long long>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

std::optional<nlohmann::json> ParseObject(const std::string& text) {
  // With exceptions off, broken text comes back as a discarded value. Valid JSON of another kind,
  // such as [1], is caught by the object check.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

}  // namespace

std::optional<IntMap> ParseIntMap(const std::string& text, std::string* fault) {
  std::optional<SalvagedIntMap> salvaged = SalvageIntMap(text);
  std::string why;
  if (!salvaged) {
    why = "not a JSON object of whole numbers";
  } else if (!salvaged->damagedKeys.empty()) {
    why = "key \"" + salvaged->damagedKeys.front() + "\" does not hold a whole number";
  } else {
    return std::move(salvaged->values);
  }
  if (fault) *fault = std::move(why);
  return std::nullopt;
}

std::optional<SalvagedIntMap> SalvageIntMap(const std::string& text) {
  std::optional<nlohmann::json> doc = ParseObject(text);
  if (!doc) return std::nullopt;
  SalvagedIntMap result;
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    if (HoldsInt(it.value())) {
      result.values[it.key()] = it.value().get<int>();
    } else {
      result.damagedKeys.push_back(it.key());
    }
  }
  return result;
}

std::string FormatIntMap(const IntMap& values) {
  std::string text;
  FormatIntMap(values, text);
  return text;
}

namespace {

// A key that JSON writes as it is, between quotes.
bool IsPlainKey(std::string_view key) {
  // Bytes of 0x80 and above fail in either case: as negative numbers where char is signed, by the
  // upper bound where it is not.
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

// The JSON library's own layout (two-space indent), written by hand for plain keys; any other
// key is left to the library, which knows its escapes.
template <class Map>
void Format(const Map& values, std::string& out) {
  out.clear();
  bool plain = std::all_of(values.begin(), values.end(),
                           [](const auto& entry) { return IsPlainKey(entry.first); });
  // One key that needs escapes sends the whole map through the library, so a file is never a mix
  // of both writers.
  if (!plain) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[std::string(key)] = value;
    out = doc.dump(2) + "\n";
    return;
  }
  if (values.empty()) {
    out += "{}\n";
    return;
  }
  out += "{\n";
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it != values.begin()) out += ",\n";
    out += "  \"";
    out += it->first;
    out += "\": ";
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room. It
    // writes no terminator; the returned end pointer bounds the append.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, it->second).ptr);
  }
  out += "\n}\n";
}

}  // namespace

void FormatIntMap(const IntMap& values, std::string& out) { Format(values, out); }
void FormatIntMap(const PooledIntMap& values, std::string& out) { Format(values, out); }

IntMap ReadIntMapFile(const std::filesystem::path& file) {
  std::string fault;
  std::optional<std::string> text = ReadWholeFile(file, &fault);
  if (!text) throw std::runtime_error(file.string() + ": " + fault);
  std::optional<IntMap> values = ParseIntMap(*text, &fault);
  if (!values) throw std::runtime_error(file.string() + ": " + fault);
  return *values;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* fault) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (fault) *fault = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it delivered anything, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which may overwrite errno.
      if (fault) *fault = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    // Zero bytes means the end of the file. An empty file therefore gives an empty string, not
    // nullopt, and is refused only when it is parsed.
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace puff
