#include "engine/ui/GUI.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SubsystemDefaults.h"

namespace puff {

namespace {

// One per engine; its labels stay from the OnGUI pass until the next frame begins. Entries
// are reused so a steady overlay stops allocating once its strings have grown.
class GuiRecord : public Subsystem {
 public:
  static constexpr SubsystemSlot kSlot = SubsystemSlot::GuiRecord;
  using SlotType = GuiRecord;

  void BeginFrame() override { count = 0; }
  std::vector<GuiLabel> labels;
  std::size_t count = 0;
};

[[maybe_unused]] const bool kProvided = SubsystemDefaults::Provide(
    SubsystemSlot::GuiRecord,
    [](Engine&) -> std::unique_ptr<Subsystem> { return std::make_unique<GuiRecord>(); });

}  // namespace

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
  auto& record = Engine::Get().Installed<GuiRecord>();
  if (record.count == record.labels.size()) record.labels.emplace_back();
  GuiLabel& label = record.labels[record.count++];
  label.position = position;
  label.text.assign(text);
  label.style = style;
}

std::span<const GuiLabel> GUI::labels() {
  if (!Engine::Exists()) return {};
  const auto& record = Engine::Get().Installed<GuiRecord>();
  return {record.labels.data(), record.count};
}

}  // namespace puff
