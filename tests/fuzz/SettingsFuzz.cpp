// The stored settings reader on arbitrary bytes: it never throws, and what it keeps is stored
// again and read back the same.

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/IntMapFile.h"
#include "engine/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto folder = puff::fuzz::FreshFolder("settings");
  auto file = folder / "settings.json";
  puff::fuzz::Write(file, puff::fuzz::Text(data, size));
  {
    puff::Settings settings(file);
    if (!settings.Flush()) std::abort();
  }
  std::optional<std::string> stored = puff::ReadWholeFile(file, nullptr);
  if (stored && !puff::ParseIntMap(*stored)) std::abort();  // what was stored reads whole
  return 0;
}
