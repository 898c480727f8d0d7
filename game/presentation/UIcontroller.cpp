/*
 * Connects the game's announcements to the HUD and the menus. Awake claims the single instance and
 * subscribes; Start then collects the win and fail menus into _menus, sets the pause menu apart in
 * _pausing and calls Init. After that a win or a fail goes through ShowMenu, which walks _menus,
 * while touches and diamonds go straight to the HUD. Before Start has run _menus is empty, so a
 * win or a fail would open nothing.
 */
#include "game/presentation/UIcontroller.h"

#include "game/flow/SingleInstance.h"
#include "game/presentation/FailMenu.h"
#include "game/presentation/InGameUI.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/WinMenu.h"

namespace game {
namespace {

// An unset object is passed over, so a scene may do without the HUD root or the backdrop.
void SetActive(const puff::Ref<puff::GameObject>& object, bool active) {
  if (puff::GameObject* o = object.TryGet()) o->SetActive(active);
}

}  // namespace

void UIcontroller::Describe(puff::TypeBuilder<UIcontroller>& t) {
  t.Field("_inGameUiGO", &UIcontroller::_inGameUiGO)
      .Field("_backGround", &UIcontroller::_backGround)
      .Field("_winMenu", &UIcontroller::_winMenu)
      .Field("_inGameUI", &UIcontroller::_inGameUI)
      .Field("_failMenu", &UIcontroller::_failMenu)
      .Field("_pauseMenu", &UIcontroller::_pauseMenu)
      .Method("Init", &UIcontroller::Init)
      .Method("ShowIngameUI", &UIcontroller::ShowIngameUI)
      .Method("HideIngameUI", &UIcontroller::HideIngameUI)
      .Method("ShowBackGround", &UIcontroller::ShowBackGround)
      .Method("HideBackGround", &UIcontroller::HideBackGround)
      .Method("ReloadUI", &UIcontroller::ReloadUI);
}

void UIcontroller::Awake() {
  // When the claim is refused no subscription is made, so one announcement is not handled by two
  // controllers.
  if (!ClaimInstance(_instance, *this)) return;
  _won = MediatorSubscription<LevelWon>({*this, &UIcontroller::OnLevelWon});
  _failed = MediatorSubscription<LevelFailed>({*this, &UIcontroller::OnLevelFailed});
  _reloaded = MediatorSubscription<GameReloaded>({*this, &UIcontroller::OnGameReloaded});
  _touches = MediatorSubscription<TouchesChanged>({*this, &UIcontroller::OnTouchesChanged});
  _diamonds = MediatorSubscription<DiamondsChanged>({*this, &UIcontroller::OnDiamondsChanged});
  _diamondFlights = MediatorSubscription<DiamondFlew>({*this, &UIcontroller::OnDiamondFlew});
}

// The game:: prefix is needed: inside this class plain WinMenu means the accessor method, not the
// type.
void UIcontroller::OnLevelWon(const LevelWon&) { ShowMenu<game::WinMenu>(); }

void UIcontroller::OnLevelFailed(const LevelFailed&) { ShowMenu<game::FailMenu>(); }

void UIcontroller::OnTouchesChanged(const TouchesChanged& touches) {
  if (game::InGameUI* hud = _inGameUI.TryGet()) hud->UpdateTouchesUI(touches.touchesLeft);
}

void UIcontroller::OnDiamondsChanged(const DiamondsChanged&) {
  if (game::InGameUI* hud = _inGameUI.TryGet()) hud->UpdaDiamonds();
}

void UIcontroller::OnDiamondFlew(const DiamondFlew& flight) {
  if (game::InGameUI* hud = _inGameUI.TryGet()) hud->SpawnFlyingCoin(flight.screenPoint);
}

void UIcontroller::Start() {
  // Win before fail is the order in which ShowMenu visits them; an unset menu is left out.
  for (puff::Ref<IMenu> menu : {puff::Ref<IMenu>(_winMenu), puff::Ref<IMenu>(_failMenu)})
    if (menu) _menus.push_back(menu);
  _pausing = puff::Ref<IMenu>(_pauseMenu);
  Init();
}

// Close is called without asking IsOpened first, unlike in ShowMenu, so a menu's Close must cope
// with a menu that is not open.
void UIcontroller::Init() {
  for (const puff::Ref<IMenu>& ref : _menus)
    if (IMenu* menu = ref.TryGet()) menu->Close();
  ShowIngameUI();
}

void UIcontroller::ShowIngameUI() {
  SetActive(_inGameUiGO, true);
}
void UIcontroller::HideIngameUI() {
  SetActive(_inGameUiGO, false);
}
void UIcontroller::ShowBackGround() {
  SetActive(_backGround, true);
}
void UIcontroller::HideBackGround() {
  SetActive(_backGround, false);
}

// Also runs on GameReloaded. The HUD is reset before Init activates its root, so it does not
// appear with old values.
void UIcontroller::ReloadUI() {
  if (game::InGameUI* hud = _inGameUI.TryGet()) hud->Reload();
  Init();
}

PUFF_REGISTER_COMPONENT(UIcontroller)

}  // namespace game
