#pragma once
// The owner of the screen-space interface: the HUD, the backdrop and the menus over it.
// Other parts reach the HUD through Instance()->InGameUI().

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/presentation/IMenu.h"

namespace game {

class WinMenu;
class FailMenu;
class PauseMenu;
class InGameUI;

class UIcontroller : public puff::Component {
 public:
  static UIcontroller* Instance() { return _instance.TryGet(); }

  game::WinMenu* WinMenu() const { return _winMenu.TryGet(); }
  game::InGameUI* InGameUI() const { return _inGameUI.TryGet(); }
  game::FailMenu* FailMenu() const { return _failMenu.TryGet(); }

  // Closes every registered menu and shows the HUD.
  void Init();
  // Closes each open menu and opens those of type T, menu by menu in registration order.
  template <class T>
  void ShowMenu() {
    for (const puff::Ref<IMenu>& ref : _menus) {
      IMenu* menu = ref.TryGet();
      if (!menu) continue;
      if (menu->IsOpened()) menu->Close();
      if (dynamic_cast<T*>(menu)) menu->Open();
    }
  }
  template <class T>
  void HideMenu() {
    for (const puff::Ref<IMenu>& ref : _menus)
      if (IMenu* menu = ref.TryGet(); menu && dynamic_cast<T*>(menu)) menu->Close();
  }
  void ShowIngameUI();
  void HideIngameUI();
  void ShowBackGround();
  void HideBackGround();
  // Resets the HUD and closes every registered menu.
  void ReloadUI();

  void Awake() override;
  void Start() override;

  static void Describe(puff::TypeBuilder<UIcontroller>& t);

 private:
  puff::Ref<puff::GameObject> _inGameUiGO;
  puff::Ref<puff::GameObject> _backGround;
  puff::Ref<game::WinMenu> _winMenu;
  puff::Ref<game::InGameUI> _inGameUI;
  puff::Ref<game::FailMenu> _failMenu;
  // Registered beside the other two, so that the HUD's pause button can open it.
  puff::Ref<game::PauseMenu> _pauseMenu;
  static inline puff::Ref<UIcontroller> _instance;
  std::vector<puff::Ref<IMenu>> _menus;
};

}  // namespace game
