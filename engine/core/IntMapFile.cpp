#include "engine/core/IntMapFile.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace puff {

std::optional<IntMap> ParseIntMap(const std::string& text, std::string* fault) {
  auto refuse = [&](std::string why) -> std::optional<IntMap> {
    if (fault) *fault = std::move(why);
    return std::nullopt;
  };
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return refuse("not a JSON object of whole numbers");
  IntMap values;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
        v.get<long long>() > std::numeric_limits<int>::max())
      return refuse("key \"" + it.key() + "\" does not hold a whole number");
    values[it.key()] = v.get<int>();
  }
  return values;
}

std::string FormatIntMap(const IntMap& values) { return nlohmann::json(values).dump(2) + "\n"; }

IntMap ReadIntMapFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::string fault;
  std::optional<IntMap> values = ParseIntMap(text.str(), &fault);
  if (!values) throw std::runtime_error(file.string() + ": " + fault);
  return *values;
}

}  // namespace puff
