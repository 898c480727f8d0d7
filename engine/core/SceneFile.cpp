/*
 * Turns scene and template JSON into game objects. A Builder first walks the whole file, making
 * objects, ids and components, and only then fills the component fields, so FillFields must come
 * after the last BuildRoot. A scene hands over the objects of that build through Finish. A
 * template is built once when loaded, to check it and to take a CopyRecipe from the objects and
 * the build record; its instances are then made from the recipe. Templates nest, since building
 * one may load another.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/internal/CopyRecipe.h"
#include "engine/core/internal/JsonFile.h"
#include "engine/core/internal/JsonSource.h"

namespace puff {

using detail::BuildRecord;
using detail::CopyRecipe;
using detail::JsonFile;
using detail::JsonSource;
using nlohmann::json;
using IdMap = JsonSource::IdMap;

struct Template::Data {
  std::string file;
  CopyRecipe recipe;
};

namespace {

// Used as a set: the zeros mean nothing. A key listed here must also be read in BuildObject or
// ApplyObjectKeys, or files could use it without any effect.
const std::unordered_map<std::string_view, int> kObjectKeys = {
    {"name", 0},   {"id", 0},    {"tag", 0},        {"layer", 0},    {"active", 0},
    {"position", 0}, {"rotation", 0}, {"scale", 0}, {"components", 0}, {"children", 0},
    {"template", 0}};

// One build of a file: objects first, then fields, so references may point anywhere in it.
class Builder {
 public:
  // `document` is the file's top value; it and `file` outlive the build.
  Builder(Assets& assets, const std::string& file, const json& document)
      : _assets(assets), _file(file), _document(document), _fileIndex(_record.FileIndex(file)) {}

  // `path` is the node's place in the file, such as "/objects/2", or empty for a template, whose
  // node is the whole document. A root counts as depth 1.
  GameObject* BuildRoot(const json& node, const std::string& path) {
    _rootPath = path;
    return BuildObject(JsonSource(node, path, _file, _ids, _assets), nullptr, 1);
  }

  // Recursion is bounded by the depth limit, which also keeps every later walk of the tree
  // (activation, destruction, world transforms) short.
  GameObject* BuildObject(const JsonSource& src, Transform* parent, int depth) {
    const json& node = src.value();
    if (depth > SceneFile::kMaxDepth)
      throw LoadError(_file + ": " + (_rootPath.empty() ? "/" : _rootPath) +
                      ": objects nested more than " + std::to_string(SceneFile::kMaxDepth) +
                      " deep");
    if (!node.is_object()) src.Fail("expected an object, got " + JsonSource::KindOf(node));
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!kObjectKeys.count(it.key())) src.Child(it.value(), it.key()).Fail("unknown key");

    GameObject* object = nullptr;
    if (node.contains("template")) {
      object = BuildTemplateInstance(src.Child(node["template"], "template"), parent, depth);
    } else {
      object = NewObject("GameObject", parent, depth);
    }
    // Applied after the template instance is made, so this node's name, layer or position replaces
    // the template's, and a key left out keeps what the template set.
    ApplyObjectKeys(src, *object);

    if (node.contains("components")) {
      JsonSource comps = src.Child(node["components"], "components");
      if (!node["components"].is_array()) comps.Fail("expected an array");
      // An upper bound: an entry that patches a component of the instance takes no new slot.
      object->ReserveComponents(object->components().size() + node["components"].size());
      for (std::size_t i = 0; i < node["components"].size(); ++i)
        AddComponent(comps.Element(node["components"][i], i), *object,
                     node.contains("template"));
    }
    // Children come after the components, so a patch above searches only what the template made
    // and never this file's own child objects. They are added beside any children the template
    // gave.
    if (node.contains("children")) {
      const json& children = node["children"];
      JsonSource csrc = src.Child(children, "children");
      if (!children.is_array()) csrc.Fail("expected an array");
      for (std::size_t i = 0; i < children.size(); ++i)
        BuildObject(csrc.Element(children[i], i), &object->transform(), depth + 1);
    }
    return object;
  }

  // Fills every component's fields; call once all objects exist.
  void FillFields() {
    // Runs in the order the entries were met, so when two entries patch the same component, the
    // later one wins for a field both name. "type" is skipped because it has already chosen the
    // component. Each filled field is noted in the record, which the template recipe is made from.
    for (const Pending& p : _pending) {
      JsonSource src(*p.node, &_document, _file, _ids, _assets, &p.component->gameObject());
      src.ForEachMember([&](std::string_view key, const FieldSource& value) {
        if (key != "type")
          _record.filled.push_back({p.component, &p.type->ReadField(p.component, key, value)});
      });
    }
  }

  const BuiltObjects& built() const { return _built; }
  const BuildRecord& record() const { return _record; }
  BuiltObjects Finish() { return std::move(_built); }

 private:
  GameObject* NewObject(std::string name, Transform* parent, int depth) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    if (parent) raw->transform().SetParent(parent, false);
    // The object and its origin are pushed together, to keep the two lists in step.
    _built.objects.push_back(std::move(object));
    _record.origins.push_back({depth, _fileIndex});
    if (!parent) _built.roots.push_back(raw);
    return raw;
  }

  GameObject* BuildTemplateInstance(const JsonSource& nameSrc, Transform* parent, int depth) {
    std::string name = nameSrc.AsString();
    std::shared_ptr<Template> templ;
    try {
      templ = _assets.Load<Template>(name);
    } catch (const LoadError& e) {
      nameSrc.Fail("template \"" + name + "\": " + e.what());
    }
    // The argument is the number of levels above the copy: 0 for a root at depth 1, 2 for an
    // instance at depth 3.
    BuiltObjects inner = SceneFile::BuildTemplate(*templ, depth - 1);
    std::size_t first = _record.origins.size();
    // Must come before the loop below, which moves the objects out of `inner`. `first` was taken
    // before this call, so it is the index of the first origin added here, the copy's root.
    templ->data().recipe.Note(inner, depth, _record);
    // This file's node placed the copy's root, and met its depth first.
    _record.origins[first].file = _fileIndex;
    // A template has one root, because its loader calls BuildRoot once.
    GameObject* root = inner.roots.front();
    for (auto& o : inner.objects) _built.objects.push_back(std::move(o));
    if (parent) {
      root->transform().SetParent(parent, false);
    } else {
      _built.roots.push_back(root);
    }
    return root;
  }

  void ApplyObjectKeys(const JsonSource& src, GameObject& o) {
    const json& node = src.value();
    if (node.contains("name")) o.SetName(src.Child(node["name"], "name").AsString());
    if (node.contains("id")) {
      JsonSource idSrc = src.Child(node["id"], "id");
      std::string_view id = idSrc.AsStringView();
      // The first holder of an id keeps it and the second is a fault. Ids inside a template were
      // read by that template's own Builder, so two instances of it do not clash here.
      if (!_ids.emplace(id, &o).second)
        idSrc.Fail("id \"" + std::string(id) + "\" is used twice");
    }
    if (node.contains("tag")) o.SetTag(src.Child(node["tag"], "tag").AsString());
    if (node.contains("layer")) {
      JsonSource l = src.Child(node["layer"], "layer");
      int layer = ProjectSettings::Get().NameToLayer(l.AsString());
      if (layer < 0) l.Fail("unknown layer \"" + l.AsString() + "\"");
      o.SetLayer(layer);
    }
    if (node.contains("active")) o.SetActive(src.Child(node["active"], "active").AsBool());
    Transform& t = o.transform();
    if (node.contains("position")) {
      Vec3 p;
      FieldCodec<Vec3>::Read(src.Child(node["position"], "position"), p);
      t.SetLocalPosition(p);
    }
    if (node.contains("rotation")) {
      Quat q;
      FieldCodec<Quat>::Read(src.Child(node["rotation"], "rotation"), q);
      t.SetLocalRotation(q);
    }
    if (node.contains("scale")) {
      Vec3 s;
      FieldCodec<Vec3>::Read(src.Child(node["scale"], "scale"), s);
      t.SetLocalScale(s);
    }
  }

  // In a template instance an entry patches the instance's first component of its type;
  // elsewhere, and when the instance has none, it adds one.
  void AddComponent(const JsonSource& src, GameObject& o, bool patchExisting) {
    if (!src.IsObject()) src.Fail("expected an object, got " + JsonSource::KindOf(src.value()));
    if (!src.value().contains("type")) src.Fail("component without \"type\"");
    JsonSource typeSrc = src.Child(src.value()["type"], "type");
    std::string_view typeName = typeSrc.AsStringView();
    const TypeInfo* type = ComponentRegistry::Get().Find(typeName);
    // A plain struct has fields but no `create`, so it cannot stand as a component.
    if (!type || !type->create)
      typeSrc.Fail("unknown component type \"" + std::string(typeName) + "\"");
    // With two entries of one type on an instance that has none, the first adds the component and
    // the second finds and patches it. On a plain object the same two entries add two components.
    Component* target = patchExisting ? FindByType(o, typeName) : nullptr;
    if (!target) target = &o.AddComponent(type->create());
    _pending.push_back({target, type, &src.value()});
  }

  // Depth first: an object's own components are tried before its children, and the whole subtree
  // of one child before the next child.
  static Component* FindByType(GameObject& root, std::string_view typeName) {
    for (const auto& c : root.components())
      if (c->TypeName() == typeName) return c.get();
    for (Transform* child : root.transform().children())
      if (Component* c = FindByType(child->gameObject(), typeName)) return c;
    return nullptr;
  }

  struct Pending {
    Component* component;
    const TypeInfo* type;
    const json* node;  // inside _document, where a fault finds its place
  };

  Assets& _assets;
  const std::string& _file;
  const json& _document;
  BuildRecord _record;
  // Stays below _record, since its initialiser calls _record.FileIndex and members are initialised
  // in the order they are declared.
  int _fileIndex;
  std::string _rootPath;
  // Filled as objects are made and complete by the time FillFields reads references.
  IdMap _ids;
  PooledVector<Pending> _pending;
  BuiltObjects _built;
};

}  // namespace

BuiltObjects SceneFile::BuildScene(Assets& assets, const std::string& name) {
  return BuildSceneFile(assets, assets.PathOf("scenes", name, ".json"));
}

BuiltObjects SceneFile::BuildSceneFile(Assets& assets, const std::filesystem::path& file) {
  std::string fileName = file.string();
  return JsonFile::Refusing(fileName, [&] {
    json doc = JsonFile::Parse(file);
    Builder builder(assets, fileName, doc);
    // `top` only checks the outer object and places its faults, so it needs no ids.
    IdMap none;
    JsonSource top(doc, "", fileName, none, assets);
    if (!doc.is_object()) top.Fail("expected an object with \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects") top.Child(it.value(), it.key()).Fail("unknown key");
    if (!doc.contains("objects") || !doc["objects"].is_array())
      top.Fail("expected an array \"objects\"");
    const json& objects = doc["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
      builder.BuildRoot(objects[i], "/objects/" + std::to_string(i));
    builder.FillFields();
    // The builder and `doc` end with this lambda; moving the objects out lets them outlive both.
    return builder.Finish();
  });
}

// Works from the recipe alone, so the file is parsed when the template is loaded and not for each
// copy.
BuiltObjects SceneFile::BuildTemplate(const Template& templ, int depth) {
  return templ.data().recipe.Make(depth);
}

std::shared_ptr<Template> AssetTraits<Template>::Load(Assets& assets, const std::string& name,
                                                      const std::filesystem::path& file) {
  // A template is cached only once built, so one that holds itself would be loaded forever.
  static std::vector<std::string> loading;
  // If A holds B and B holds A, the list is A, B when A is asked for again, and the load stops
  // here.
  if (std::find(loading.begin(), loading.end(), name) != loading.end())
    throw LoadError(file.string() + ": the template holds a copy of itself");
  loading.push_back(name);
  // Takes the name off on a throw as well as on return; otherwise a template that failed once
  // would be reported as holding itself at the next try. Loads nest, so the last name is this one.
  struct Done {
    ~Done() { loading.pop_back(); }
  } done;
  auto data = std::make_shared<Template::Data>();
  data->file = file.string();
  // Built once in full, so that a bad template fails here, with its file and place, and the
  // recipe for its copies is taken from what the build made.
  JsonFile::Refusing(data->file, [&] {
    json root = JsonFile::Parse(file);
    Builder builder(assets, data->file, root);
    builder.BuildRoot(root, "");
    builder.FillFields();
    // Taken after FillFields, so that the record lists the filled fields. The objects of this
    // trial build are destroyed with the builder.
    data->recipe = CopyRecipe(builder.built(), builder.record());
    return 0;
  });
  return std::make_shared<Template>(name, data);
}

}  // namespace puff
