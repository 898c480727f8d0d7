// The project settings reader on arbitrary bytes.

#include "FuzzSupport.h"
#include "engine/core/FieldSource.h"
#include "engine/core/ProjectSettings.h"

// A LoadError is an accepted refusal. Other exceptions escape and end the run as a finding. Each
// call overwrites the same scratch file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = puff::fuzz::Scratch() / "project.json";
  puff::fuzz::Write(file, puff::fuzz::Text(data, size));
  puff::ProjectSettings settings;
  try {
    settings.Load(file);
  } catch (const puff::LoadError&) {
  }
  return 0;
}
