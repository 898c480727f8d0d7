#include "engine/core/SceneFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

namespace puff {

using nlohmann::json;

struct Template::Data {
  std::string file;
  json root;
};

namespace {

std::string KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

// Builds the document as nlohmann's own DOM parser does, but keeps where a fault was found:
// a number beyond double range is reported with its place like any syntax error.
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit PlacedDomParser(json& result) : json_sax_dom_parser(result, false) {}
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    overflow = e.id == 406;
    // An overflowing number is reported where it starts, not where the lexer stopped.
    faultAt = overflow && position > token.size() ? position - token.size() + 1 : position;
    return false;
  }
  std::size_t faultAt = 0;
  bool overflow = false;
};

std::string LineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

json ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file.string() + ": cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw LoadError(file.string() + ": cannot be read");
  std::string text = buffer.str();
  json doc;
  PlacedDomParser parser(doc);
  if (!json::sax_parse(text, &parser))
    throw LoadError(file.string() + ": " + LineAndColumn(text, parser.faultAt) + ": " +
                    (parser.overflow ? "a number beyond the range of numbers" : "not valid JSON"));
  return doc;
}

using IdMap = std::unordered_map<std::string, GameObject*>;

// A JSON value at a known place of a known file.
class JsonSource : public FieldSource {
 public:
  JsonSource(const json& value, std::string path, const std::string& file, const IdMap& ids,
             Assets& assets)
      : _v(value), _path(std::move(path)), _file(file), _ids(ids), _assets(assets) {}

  JsonSource Child(const json& value, const std::string& key) const {
    return JsonSource(value, _path + "/" + key, _file, _ids, _assets);
  }

  bool IsNull() const override { return _v.is_null(); }
  bool IsString() const override { return _v.is_string(); }
  bool IsArray() const override { return _v.is_array(); }
  bool IsObject() const override { return _v.is_object(); }
  bool AsBool() const override {
    if (!_v.is_boolean()) Fail("expected a boolean, got " + KindOf(_v));
    return _v.get<bool>();
  }
  double AsNumber() const override {
    if (!_v.is_number()) Fail("expected a number, got " + KindOf(_v));
    return _v.get<double>();
  }
  std::string AsString() const override {
    if (!_v.is_string()) Fail("expected a string, got " + KindOf(_v));
    return _v.get<std::string>();
  }
  std::size_t Size() const override {
    if (!_v.is_array()) Fail("expected an array, got " + KindOf(_v));
    return _v.size();
  }
  void ForEachElement(const std::function<void(const FieldSource&)>& visit) const override {
    if (!_v.is_array()) Fail("expected an array, got " + KindOf(_v));
    for (std::size_t i = 0; i < _v.size(); ++i) visit(Child(_v[i], std::to_string(i)));
  }
  void ForEachMember(const std::function<void(std::string_view, const FieldSource&)>& visit)
      const override {
    if (!_v.is_object()) Fail("expected an object, got " + KindOf(_v));
    for (auto it = _v.begin(); it != _v.end(); ++it) visit(it.key(), Child(it.value(), it.key()));
  }
  GameObject* ObjectRef() const override {
    if (_v.is_null()) return nullptr;
    std::string id = AsString();
    auto it = _ids.find(id);
    if (it == _ids.end()) Fail("no object with id \"" + id + "\" in this file");
    return it->second;
  }
  Assets& assets() const override { return _assets; }
  [[noreturn]] void Fail(const std::string& what) const override {
    throw LoadError(_file + ": " + (_path.empty() ? "/" : _path) + ": " + what);
  }

  const json& value() const { return _v; }
  const std::string& path() const { return _path; }

 private:
  const json& _v;
  std::string _path;
  const std::string& _file;
  const IdMap& _ids;
  Assets& _assets;
};

const std::unordered_map<std::string_view, int> kObjectKeys = {
    {"name", 0},   {"id", 0},    {"tag", 0},        {"layer", 0},    {"active", 0},
    {"position", 0}, {"rotation", 0}, {"scale", 0}, {"components", 0}, {"children", 0},
    {"template", 0}};

// One build of a file: objects first, then fields, so references may point anywhere in it.
class Builder {
 public:
  // `depth` is how deep the build's roots already sit: a template copied into a deep spot
  // counts from there.
  Builder(Assets& assets, std::string file, int depth = 0)
      : _assets(assets), _file(std::move(file)), _baseDepth(depth) {}

  GameObject* BuildRoot(const json& node, const std::string& path) {
    _rootPath = path;
    return BuildObject(node, path, nullptr, _baseDepth + 1);
  }

  // Recursion is bounded by the depth limit, which also keeps every later walk of the tree
  // (activation, destruction, world transforms) short.
  GameObject* BuildObject(const json& node, const std::string& path, Transform* parent,
                          int depth) {
    JsonSource src(node, path, _file, _ids, _assets);
    if (depth > SceneFile::kMaxDepth)
      throw LoadError(_file + ": " + (_rootPath.empty() ? "/" : _rootPath) +
                      ": objects nested more than " + std::to_string(SceneFile::kMaxDepth) +
                      " deep");
    if (!node.is_object()) src.Fail("expected an object, got " + KindOf(node));
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!kObjectKeys.count(it.key())) src.Child(it.value(), it.key()).Fail("unknown key");

    GameObject* object = nullptr;
    if (node.contains("template")) {
      object = BuildTemplateInstance(src.Child(node["template"], "template"), parent, depth);
    } else {
      object = NewObject("GameObject", parent);
    }
    ApplyObjectKeys(src, *object);

    if (node.contains("components")) {
      JsonSource comps = src.Child(node["components"], "components");
      if (!node["components"].is_array()) comps.Fail("expected an array");
      for (std::size_t i = 0; i < node["components"].size(); ++i)
        AddComponent(comps.Child(node["components"][i], std::to_string(i)), *object,
                     node.contains("template"));
    }
    if (node.contains("children")) {
      const json& children = node["children"];
      JsonSource csrc = src.Child(children, "children");
      if (!children.is_array()) csrc.Fail("expected an array");
      for (std::size_t i = 0; i < children.size(); ++i)
        BuildObject(children[i], csrc.path() + "/" + std::to_string(i), &object->transform(),
                    depth + 1);
    }
    return object;
  }

  // Fills every component's fields; call once all objects exist.
  void FillFields() {
    for (const Pending& p : _pending) {
      JsonSource src(*p.node, p.path, _file, _ids, _assets);
      p.type->ReadFields(p.component, src, [](std::string_view key) { return key == "type"; });
    }
  }

  BuiltObjects Finish() { return std::move(_built); }

 private:
  GameObject* NewObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    if (parent) raw->transform().SetParent(parent, false);
    _built.objects.push_back(std::move(object));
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
    BuiltObjects inner = SceneFile::BuildTemplate(_assets, *templ, depth - 1);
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
      std::string id = idSrc.AsString();
      if (!_ids.emplace(id, &o).second) idSrc.Fail("id \"" + id + "\" is used twice");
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
    if (!src.IsObject()) src.Fail("expected an object, got " + KindOf(src.value()));
    if (!src.value().contains("type")) src.Fail("component without \"type\"");
    JsonSource typeSrc = src.Child(src.value()["type"], "type");
    std::string typeName = typeSrc.AsString();
    const TypeInfo* type = ComponentRegistry::Get().Find(typeName);
    if (!type || !type->create) typeSrc.Fail("unknown component type \"" + typeName + "\"");
    Component* target = patchExisting ? FindByType(o, typeName) : nullptr;
    if (!target) target = &o.AddComponent(type->create());
    _pending.push_back({target, type, &src.value(), src.path()});
  }

  static Component* FindByType(GameObject& root, const std::string& typeName) {
    for (const auto& c : root.components())
      if (c->TypeName() == typeName) return c.get();
    for (Transform* child : root.transform().children())
      if (Component* c = FindByType(child->gameObject(), typeName)) return c;
    return nullptr;
  }

  struct Pending {
    Component* component;
    const TypeInfo* type;
    const json* node;
    std::string path;
  };

  Assets& _assets;
  std::string _file;
  int _baseDepth;
  std::string _rootPath;
  IdMap _ids;
  std::vector<Pending> _pending;
  BuiltObjects _built;
};

// Whatever the libraries underneath throw while a file is read becomes a refusal naming it.
template <class Read>
auto Refusing(const std::string& file, const Read& read) {
  try {
    return read();
  } catch (const json::exception& e) {
    throw LoadError(file + ": " + e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    throw LoadError(file + ": " + e.what());
  }
}

}  // namespace

BuiltObjects SceneFile::BuildScene(Assets& assets, const std::string& name) {
  return BuildSceneFile(assets, assets.PathOf("scenes", name, ".json"));
}

BuiltObjects SceneFile::BuildSceneFile(Assets& assets, const std::filesystem::path& file) {
  std::string fileName = file.string();
  return Refusing(fileName, [&] {
    json doc = ParseFile(file);
    Builder builder(assets, fileName);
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
    return builder.Finish();
  });
}

BuiltObjects SceneFile::BuildTemplate(Assets& assets, const Template& templ, int depth) {
  return Refusing(templ.data().file, [&] {
    Builder builder(assets, templ.data().file, depth);
    builder.BuildRoot(templ.data().root, "");
    builder.FillFields();
    return builder.Finish();
  });
}

std::shared_ptr<Template> AssetTraits<Template>::Load(Assets& assets, const std::string& name,
                                                      const std::filesystem::path& file) {
  // A template is cached only once built, so one that holds itself would be loaded forever.
  static std::vector<std::string> loading;
  if (std::find(loading.begin(), loading.end(), name) != loading.end())
    throw LoadError(file.string() + ": the template holds a copy of itself");
  loading.push_back(name);
  struct Done {
    ~Done() { loading.pop_back(); }
  } done;
  auto data = std::make_shared<Template::Data>();
  data->file = file.string();
  data->root = Refusing(data->file, [&] { return ParseFile(file); });
  auto templ = std::make_shared<Template>(name, data);
  SceneFile::BuildTemplate(assets, *templ);  // a dry build: a bad template fails here, once
  return templ;
}

void TypeInfo::ReadFields(void* owner, const FieldSource& object,
                          const std::function<bool(std::string_view)>& skip) const {
  object.ForEachMember([&](std::string_view key, const FieldSource& value) {
    if (skip && skip(key)) return;
    const FieldInfo* field = FindField(key);
    if (!field) value.Fail("unknown field of " + (name.empty() ? std::string("this type") : name));
    field->read(owner, value);
  });
}

void Assets::ReadJsonFields(const std::filesystem::path& file, const TypeInfo& type, void* out) {
  std::string fileName = file.string();
  Refusing(fileName, [&] {
    json doc = ParseFile(file);
    IdMap none;
    type.ReadFields(out, JsonSource(doc, "", fileName, none, *this));
    return 0;
  });
}

namespace {

void ReadProjectSettings(ProjectSettings& settings, const json& doc, const std::string& fileName) {
  auto fail = [&](const std::string& path, const std::string& what) {
    throw LoadError(fileName + ": " + path + ": " + what);
  };
  if (!doc.is_object()) fail("/", "expected an object");
  if (doc.contains("layers")) {
    const json& layers = doc["layers"];
    if (!layers.is_array() || layers.size() > ProjectSettings::kLayerCount)
      fail("/layers", "expected an array of at most 32 names");
    for (std::size_t i = 0; i < layers.size(); ++i) {
      if (!layers[i].is_string()) fail("/layers/" + std::to_string(i), "expected a string");
      settings.SetLayerName(static_cast<int>(i), layers[i].get<std::string>());
    }
  }
  if (doc.contains("debug")) {
    if (!doc["debug"].is_boolean()) fail("/debug", "expected a boolean");
    settings.debug = doc["debug"].get<bool>();
  }
  if (doc.contains("physics")) {
    const json& physics = doc["physics"];
    if (!physics.is_object()) fail("/physics", "expected an object");
    if (physics.contains("queriesHitTriggers")) {
      if (!physics["queriesHitTriggers"].is_boolean())
        fail("/physics/queriesHitTriggers", "expected a boolean");
      settings.queriesHitTriggers = physics["queriesHitTriggers"].get<bool>();
    }
    if (physics.contains("gravity")) {
      const json& g = physics["gravity"];
      auto isFloat = [](const json& v) {
        return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
      };
      if (!g.is_array() || g.size() != 3 || !isFloat(g[0]) || !isFloat(g[1]) || !isFloat(g[2]))
        fail("/physics/gravity", "expected [x, y, z]");
      settings.gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
    }
    if (physics.contains("solverIterations")) {
      const json& n = physics["solverIterations"];
      if (!n.is_number_unsigned() || n.get<std::uint64_t>() < 1 || n.get<std::uint64_t>() > 1000)
        fail("/physics/solverIterations", "expected a whole number from 1 to 1000");
      settings.solverIterations = n.get<int>();
    }
    if (physics.contains("ignore")) {
      const json& pairs = physics["ignore"];
      if (!pairs.is_array()) fail("/physics/ignore", "expected an array of layer pairs");
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        std::string at = "/physics/ignore/" + std::to_string(i);
        const json& p = pairs[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
          fail(at, "expected [\"LayerA\", \"LayerB\"]");
        int a = settings.NameToLayer(p[0].get<std::string>());
        int b = settings.NameToLayer(p[1].get<std::string>());
        if (a < 0 || b < 0) fail(at, "unknown layer");
        settings.SetLayersCollide(a, b, false);
      }
    }
  }
  if (doc.contains("analytics")) {
    const json& analytics = doc["analytics"];
    if (!analytics.is_object()) fail("/analytics", "expected an object");
    if (analytics.contains("endpoint")) {
      const json& endpoint = analytics["endpoint"];
      if (!endpoint.is_string()) fail("/analytics/endpoint", "expected a URL or \"\"");
      settings.analyticsEndpoint = endpoint.get<std::string>();
    }
  }
}

}  // namespace

void ProjectSettings::Load(const std::filesystem::path& file) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return;
  std::string fileName = file.string();
  Refusing(fileName, [&] {
    ReadProjectSettings(*this, ParseFile(file), fileName);
    return 0;
  });
}

}  // namespace puff
