#pragma once
// A callable held inside the object itself, never on the heap: for callbacks set while a level
// plays, such as a tween's. One that does not fit the room is refused when it is compiled.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace puff {

template <class Signature, std::size_t Room = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Room>
class InlineFunction<R(Args...), Room> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  InlineFunction(F&& callable) {
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Room && alignof(Fn) <= alignof(std::max_align_t),
                  "The callable does not fit; capture less, or a pointer to what it needs");
    if constexpr (std::is_constructible_v<bool, const Fn&>)
      if (!static_cast<bool>(callable)) return;  // an empty std::function or null pointer
    new (_room) Fn(std::forward<F>(callable));
    _ops = &kOps<Fn>;
  }
  InlineFunction(const InlineFunction& other) : _ops(other._ops) {
    if (_ops) _ops->copy(_room, other._room);
  }
  InlineFunction(InlineFunction&& other) noexcept : _ops(std::exchange(other._ops, nullptr)) {
    if (_ops) _ops->move(_room, other._room);
  }
  InlineFunction& operator=(InlineFunction other) noexcept {
    Clear();
    _ops = std::exchange(other._ops, nullptr);
    if (_ops) _ops->move(_room, other._room);
    return *this;
  }
  ~InlineFunction() { Clear(); }

  explicit operator bool() const { return _ops != nullptr; }
  R operator()(Args... args) const { return _ops->call(_room, std::forward<Args>(args)...); }

 private:
  struct Ops {
    R (*call)(void* room, Args&&... args);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from);  // and ends the one moved from
    void (*destroy)(void* room);
  };
  template <class Fn>
  static constexpr Ops kOps = {
      [](void* room, Args&&... args) -> R {
        return (*static_cast<Fn*>(room))(std::forward<Args>(args)...);
      },
      [](void* to, const void* from) { new (to) Fn(*static_cast<const Fn*>(from)); },
      [](void* to, void* from) {
        new (to) Fn(std::move(*static_cast<Fn*>(from)));
        static_cast<Fn*>(from)->~Fn();
      },
      [](void* room) { static_cast<Fn*>(room)->~Fn(); }};

  void Clear() {
    if (_ops) _ops->destroy(_room);
    _ops = nullptr;
  }

  alignas(std::max_align_t) mutable unsigned char _room[Room];
  const Ops* _ops = nullptr;
};

}  // namespace puff
