/*
 * Holds the flow shared by the mini-games: set-up, score, lives, continues and reports to the view
 * through stored actions. SetTableData supplies the row that the life and continue steps read, and
 * Initialize finds the life checker they act on, so both must come before InitializeLifeChecker.
 * When the checker reports the end, SetGameEnd leads to GameOver and on to the game-over action.
 */
#include "minigames/ZorpGameBase.h"

#include "engine/ui/Widgets.h"
#include "framework/AdManager.h"
#include "framework/DateTime.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "minigames/ZorpGameLifeChecker.h"
#include "minigames/ZorpGameTopBar.h"
#include "tables/content/TableZorpGame.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

void ZorpGameBase::Initialize() {
    if (_isInitialized) return;
    OnInitialize();
}

// An override must call this version, because it sets the flag that makes Initialize run once and
// fills the parts.
void ZorpGameBase::OnInitialize() {
    _isInitialized = true;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _background = PartOf<engine::UISprite>(_parts, static_cast<int>(Parts::Background));
    _lifeChecker = PartOf<ZorpGameLifeChecker>(_parts, static_cast<int>(Parts::LifeChecker));
}

void ZorpGameBase::StartGame() {
    ZorpGameTopBar::SetDisplayMode(FixedUI::FixedUIDisplayMode::kZorpInGame);
    if (_gameStartAction) _gameStartAction();
    Initialize();
    // Assigned directly, so the score action is not called for the reset; UpdateScore does call
    // it.
    _score = 0;
}

void ZorpGameBase::SetTableData(std::shared_ptr<const TableZorpGameData> row) {
    _tableZorpGameData = std::move(row);
    // A row whose continue pack is missing grants no continue.
    const TableShopItemPackData* pack =
        _tableZorpGameData ? TableShopItemPack::GetData(_tableZorpGameData->addLifeInfo()) : nullptr;
    // Both counts start equal. A repeat count of 3 gives 3 of 3 continues, and -1 marks them as
    // unlimited.
    _leftContinueCount = _totalContinueCount = pack ? pack->repeatCount() : 0;
}

void ZorpGameBase::SetStateActions(Action onStart, Action onLifeOver, Action onGameOver) {
    _gameStartAction = std::move(onStart);
    _lifeOverAction = std::move(onLifeOver);
    _gameOverAction = std::move(onGameOver);
}

void ZorpGameBase::SetOnLifeCheckActions(CountAction onLifeUpdate, CountAction onIncrease, CountAction onDecrease) {
    // The checker exists only after Initialize has found it; called earlier, this drops the
    // callbacks.
    if (!_lifeChecker) return;
    _lifeChecker->SetStateActions(std::move(onLifeUpdate), std::move(onIncrease), std::move(onDecrease),
                                  [this] { SetGameEnd(); });
}

void ZorpGameBase::InitializeLifeChecker() {
    if (!_lifeChecker || !_tableZorpGameData) return;
    _lifeChecker->StartLifeCheck(_tableZorpGameData->zorpGameLifeType(), _tableZorpGameData->lifeValue());
}

void ZorpGameBase::UpdateScore(int score) {
    _score = score;
    if (_scoreUpdateAction) _scoreUpdateAction(score);
}

// Uses up one continue: 3 left becomes 2, while the total stays 3. With unlimited continues the
// left count falls below -1, which does no harm because HasContinueLeft looks at the total first.
// Without a row or checker nothing is spent.
void ZorpGameBase::AdRewardContinue() {
    if (!_tableZorpGameData || !_lifeChecker) return;
    _lifeChecker->StartLifeCheck(_tableZorpGameData->aDWatchLifeType(), _tableZorpGameData->aDWatchAddLifeValue());
    --_leftContinueCount;
}

bool ZorpGameBase::AbleToShowLifeAd() const {
    // Required as an output argument; its value is not used here.
    DateTime nextAbleTime;
    return AdManager::AbleToShowAd(QVConst::ADS_ZORP_LIFE_TABLE_NO, nextAbleTime);
}

void ZorpGameBase::ExpendedAllLife() {
    if (_lifeOverAction) _lifeOverAction();
}

void ZorpGameBase::GameOver() {
    if (_gameOverAction) _gameOverAction();
}

}  // namespace krov
