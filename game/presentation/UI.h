#pragma once
// A registered interface holder whose operations have no effect; kept for scenes that bind to
// them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game {

class UI : public puff::Component {
 public:
  static UI* Instance() { return _instance.TryGet(); }

  void UpdateSlider(float) {}
  void EnableWinUI() {}
  void EnableGameOverUI() {}

  void Awake() override;

  static void Describe(puff::TypeBuilder<UI>& t) {
    t.Method("EnableWinUI", &UI::EnableWinUI).Method("EnableGameOverUI", &UI::EnableGameOverUI);
  }

 private:
  static inline puff::Ref<UI> _instance;
};

}  // namespace game
