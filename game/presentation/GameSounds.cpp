/*
 * Compares the stored diamonds and the two menus' open flags with the values kept from the last
 * check, and plays a sound on a rise or an opening. Keeping the values each time makes a menu that
 * stays open sound once.
 */
#include "game/presentation/GameSounds.h"

#include "game/flow/PlayerPrefsWrapper.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/FailMenu.h"
#include "game/presentation/UIcontroller.h"
#include "game/presentation/WinMenu.h"

namespace game {

PUFF_REGISTER_COMPONENT(GameSounds)

namespace {

void Play(const char* sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound);
}

}  // namespace

void GameSounds::Start() {
  // Starts from the stored count, so diamonds earned earlier make no ding on the first frame.
  _diamonds = PlayerPrefsWrapper::Diamonds();
}

void GameSounds::LateUpdate() {
  // A chest pays a coin every 0.15 s, so one ding a frame is every coin.
  int diamonds = PlayerPrefsWrapper::Diamonds();
  if (diamonds > _diamonds) Play("Coin");
  // Kept on a fall too: after 10 drops to 4, a rise to 5 dings.
  _diamonds = diamonds;
  UIcontroller* ui = UIcontroller::Instance();
  if (!ui) return;
  bool win = ui->WinMenu() && ui->WinMenu()->IsOpened();
  bool fail = ui->FailMenu() && ui->FailMenu()->IsOpened();
  if (win && !_winShown) Play("Win");
  if (fail && !_failShown) Play("Fail");
  _winShown = win;
  _failShown = fail;
}

}  // namespace game
