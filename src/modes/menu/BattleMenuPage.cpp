/*
 * Drives the battle menu: one mode panel is shown at a time, with the deck area, the mode buttons,
 * the play button and the sub-pages around it. Initialize wires the prefab parts by number and
 * gives each panel a bundle of callbacks through which it can reach the page. Nearly all display
 * changes pass through SetBattleMenuPage, which resets the shared widgets, activates the panel and
 * remembers the mode. Opening and refreshing arrive there by way of SetDataAndUI, which first
 * reloads the daily gold limit. The remembered mode and the one stored per user decide together
 * what the next opening shows.
 */
#include "modes/menu/BattleMenuPage.h"

#include <algorithm>

#include "cards/deck/DeckButtons.h"
#include "cards/deck/DeckInfoItem.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "modes/menu/ArenaPassPageBase.h"
#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "modes/menu/BattleMenuPageNeighbours.h"
#include "modes/menu/BattleModeSelectPopup.h"
#include "modes/wincard/WinCardMode.h"
#include "net/http/CardRequests.h"
#include "net/http/SeasonRequests.h"
#include "net/http/UserRequests.h"
#include "rules/BattleModeRules.h"
#include "rules/DeviceChoices.h"
#include "rules/Feedback.h"
#include "shop/BoosterPackPage.h"
#include "shop/ProductDirecting.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/DisplayWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kPlayButtonUIString = 1299;
constexpr int kModeLockUIString = 1344;
constexpr int kNoLimit = -1;
constexpr int kDailyGoldTitleUIString = 404;
constexpr int kDailyGoldMessageUIString = 106;
constexpr int kDailyGoldOkUIString = 311;

// The user number is part of the key, so accounts sharing a device each keep their own last mode.
std::string SavedModeKey() {
    return std::string(QVConst::LAST_BATTLE_MENU_PAGE_KEY) + std::to_string(StorageUser::instance().userNo());
}

template <class T>
T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

bool Contains(const std::vector<BattleModeType>& list, BattleModeType mode) {
    return std::find(list.begin(), list.end(), mode) != list.end();
}

}  // namespace

BattleMenuPage::BattleModeButton::BattleModeButton(engine::GameObject* rootObject, int limitStoryNo,
                                                   BattleModeType target, ClickDelegate click) {
    // A button without a root keeps its default members. Its place in the list still counts, and
    // the later uses test the pointers for null.
    if (!rootObject) {
        if (QVConfigHandler::instance().IsReporterOn()) Debug::Log("[BattleModeButton] Constructor, rootGameObject_ is null.");
        return;
    }
    _rootObject = rootObject;
    _limitStoryNo = limitStoryNo;
    _targetBattleMode = target;
    _buttonClickDelgate = std::move(click);
    _button = rootObject->GetComponent<engine::UIButton>();
    const auto parts = TREE::GetChildList<engine::GameObject>(rootObject);
    _lock = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::Lock));
    _limitStoryNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::LimitStoryName));
    _battleModeNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::BattleModeName));
}

void BattleMenuPage::BattleModeButton::RefreshLock(int availableSubStoryNo) {
    // The comparison is strict: a limit of 20 locks a player whose available sub-story is 19 and
    // opens at 20.
    _isLock = availableSubStoryNo < _limitStoryNo;
    // A mode without a limit (-1) is never locked and names no sub-story.
    _limitStoryName.clear();
    _lockMessage.clear();
    if (_limitStoryNo != kNoLimit) {
        _limitStoryName = TableSubStory::GetSubStoryNameText(_limitStoryNo);
        // If the text cannot be formatted, the sub-story name alone serves as the message, so a
        // press on a locked button still has something to show.
        try {
            _lockMessage = TextFormat::Format(TableUIString::GetUIString(kModeLockUIString), {_limitStoryName});
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[BattleModeButton] lock text, ") + e.what());
            _lockMessage = _limitStoryName;
        }
    }
    if (_battleModeNameLabel) {
        const TableBattleModeData* row = TableBattleMode::GetDataByType(_targetBattleMode);
        _battleModeNameLabel->SetText(row ? row->contentNameText() : "");
        // The mode name shows while the button is open and the name of the unlocking sub-story
        // while it is locked, so the two labels never show together.
        _battleModeNameLabel->gameObject().SetActive(!_isLock);
    }
    if (_lock) _lock->SetActive(_isLock);
    if (_limitStoryNameLabel) {
        _limitStoryNameLabel->SetText(_limitStoryName);
        _limitStoryNameLabel->gameObject().SetActive(_isLock);
    }
}

// Passes on the lock state and message of the last RefreshLock, so a change in story progress
// reaches the click only after the buttons have been refreshed.
void BattleMenuPage::BattleModeButton::ButtonClick() const {
    if (_buttonClickDelgate) _buttonClickDelgate(_isLock, _targetBattleMode, _lockMessage);
}

// Adds a click handler that receives the page as its argument. The handler is skipped when the
// page reference no longer holds, and an object that is null or has no button gives null and binds
// nothing.
template <class Handler>
engine::UIButton* BattleMenuPage::Bind(engine::GameObject* object, Handler handler) {
    auto* button = ComponentOf<engine::UIButton>(object);
    if (!button) return nullptr;
    engine::Ref<BattleMenuPage> self(this);
    button->onClick.Add([self, handler] {
        if (self) handler(*self.get());
    });
    return button;
}

// Takes the button on the object itself before one among its children, so a part may be the button
// or only a frame around it. The button found is returned, which lets the caller look for a label
// below it.
template <class Handler>
engine::UIButton* BattleMenuPage::BindWithin(engine::GameObject* parent, Handler handler) {
    if (!parent) return nullptr;
    auto* button = parent->GetComponent<engine::UIButton>() ? parent->GetComponent<engine::UIButton>()
                                                            : parent->GetComponentInChildren<engine::UIButton>(true);
    return button ? Bind(&button->gameObject(), handler) : nullptr;
}

bool BattleMenuPage::Initialize() {
    if (!PageBase::Initialize()) return false;
    _parts = parts();
    // Created before the panels are set up, because each of them is handed this component further
    // down.
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    auto part = [this](Parts p) { return PartOf<engine::GameObject>(_parts, static_cast<int>(p)); };

    InitializeDeckParts(part(Parts::kDeckParts));

    if ((_packButtonParent = part(Parts::kPackButtonParent))) {
        const auto packParts = TREE::GetChildList<engine::GameObject>(_packButtonParent.get());
        _packPageOpenButton = Bind(PartOf<engine::GameObject>(packParts, static_cast<int>(PackButtonParts::kPackPageOpenButton)),
                                   [](BattleMenuPage& page) { page.PackPageOpenButtonClick(); });
        // Hidden until SetNewIconActive has checked whether there are booster packs to open.
        if ((_packPageNoticeObject = PartOf<engine::GameObject>(packParts, static_cast<int>(PackButtonParts::kPackPageNoticeObject))))
            _packPageNoticeObject->SetActive(false);
    }

    if ((_worldInfoParentObject = part(Parts::kWorldInfoParent))) {
        // The main label sits on the parent object itself, while its shadow is one of the numbered
        // children.
        _worldNameLabel = _worldInfoParentObject->GetComponent<engine::UILabel>();
        const auto worldParts = TREE::GetChildList<engine::GameObject>(_worldInfoParentObject.get());
        _worldNameShadowLabel = PartOf<engine::UILabel>(worldParts, static_cast<int>(WorldInfoParts::kShadowLabel));
        _worldInfoParentObject->SetActive(false);
    }

    // Must be fetched before the mode buttons and the panels are built: the buttons read their
    // story limits from it and the panels receive it.
    _battleModeStageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);

    if (engine::GameObject* buttons = part(Parts::kBattleModeSelectButtonParent))
        if ((_battleModeButtonGrid = buttons->GetComponentInChildren<engine::UIGrid>(true))) {
            engine::Ref<BattleMenuPage> self(this);
            for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(&_battleModeButtonGrid->gameObject())) {
                // The child's number in the prefab is the mode it opens, so renumbering a child
                // changes its target.
                const auto mode = static_cast<BattleModeType>(no);
                // The Plunder button is locked by the limit of PlunderNormal, while its target
                // stays Plunder. Without the table each limit is -1 and nothing is locked.
                const BattleModeType limitMode = mode == BattleModeType::Plunder ? BattleModeType::PlunderNormal : mode;
                const int limit = _battleModeStageCustomTableData
                                      ? _battleModeStageCustomTableData->GetBattleModeLimitStory(limitMode, 0)
                                      : -1;
                _battleModeButtonList.emplace_back(child, limit, mode,
                                                   [self](bool isLock, BattleModeType target, const std::string& message) {
                                                       if (self) self->BattleModeButtonClick(isLock, target, message);
                                                   });
                // The list grows while it is built, so the click finds its button by place.
                const size_t index = _battleModeButtonList.size() - 1;
                if (auto* button = child->GetComponent<engine::UIButton>())
                    button->onClick.Add([self, index] {
                        if (self) self->_battleModeButtonList[index].ButtonClick();
                    });
            }
        }

    _gameTipButton = BindWithin(part(Parts::kGameTipButton), [](BattleMenuPage& page) { page.OpenGameTipPopup(); });

    TREE::GetChildList(_battleMenuPageCenterAddonBaseDictionary, part(Parts::kCenterAddon));
    // The addons are set up before the panels, which can ask for them through the bundle.
    for (auto& [no, addon] : _battleMenuPageCenterAddonBaseDictionary) addon->Initialize();

    TREE::GetChildList(_battleMenuPageModeDetailComponentBaseDictionary, part(Parts::kBattleMenuPageModeDetailParent));
    engine::Ref<BattleMenuPage> self(this);
    // The bundle has to be complete before the loop below hands it to the panels. Its callbacks
    // test the page first; the two lookups answer null when the page is gone and the others do
    // nothing.
    BattleMenuPageDelegateData bundle;
    bundle.getOtherPageBaseDelegate = [self](OtherPageParts p) { return self ? self->GetOtherPageBase(p) : nullptr; };
    bundle.getBattleMenuPageCenterAddonBaseDelegate = [self](CenterAddonParts p) {
        return self ? self->GetBattleMenuPageCenterAddon(p) : nullptr;
    };
    bundle.battleMenuPageSetPlayButtonLabelDelegate = [self](const std::string& text, bool isActive) {
        if (self) self->SetPlayButtonUI(text, isActive);
    };
    bundle.battleMenuPageCheckForStartBattle = [self](std::function<void()> action) {
        if (self) self->CheckForStartBattle(std::move(action));
    };
    bundle.battleMenuPageRefreshUI = [self](RefreshUIType type) {
        if (self) self->RefreshUI(type);
    };
    bundle.setFixedUIDisplayModeDelegate = [self](FixedUI::FixedUIDisplayMode mode) {
        if (self) self->SetFixedUIDisplayMode(mode);
    };
    // The win card panel is found under Plunder. A missing panel, or one of another class, makes
    // the cast null and the world tour action is left out.
    if (auto* winCard = dynamic_cast<BattleMenuPageModeDetailComponentWinCard*>(
            GetBattleMenuPageModeDetailComponentBase(BattleModeType::Plunder)))
        winCard->SetOpenWorldTourAction([self] {
            if (self) self->SetBattleMenuPage(BattleModeType::Story);
        });
    for (auto& [no, panel] : _battleMenuPageModeDetailComponentBaseDictionary) {
        panel->Initialize(
            _battleModeStageCustomTableData,
            [self] {
                if (self) self->ChangeBattleModeButtonClickAction();
            },
            [self] {
                if (self) self->DeckShortCutButtonClick();
            },
            bundle);
        panel->SetProductDirecting(_productDirectingComponent.get());
        panel->SetCloseBattleMenuPageAction([self] {
            if (self) self->CloseButtonClick();
        });
    }

    if ((_battleModeNewIconObject = part(Parts::kBattleModeNewIconObject))) _battleModeNewIconObject->SetActive(false);

    TREE::GetChildList(_otherPageDictionary, part(Parts::kOtherPageParent));
    for (auto& [no, page] : _otherPageDictionary) {
        page->Initialize();
        // When a sub-page closes, the new marks are worked out again, since what the player did
        // there may have changed them.
        page->SetCloseAction([self] {
            if (self) self->PageCloseAction();
        });
    }

    // The label is searched below the button that was found, which may itself be a child of the
    // part.
    if ((_playButton = BindWithin(part(Parts::kPlayButton), [](BattleMenuPage& page) { page.PlayButtonClick(); })))
        _playButtonLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(&_playButton->gameObject()),
                                                   static_cast<int>(PlayButtonParts::kLabel));
    _closeButton = BindWithin(part(Parts::kCloseButton), [](BattleMenuPage& page) { page.CloseButtonClick(); });
    // The daily limit is read once here; CheckForStartBattle compares the user's count with it.
    _dailyGoldLimitCountTableValue = TableShopItem::GetAbleToGainCount(QVConst::DAILY_GOLD_REWARD_DATA);
    return true;
}

void BattleMenuPage::InitializeDeckParts(engine::GameObject* deckParts) {
    // Without this part the deck widgets stay null and the card list empty; the methods that use
    // them test for that.
    if (!(_deckPartsParent = deckParts)) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(deckParts);
    auto part = [&parts](DeckParts p) { return PartOf<engine::GameObject>(parts, static_cast<int>(p)); };
    if ((_deckSelectTabParent = part(DeckParts::kDeckSelectTabs))) {
        _deckSelectButtonTable = _deckSelectTabParent->GetComponent<engine::UITable>();
        _deckSelectTabPanel = _deckSelectTabParent->GetComponent<engine::UIPanel>();
        _deckSelectButtonTabTweenAlpha = _deckSelectTabParent->GetComponent<engine::TweenAlpha>();
        TREE::GetChildList(_deckSelectTabDictionary, _deckSelectTabParent.get());
    }
    _deckCardListBackground = part(DeckParts::kDeckCardListBackground);
    if ((_deckCardListParent = part(DeckParts::kDeckCardListParent))) {
        _deckCardParentScrollView = _deckCardListParent->GetComponentInChildren<engine::UIScrollView>(true);
        // The grid is searched below the scroll view when there is one, otherwise below the list
        // parent.
        engine::GameObject* gridRoot =
            _deckCardParentScrollView ? &_deckCardParentScrollView->gameObject() : _deckCardListParent.get();
        if ((_deckCardParentGrid = gridRoot->GetComponentInChildren<engine::UIGrid>(true)))
            for (engine::GameObject* cell : _deckCardParentGrid->gameObject().children()) {
                // One card item is created in each cell of the grid. A cell whose prefab gives no
                // DeckInfoItem is skipped, so a place in the list need not equal the cell's place.
                engine::GameObject* created =
                    ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_INFO_ITEM_PREFAB), cell, false);
                if (auto* item = ComponentOf<DeckInfoItem>(created)) {
                    item->Initialize();
                    _deckCardList.emplace_back(item);
                }
            }
    }
    _deckShortCutButton = Bind(part(DeckParts::kDeckShortCutButton), [](BattleMenuPage& page) { page.DeckShortCutButtonClick(); });
    _deckNameLabel = ComponentOf<engine::UILabel>(part(DeckParts::kDeckName));
    if ((_deckTrophyComponent = ComponentOf<TrophyUIComponent>(part(DeckParts::kDeckTrophyComponent))))
        _deckTrophyComponent->Initialize();
}

bool BattleMenuPage::OpenPage() {
    SetFixedUIDisplayMode(_lastFixedUIDisplayMode);
    SetChattingUIActive(false);
    if (!PageBase::OpenPage()) return false;
    SetDataAndUI();
    _isPageOpen = true;
    return true;
}

// Serves both the first drawing and each later refresh. It ends by closing the sub-pages, so a
// refresh also takes the player out of a pack or arena pass page.
void BattleMenuPage::SetDataAndUI() {
    // With no limit record the old reset time stays, which does no harm: CheckForStartBattle tests
    // the record before it looks at the time.
    if ((_shopItemLimitData = StorageUser::instance().GetShopItemLimitData(QVConst::DAILY_GOLD_REWARD_DATA))) {
        try {
            _dailyGoldResetTime = Util::ConvertUnixTimeToDateTime(_shopItemLimitData->resetTime());
        } catch (const std::exception& e) {
            // An unreadable reset time counts as passed: the page is still drawn
            // and battles start without the question.
            Debug::LogError(std::string("[BattleMenuPage] SetDataAndUI, daily gold reset time, ") + e.what());
            _dailyGoldResetTime = DateTime::FromUnixMilliseconds(0);
        }
    }
    SetBattleMenuPage(GetNeedToOpenBattleModeType());
    for (auto& [no, page] : _otherPageDictionary) page->ClosePage();
}

// The mode remembered in memory comes first, then the one stored for this user, then Trophy. The
// choice is written back, so later calls give the same answer until another mode is shown or the
// page is closed.
BattleModeType BattleMenuPage::GetNeedToOpenBattleModeType() {
    if (_lastOpenBattleModeType == BattleModeType::NONE) _lastOpenBattleModeType = GetSavedBattleModeType();
    if (_lastOpenBattleModeType == BattleModeType::NONE) _lastOpenBattleModeType = BattleModeType::Trophy;
    return _lastOpenBattleModeType;
}

BattleModeType BattleMenuPage::GetSavedBattleModeType() {
    return static_cast<BattleModeType>(QVPlayerPrefs::GetInt(SavedModeKey(), QVConst::DEFAULT_LAST_BATTLE_MENU_PAGE));
}

bool BattleMenuPage::ClosePage() {
    _isPageOpen = false;
    if (!PageBase::ClosePage()) return false;
    SetChattingUIActive(true);
    SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode::kNormal);
    if (BackButton* back = BackButton::instance()) back->SetLock(false);
    // A usual close returns to the stored mode, which drops a mode shown but never stored.
    // DeckShortCutButtonClick clears the flag to keep the current mode for the way back; the flag
    // is set again here, so it spares one close only.
    if (_isRestore) _lastOpenBattleModeType = GetSavedBattleModeType();
    _isRestore = true;
    return true;
}

void BattleMenuPage::SetChattingUIActive(bool isActive) {
    if (BattleMenuPageNeighbours* neighbours = BattleMenuPageNeighbours::Installed()) neighbours->SetChattingUIActive(isActive);
}

void BattleMenuPage::OpenGameTipPopup() {
    if (BattleMenuPageNeighbours* neighbours = BattleMenuPageNeighbours::Installed()) neighbours->OpenBattleRuleGameTips();
}

void BattleMenuPage::CloseButtonClick() {
    // ClosePage does not touch the music, so leaving by the close button has to ask for the lobby
    // music itself. Code that calls ClosePage directly gets no change of music.
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(std::string(BGMController::LOBBY), true, 1.0f, true);
    ClosePage();
}

void BattleMenuPage::OpenPageWithSpecifiedBattleMode(BattleModeType battleModeType) {
    // Set before opening, because OpenPage takes its mode from this field. NONE would fall back to
    // the stored mode.
    _lastOpenBattleModeType = battleModeType;
    if (isOpen())
        SetBattleMenuPage(battleModeType);
    else
        OpenPage();
}

void BattleMenuPage::OpenArenaPassPage() {
    OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    // The panel is checked again after the call, since the page may have refused to open or may
    // have no wave panel.
    if (BattleMenuPageModeDetailComponentBase* panel = currentPanel(); panel && panel->battleModeType() == BattleModeType::Wave)
        panel->OpenArenaPassPage();
}

bool BattleMenuPage::IsArenaPassPageOpen() const {
    auto* page = dynamic_cast<ArenaPassPageBase*>(GetOtherPageBase(OtherPageParts::kArenaPassPage));
    return page && page->isOpen();
}

// The pages are asked for their state each time, so no flag has to be kept in step with them.
bool BattleMenuPage::IsOtherPageOpen() const {
    if (!isInitialized()) return false;
    return std::any_of(_otherPageDictionary.begin(), _otherPageDictionary.end(),
                       [](const auto& entry) { return entry.second->isOpen(); });
}

// Closes at most one page per call, the first open one found.
void BattleMenuPage::CloseOtherOpendPage() {
    for (auto& [no, page] : _otherPageDictionary)
        if (page->isOpen()) {
            page->ClosePage();
            return;
        }
}

// Null when the prefab has no such sub-page. Callers may cast the result straight away, as
// dynamic_cast of null is null again.
PageBase* BattleMenuPage::GetOtherPageBase(OtherPageParts part) const {
    auto it = _otherPageDictionary.find(static_cast<int>(part));
    return it == _otherPageDictionary.end() ? nullptr : it->second;
}

BattleMenuPageCenterAddonBase* BattleMenuPage::GetBattleMenuPageCenterAddon(CenterAddonParts part) const {
    auto it = _battleMenuPageCenterAddonBaseDictionary.find(static_cast<int>(part));
    return it == _battleMenuPageCenterAddonBaseDictionary.end() ? nullptr : it->second;
}

BattleMenuPageModeDetailComponentBase* BattleMenuPage::GetBattleMenuPageModeDetailComponentBase(BattleModeType mode) const {
    auto it = _battleMenuPageModeDetailComponentBaseDictionary.find(static_cast<int>(mode));
    return it == _battleMenuPageModeDetailComponentBaseDictionary.end() ? nullptr : it->second;
}

void BattleMenuPage::SetPlayButtonUI(const std::string& text, bool isActive) {
    if (!_playButton) return;
    _playButton->gameObject().SetActive(isActive);
    // A hidden button keeps its old text, so the text argument matters only together with
    // isActive.
    if (isActive && _playButtonLabel) _playButtonLabel->SetText(text);
}

// Asks before a battle that would bring no more daily gold. With a limit of 10, a count of 9
// starts at once; a count of 10 opens the question while the reset time lies ahead, and starts at
// once when it has passed, because the count then belongs to an earlier period. When the question
// opens, the action is handed to the popup and not run here.
void BattleMenuPage::CheckForStartBattle(std::function<void()> battleAction) {
    const bool isUsedUp = _shopItemLimitData && _shopItemLimitData->count() >= _dailyGoldLimitCountTableValue &&
                          !ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _dailyGoldResetTime);
    if (!isUsedUp) {
        if (battleAction) battleAction();
        return;
    }
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(kDailyGoldTitleUIString),
                                             TableUIString::GetUIString(kDailyGoldMessageUIString),
                                             TableUIString::GetUIString(kDailyGoldOkUIString), std::move(battleAction));
}

// Modes that depend on server state request it first and redraw in the callback, so the page keeps
// its old content until the answer. The remaining types, kNormal among them, redraw at once from
// what is stored.
void BattleMenuPage::RefreshUI(RefreshUIType type) {
    if (_worldInfoParentObject) _worldInfoParentObject->SetActive(false);
    engine::Ref<BattleMenuPage> self(this);
    auto redraw = [self] {
        if (self) self->SetDataAndUI();
    };
    SeasonRequests& seasons = SeasonRequests::instance();
    switch (type) {
        case RefreshUIType::kEvent: return UserRequests::instance().RequestContentsState(redraw);
        case RefreshUIType::kWave: return seasons.RequestLeagueSchdule(redraw);
        case RefreshUIType::kWorldRaid: return seasons.RequestWorldRaidSchedule(redraw);
        case RefreshUIType::kTrophy: return seasons.RequestTrophySchedule(redraw);
        default: return SetDataAndUI();
    }
}

void BattleMenuPage::SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode mode) {
    // Remembered even when there is no top bar yet, so that OpenPage can apply it later.
    _lastFixedUIDisplayMode = mode;
    if (FixedUI* topBar = FixedUI::instance()) topBar->SetDisplayMode(mode, FixedUI::FixedUIUserInfoType::kUserArenaInfo);
}

bool BattleMenuPage::HasNewMarkActivatedReasonOnlyOne(BattleModeType mode) const {
    const BattleMenuPageModeDetailComponentBase* panel = GetBattleMenuPageModeDetailComponentBase(mode);
    return panel && panel->HasNewMarkActivatedReason();
}

// The top bar and the play button get their defaults first, because a panel can change both
// through its bundle. Done after panel->Active(), these lines would undo the panel's choice.
void BattleMenuPage::SetBattleMenuPage(BattleModeType mode) {
    SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode::kNormal);
    SetPlayButtonUI(TableUIString::GetUIString(kPlayButtonUIString), true);

    // The wave mode is shown without the deck area, so its deck name is not refreshed either.
    SetDeckUIActivate(mode != BattleModeType::Wave);
    if (mode != BattleModeType::Wave && _deckNameLabel) {
        const auto me = StorageUser::instance().userData();
        const auto& privateData = me ? me->privateUserData() : nullptr;
        _deckNameLabel->SetText(KROVUtil::GetDeckName(privateData ? privateData->selectedDeckNo() : 0));
    }
    // Addons and panels are all switched off before the new panel is activated, so nothing remains
    // from the former mode and whatever the panel switches on stays on.
    for (auto& [no, addon] : _battleMenuPageCenterAddonBaseDictionary) addon->gameObject().SetActive(false);
    for (auto& [no, panel] : _battleMenuPageModeDetailComponentBaseDictionary) panel->gameObject().SetActive(false);
    // Null for a mode without a panel; PlayButtonClick then does nothing.
    _currentOpenedBattleMenuPageModeDetailComponentBase = GetBattleMenuPageModeDetailComponentBase(mode);
    if (BattleMenuPageModeDetailComponentBase* panel = _currentOpenedBattleMenuPageModeDetailComponentBase.get()) {
        panel->Active();
        if (_worldInfoParentObject) _worldInfoParentObject->SetActive(false);
    }

    SetBattleModeButtonUI(mode);
    SetNewIconActive(mode);
    _lastOpenBattleModeType = mode;
    // A mode on the save-lock list is shown and remembered in memory but not stored, so after a
    // usual close the page opens again on the last stored mode.
    if (!Contains(_saveLockBattleModeTypeList, mode)) QVPlayerPrefs::SetInt(SavedModeKey(), static_cast<int>(mode));
}

void BattleMenuPage::SetBattleModeButtonUI(BattleModeType mode) {
    // The plunder modes share one button, so any of them hides the Plunder button. In other modes
    // the button of the mode on screen is hidden.
    const BattleModeType hidden = KROVUtil::IsPlunderBattleModeType(mode) ? BattleModeType::Plunder : mode;
    const int available = StorageUser::instance().availableSubStoryNo();
    for (BattleModeButton& button : _battleModeButtonList) {
        if (engine::GameObject* root = button.rootObject()) root->SetActive(button.targetBattleMode() != hidden);
        // Hidden buttons are refreshed too, so their lock state is current when another mode
        // brings them back.
        button.RefreshLock(available);
    }
    // The layout comes after the loop, since the set of visible buttons has just changed.
    if (_battleModeButtonGrid) _battleModeButtonGrid->Reposition();
}

void BattleMenuPage::SetNewIconActive(BattleModeType mode) {
    if (_packPageNoticeObject) _packPageNoticeObject->SetActive(StorageUser::instance().HasBoosterPackOpenCheck());
    // Rebuilt on each call from the save-lock list and the given mode. Those modes cannot light
    // the icon, which is meant to point at something the player is not already looking at.
    _newMarkUnCheckedBattleModeTypeList = _saveLockBattleModeTypeList;
    _newMarkUnCheckedBattleModeTypeList.push_back(mode);
    bool isNew = false;
    for (auto& [no, panel] : _battleMenuPageModeDetailComponentBaseDictionary)
        if (!Contains(_newMarkUnCheckedBattleModeTypeList, static_cast<BattleModeType>(no)) &&
            panel->HasNewMarkActivatedReason()) {
            // One reason is enough, so the search stops at the first panel that has one.
            isNew = true;
            break;
        }
    if (_battleModeNewIconObject) _battleModeNewIconObject->SetActive(isNew);
}

void BattleMenuPage::SetBackButtonActive(bool isActive) {
    if (_closeButton) _closeButton->gameObject().SetActive(isActive);
}

void BattleMenuPage::SetDeckUIActivate(bool isActive) {
    if (_deckPartsParent) _deckPartsParent->SetActive(isActive);
}

// Hides only the cards and their background; the tabs and the deck name stay, unlike with
// SetDeckUIActivate.
void BattleMenuPage::SetDeckCardUIActive(bool isActive) {
    if (_deckCardListBackground) _deckCardListBackground->SetActive(isActive);
    if (_deckCardListParent) _deckCardListParent->SetActive(isActive);
}

// Both labels must carry the same text, or the shadow would show another name behind the first.
void BattleMenuPage::SetWorldName(const std::string& name) {
    if (_worldNameLabel) _worldNameLabel->SetText(name);
    if (_worldNameShadowLabel) _worldNameShadowLabel->SetText(name);
}

void BattleMenuPage::DeckSelectButtonClick(int deckIndex) {
    const auto me = StorageUser::instance().userData();
    const auto& privateData = me ? me->privateUserData() : nullptr;
    // Choosing the deck already in use sends no request. Without user data there is nothing to
    // compare, and the request goes out.
    if (privateData && privateData->selectedDeckNo() == deckIndex) return;
    engine::Ref<BattleMenuPage> self(this);
    CardRequests::instance().RequestSelectdeck(deckIndex, [self](int) {
        // The page is redrawn in the reply and not at the press, so the deck name changes only
        // once the request has been answered.
        if (self) self->RefreshUI(RefreshUIType::kNormal);
    });
}

// Lays the deck tabs out again behind a fade. The fade is put back to its start first and played
// last, so the tabs shift while it is held there.
engine::Routine BattleMenuPage::RepositionDeckSelectButtons() {
    if (_deckSelectButtonTabTweenAlpha) _deckSelectButtonTabTweenAlpha->ResetToBeginning();
    co_await engine::NextFrame();
    for (auto& [no, tab] : _deckSelectTabDictionary) tab->ResetSpace();
    // The tab spacing and the table layout run in separate frames, in this order, because the
    // table places the tabs by the space they take up.
    co_await engine::NextFrame();
    if (_deckSelectButtonTable) _deckSelectButtonTable->Reposition();
    co_await engine::NextFrame();
    if (_deckSelectButtonTabTweenAlpha) _deckSelectButtonTabTweenAlpha->PlayForward();
}

void BattleMenuPage::PlayButtonClick() {
    // The panel on screen decides whether and how the battle starts; the page itself checks
    // nothing here.
    if (BattleMenuPageModeDetailComponentBase* panel = _currentOpenedBattleMenuPageModeDetailComponentBase.get())
        panel->ProcessPlayBattle();
}

void BattleMenuPage::PackPageOpenButtonClick() {
    auto* pack = dynamic_cast<BoosterPackPage*>(GetOtherPageBase(OtherPageParts::kPackPage));
    // Covers both a prefab without the pack page and a page of another class under that number.
    if (!pack) {
        Debug::Log("[BattleMenuPage] PackPageOpenButtonClick, packPage is null");
        return;
    }
    pack->OpenPage();
}

void BattleMenuPage::DeckShortCutButtonClick() {
    // Cleared before the player leaves for the deck view, so that the close on the way does not
    // return the page to the stored mode.
    _isRestore = false;
    engine::Ref<BattleMenuPage> self(this);
    // The back event is set before the deck view opens, so that going back leads to this page
    // again through OpenPageForDelegate.
    if (BackButton* back = BackButton::instance())
        back->SetBackButtonEvent(engine::EventDelegate(
            [self] {
                if (self) self->OpenPageForDelegate();
            },
            {}, true));
    if (ContentsUIBase* deck = ContentsUIBase::GetView(UIViewNo::kDeckView)) deck->OpenView();
}

void BattleMenuPage::OpenPageForDelegate() {
    OpenPage();
    const auto me = StorageUser::instance().userData();
    const auto& privateData = me ? me->privateUserData() : nullptr;
    // Set again after opening because the player may have chosen another deck meanwhile, and
    // SetBattleMenuPage skips the name in wave mode. Without user data the name of deck 0 is used.
    if (_deckNameLabel) _deckNameLabel->SetText(KROVUtil::GetDeckName(privateData ? privateData->selectedDeckNo() : 0));
}

void BattleMenuPage::BattleModeButtonClick(bool isLock, BattleModeType targetMode, const std::string& lockMessage) {
    if (!isLock) {
        SetBattleMenuPage(targetMode);
        return;
    }
    // A locked mode leaves the current panel as it is; the player gets the message naming the
    // unlocking sub-story and the failure sound.
    KROVUtil::OnToastMessageAndEffectSound(lockMessage, std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

void BattleMenuPage::ChangeBattleModeButtonClickAction() {
    // A lobby without the popup fails here, reported where the press is handled.
    auto* popup = PopupBase::GetPopup<BattleModeSelectPopup>(UIPopupNo::kBattleModeSelectPopup);
    if (!popup) return;
    engine::Ref<BattleMenuPage> self(this);
    // Both callbacks are set before the popup opens, so it can ask for the new marks while drawing
    // its list. If the page is gone, a choice does nothing and the mark query answers false.
    popup->SetBattleModeSelectAction([self](BattleModeType mode) {
        if (self) self->SetBattleMenuPage(mode);
    });
    popup->SetBattleMenuPageHasNewMarkActivatedReasonOnlyOne(
        [self](BattleModeType mode) { return self && self->HasNewMarkActivatedReasonOnlyOne(mode); });
    popup->OpenDefaultPopup();
}

// Uses the mode last shown, which SetBattleMenuPage keeps up to date, so its own new mark stays
// left out. The pack notice is checked again too, as packs may have been opened in the meantime.
void BattleMenuPage::PageCloseAction() { SetNewIconActive(_lastOpenBattleModeType); }

}  // namespace krov
