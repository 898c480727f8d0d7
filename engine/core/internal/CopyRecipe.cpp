/*
 * Turns the finished build of a template into flat lists of steps and replays them for each copy.
 * The constructor reads objects, components and field values off the live build; Make runs the
 * lists in that order, and Note adds to an outer build's record what the copy contributes. An
 * object's index means the same place in the build, in the steps and in a copy, so the order of
 * the lists must not change.
 */
#include "engine/core/internal/CopyRecipe.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/FieldSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace puff::detail {

int BuildRecord::FileIndex(const std::string& file) {
  auto it = std::find(files.begin(), files.end(), file);
  if (it != files.end()) return static_cast<int>(it - files.begin());
  files.push_back(file);
  return static_cast<int>(files.size()) - 1;
}

// Defined here because the header only forward-declares FieldValue, and destroying the fields'
// unique_ptrs needs the full type.
CopyRecipe::CopyRecipe() = default;
CopyRecipe::CopyRecipe(CopyRecipe&&) noexcept = default;
CopyRecipe& CopyRecipe::operator=(CopyRecipe&&) noexcept = default;
CopyRecipe::~CopyRecipe() = default;

CopyRecipe::CopyRecipe(const BuiltObjects& built, const BuildRecord& record)
    : _files(record.files) {
  BuildIndex index(built.objects);
  _objects.reserve(built.objects.size());
  for (std::size_t i = 0; i < built.objects.size(); ++i) {
    const GameObject& o = *built.objects[i];
    const Transform& t = o.transform();
    const BuildRecord::Origin& origin = record.origins[i];
    // A parent must come before its child in build order, since Make attaches each object to one
    // it has already made.
    int parent = t.parent() ? index.PlaceOf(&t.parent()->gameObject()).object : -1;
    _objects.push_back({parent, origin.depth, origin.file, o.name(), o.tag(), o.layer(),
                        o.activeSelf(), t.localPosition(), t.localRotation(), t.localScale(),
                        o.components().size()});
    _height = std::max(_height, origin.depth);
    for (const auto& c : o.components())
      _components.push_back(
          {static_cast<int>(i), ComponentRegistry::Get().Find(c->TypeName()), c->typeId()});
  }
  // A field named twice, by a template and by a patch of its copy, is set once: the build holds
  // its last value.
  std::set<std::pair<const Component*, const FieldInfo*>> taken;
  for (const BuildRecord::Filled& f : record.filled) {
    if (!taken.emplace(f.component, f.field).second) continue;
    RefPlace place = index.PlaceOf(f.component);
    _fields.push_back({place.object, place.component, f.field,
                       f.field->take(static_cast<const void*>(f.component), index)});
  }
}

BuiltObjects CopyRecipe::Make(int depth) const {
  // The deepest object decides for the whole copy, so a refusal comes before anything is made.
  if (depth + _height > SceneFile::kMaxDepth) FailTooDeep(depth);
  BuiltObjects built;
  built.objects.reserve(_objects.size());
  for (const ObjectStep& step : _objects) {
    built.objects.push_back(std::make_unique<GameObject>(step.name));
    GameObject& o = *built.objects.back();
    Transform& t = o.transform();
    if (step.parent < 0) {
      built.roots.push_back(&o);
    } else {
      t.SetParent(&built.objects[static_cast<std::size_t>(step.parent)]->transform(), false);
    }
    o.SetTag(step.tag);
    o.SetLayer(step.layer);
    if (!step.active) o.SetActive(false);
    t.SetLocalPosition(step.position);
    t.SetLocalRotation(step.rotation);
    t.SetLocalScale(step.scale);
    o.ReserveComponents(step.components);
  }
  // Components are all in place before the first field is set, so a value may refer to something
  // later in build order.
  for (const ComponentStep& step : _components)
    built.objects[static_cast<std::size_t>(step.object)]->AddComponent(step.type->create(),
                                                                       step.typeId);
  for (const FieldStep& step : _fields) {
    GameObject& o = *built.objects[static_cast<std::size_t>(step.object)];
    step.value->SetOn(o.components()[static_cast<std::size_t>(step.component)].get(),
                      built.objects);
  }
  return built;
}

// The recipe's own root is at depth 1, hence the minus one: with `depth` 3 the root is noted at 3
// and its child at 4.
void CopyRecipe::Note(const BuiltObjects& copy, int depth, BuildRecord& record) const {
  for (const ObjectStep& step : _objects)
    record.origins.push_back(
        {depth - 1 + step.depth, record.FileIndex(_files[static_cast<std::size_t>(step.file)])});
  for (const FieldStep& step : _fields) {
    GameObject& o = *copy.objects[static_cast<std::size_t>(step.object)];
    record.filled.push_back(
        {o.components()[static_cast<std::size_t>(step.component)].get(), step.field});
  }
}

// The first object too deep, in build order, names the file whose builder met it.
void CopyRecipe::FailTooDeep(int depth) const {
  for (const ObjectStep& step : _objects)
    if (depth + step.depth > SceneFile::kMaxDepth)
      throw LoadError(_files[static_cast<std::size_t>(step.file)] +
                      ": /: objects nested more than " + std::to_string(SceneFile::kMaxDepth) +
                      " deep");
  // Make gets here only with a recipe of no objects, whose height is 0; otherwise the loop finds
  // the object that gave _height.
  throw LoadError("objects nested more than " + std::to_string(SceneFile::kMaxDepth) + " deep");
}

}  // namespace puff::detail
