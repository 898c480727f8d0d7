/*
 * Keeps the project settings in one shared object and fills it from a JSON file. Load checks and
 * assigns value by value, throwing LoadError with the file name and the place of the fault, and a
 * key the file leaves out keeps its current value. Layer names are read before the pairs of layers
 * that ignore each other, because those pairs are looked up by name.
 */
#include "engine/core/ProjectSettings.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/internal/JsonFile.h"

namespace puff {

using detail::JsonFile;
using nlohmann::json;

ProjectSettings& ProjectSettings::Get() {
  static ProjectSettings settings;
  return settings;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (_layers[i] == name) return i;
  return -1;
}

// A layer out of range gives a static empty string, so the returned reference stays valid after
// the call.
const std::string& ProjectSettings::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? _layers[layer] : none;
}

// Each layer has a 32-bit row, and both rows are written so that LayersCollide answers the same in
// either order. From full rows, a = 0, b = 3 and collide false clear bit 3 of row 0, giving
// 0xfffffff7, and bit 0 of row 3, giving 0xfffffffe. Both layers must be from 0 to 31, as they
// pick the row and the shift.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  auto set = [&](int x, int y) {
    if (collide) {
      _collides[x] |= 1u << y;
    } else {
      _collides[x] &= ~(1u << y);
    }
  };
  set(a, b);
  set(b, a);
}

namespace {

void ReadProjectSettings(ProjectSettings& settings, const json& doc, const std::string& fileName) {
  auto fail = [&](const std::string& path, const std::string& what) {
    throw LoadError(fileName + ": " + path + ": " + what);
  };
  if (!doc.is_object()) fail("/", "expected an object");
  if (doc.contains("layers")) {
    const json& layers = doc["layers"];
    if (!layers.is_array() || layers.size() > ProjectSettings::kLayerCount)
      fail("/layers", "expected an array of at most 32 names");
    // Names go in by position, and layers past the end of the list keep the names they had.
    for (std::size_t i = 0; i < layers.size(); ++i) {
      if (!layers[i].is_string()) fail("/layers/" + std::to_string(i), "expected a string");
      settings.SetLayerName(static_cast<int>(i), layers[i].get<std::string>());
    }
  }
  if (doc.contains("debug")) {
    if (!doc["debug"].is_boolean()) fail("/debug", "expected a boolean");
    settings.debug = doc["debug"].get<bool>();
  }
  if (doc.contains("physics")) {
    const json& physics = doc["physics"];
    if (!physics.is_object()) fail("/physics", "expected an object");
    if (physics.contains("queriesHitTriggers")) {
      if (!physics["queriesHitTriggers"].is_boolean())
        fail("/physics/queriesHitTriggers", "expected a boolean");
      settings.queriesHitTriggers = physics["queriesHitTriggers"].get<bool>();
    }
    if (physics.contains("gravity")) {
      const json& g = physics["gravity"];
      // A JSON number such as 1e300 does not fit a float, so the range is tested as a double
      // before get<float> narrows it.
      auto isFloat = [](const json& v) {
        return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
      };
      if (!g.is_array() || g.size() != 3 || !isFloat(g[0]) || !isFloat(g[1]) || !isFloat(g[2]))
        fail("/physics/gravity", "expected [x, y, z]");
      settings.gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
    }
    if (physics.contains("solverIterations")) {
      const json& n = physics["solverIterations"];
      // is_number_unsigned turns down negative numbers and anything written with a fraction, 40.0
      // included. The upper bound also keeps get<int> in range.
      if (!n.is_number_unsigned() || n.get<std::uint64_t>() < 1 || n.get<std::uint64_t>() > 1000)
        fail("/physics/solverIterations", "expected a whole number from 1 to 1000");
      settings.solverIterations = n.get<int>();
    }
    if (physics.contains("ignore")) {
      const json& pairs = physics["ignore"];
      if (!pairs.is_array()) fail("/physics/ignore", "expected an array of layer pairs");
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        std::string at = "/physics/ignore/" + std::to_string(i);
        const json& p = pairs[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
          fail(at, "expected [\"LayerA\", \"LayerB\"]");
        int a = settings.NameToLayer(p[0].get<std::string>());
        int b = settings.NameToLayer(p[1].get<std::string>());
        if (a < 0 || b < 0) fail(at, "unknown layer");
        settings.SetLayersCollide(a, b, false);
      }
    }
  }
  if (doc.contains("analytics")) {
    const json& analytics = doc["analytics"];
    if (!analytics.is_object()) fail("/analytics", "expected an object");
    if (analytics.contains("endpoint")) {
      const json& endpoint = analytics["endpoint"];
      if (!endpoint.is_string()) fail("/analytics/endpoint", "expected a URL or \"\"");
      settings.analyticsEndpoint = endpoint.get<std::string>();
    }
  }
}

}  // namespace

void ProjectSettings::Load(const std::filesystem::path& file) {
  std::error_code missing;
  // With an error code, exists answers false instead of throwing when the query fails, so such a
  // file counts as absent.
  if (!std::filesystem::exists(file, missing)) return;
  std::string fileName = file.string();
  JsonFile::Refusing(fileName, [&] {
    ReadProjectSettings(*this, JsonFile::Parse(file), fileName);
    return 0;
  });
}

}  // namespace puff
