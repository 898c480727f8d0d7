// The template builder on arbitrary bytes, built the way a first use builds it, then a copy
// played for a few frames. Each input gets a fresh engine: what one input left running cannot
// break a later one, so every finding repeats from its own saved input.

#include "FuzzSupport.h"
#include "engine/core/Contract.h"
#include "engine/core/FieldSource.h"
#include "engine/core/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = puff::fuzz::Scratch() / "template.json";
  puff::fuzz::Write(file, puff::fuzz::Text(data, size));
  puff::Engine engine(puff::fuzz::GameConfig());
  try {
    auto templ = puff::AssetTraits<puff::Template>::Load(engine.assets(), "FuzzTemplate", file);
    engine.world().Instantiate(*templ, {0, 0, 0});
    engine.RunFrames(3);
  } catch (const puff::LoadError&) {
  } catch (const puff::ContractError&) {
    // An object that lacks what it needs says so, as it does in play.
  }
  return 0;
}
