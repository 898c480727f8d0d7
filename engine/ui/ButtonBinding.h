#pragma once
// One press handler of a button, as written in a scene file:
//   {"target": "<object id>", "component": "WinMenu", "method": "NextLevel"}
// The component is the first of that type on the target object or below it; the method is an
// operation the type exposes with TypeBuilder::Method. All of it is checked when the file loads.

#include "engine/core/Reflection.h"

namespace puff {

struct ButtonBinding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;

  // Does nothing once the target has been destroyed.
  void Invoke() const;
};

template <>
struct FieldCodec<ButtonBinding> {
  static void Read(const FieldSource& src, ButtonBinding& out);
};

template <>
struct FieldRefs<ButtonBinding> {
  static constexpr bool kAny = true;
  static void Swap(ButtonBinding& binding, RefSwap& swap) {
    binding.target = swap.SwapComponent(binding.target.Raw());
  }
};

}  // namespace puff
