/*
 * Runs the lobby's mini-games from picking a game to showing its result. OnInitialize connects
 * pages, games and popups to the methods here, so a play goes through StartButtonClick,
 * RequestGameStart and StartCurrentGame, then RequestGameEnd and ShowResultOnPopup. With
 * _testOnServer set, start and end each wait for a server reply, handled in ResponseGameStart and
 * ResponseGameEnd; otherwise they go on at once. _isGameProgressing marks a running play and
 * steers the back button and the reopening of the view, while _currentMenu and _lastMenu keep one
 * step of page history.
 */
#include "minigames/ZorpGameView.h"

#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AnalyticsManager.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/MiniGameEnums.h"
#include "framework/enums/WealthType.h"
#include "lobby/scene/LobbyMain.h"
#include "minigames/ScheduledCall.h"
#include "minigames/ZorpGameBase.h"
#include "minigames/ZorpGameContinuePopup.h"
#include "minigames/ZorpGameHelpPage.h"
#include "minigames/ZorpGamePopup.h"
#include "minigames/ZorpGameResultPopup.h"
#include "minigames/ZorpGameSelectPage.h"
#include "minigames/ZorpGameTopBar.h"
#include "minigames/ZorpGameViewTopUI.h"
#include "minigames/ZorpGameWidgets.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/MiniGameRequests.h"
#include "net/http/ShopItemRequests.h"
#include "rules/Feedback.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/content/TableZorpGame.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

// A type without an entry starts without a sound; ResponseGameStart looks it up with find and
// skips the sound when nothing is found.
const std::map<ZorpGameType, std::string> ZorpGameView::ZORP_GAME_START_SOUND = {
    {ZorpGameType::GlimmerfallPang, "zorp_pang_start_sound"}};

namespace {
void SetFixedDisplayMode(FixedUI::FixedUIDisplayMode mode) { ZorpGameTopBar::SetDisplayMode(mode); }

std::string UIString(int no) { return TableUIString::GetUIString(no); }
}  // namespace

// Binds the numbered parts and hands out the callbacks that drive the view. Page, popup and top
// bar pointers stay null when their part is missing, so the methods below test them before use,
// and new code has to do the same.
void ZorpGameView::OnInitialize() {
    if ((_tweenPosition = gameObject().GetComponent<engine::TweenPosition>()))
        _tweenPosition->onFinished.Add([this] { RefreshUI(); });
    _background = GetPart<engine::UISprite>(Parts::Background);
    _zorpGameMenuParent = GetPart<engine::GameObject>(Parts::ZorpGameMenuParent);
    _zorpGameListParent = GetPart<engine::GameObject>(Parts::ZorpGameListParent);
    _popup = GetPart<ZorpGamePopup>(Parts::ZorpGamePopup);
    if (engine::GameObject* animationParent = GetPart<engine::GameObject>(Parts::AnimationParent)) {
        _animation = animationParent->GetComponent<engine::Animation>();
        if ((_animationSkipButton = animationParent->GetComponentInChildren<engine::UIButton>(true)))
            _animationSkipButton->onClick.Add([this] { SkipCurrentAnimation(); });
    }
    if ((_zorpGameViewTopUI = GetPart<ZorpGameViewTopUI>(Parts::TopUI))) {
        _zorpGameViewTopUI->Initialize();
        _zorpGameViewTopUI->SetOnBackButtonClick([this] { BackButtonClick(); });
        _zorpGameViewTopUI->SetOnCoinAddButtonClick([this] { CoinAddButtonClick(); });
    }

    // The pages are children of the menu parent and are found by their own numbers, apart from the
    // view's Parts.
    const auto pages = TREE::GetChildList<engine::GameObject>(_zorpGameMenuParent);
    _selectGamePage = PartOf<ZorpGameSelectPage>(pages, 1);
    _helpPage = PartOf<ZorpGameHelpPage>(pages, 2);
    _continuePopup = PartOf<ZorpGameContinuePopup>(pages, 3);
    _resultPopup = PartOf<ZorpGameResultPopup>(pages, 4);
    if (_selectGamePage) {
        _selectGamePage->SetOnSelectedGameStart([this](ZorpGameType type) { StartButtonClick(type); });
        _selectGamePage->SetOnSelectGame([this](ZorpGameType type) { UpdateCurrentGame(type); });
        _selectGamePage->SetOnHelpButtonClick([this](const TableZorpGameData* row) { OpenHelpPage(row); });
    }
    if (_helpPage) _helpPage->SetOnBackButtonClick([this] { BackButtonClick(); });
    // The continue offer has two ways out: a watched ad resumes the same play, a refusal ends it
    // and leads to the result.
    if (_continuePopup) {
        _continuePopup->SetOnAdReward([this] { ContinueCurrentGame(); });
        _continuePopup->SetOnNoContinue([this] { RequestGameEnd(); });
    }
    if (_resultPopup)
        _resultPopup->SetOnOk([this] {
            ReturnToSelectPage();
            BGMController* bgm = BGMController::instance();
            if (!bgm) return;
            // A play that ends before the puzzle's first wave brings the music back leaves no track current
            // after the start's fade; restarting would find nothing, so the select page gets its own track.
            if (bgm->currentPlayingBGM().empty()) PlayZorpGameViewBGM();
            else bgm->RestartCurrentBGM(true, 1.0f);
        });
    // Only pages that were found enter the map, which is why CloseAllPages can use its pointers
    // without a null test.
    const std::pair<ZorpGamePageMenu, ZorpGameViewMenuBase*> registered[] = {
        {ZorpGamePageMenu::SelectMode, _selectGamePage},
        {ZorpGamePageMenu::Help, _helpPage},
        {ZorpGamePageMenu::Continue, _continuePopup},
        {ZorpGamePageMenu::Result, _resultPopup}};
    for (auto [menu, page] : registered) {
        if (!page) continue;
        _zorpGameViewMenuObjList[menu] = page;
        page->ClosePage();
        // ClosePage returns at once for a page that is not open, so the object is also switched
        // off directly; otherwise a page left active in the scene would show before anyone opened
        // it.
        page->gameObject().SetActive(false);
    }

    // Games are keyed by their own type rather than by child number; of two children with the same
    // type, the later one visited replaces the earlier.
    for (auto& [no, game] : TREE::GetChildList<ZorpGameBase>(_zorpGameListParent)) _zorpGameList[game->zorpGameType()] = game;
    for (const auto& [no, row] : TableZorpGame::GetSheet()) {
        // A game whose row is skipped here stays in _zorpGameList but gets neither table data nor
        // the callbacks that offer a continue and end the play.
        if (row->zorpGameType() == ZorpGameType::NONE || row->zorpGameUseType() == -1) continue;
        ZorpGameBase* game = Game(row->zorpGameType());
        if (!game) continue;
        game->SetTableData(row);
        game->SetStateActions(nullptr, [this] { OpenContinuePopup(); }, [this] { RequestGameEnd(); });
    }
}

ZorpGameBase* ZorpGameView::Game(ZorpGameType type) const {
    auto it = _zorpGameList.find(type);
    return it == _zorpGameList.end() ? nullptr : it->second;
}

ZorpGameViewMenuBase* ZorpGameView::Page(ZorpGamePageMenu menu) const {
    auto it = _zorpGameViewMenuObjList.find(menu);
    return it == _zorpGameViewMenuObjList.end() ? nullptr : it->second;
}

// Opens in one of two states: a play still in progress is shown again without pages, start
// animation or tutorial; otherwise the select page opens and the start animation runs over it.
void ZorpGameView::OpenView() {
    ContentsUIBase::OpenView();
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyUnitActive(false);
    if (BGMController* bgm = BGMController::instance()) bgm->OffCurrentBGM(1.5f);
    if (_isGameProgressing) {
        // Back to a play left running: the game object is still shown and goes on.
        SetFixedDisplayMode(FixedUI::FixedUIDisplayMode::kZorpInGame);
        PlayZorpGameViewBGM();
        CloseAllPages();
    } else {
        SetFixedDisplayMode(FixedUI::FixedUIDisplayMode::kZorpGame);
        ReturnToSelectPage();
        if (_selectGamePage) _selectGamePage->SetData(0);
        PlayBundleEffectSound(ZORP_GAME_START);
        PlayAnimation(START_ANIMATION_CLIP_NAME);
        // ClipLength is given only the animation and no clip name, so this comes after
        // PlayAnimation has started the clip. The music then begins when the clip ends, unless
        // SkipCurrentAnimation brings it forward or CloseView cancels it.
        ScheduleCall(*this, "PlayZorpGameViewBGM", ClipLength(_animation), [this] { PlayZorpGameViewBGM(); });
        if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance())
            tutorial->ShowSoftTutorial(SOFT_TUTORIAL_NO, nullptr);
    }
    // This lock is released in CloseView, so the two calls have to stay paired.
    if (BackButton* back = BackButton::instance()) back->SetLock(true);
}

void ZorpGameView::CloseView() {
    // The music waits for the start animation and the result for its delay; once the view is gone neither
    // may start over the lobby or open inside the hidden view.
    CancelCalls(*this, "PlayZorpGameViewBGM");
    // _isGameProgressing is not touched while closing; that is how the next OpenView knows there
    // is a play to go back to.
    CancelCalls(*this, "ShowResultOnPopup");
    CloseAllPages();
    if (_popup) _popup->ClosePopup();
    if (BackButton* back = BackButton::instance()) back->SetLock(false);
    ContentsUIBase::CloseView();
}

// Runs when the position tween finishes. Only a forward run refreshes the top bar, so its anchors
// are placed again at the end of that movement, and the reverse run does nothing.
void ZorpGameView::RefreshUI() {
    if (_tweenPosition && _tweenPosition->playingForward() && _zorpGameViewTopUI) _zorpGameViewTopUI->RefreshUI();
}

void ZorpGameView::PlayAnimation(const std::string& clipName) {
    if (!_animation) return;
    _animation->gameObject().SetActive(true);
    PlayClipFromStart(_animation, clipName);
}

void ZorpGameView::SkipCurrentAnimation() {
    if (_animation) {
        _animation->gameObject().SetActive(false);
        _animation->Stop();
    }
    // The music was set to wait for the whole clip. That call is dropped before the short one is
    // scheduled, so the track is not started a second time when the clip would have ended.
    CancelCalls(*this, "PlayZorpGameViewBGM");
    ScheduleCall(*this, "PlayZorpGameViewBGM", 0.1f, [this] { PlayZorpGameViewBGM(); });
}

void ZorpGameView::PlayZorpGameViewBGM() {
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(std::string(BGMController::ZORP_GAME), true, 1.0f, true);
}

// Any non-zero amount is enough. Local plays cost nothing, so they pass without a look at the
// wealth.
bool ZorpGameView::HasEnoughZorpCoin() const {
    return !_testOnServer || StorageUser::instance().GetUserWealthQuantity(WealthType::ZorpGameCoin) != 0;
}

// A type with no registered game makes the current game null, and start, end, help and coin
// purchase then return without doing anything.
void ZorpGameView::UpdateCurrentGame(ZorpGameType zorpGameType) { _currentGame = Game(zorpGameType); }

// Without a coin the button leads to the purchase popup instead of a play. The current game is set
// again from the argument, so a start does not depend on an earlier selection.
void ZorpGameView::StartButtonClick(ZorpGameType zorpGameType) {
    if (zorpGameType == ZorpGameType::NONE) return;
    if (!HasEnoughZorpCoin()) {
        CoinAddButtonClick();
        return;
    }
    if (!(_currentGame = Game(zorpGameType))) return;
    CloseAllPages();
    // The key defaults to 0, so a player without a stored value sees the help pages first; any
    // other value starts the play directly.
    if (QVPlayerPrefs::GetInt(std::string(QVConst::ZORP_GAME_TUTORIAL_KEY), 0) != 0) {
        RequestGameStart();
        return;
    }
    OpenMenuPage(ZorpGamePageMenu::Help, false);
    // The second argument is true on the way into a first play and false in OpenHelpPage, where
    // the player only looks the rules up.
    if (_helpPage) _helpPage->SetData(_currentGame->tableZorpGameDataShared(), true);
}

void ZorpGameView::OpenHelpPage(const TableZorpGameData* row) {
    if (!row || !_currentGame) return;
    OpenMenuPage(ZorpGamePageMenu::Help, false);
    if (_helpPage) _helpPage->SetData(_currentGame->tableZorpGameDataShared(), false);
}

void ZorpGameView::RequestGameStart() {
    // One play at a time: a page the start closes (the tutorial's help, reopened by the page
    // stack) must not open a second play and spend a second coin.
    if (!_currentGame || _isGameProgressing) return;
    if (!_testOnServer) {
        StartCurrentGame();
        return;
    }
    MiniGameRequests::instance().RequestZorpGameStart(
        _currentGame->zorpGameType(),
        [alive = engine::Ref<ZorpGameView>(this)](const std::string& token) {
            if (alive) alive->ResponseGameStart(token);
        });
}

// Only server plays pass through here, so a local play has no start sound, no music fade, no coin
// refresh and no battle log. The token is kept because RequestGameEnd has to send it back with the
// score.
void ZorpGameView::ResponseGameStart(const std::string& token) {
    _token = token;
    if (BGMController* bgm = BGMController::instance()) bgm->OffCurrentBGM(2.0f);
    if (_currentGame) {
        auto sound = ZORP_GAME_START_SOUND.find(_currentGame->zorpGameType());
        if (sound != ZORP_GAME_START_SOUND.end()) PlayBundleEffectSound(sound->second);
    }
    if (_zorpGameViewTopUI) _zorpGameViewTopUI->RefreshCoinUI();
    StartCurrentGame();
    AnalyticsManager::instance().SendBattleLog(BattleModeType::ZorpGame, 0);
}

void ZorpGameView::StartCurrentGame() {
    if (!_currentGame) return;
    // The flag is set before the pages close: ClosePage runs a page's close action, and a
    // RequestGameStart coming from there is turned away only if the flag is already up.
    _isGameProgressing = true;
    CloseAllPages();
    // All games are hidden first so that one game shows at a time; the chosen one is made active
    // before StartGame runs on it.
    for (auto& [type, game] : _zorpGameList) game->gameObject().SetActive(false);
    _currentGame->gameObject().SetActive(true);
    _currentGame->StartGame();
}

// Reached when the game reports its end and when the player declines to continue. On the server
// path the play still counts as in progress until the reply arrives, so the back button keeps
// asking for confirmation meanwhile.
void ZorpGameView::RequestGameEnd() {
    if (!_currentGame) return;
    if (_testOnServer) {
        MiniGameRequests::instance().RequestZorpGameEnd(_token, _currentGame->score(),
                                                        [alive = engine::Ref<ZorpGameView>(this)](int prevScore) {
                                                            if (alive) alive->ResponseGameEnd(prevScore);
                                                        });
        return;
    }
    EndCurrentGame();
    // A local play has no previous score to compare with, so the result is never marked as a new
    // best.
    if (_resultPopup) _resultPopup->SetData(_currentGame->score(), false);
    ShowResultOnPopup();
}

void ZorpGameView::ResponseGameEnd(int prevScore) {
    EndCurrentGame();
    // A reply that comes after the player left ends the play without opening the result in the hidden view.
    if (gameObject().activeSelf()) ScheduleCall(*this, "ShowResultOnPopup", 0.75f, [this] { ShowResultOnPopup(); });
    // The score must beat the previous one: 120 against 100 gives true, 100 against 100 gives
    // false. The result gets its data here, ahead of the delayed call that shows it.
    if (_resultPopup && _currentGame) _resultPopup->SetData(_currentGame->score(), _currentGame->score() > prevScore);
}

// _currentGame is kept, because both end paths still read its score after this call. The continue
// page is closed here since the play can end while it is open.
void ZorpGameView::EndCurrentGame() {
    if (_continuePopup && _continuePopup->isOpend()) _continuePopup->ClosePage();
    _isGameProgressing = false;
}

// Counting the score up comes after opening, so it plays on a visible page.
void ZorpGameView::ShowResultOnPopup() {
    OpenMenuPage(ZorpGamePageMenu::Result, true);
    if (_resultPopup) _resultPopup->ShowScoreIncrease();
}

void ZorpGameView::OpenContinuePopup() {
    if (!_currentGame) return;
    const TableZorpGameData* row = _currentGame->tableZorpGameData();
    // Without a table row the popup still opens and offers 0 lives.
    const int lifeValue = row ? row->aDWatchAddLifeValue() : 0;
    OpenMenuPage(ZorpGamePageMenu::Continue, true);
    if (_continuePopup)
        _continuePopup->SetContinueValuesOnLabel(lifeValue, _currentGame->leftContinueCount(),
                                                 _currentGame->totalContinueCount());
}

// The remaining continues are checked again when the reward arrives, so a reward with none left
// changes nothing and leaves the popup open.
void ZorpGameView::ContinueCurrentGame() {
    if (!_currentGame || !_currentGame->HasContinueLeft()) return;
    _currentGame->AdRewardContinue();
    if (_continuePopup) _continuePopup->ClosePage();
}

// Offers the coin pack in a purchase popup. It needs a current game, a pack row and the pack's
// first linked item; if one is missing, the button does nothing.
void ZorpGameView::CoinAddButtonClick() {
    if (!_currentGame) return;
    const TableShopItemPackData* pack = TableShopItemPack::GetData(QVConst::SHOP_ZORP_GAME_COIN_TABLE_NO);
    if (!pack || pack->shopItemLinkList().empty()) return;
    const TableShopItemData* item = TableShopItem::GetData(pack->shopItemLinkList()[0]);
    if (!item) return;
    // Only the first item and the first count of the pack are used. A count of 2 with an item
    // worth 5 is shown as 10 coins, and an empty count list as 0.
    const int countPerPack = pack->shopItemCountList().empty() ? 0 : pack->shopItemCountList()[0];
    const int coins = countPerPack * item->wealthValue();
    const int limit = pack->repeatCount();
    const auto bought = StorageShop::instance().GetShopItemPackData(pack->no());
    // With a limit of 3 and 1 already bought, 2 are left and the text shows both numbers. With no
    // purchase record the whole limit is left.
    const int left = bought ? limit - bought->buyCount() : limit;
    // The sold-out message needs a purchase record; without one the popup opens whatever the limit
    // is.
    if (bought && left < 1) {
        KROVUtil::OnToastMessageAndEffectSound(UIString(1327), std::string(QVConst::EFFECT_SOUND_PATH), FAILURE_SOUND);
        return;
    }
    const std::string text = FormatUIString(1324, {coins}) + "\n" + FormatUIString(1325, {left, limit});
    if (!_popup) return;
    // The number is copied because the purchase callback runs later, when the locals of this
    // method no longer exist.
    const int packNo = pack->no();
    _popup->OpenPurchasePopup(
        pack->wealthType(), pack->wealthValue(), UIString(1308), text,
        [this, packNo] {
            ShopItemRequests::instance().RequestShopBuy(
                packNo,
                [alive = engine::Ref<ZorpGameView>(this)](int disabledPack) {
                    if (alive) alive->SetShopDisableItem(disabledPack);
                },
                [](const GameInfoNetManager::ProductList&, const GameInfoNetManager::ProductList&) {
                    ZorpGameTopBar::UpdateWithDirection();
                });
        },
        nullptr);
}

// Stores the pack as disabled before telling the player, so the shop state is already up to date
// while the message is open.
void ZorpGameView::SetShopDisableItem(int shopItemPackTableNo) {
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UIString(405), UIString(937));
}

// The play is tested before the menu because _currentMenu keeps its last value when a play closes
// the pages; after a first play's tutorial it can still say Help. Leaving a running play needs a
// yes in the popup.
void ZorpGameView::BackButtonClick() {
    if (_isGameProgressing) {
        if (_popup)
            _popup->OpenPopup(ZorpGamePopup::ZorpGamePopupType::YesNo, UIString(974), UIString(976),
                              [this] { OnExitButtonClick(); }, nullptr);
        return;
    }
    if (_currentMenu == ZorpGamePageMenu::Result) ReturnToSelectPage();
    else if (_currentMenu == ZorpGamePageMenu::Help) CloseCurrentMenuPage();
    else OnExitButtonClick();
}

void ZorpGameView::OnExitButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

// Opens a page and moves the history on by one step. A page that is already open is left alone,
// history included, so repeated calls do not overwrite _lastMenu with the same page.
void ZorpGameView::OpenMenuPage(ZorpGamePageMenu menu, bool closeOthers) {
    ZorpGameViewMenuBase* page = Page(menu);
    if (menu == ZorpGamePageMenu::NONE || !page || page->isOpend()) return;
    // Help opened from the select page passes false and lies over it; the select, continue and
    // result pages pass true and stand alone.
    if (closeOthers) CloseAllPages();
    page->OpenPage();
    _lastMenu = _currentMenu;
    _currentMenu = menu;
}

// Goes back one page. With Help opened over the select page, _lastMenu is SelectMode and
// _currentMenu is Help; Help closes, _currentMenu becomes SelectMode, and as that page is still
// open the last call does nothing. If the select page had been closed before Help, as on a first
// play, the last call opens it again.
void ZorpGameView::CloseCurrentMenuPage() {
    if (_currentMenu == ZorpGamePageMenu::NONE) return;
    if (ZorpGameViewMenuBase* page = Page(_currentMenu); page && page->isOpend()) page->ClosePage();
    _currentMenu = _lastMenu;
    OpenMenuPage(_currentMenu, true);
}

// Closes pages without changing _currentMenu or _lastMenu, so _currentMenu names the page opened
// last, not necessarily one that is open now.
void ZorpGameView::CloseAllPages() {
    for (auto& [menu, page] : _zorpGameViewMenuObjList)
        if (page->isOpend()) page->ClosePage();
}

// The games are hidden first, so a finished game does not stay visible behind the select page.
void ZorpGameView::ReturnToSelectPage() {
    InactiveGames();
    OpenMenuPage(ZorpGamePageMenu::SelectMode, true);
}

void ZorpGameView::InactiveGames() {
    for (auto& [type, game] : _zorpGameList) game->gameObject().SetActive(false);
}

}  // namespace krov
