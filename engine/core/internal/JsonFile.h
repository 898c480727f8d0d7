#pragma once
// Reading a JSON file of the assets: a fault is refused as a LoadError that names the file and
// the line and column where it was found.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldSource.h"

namespace puff::detail {

class JsonFile {
 public:
  static nlohmann::json Parse(const std::filesystem::path& file);

  // Whatever the libraries underneath throw while `read` runs becomes a refusal naming `file`.
  template <class Read>
  static auto Refusing(const std::string& file, const Read& read) {
    try {
      return read();
    } catch (const nlohmann::json::exception& e) {
      throw LoadError(file + ": " + e.what());
    } catch (const std::filesystem::filesystem_error& e) {
      throw LoadError(file + ": " + e.what());
    }
  }
};

}  // namespace puff::detail
