/*
 * Keeps the screen's size and safe insets in the Clock that the time code also uses; sizes are
 * stored as given, while a negative inset becomes 0.
 */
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
int Screen::safeTop() { return MutableClock().safeTop; }
int Screen::safeBottom() { return MutableClock().safeBottom; }
void Screen::SetSafeInsets(int top, int bottom) {
  MutableClock().safeTop = top < 0 ? 0 : top;
  MutableClock().safeBottom = bottom < 0 ? 0 : bottom;
}

}  // namespace puff
