#pragma once
// One started part of SDL (video, audio, controllers), stopped again on destruction. The last
// one to stop shuts SDL down whole, so nothing of it outlives the engine's devices.

#include <cstdint>

namespace puff {

class SdlSubsystem {
 public:
  // Throws std::runtime_error naming `what` and SDL's reason when it cannot start.
  SdlSubsystem(std::uint32_t flags, const char* what);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

 private:
  std::uint32_t _flags;
};

}  // namespace puff
