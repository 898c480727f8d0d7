#pragma once
// The owner of the screen-space interface: the HUD, the backdrop and the menus over it.
// It listens to what the game announces (win, fail, a new attempt, touches and diamonds) and
// shows it; the game never reaches into the interface.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/finish/FinishAnnouncements.h"
#include "game/flow/FlowAnnouncements.h"
#include "game/presentation/IMenu.h"
#include "game/stage/StageAnnouncements.h"
#include "game/util/MediatorSubscription.h"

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

  // Closes every registered menu and shows the HUD. An open pause menu stays open, and the
  // game with it paused.
  void Init();
  // Closes each open registered menu and opens those of type T, menu by menu in registration
  // order. The pause menu is opened and closed only by name, never on the way to another menu.
  template <class T>
  void ShowMenu() {
    for (const puff::Ref<IMenu>& ref : _menus) {
      IMenu* menu = ref.TryGet();
      if (!menu) continue;
      if (menu->IsOpened()) menu->Close();
      if (dynamic_cast<T*>(menu)) menu->Open();
    }
    if (IMenu* pause = _pausing.TryGet(); pause && dynamic_cast<T*>(pause)) pause->Open();
  }
  template <class T>
  void HideMenu() {
    for (const puff::Ref<IMenu>& ref : _menus)
      if (IMenu* menu = ref.TryGet(); menu && dynamic_cast<T*>(menu)) menu->Close();
    if (IMenu* pause = _pausing.TryGet(); pause && dynamic_cast<T*>(pause)) pause->Close();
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
  void OnLevelWon(const LevelWon&);
  void OnLevelFailed(const LevelFailed&);
  void OnGameReloaded(const GameReloaded&) { ReloadUI(); }
  void OnTouchesChanged(const TouchesChanged& touches);
  void OnDiamondsChanged(const DiamondsChanged&);
  void OnDiamondFlew(const DiamondFlew& flight);

  puff::Ref<puff::GameObject> _inGameUiGO;
  puff::Ref<puff::GameObject> _backGround;
  puff::Ref<game::WinMenu> _winMenu;
  puff::Ref<game::InGameUI> _inGameUI;
  puff::Ref<game::FailMenu> _failMenu;
  // Known to the controller so that the HUD's pause button can open it, but kept apart from
  // _menus: closing it unpauses, and a reset must not.
  puff::Ref<game::PauseMenu> _pauseMenu;
  puff::Ref<IMenu> _pausing;
  static inline puff::Ref<UIcontroller> _instance;
  std::vector<puff::Ref<IMenu>> _menus;

  MediatorSubscription<LevelWon> _won;
  MediatorSubscription<LevelFailed> _failed;
  MediatorSubscription<GameReloaded> _reloaded;
  MediatorSubscription<TouchesChanged> _touches;
  MediatorSubscription<DiamondsChanged> _diamonds;
  MediatorSubscription<DiamondFlew> _diamondFlights;
};

}  // namespace game
