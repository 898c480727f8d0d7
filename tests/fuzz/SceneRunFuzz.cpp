// A scene that loads is played for a few frames, in a fresh engine each time, so that what
// the loader let through cannot break play either.

#include "FuzzSupport.h"
#include "engine/core/Contract.h"
#include "engine/core/FieldSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = puff::fuzz::Scratch() / "run.json";
  puff::fuzz::Write(file, puff::fuzz::Text(data, size));
  puff::Engine engine(puff::fuzz::GameConfig());
  try {
    engine.world().LoadSceneFileNow(file);
  } catch (const puff::LoadError&) {
    return 0;
  }
  try {
    engine.RunFrames(5);
  } catch (const puff::ContractError&) {
    // An object that lacks what it needs says so, as it does in play.
  }
  return 0;
}
