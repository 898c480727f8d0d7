// The input script reader on arbitrary bytes, and the events it makes played back.

#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/core/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<puff::ScriptedEvent> events;
  try {
    events = puff::ScriptedInput::Parse(puff::fuzz::Text(data, size), "fuzz.txt");
  } catch (const std::runtime_error&) {
    return 0;
  }
  // No interface runs here, so a scripted button press finds no button on screen, which stops
  // the script with an error naming its line.
  puff::ScriptedInput::SetButtonLocator(nullptr);
  puff::ScriptedInput input(std::move(events));
  std::vector<puff::InputEvent> out;
  try {
    for (double t = 0; t < 10 && !input.finished(); t += 0.25) input.Poll(t, out);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
