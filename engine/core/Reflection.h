#pragma once
// Component types declare their editable fields once; scene and template files fill them.
//
//   class Gate : public Component {
//     ...
//     static void Describe(TypeBuilder<Gate>& t) {
//       t.Field("_cells", &Gate::_cells).Field("_isGateMain", &Gate::_isGateMain);
//       // t.Method("Open", &Gate::Open) makes an operation bindable from files (buttons).
//     }
//   };
//   PUFF_REGISTER_COMPONENT(Gate)   // in Gate.cpp
//
// Field types that files can fill: bool, integers, float, double, std::string, enums with
// EnumNames, Vec2, Vec3, Quat (Euler degrees), Color, Ref<GameObject>, Ref<Component type>,
// std::shared_ptr<asset type>, std::vector of these, and plain structs with a Describe.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldSource.h"
#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quat.h"

namespace puff {

template <class T>
struct FieldCodec;  // Read(const FieldSource&, T&)

struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const FieldSource&)> read;
  // The field's value on a built owner, kept to be set again on copies of the build.
  std::function<std::unique_ptr<FieldValue>(const void* owner, const BuildIndex&)> take;
  // Walks the references the field holds; empty when its type holds none.
  std::function<void(void* owner, RefSwap&)> swapRefs;
};

// A public operation without arguments that a file may bind to, such as a button's press.
struct MethodInfo {
  std::string name;
  std::function<void(Component&)> invoke;
};

class TypeInfo {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;  // empty for plain structs
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
      if (f.name == field) return &f;
    return nullptr;
  }
  const MethodInfo* FindMethod(std::string_view method) const {
    for (const MethodInfo& m : methods)
      if (m.name == method) return &m;
    return nullptr;
  }
  // Fills the fields named in a file object; other keys are refused.
  void ReadFields(void* owner, const FieldSource& object) const;
  // Fills the field named `key`, refusing a name the type lacks; gives back the field filled.
  const FieldInfo& ReadField(void* owner, std::string_view key, const FieldSource& value) const;
  // Walks the references of every field.
  void SwapRefs(void* owner, RefSwap& swap) const {
    for (const FieldInfo& f : fields)
      if (f.swapRefs) f.swapRefs(owner, swap);
  }
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}
  template <class F>
  TypeBuilder& Field(const char* name, F C::*member) {
    FieldInfo field;
    field.name = name;
    field.read = [member](void* owner, const FieldSource& src) {
      FieldCodec<F>::Read(src, static_cast<C*>(owner)->*member);
    };
    field.take = [member](const void* owner, const BuildIndex& index) {
      return std::unique_ptr<FieldValue>(
          new TakenValue<C, F>(member, *static_cast<const C*>(owner), index));
    };
    if constexpr (FieldRefs<F>::kAny)
      field.swapRefs = [member](void* owner, RefSwap& swap) {
        FieldRefs<F>::Swap(static_cast<C*>(owner)->*member, swap);
      };
    _info.fields.push_back(std::move(field));
    return *this;
  }
  TypeBuilder& Method(const char* name, void (C::*method)()) {
    _info.methods.push_back({name, [method](Component& c) { (static_cast<C&>(c).*method)(); }});
    return *this;
  }

 private:
  TypeInfo& _info;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();
  void Add(TypeInfo info);
  const TypeInfo* Find(std::string_view name) const;
  // The registered name of a component's dynamic type, "" if unregistered.
  const std::string& NameOf(const Component& c) const;
  void BindTypeId(const std::type_info& id, const std::string& name);

 private:
  // Looked up by a name read in place, without a copy of it.
  struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  std::unordered_map<std::string, TypeInfo, NameHash, std::equal_to<>> _types;
  std::unordered_map<const std::type_info*, std::string> _names;
};

template <class C>
bool RegisterComponentType(const char* name) {
  TypeInfo info;
  info.name = name;
  info.create = [] { return std::make_unique<C>(); };
  TypeBuilder<C> builder(info);
  // A type without editable fields needs no Describe. One it inherits must still fit its own
  // type, so a derived type that forgets its own never silently drops its base's fields.
  if constexpr (requires { &C::Describe; }) C::Describe(builder);
  ComponentRegistry::Get().BindTypeId(typeid(C), name);
  ComponentRegistry::Get().Add(std::move(info));
  return true;
}

#define PUFF_REGISTER_COMPONENT(Type) \
  [[maybe_unused]] static const bool kRegistered_##Type = ::puff::RegisterComponentType<Type>(#Type);

// --- enum names: specialise for an enum to make it readable from files ----------------------------
template <class E>
struct EnumNames;  // static constexpr std::array<std::pair<std::string_view, E>, N> kNames

template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::kNames)>> : std::true_type {};

template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>>
    : std::true_type {};

// The fields of a plain record with a Describe, described once.
template <class T>
const TypeInfo& DescribedType() {
  static const TypeInfo info = [] {
    TypeInfo i;
    TypeBuilder<T> b(i);
    T::Describe(b);
    return i;
  }();
  return info;
}

// A record may hold references in any of its fields.
template <class T>
struct FieldRefs<T, std::enable_if_t<HasDescribe<T>::value>> {
  static constexpr bool kAny = true;
  static void Swap(T& value, RefSwap& swap) { DescribedType<T>().SwapRefs(&value, swap); }
};

// Asset types referenced by name: specialise AssetTraits (see Assets.h) and hold them by
// shared_ptr. `kKind` names the kind in faults. An asset read from a file of its own folder gives
// `kFolder`, `kExtension` and `Load`, and is cached; one found in some other way (built in, or
// under one of several endings) gives `Find(assets, name)` instead, which the field reader asks.
template <class T>
struct AssetTraits;
template <class T>
std::shared_ptr<T> LoadAssetByName(Assets& assets, const std::string& name);

template <class T, class = void>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<T, std::void_t<decltype(AssetTraits<T>::kKind)>> : std::true_type {};

template <class T, class = void>
struct HasAssetFind : std::false_type {};
template <class T>
struct HasAssetFind<T, std::void_t<decltype(AssetTraits<T>::Find(
                           std::declval<Assets&>(), std::declval<const std::string&>()))>>
    : std::true_type {};

// A number for a float field; values a float cannot hold are refused.
float ReadFloat(const FieldSource& src);

template <class T>
struct FieldCodec {
  static void Read(const FieldSource& src, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      out = src.AsBool();
    } else if constexpr (std::is_integral_v<T>) {
      double v = src.AsNumber();
      if (v != std::floor(v) || v < static_cast<double>(std::numeric_limits<T>::lowest()) ||
          v > static_cast<double>(std::numeric_limits<T>::max()))
        src.Fail("expected a whole number in range, got " + std::to_string(v));
      out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, float>) {
      out = ReadFloat(src);
    } else if constexpr (std::is_floating_point_v<T>) {
      double v = src.AsNumber();
      if (!std::isfinite(v)) src.Fail("expected a finite number");
      out = static_cast<T>(v);
    } else if constexpr (std::is_enum_v<T> && HasEnumNames<T>::value) {
      std::string_view name = src.AsStringView();
      for (const auto& [n, v] : EnumNames<T>::kNames)
        if (n == name) {
          out = v;
          return;
        }
      src.Fail("unknown value \"" + std::string(name) + "\"");
    } else if constexpr (HasDescribe<T>::value) {
      DescribedType<T>().ReadFields(&out, src);
    } else {
      static_assert(sizeof(T) == 0, "This field type cannot be read from files");
    }
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const FieldSource& src, std::string& out) { out = src.AsString(); }
};

template <class T, class Allocator>
struct FieldCodec<std::vector<T, Allocator>> {
  static void Read(const FieldSource& src, std::vector<T, Allocator>& out) {
    if (!src.IsArray()) src.Fail("expected an array");
    out.clear();
    out.reserve(src.Size());
    src.ForEachElement([&](const FieldSource& e) {
      out.emplace_back();
      FieldCodec<T>::Read(e, out.back());
    });
  }
};

// Fixed-size numeric arrays: [x, y], [x, y, z], [r, g, b, a].
void ReadFloats(const FieldSource& src, float* out, std::size_t minCount, std::size_t maxCount);

template <>
struct FieldCodec<Vec2> {
  static void Read(const FieldSource& src, Vec2& v) { ReadFloats(src, &v.x, 2, 2); }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const FieldSource& src, Vec3& v) { ReadFloats(src, &v.x, 3, 3); }
};
template <>
struct FieldCodec<Color> {
  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void Read(const FieldSource& src, Color& c);
};
template <>
struct FieldCodec<Quat> {
  static void Read(const FieldSource& src, Quat& q) {
    Vec3 euler;
    ReadFloats(src, &euler.x, 3, 3);
    q = Quat::Euler(euler);
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(const FieldSource& src, Ref<GameObject>& out) { out = src.ObjectRef(); }
};

// A component reference names an object; the first component of the type on it or below it.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const FieldSource& src, Ref<T>& out) {
    GameObject* o = src.ObjectRef();
    if (!o) {
      out = nullptr;
      return;
    }
    T* c = o->GetComponentInChildren<T>(true);
    if (!c)
      src.FailReference("object \"" + o->name() + "\" has no component of the referenced type");
    out = c;
  }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static void Read(const FieldSource& src, std::shared_ptr<T>& out) {
    static_assert(IsAsset<T>::value, "Only asset types are referenced by shared_ptr");
    if (src.IsNull()) {
      out = nullptr;
      return;
    }
    std::string name = src.AsString();
    try {
      if constexpr (HasAssetFind<T>::value) {
        out = AssetTraits<T>::Find(src.assets(), name);
      } else {
        out = LoadAssetByName<T>(src.assets(), name);
      }
    } catch (const LoadError& e) {
      src.FailReference(std::string(AssetTraits<T>::kKind) + " \"" + name + "\": " + e.what());
    }
  }
};

}  // namespace puff
