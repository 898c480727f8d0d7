#pragma once
// A menu brought over the HUD: it carries out its own opening and closing.

#include "engine/core/Component.h"

namespace game {

class IMenu : public puff::Component {
 public:
  virtual bool IsOpened() const = 0;
  virtual void Open() = 0;
  // Closing a closed menu repeats all its effects.
  virtual void Close() = 0;
};

}  // namespace game
