#pragma once
// Taps as rumble of the first connected game controller; nothing when none is connected.

#include "engine/device/HapticsDevice.h"
#include "engine/platform/SdlSubsystem.h"

struct _SDL_GameController;

namespace puff {

class SdlHaptics : public HapticsDevice {
 public:
  // Throws std::runtime_error when SDL's controller support cannot start.
  SdlHaptics();
  ~SdlHaptics() override;
  void Tap(HapticTap tap) override;

 private:
  _SDL_GameController* Controller();

  SdlSubsystem _controllers;
  _SDL_GameController* _controller = nullptr;
};

}  // namespace puff
