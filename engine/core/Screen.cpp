#include "engine/core/Screen.h"

#include "engine/core/internal/Clock.h"

namespace puff {

using detail::MutableClock;

int Screen::width() { return MutableClock().screenWidth; }
int Screen::height() { return MutableClock().screenHeight; }
void Screen::SetSize(int width, int height) {
  MutableClock().screenWidth = width;
  MutableClock().screenHeight = height;
}

}  // namespace puff
