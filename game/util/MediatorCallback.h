#pragma once
// A subscriber's callback: a free function or an operation of an object. Two callbacks are
// equal when they call the same operation on the same object, so they can be unsubscribed.
// A callback on a destroyable object (a component) does nothing once the object is gone.

#include <memory>
#include <type_traits>

#include "engine/core/Lifetime.h"

namespace game {

template <class T>
class MediatorCallback {
 public:
  using Function = void (*)(const T& command);
  template <class O>
  using Method = void (O::*)(const T& command);

  MediatorCallback() = default;  // none
  MediatorCallback(std::nullptr_t) {}
  MediatorCallback(Function function)
      : _target(function ? std::make_shared<FunctionTarget>(function) : nullptr) {}
  template <class O>
  MediatorCallback(O& object, Method<O> method)
      : _target(method ? std::make_shared<MethodTarget<O>>(object, method) : nullptr) {}

  explicit operator bool() const { return _target != nullptr; }
  void operator()(const T& command) const { _target->Call(command); }
  bool operator==(const MediatorCallback& other) const {
    return _target == other._target || (_target && other._target && _target->Same(*other._target));
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual void Call(const T& command) const = 0;
    virtual bool Same(const Target& other) const = 0;
  };

  struct FunctionTarget : Target {
    explicit FunctionTarget(Function f) : function(f) {}
    void Call(const T& command) const override { function(command); }
    bool Same(const Target& other) const override {
      auto* o = dynamic_cast<const FunctionTarget*>(&other);
      return o && o->function == function;
    }
    Function function;
  };

  template <class O>
  struct MethodTarget : Target {
    MethodTarget(O& o, Method<O> m) : object(&o), method(m) {
      if constexpr (requires { o.GetLifetime(); }) life = o.GetLifetime();
    }
    void Call(const T& command) const override {
      if (!life || life->alive) (object->*method)(command);
    }
    bool Same(const Target& other) const override {
      auto* o = dynamic_cast<const MethodTarget*>(&other);
      return o && o->object == object && o->method == method;
    }
    O* object;
    Method<O> method;
    puff::LifetimePtr life;  // set for objects the engine can destroy
  };

  std::shared_ptr<const Target> _target;
};

}  // namespace game
