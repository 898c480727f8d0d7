#pragma once
// One value of a scene or asset file while it is read into a field. The asset loader implements
// it over its file format; every accessor refuses a value of the wrong kind by throwing a
// LoadError that names the file, the place in it and the fault.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace puff {

class GameObject;
class Assets;

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FieldSource {
 public:
  virtual ~FieldSource() = default;

  virtual bool IsNull() const = 0;
  virtual bool IsString() const = 0;
  virtual bool IsArray() const = 0;
  virtual bool IsObject() const = 0;
  virtual bool AsBool() const = 0;
  virtual double AsNumber() const = 0;
  virtual std::string AsString() const = 0;
  // The same, read in place: valid as long as the file's values are.
  virtual std::string_view AsStringView() const = 0;
  virtual std::size_t Size() const = 0;  // of an array
  virtual void ForEachElement(const std::function<void(const FieldSource&)>& visit) const = 0;
  virtual void ForEachMember(
      const std::function<void(std::string_view key, const FieldSource&)>& visit) const = 0;

  // The object of the same file whose "id" is this string; null for a JSON null.
  virtual GameObject* ObjectRef() const = 0;
  virtual Assets& assets() const = 0;

  [[noreturn]] virtual void Fail(const std::string& what) const = 0;
  // A reference that does not resolve: also names the object that holds it, where known.
  [[noreturn]] virtual void FailReference(const std::string& what) const = 0;
};

}  // namespace puff
