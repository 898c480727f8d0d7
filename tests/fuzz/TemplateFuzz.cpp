// The template builder on arbitrary bytes, built the way a first use builds it.

#include "FuzzSupport.h"
#include "engine/core/FieldSource.h"
#include "engine/core/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept for the whole run and never destroyed: at exit the statics it uses may be gone.
  static puff::Engine& engine = *new puff::Engine(puff::fuzz::GameConfig());
  auto file = puff::fuzz::Scratch() / "template.json";
  puff::fuzz::Write(file, puff::fuzz::Text(data, size));
  try {
    auto templ = puff::AssetTraits<puff::Template>::Load(engine.assets(), "FuzzTemplate", file);
    engine.world().Instantiate(*templ, {0, 0, 0});
    engine.RunFrames(1);
  } catch (const puff::LoadError&) {
  }
  return 0;
}
