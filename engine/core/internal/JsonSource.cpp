/*
 * Turns parsed JSON into the plain values that fields are read from, checking the kind first so
 * that a mismatch ends in a LoadError. Containers are walked by handing a visitor short-lived
 * child sources, each pointing back at its parent. path() follows those links when Fail or
 * FailReference has to spell a place, so a read that succeeds builds no path.
 */
#include "engine/core/internal/JsonSource.h"

#include "engine/core/GameObject.h"

namespace puff::detail {

using nlohmann::json;

// Signed, unsigned and floating values share the default, since AsNumber takes them all.
std::string JsonSource::KindOf(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

bool JsonSource::AsBool() const {
  if (!_v.is_boolean()) Fail("expected a boolean, got " + KindOf(_v));
  return _v.get<bool>();
}

double JsonSource::AsNumber() const {
  if (!_v.is_number()) Fail("expected a number, got " + KindOf(_v));
  return _v.get<double>();
}

std::string JsonSource::AsString() const { return std::string(AsStringView()); }

// The view points into the JSON value itself, so it holds only while the document lives unchanged;
// AsString copies.
std::string_view JsonSource::AsStringView() const {
  if (!_v.is_string()) Fail("expected a string, got " + KindOf(_v));
  return _v.get_ref<const std::string&>();
}

std::size_t JsonSource::Size() const {
  if (!_v.is_array()) Fail("expected an array, got " + KindOf(_v));
  return _v.size();
}

void JsonSource::ForEachElement(const std::function<void(const FieldSource&)>& visit) const {
  if (!_v.is_array()) Fail("expected an array, got " + KindOf(_v));
  // The child is a temporary that ends with the call, so a visitor must not keep a reference to
  // it.
  for (std::size_t i = 0; i < _v.size(); ++i) visit(Element(_v[i], i));
}

void JsonSource::ForEachMember(
    const std::function<void(std::string_view, const FieldSource&)>& visit) const {
  if (!_v.is_object()) Fail("expected an object, got " + KindOf(_v));
  for (auto it = _v.begin(); it != _v.end(); ++it) visit(it.key(), Child(it.value(), it.key()));
}

GameObject* JsonSource::ObjectRef() const {
  if (_v.is_null()) return nullptr;
  std::string_view id = AsStringView();
  auto it = _ids.find(id);
  if (it == _ids.end())
    FailReference("no object with id \"" + std::string(id) + "\" in this file");
  return it->second;
}

namespace {

// The path of `target` inside `in`, found by its address: values are read in place, never copied.
bool PlaceOf(const json& in, const json* target, std::string& path) {
  // Addresses decide, as equal values can stand in several places. After a miss under "/objects/0"
  // the path is cut back to "/objects" before "/1" is tried.
  if (&in == target) return true;
  std::size_t length = path.size();
  if (in.is_object()) {
    for (auto it = in.begin(); it != in.end(); ++it) {
      path += "/" + it.key();
      if (PlaceOf(it.value(), target, path)) return true;
      path.resize(length);
    }
  } else if (in.is_array()) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      path += "/" + std::to_string(i);
      if (PlaceOf(in[i], target, path)) return true;
      path.resize(length);
    }
  }
  return false;
}

}  // namespace

std::string JsonSource::path() const {
  if (!_parent && _document) {
    std::string place;
    // The document itself gives an empty path, which the Fail methods print as "/".
    return PlaceOf(*_document, &_v, place) ? place : _root;
  }
  if (!_parent) return _root;
  // Under a root "/objects", member "speed" of element 2 gives "/objects/2/speed".
  return _parent->path() + "/" + (_key.empty() ? std::to_string(_index) : std::string(_key));
}

namespace {

// "Stage1/MainGate1": where a designer finds the object in the scene.
std::string NamePath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

void JsonSource::Fail(const std::string& what) const {
  std::string at = path();
  throw LoadError(_file + ": " + (at.empty() ? "/" : at) + ": " + what);
}

void JsonSource::FailReference(const std::string& what) const {
  if (!_holder) Fail(what);
  std::string at = path();
  throw LoadError(_file + ": object \"" + NamePath(*_holder) + "\" at " + (at.empty() ? "/" : at) +
                  ": " + what);
}

}  // namespace puff::detail
