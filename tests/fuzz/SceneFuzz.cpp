// The scene loader on arbitrary bytes: a refusal is fine, anything else is a fault.

#include "FuzzSupport.h"
#include "engine/core/FieldSource.h"
#include "engine/core/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept for the whole run and never destroyed: at exit the statics it uses may be gone.
  static puff::Engine& engine = *new puff::Engine(puff::fuzz::GameConfig());
  auto file = puff::fuzz::Scratch() / "scene.json";
  puff::fuzz::Write(file, puff::fuzz::Text(data, size));
  try {
    puff::SceneFile::BuildSceneFile(engine.assets(), file);
  } catch (const puff::LoadError&) {
  }
  return 0;
}
