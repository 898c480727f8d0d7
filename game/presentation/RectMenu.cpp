/*
 * Moves a menu between its recorded rest position and the middle, keeping the open flag, popup,
 * backdrop and HUD in step. The flag changes as the move begins, not when it lands.
 */
#include "game/presentation/RectMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTween.h"
#include "game/presentation/UIcontroller.h"

namespace game {

void RectMenu::Record() {
  // Recorded once; a second reading could take the opened position for the rest position.
  if (_rect) return;
  _rect = gameObject().GetComponent<puff::RectTransform>();
  if (_rect) _startPos = _rect->anchoredPosition();
}

void RectMenu::OpenOverHud(float duration) {
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->ShowBackGround();
    ui->HideIngameUI();
  }
  _isOpened = true;
  MoveTo({0, 0}, duration);
  if (auto* popup = GetComponent<puff::Popup>()) popup->Open();
}

void RectMenu::CloseOverHud(float duration) {
  _isOpened = false;
  // _startPos is passed by value below, so it must be recorded before MoveTo makes its own call.
  Record();
  MoveTo(_startPos, duration);
  if (auto* popup = GetComponent<puff::Popup>()) popup->Close();
  if (UIcontroller* ui = UIcontroller::Instance()) {
    ui->HideBackGround();
    ui->ShowIngameUI();
  }
}

void RectMenu::MoveTo(puff::Vec2 anchoredPosition, float duration) {
  Record();
  puff::RectTransform* rect = _rect.TryGet();
  if (!rect) return;
  // Ends the earlier move, which would otherwise keep pulling the rectangle elsewhere.
  _move.Kill();
  if (duration <= 0) {
    rect->SetAnchoredPosition(anchoredPosition);
    return;
  }
  _move = puff::RectTween::AnchorPos(*rect, anchoredPosition, duration).SetUpdate(true);
}

}  // namespace game
