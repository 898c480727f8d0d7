#pragma once
// Shows its object as a popup: while open, a dimming backdrop of its own covers the screen
// behind the object (and takes the pointer there). Hiding the object closes it.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Color.h"

namespace puff {

class Popup : public Component {
 public:
  void Open() { _open = true; }
  void Close() { _open = false; }
  bool isOpen() const { return _open; }
  Color backdropColor() const { return _backdropColor; }

  // A shown popup is among the PointerTargets, for its backdrop while open.
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Popup>& t) { t.Field("backdropColor", &Popup::_backdropColor); }

 private:
  Color _backdropColor{0, 0, 0, 0.6f};
  bool _open = false;
};

}  // namespace puff
