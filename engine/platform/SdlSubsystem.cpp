/*
 * Ties one SDL subsystem's start and stop to an object's lifetime, leaning on SDL's own reference
 * counts when several objects share a flag.
 */
#include "engine/platform/SdlSubsystem.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace puff {

SdlSubsystem::SdlSubsystem(std::uint32_t flags, const char* what) : _flags(flags) {
  if (SDL_InitSubSystem(flags) != 0)
    throw std::runtime_error(std::string("cannot start SDL ") + what + ": " + SDL_GetError());
}

SdlSubsystem::~SdlSubsystem() {
  SDL_QuitSubSystem(_flags);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace puff
