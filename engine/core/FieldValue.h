#pragma once
// A field's value taken once from a component of a checked build and set again on every copy of
// that build. The references it holds are kept as places in the build (which object, which of
// its components), so each copy's point at its own objects.

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quat.h"
#include "engine/core/math/Vec.h"

namespace puff {

class Component;
class GameObject;

// Where a referenced object or component sits in a build: the object's index in build order
// and, for a component, its index among that object's components.
struct RefPlace {
  int object = -1;     // -1: no reference
  int component = -1;  // -1: the object itself
};

// Replaces each reference a value holds with what it hands back for it. Values are walked in a
// fixed order, so a walk over a copy meets its references in the order a walk over the original
// did.
class RefSwap {
 public:
  virtual GameObject* SwapObject(GameObject* was) = 0;
  virtual Component* SwapComponent(Component* was) = 0;

 protected:
  ~RefSwap() = default;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
constexpr bool kHoldsNoRefs =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> ||
    std::is_same_v<T, Color> || IsSharedPtr<T>::value;

// How a field type's references are walked. Plain values and assets hold none; a type with a
// codec of its own specialises this, with `kAny = false` when it holds none (ButtonBinding holds
// one). Records with a Describe walk their fields (Reflection.h).
template <class T, class = void>
struct FieldRefs {
  static_assert(kHoldsNoRefs<T>,
                "say how copies point this field type's references at their own objects: "
                "specialise FieldRefs");
  static constexpr bool kAny = false;
  static void Swap(T&, RefSwap&) {}
};

template <>
struct FieldRefs<Ref<GameObject>> {
  static constexpr bool kAny = true;
  static void Swap(Ref<GameObject>& ref, RefSwap& swap) { ref = swap.SwapObject(ref.Raw()); }
};

template <class T>
struct FieldRefs<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
  static constexpr bool kAny = true;
  // The component in the same place of a copy is of the same type as the original.
  static void Swap(Ref<T>& ref, RefSwap& swap) {
    ref = static_cast<T*>(swap.SwapComponent(ref.Raw()));
  }
};

template <class T, class Allocator>
struct FieldRefs<std::vector<T, Allocator>> {
  static constexpr bool kAny = FieldRefs<T>::kAny;
  static void Swap(std::vector<T, Allocator>& values, RefSwap& swap) {
    if constexpr (kAny)
      for (T& value : values) FieldRefs<T>::Swap(value, swap);
  }
};

// The places of a build's objects and components, found by address while values are taken.
class BuildIndex {
 public:
  explicit BuildIndex(std::span<const std::unique_ptr<GameObject>> objects);
  RefPlace PlaceOf(const GameObject* object) const;
  RefPlace PlaceOf(const Component* component) const;

 private:
  std::unordered_map<const void*, RefPlace> _places;
};

// Notes the place of each reference of a value taken from a build and empties it.
class RefRecorder final : public RefSwap {
 public:
  RefRecorder(const BuildIndex& index, std::vector<RefPlace>& places)
      : _index(index), _places(places) {}
  GameObject* SwapObject(GameObject* was) override;
  Component* SwapComponent(Component* was) override;

 private:
  const BuildIndex& _index;
  std::vector<RefPlace>& _places;
};

// Points each reference of a value set on a copy at the copy's object or component in the place
// noted for it.
class RefPlacer final : public RefSwap {
 public:
  RefPlacer(std::span<const std::unique_ptr<GameObject>> copy, const std::vector<RefPlace>& places)
      : _copy(copy), _places(places) {}
  GameObject* SwapObject(GameObject* was) override;
  Component* SwapComponent(Component* was) override;

 private:
  std::span<const std::unique_ptr<GameObject>> _copy;
  const std::vector<RefPlace>& _places;
  std::size_t _next = 0;
};

class FieldValue {
 public:
  virtual ~FieldValue() = default;
  // Sets the value on `owner`, a component of `copy`, whose objects are in build order.
  virtual void SetOn(void* owner, std::span<const std::unique_ptr<GameObject>> copy) const = 0;
};

template <class C, class F>
class TakenValue final : public FieldValue {
 public:
  TakenValue(F C::*member, const C& built, const BuildIndex& index)
      : _member(member), _value(built.*member) {
    if constexpr (FieldRefs<F>::kAny) {
      RefRecorder recorder(index, _places);
      FieldRefs<F>::Swap(_value, recorder);
    }
  }

  void SetOn(void* owner, std::span<const std::unique_ptr<GameObject>> copy) const override {
    F& field = static_cast<C*>(owner)->*_member;
    field = _value;
    if constexpr (FieldRefs<F>::kAny) {
      if (_places.empty()) return;
      RefPlacer placer(copy, _places);
      FieldRefs<F>::Swap(field, placer);
    }
  }

 private:
  F C::*_member;
  F _value;
  std::vector<RefPlace> _places;  // of the references in _value, in walk order
};

}  // namespace puff
