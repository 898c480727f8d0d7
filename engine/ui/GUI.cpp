#include "engine/ui/GUI.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace puff {

namespace {

// One per engine; its labels stay from the OnGUI pass until the next frame begins. Entries
// are reused so a steady overlay stops allocating once its strings have grown.
class GuiRecord : public Subsystem {
 public:
  void BeginFrame() override { count = 0; }
  std::vector<GuiLabel> labels;
  std::size_t count = 0;
};

GuiRecord* Existing() {
  return Engine::Exists() ? Engine::Get().GetSubsystem<GuiRecord>() : nullptr;
}

}  // namespace

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
  GuiRecord* record = Existing();
  if (!record) record = &Engine::Get().AddSubsystem(std::make_unique<GuiRecord>());
  if (record->count == record->labels.size()) record->labels.emplace_back();
  GuiLabel& label = record->labels[record->count++];
  label.position = position;
  label.text.assign(text);
  label.style = style;
}

std::span<const GuiLabel> GUI::labels() {
  GuiRecord* record = Existing();
  if (!record) return {};
  return {record->labels.data(), record->count};
}

}  // namespace puff
