#pragma once
// Colliders and bodies hand their settings to the physics world at its next step: every change
// bumps a version, which the world compares with the one it last applied.

namespace puff::detail {

template <class T, class V>
void SetVersioned(T& setting, V value, unsigned& version) {
  setting = value;
  ++version;
}

}  // namespace puff::detail
