#pragma once
// A filled rectangle in its element's rectangle.

#include "engine/ui/Graphic.h"

namespace puff {

class Image : public Graphic {
 public:
  Image() : Graphic(Color{1, 1, 1, 1}, true) {}

  static void Describe(TypeBuilder<Image>& t) { DescribeGraphic(t); }
};

}  // namespace puff
