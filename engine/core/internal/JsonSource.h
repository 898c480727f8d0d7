#pragma once
// A JSON value at a known place of a known file, read into fields. Faults name the file and the
// value's path in it ("/objects/2/components/0/speed").

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/BlockPool.h"
#include "engine/core/FieldSource.h"

namespace puff::detail {

class JsonSource : public FieldSource {
 public:
  // The objects of the file by their "id", for references.
  // The names point into the file's values, which outlive the build.
  using IdMap = std::unordered_map<std::string_view, GameObject*, std::hash<std::string_view>,
                                   std::equal_to<>,
                                   PoolAllocator<std::pair<const std::string_view, GameObject*>>>;

  // A value at `path`; `holder` is the object whose fields these are, when known.
  JsonSource(const nlohmann::json& value, std::string path, const std::string& file,
             const IdMap& ids, Assets& assets, const GameObject* holder = nullptr)
      : _v(value), _root(std::move(path)), _file(file), _ids(ids), _assets(assets),
        _holder(holder) {}
  // A value somewhere inside `document`, the file's top value, where a fault looks its place up.
  JsonSource(const nlohmann::json& value, const nlohmann::json* document, const std::string& file,
             const IdMap& ids, Assets& assets, const GameObject* holder = nullptr)
      : _v(value), _document(document), _file(file), _ids(ids), _assets(assets),
        _holder(holder) {}

  // How a fault names the kind of a value: "a string", "an array"...
  static std::string KindOf(const nlohmann::json& value);

  // A member or element of this value. It refers to this source for its place, so it must not
  // outlive it; the place is spelled out only when a fault needs it.
  JsonSource Child(const nlohmann::json& value, std::string_view key) const {
    return JsonSource(value, *this, key, 0);
  }
  JsonSource Element(const nlohmann::json& value, std::size_t index) const {
    return JsonSource(value, *this, {}, index);
  }

  bool IsNull() const override { return _v.is_null(); }
  bool IsString() const override { return _v.is_string(); }
  bool IsArray() const override { return _v.is_array(); }
  bool IsObject() const override { return _v.is_object(); }
  bool AsBool() const override;
  double AsNumber() const override;
  std::string AsString() const override;
  std::string_view AsStringView() const override;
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
  std::string path() const;

 private:
  JsonSource(const nlohmann::json& value, const JsonSource& parent, std::string_view key,
             std::size_t index)
      : _v(value), _parent(&parent), _key(key), _index(index), _file(parent._file),
        _ids(parent._ids), _assets(parent._assets), _holder(parent._holder) {}

  const nlohmann::json& _v;
  const JsonSource* _parent = nullptr;  // null: a top value, whose place is _root
  const nlohmann::json* _document = nullptr;  // or, when set, _v's place in it
  std::string_view _key;                // a member's name; empty for an element
  std::size_t _index = 0;               // an element's place
  std::string _root;
  const std::string& _file;
  const IdMap& _ids;
  Assets& _assets;
  const GameObject* _holder;
};

}  // namespace puff::detail
