/*
 * Turns each tap into a short rumble, looking the controller up at that moment, so one plugged in
 * later is found by the next tap.
 */
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

namespace puff {

SdlHaptics::SdlHaptics() : _controllers(SDL_INIT_GAMECONTROLLER, "controllers") {}

SdlHaptics::~SdlHaptics() {
  // Closed in the body, because _controllers stops the subsystem only after it.
  if (_controller) SDL_GameControllerClose(_controller);
}

SDL_GameController* SdlHaptics::Controller() {
  if (_controller && SDL_GameControllerGetAttached(_controller)) return _controller;
  // An unplugged controller's handle still has to be closed before another takes its place.
  if (_controller) SDL_GameControllerClose(_controller);
  _controller = nullptr;
  for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
    if (SDL_IsGameController(i)) _controller = SDL_GameControllerOpen(i);
  return _controller;
}

void SdlHaptics::Tap(HapticTap tap) {
  SDL_GameController* controller = Controller();
  if (!controller) return;
  if (tap == HapticTap::Light)
    SDL_GameControllerRumble(controller, 0x2000, 0x5000, 30);
  else
    SDL_GameControllerRumble(controller, 0xC000, 0xFFFF, 160);
}

}  // namespace puff
