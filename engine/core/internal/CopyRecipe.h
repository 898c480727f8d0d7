#pragma once
// A template turned, once at load, into the steps that make a copy of it: its objects in build
// order with their parents, names, tags, layers, active flags and local poses, each object's
// components by type, and the value of every field its files named, with references as places
// in the copy. A copy reads no file, looks nothing up by name and checks nothing but its depth;
// every other fault was found when the template loaded.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/SceneFile.h"
#include "engine/core/math/Quat.h"

namespace puff {

class Component;
class FieldValue;
struct FieldInfo;
class TypeInfo;

namespace detail {

// What a build notes on its way, for a recipe to be taken from it.
struct BuildRecord {
  struct Origin {
    int depth;  // below the build's top level: its root is at 1
    int file;   // the file whose builder made the object, in `files`
  };
  struct Filled {
    Component* component;
    const FieldInfo* field;
  };
  std::vector<std::string> files;
  PooledVector<Origin> origins;  // one per object, in build order
  PooledVector<Filled> filled;   // each field a file named, in the order read

  int FileIndex(const std::string& file);
};

class CopyRecipe {
 public:
  CopyRecipe();
  // From a checked build of one template and what it noted.
  CopyRecipe(const BuiltObjects& built, const BuildRecord& record);
  CopyRecipe(CopyRecipe&&) noexcept;
  CopyRecipe& operator=(CopyRecipe&&) noexcept;
  ~CopyRecipe();

  // A copy whose root sits `depth` below the top level.
  BuiltObjects Make(int depth) const;
  // Notes a copy made by Make in the record of the build that holds it, its root `depth` below
  // that build's top level.
  void Note(const BuiltObjects& copy, int depth, BuildRecord& record) const;

 private:
  struct ObjectStep {
    int parent;  // in build order; -1 for the root
    int depth;
    int file;
    std::string name;
    std::string tag;
    int layer;
    bool active;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    std::size_t components;
  };
  struct ComponentStep {
    int object;
    const TypeInfo* type;
    int typeId;  // of ComponentTypes, as the build's component was given
  };
  struct FieldStep {
    int object;
    int component;  // on its object
    const FieldInfo* field;
    std::unique_ptr<FieldValue> value;
  };

  [[noreturn]] void FailTooDeep(int depth) const;

  std::vector<std::string> _files;
  std::vector<ObjectStep> _objects;
  std::vector<ComponentStep> _components;
  std::vector<FieldStep> _fields;
  int _height = 0;  // the deepest object's depth
};

}  // namespace detail
}  // namespace puff
