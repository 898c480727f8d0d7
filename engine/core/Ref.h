#pragma once
// Ref<T>: a weak handle to a scene object or component. It tests false once the target has been
// destroyed (at the end of the frame in which Destroy was called) and is never dereferenced then.

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/core/Lifetime.h"

namespace puff {

[[noreturn]] void FailStaleRef(const char* typeName);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From a live object: everything destroyable exposes its lifetime block.
  Ref(T* target) : _ptr(target), _life(target ? target->GetLifetime() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _ptr(other.Raw()), _life(other.Life()) {}

  explicit operator bool() const { return _life && _life->alive; }
  bool Alive() const { return static_cast<bool>(*this); }

  T* Get() const {
    if (!*this) FailStaleRef(typeid(T).name());
    return _ptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  // The pointer if alive, otherwise nullptr: for code that branches on existence.
  T* TryGet() const { return *this ? _ptr : nullptr; }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return TryGet() == o.TryGet();
  }
  bool operator==(std::nullptr_t) const { return !*this; }
  bool operator==(const T* p) const { return TryGet() == p; }

  // For conversions between handle types only.
  T* Raw() const { return _ptr; }
  const LifetimePtr& Life() const { return _life; }

  void Reset() {
    _ptr = nullptr;
    _life.reset();
  }

 private:
  T* _ptr = nullptr;
  LifetimePtr _life;
};

template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.TryGet()));
}

}  // namespace puff
