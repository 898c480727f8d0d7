/*
 * Pairs a template's name with its shared, read-only data, and gives Assets the folder, extension
 * and loader for the type.
 */
#pragma once
// A stored object tree (a file under assets/templates) from which copies are made.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"

namespace puff {

class Template {
 public:
  // Only declared here, so users of this header do not depend on its layout; shared_ptr can hold
  // the incomplete type.
  struct Data;
  Template(std::string name, std::shared_ptr<const Data> data)
      : _name(std::move(name)), _data(std::move(data)) {}
  const std::string& name() const { return _name; }
  // Needs non-null _data, which the constructor does not check.
  const Data& data() const { return *_data; }

 private:
  std::string _name;
  std::shared_ptr<const Data> _data;
};

template <>
struct AssetTraits<Template> {
  static constexpr const char* kFolder = "templates";
  static constexpr const char* kExtension = ".json";
  static constexpr const char* kKind = "template";
  static std::shared_ptr<Template> Load(Assets& assets, const std::string& name,
                                        const std::filesystem::path& file);
};

using TemplateRef = std::shared_ptr<Template>;

}  // namespace puff
