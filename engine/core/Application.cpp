#include "engine/core/Application.h"

#include "engine/core/internal/Clock.h"

namespace puff {

using detail::MutableClock;

int Application::targetFrameRate() { return MutableClock().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { MutableClock().targetFrameRate = fps; }
void Application::Quit() { MutableClock().quitRequested = true; }
bool Application::isQuitting() { return MutableClock().quitRequested; }

}  // namespace puff
