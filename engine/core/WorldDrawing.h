#pragma once
// Whether anything draws the world: a window's renderer does for as long as it lives, a
// headless run never does. Work that only the picture shows, such as an animator's pose of
// limbs nothing else looks at, may wait while nothing draws; the world calls the LateUpdate of
// components that serve only the picture in the frames something draws.

namespace puff {

class WorldDrawing {
 public:
  static bool active() { return _drawers > 0; }

  // Held by whatever draws the world, for as long as it does.
  class Drawer {
   public:
    Drawer() { ++_drawers; }
    ~Drawer() { --_drawers; }
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;
  };

 private:
  static inline int _drawers = 0;
};

}  // namespace puff
