#pragma once
// A JSON value at a known place of a known file, read into fields. Faults name the file and the
// value's path in it ("/objects/2/components/0/speed").

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/FieldSource.h"

namespace puff::detail {

class JsonSource : public FieldSource {
 public:
  // The objects of the file by their "id", for references.
  using IdMap = std::unordered_map<std::string, GameObject*>;

  JsonSource(const nlohmann::json& value, std::string path, const std::string& file,
             const IdMap& ids, Assets& assets, std::string holder = {})
      : _v(value), _path(std::move(path)), _file(file), _ids(ids), _assets(assets),
        _holder(std::move(holder)) {}

  // How a fault names the kind of a value: "a string", "an array"...
  static std::string KindOf(const nlohmann::json& value);

  JsonSource Child(const nlohmann::json& value, const std::string& key) const {
    return JsonSource(value, _path + "/" + key, _file, _ids, _assets, _holder);
  }

  bool IsNull() const override { return _v.is_null(); }
  bool IsString() const override { return _v.is_string(); }
  bool IsArray() const override { return _v.is_array(); }
  bool IsObject() const override { return _v.is_object(); }
  bool AsBool() const override;
  double AsNumber() const override;
  std::string AsString() const override;
  std::size_t Size() const override;
  void ForEachElement(const std::function<void(const FieldSource&)>& visit) const override;
  void ForEachMember(
      const std::function<void(std::string_view, const FieldSource&)>& visit) const override;
  GameObject* ObjectRef() const override;
  Assets& assets() const override { return _assets; }
  [[noreturn]] void Fail(const std::string& what) const override;
  // A JSON path alone does not tell a designer which object to open.
  [[noreturn]] void FailReference(const std::string& what) const override;

  const nlohmann::json& value() const { return _v; }
  const std::string& path() const { return _path; }

 private:
  const nlohmann::json& _v;
  std::string _path;
  const std::string& _file;
  const IdMap& _ids;
  Assets& _assets;
  std::string _holder;  // "Parent/Child": the object whose fields these are, when known
};

}  // namespace puff::detail
