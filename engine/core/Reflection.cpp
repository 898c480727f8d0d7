/*
 * Keeps the table of component types by name and fills their fields from file values. ReadFields
 * walks the members of a file object and hands each to ReadField, which finds the field and runs
 * its reader; readers for vectors and colours come back here through ReadFloats and ReadFloat. A
 * bad value ends in Fail on the source it came from, and the code after it counts on Fail not
 * returning.
 */
#include "engine/core/Reflection.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace puff {

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(TypeInfo info) {
  std::string name = info.name;
  // A second type of the same name replaces the first.
  _types[name] = std::move(info);
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = _types.find(name);
  return it == _types.end() ? nullptr : &it->second;
}

void ComponentRegistry::BindTypeId(const std::type_info& id, const std::string& name) {
  _names[&id] = name;
}

const std::string& ComponentRegistry::NameOf(const Component& c) const {
  static const std::string none;
  auto it = _names.find(&typeid(c));
  return it == _names.end() ? none : it->second;
}

// The count is checked before anything is written, so `out` needs room for maxCount floats;
// entries past the given count keep the caller's values.
void ReadFloats(const FieldSource& src, float* out, std::size_t minCount, std::size_t maxCount) {
  std::size_t n = src.Size();
  if (n < minCount || n > maxCount)
    src.Fail("expected " + std::to_string(minCount) +
             (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
  std::size_t i = 0;
  src.ForEachElement([&](const FieldSource& e) { out[i++] = ReadFloat(e); });
}

float ReadFloat(const FieldSource& src) {
  double v = src.AsNumber();
  // Checked as a double, since 1e39 is finite there but too large for a float.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    src.Fail("expected a number within float range, got " + std::to_string(v));
  return static_cast<float>(v);
}

void FieldCodec<Color>::Read(const FieldSource& src, Color& c) {
  if (src.IsString()) {
    std::string s = src.AsString();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) src.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // Two hex digits become 0..1: in "#ff8000" channel(3) reads "80", which is 128 / 255, about
    // 0.502.
    auto channel = [&](std::size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    c = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  // Alpha starts at 1, so [r, g, b] gives an opaque colour.
  float v[4] = {1, 1, 1, 1};
  ReadFloats(src, v, 3, 4);
  c = {v[0], v[1], v[2], v[3]};
}

void TypeInfo::ReadFields(void* owner, const FieldSource& object) const {
  // One pointer captured, so that the visitor fits in std::function without a heap block.
  struct Reading {
    const TypeInfo& type;
    void* owner;
  } reading{*this, owner};
  object.ForEachMember([r = &reading](std::string_view key, const FieldSource& value) {
    r->type.ReadField(r->owner, key, value);
  });
}

const FieldInfo& TypeInfo::ReadField(void* owner, std::string_view key,
                                     const FieldSource& value) const {
  const FieldInfo* field = FindField(key);
  if (!field)
    value.Fail("unknown field of " + (name.empty() ? std::string("this type") : name));
  field->read(owner, value);
  return *field;
}

}  // namespace puff
