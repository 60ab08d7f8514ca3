/*
 * Runs the win-card entry of the battle menu, from choosing a difficulty to asking for a match.
 * The panel reads the current plunder events and hands them to its battle button, which gives each
 * event to the grid button of its difficulty and picks one at once. Every accepted choice,
 * automatic or tapped, goes back to the panel through a delegate, and the panel then looks up the
 * stage control row that later decides whether a battle may start. The player's win-card tier
 * drives which difficulties are open, and the lobby server's clock decides whether an event is
 * running. The last played difficulty and the last chosen event's start are kept in player prefs
 * per user number, so later visits can restore the choice and work out the new mark.
 */
#include "modes/wincard/WinCardMode.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/EventState.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "modes/menu/CenterAddons.h"
#include "modes/menu/BattleMenuPageNeighbours.h"
#include "modes/menu/CommentAfterFirstBattle.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/menu/PlayerRankingOpening.h"
#include "modes/preview/MapInfoTile.h"
#include "modes/rewards/WorldRewardInfoPage.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/BattleModeRules.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "state/CardRecords.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/PlunderEvent.h"
#include "state/records/modes/WinCardUserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ClickBinding.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

// These are row numbers in the UI string table, not texts, so changing one changes which text the
// player reads.
constexpr int kWinCardNotPlayableUIString = 84;
constexpr int kCastleUIString = 962102;
constexpr int kGuardianUIString = 962103;
constexpr int kStoryLockUIString = 807;
constexpr int kWinCardGuideUIString = 802343;
constexpr int kStoryShortTitleUIString = 570;
constexpr int kStoryShortMessageUIString = 746;
// The four numbers from here on belong to one popup in BattleButtonProcessPlayBattle: title, text
// before the card condition, text after it, and the confirm button.
constexpr int kCardsShortTitleUIString = 404;
constexpr int kCardsShortHeadUIString = 14;
constexpr int kCardsShortTailUIString = 15;
constexpr int kCardsShortOkUIString = 311;
constexpr engine::Color kLockedDifficultyColor{0.5f, 0.5f, 0.5f, 1};
const engine::Color kShortCouponColor{1, 0, 0, 1};

using RunningState = KROVBattleScheduleTimer::RunningState;

// Milliseconds since the Unix epoch by the lobby server's clock, so a wrong clock on the device
// does not open or close an event. Callers round down before comparing with event times.
double LobbyNowMs() {
    return static_cast<double>(
        TimeSpan::Between(DateTime::FromUnixMilliseconds(0), ServerTimeManager::instance().GetServerTime(ServerType::kLobby))
            .TotalMilliseconds());
}

// The user number is part of the key, so accounts sharing one device keep separate choices.
// GetLastWinCardMode and PlayBattleAction must both build the key here, or the stored choice would
// not be found again.
std::string LastWinCardKey() {
    return std::string(QVConst::LAST_SELETED_WINCARD_DIFFICULTY_KEY) + std::to_string(StorageUser::instance().userNo());
}

// None without a signed-in user's win-card record.
std::optional<LadderTier> MyRankTier() {
    const auto me = StorageUser::instance().userData();
    if (!me || !me->winCardUserData()) return std::nullopt;
    return me->winCardUserData()->rankTier();
}

// An event's start read as its countdowns read it: one past the calendar, or past what 64 bits of
// milliseconds hold, stands at the calendar's last day.
DateTime StartDate(const EventData& event) { return Util::ConvertUnixTimeToDateTime(event.startTime()); }

// The start as the decimal milliseconds the new mark keeps for the event last chosen.
std::string StartTimeText(const EventData& event) {
    // The same conversion serves the writer in SetSelectWinCardBattle and the reader in
    // HasNewMarkActivatedReason. They compare texts, so a change of format on one side alone would
    // make an event already seen look new.
    return TextFormat::Format("{0}", {static_cast<int64_t>(Util::ConvertDateTimeToUnixTime(StartDate(event)))});
}

// An empty result means the mode has no image. WinCardModeChangeButtonClick relies on this to
// ignore such a mode, so a placeholder name must not be returned here.
std::string ModeSprite(BattleModeType mode) {
    auto it = QVConst::WIN_CARD_MODE_IMAGE_DICTIONARY.find(mode);
    return it == QVConst::WIN_CARD_MODE_IMAGE_DICTIONARY.end() ? "" : std::string(it->second);
}

}  // namespace

// Up to the flag value the result is empty and the caller leaves the grid as it is. Beyond it,
// each further button takes one additional interval off the base width: two buttons over the flag
// give the base minus twice the interval.
std::optional<float> WinCardButtonCellWidth(int buttonCount) {
    using Button = BattleButtonWinCard;
    if (buttonCount <= Button::BUTTON_GRID_REPOSITION_FLAG_VALUE) return std::nullopt;
    return Button::BUTTON_GRID_BASE_INTERVAL -
           static_cast<float>(buttonCount - Button::BUTTON_GRID_REPOSITION_FLAG_VALUE) * Button::BUTTON_GRID_ADDITIONAL_INTERVAL;
}

bool IsActiveWinCardMode(const TableStageDifficultyData* row, BattleModeType mode) {
    // The family button stands for its normal difficulty.
    if (mode == BattleModeType::Plunder) mode = BattleModeType::PlunderNormal;
    // A missing row, a mode with no setting and a setting of -1 all count as closed. Any other
    // value, 0 included, counts as open.
    const std::optional<int> setting = row ? PlunderSettingOf(*row, mode) : std::nullopt;
    return setting && *setting != -1;
}

// With a null root the members keep their defaults, which is why the other methods test the root,
// the timer and the sprites before using them.
BattleButtonWinCard::ModeSelectButton::ModeSelectButton(engine::GameObject* root,
                                                        std::function<void(ModeSelectButton*)> clickAction) {
    if (!root) {
        Debug::LogError("[ModeSelectButton] Constructor, root is null.");
        return;
    }
    _root = root;
    _clickAction = std::move(clickAction);
    if ((_button = root->GetComponent<engine::UIButton>())) _button->onClick.Add([this] { Click(); });
    _scheduleTimer = root->AddComponent<KROVBattleScheduleTimer>();
    // The callback lets the schedule change the button's state later on, without a new SetData
    // call.
    _scheduleTimer->Initialize(nullptr, [this](RunningState state) { SetButtonStateByTimerState(state); });
    for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(root)) {
        // Child numbers double as State values. Numbers outside Disable to Selected are other
        // parts of the button, and of two children with the same number the first is kept.
        if (no < static_cast<int>(State::Disable) || no > static_cast<int>(State::Selected) || _objectByStateDictionary.count(no))
            continue;
        _objectByStateDictionary[no] = child;
        // Each state object has its own card image, so they are collected here and SetUI can give
        // them all the same sprite.
        if (auto* sprite = PartOf<engine::UISprite>(TREE::GetChildList<engine::GameObject>(child),
                                                    static_cast<int>(StateObjectPart::CardImage)))
            _cardImageSpriteList.emplace_back(sprite);
    }
    _tierLock = root->Find("Lock");
}

// Copies the event, so the caller's pointer need not outlive the call. A null event changes
// nothing, and a button that should lose its event needs Clear instead.
void BattleButtonWinCard::ModeSelectButton::SetData(const EventData* eventData, BattleModeType mode, bool isTierLock) {
    if (!eventData) {
        Debug::Log("[ModeSelectButton] SetData, eventData is null.");
        return;
    }
    _eventData = *eventData;
    _targetBattleModeType = mode;
    _isTierLock = isTierLock;
    _isSelected = false;
    // The period goes to the timer before SetUI, because SetUI derives the button's state from the
    // timer's schedule state.
    if (_scheduleTimer)
        _scheduleTimer->SetData(Util::ConvertUnixTimeToDateTime(eventData->startTime()),
                                Util::ConvertUnixTimeToDateTime(eventData->endTime()), 0);
    SetUI();
}

// Resets the data but touches no objects. With the mode back at NONE, SetUI returns early, so the
// Select(false) sent to all buttons on a new choice does not redraw this one.
void BattleButtonWinCard::ModeSelectButton::Clear() {
    _eventData.reset();
    _targetBattleModeType = BattleModeType::NONE;
    _isTierLock = false;
    _isSelected = false;
    _currentState = State::Disable;
}

void BattleButtonWinCard::ModeSelectButton::SetUI() {
    if (_targetBattleModeType == BattleModeType::NONE || !_root) return;
    // The state must be worked out before the loop below, which shows the one child whose number
    // equals it. Without a timer the schedule counts as closed and the root is hidden.
    SetButtonStateByTimerState(_scheduleTimer ? _scheduleTimer->scheduleState() : RunningState::kClose);
    for (auto& [no, object] : _objectByStateDictionary)
        if (object) object->SetActive(no == static_cast<int>(_currentState));
    if (_tierLock) _tierLock->SetActive(_isTierLock);
    for (auto& sprite : _cardImageSpriteList)
        if (sprite) sprite->spriteName = ModeSprite(_targetBattleModeType);
}

// The root is visible only while the schedule is not closed and the tier allows the difficulty. A
// schedule that is ready but not running gives Disable, so the button can be seen but not chosen.
// While it runs or its result is processed, the selection flag picks Selected or Enable. In the
// closed state _currentState keeps its last value, as the root is hidden anyway.
void BattleButtonWinCard::ModeSelectButton::SetButtonStateByTimerState(RunningState state) {
    if (_root) _root->SetActive(state != RunningState::kClose && !_isTierLock);
    if (state == RunningState::kReady)
        _currentState = State::Disable;
    else if (state == RunningState::kRun || state == RunningState::kProcessResult)
        _currentState = _isSelected ? State::Selected : State::Enable;
}

void BattleButtonWinCard::ModeSelectButton::Select(bool isSelected) {
    _isSelected = isSelected;
    SetUI();
}

void BattleButtonWinCard::ModeSelectButton::Click() {
    // Only a closed schedule swallows the click. A click on an event that is not open yet is
    // passed on, so that WinCardModeChangeButtonClick can tell the player why it is refused.
    if (_scheduleTimer && _scheduleTimer->scheduleState() != RunningState::kClose && _clickAction) _clickAction(this);
}

BattleButtonWinCard::BattleButtonWinCard() = default;
BattleButtonWinCard::~BattleButtonWinCard() = default;

bool BattleButtonWinCard::Initialize(BattleModeStageIndex index, BattleModeType) {
    // The difficulties' own story limits are checked by the panel at the start.
    if (!BattleButtonBase::Initialize(std::move(index), BattleModeType::NONE)) return false;
    _winCardModeImage = PartOf<engine::UISprite>(parts(), static_cast<int>(Parts::WinCardModeImage));
    _couponLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::CouponUI));
    _timerLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::Timer));
    _mapInfoTileUIParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::MapInfoTileUIParent));
    if ((_levelInfoButton = PartOf<engine::UIButton>(parts(), static_cast<int>(Parts::LevelInfoButton))))
        BindClick(&_levelInfoButton->gameObject(), this, &BattleButtonWinCard::LevelInfoButtonClick);
    if ((_levelInfoToolTip = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::LevelInfoToolTip)))) {
        BindClick(_levelInfoToolTip.get(), this, &BattleButtonWinCard::LevelInfoUIClick);
        const auto tooltipParts = TREE::GetChildList<engine::GameObject>(_levelInfoToolTip.get());
        auto label = [&tooltipParts](LevelInfoUIParts p) { return PartOf<engine::UILabel>(tooltipParts, static_cast<int>(p)); };
        _levelInfoTitleLabel = label(LevelInfoUIParts::Title);
        _campLevelTitleLabel = label(LevelInfoUIParts::CampTitle);
        _cardLevelTitleLabel = label(LevelInfoUIParts::CardTitle);
        _campLevelInfoLabel = label(LevelInfoUIParts::CampLevelInfo);
        _cardLevelInfoLabel = label(LevelInfoUIParts::CardLevelInfo);
    }
    if ((_winCardModeButtonGrid = PartOf<engine::UIGrid>(parts(), static_cast<int>(Parts::WinCardModeButtonParent)))) {
        // The grid's children are numbered by BattleModeType, so the number itself tells which
        // difficulty a button serves. Children with other numbers are skipped. The order found
        // here is also the order in which AutoSelectWinCardMode looks for an open difficulty.
        for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(&_winCardModeButtonGrid->gameObject())) {
            const auto mode = static_cast<BattleModeType>(no);
            if (!KROVUtil::IsPlunderBattleModeType(mode) || !child) continue;
            _winCardModeButtonDictionary.emplace_back(
                mode, std::make_shared<ModeSelectButton>(child, [this](ModeSelectButton* button) { WinCardModeChangeButtonClick(button); }));
        }
    }
    _timer = gameObject().AddComponent<KROVTimer>();
    // The timer callbacks test a Ref instead of using a bare this, so they do nothing once the Ref
    // reads as empty.
    engine::Ref<BattleButtonWinCard> self(this);
    _timer->SetTimerAction([self](TimeSpan left) {
        if (self) self->TimerAction(left);
    });
    _timer->SetTimeEndAction(std::function<void()>([self] {
        if (self) self->TimerEndAction();
    }));
    // Created before a difficulty can be chosen. SetMapInformationUI returns early without a
    // chosen button, and so can use this component without a null test.
    _mapInfoTileUIComponent = std::make_unique<MapInfoTileUIComponent>();
    const auto tileParts = TREE::GetChildList<engine::GameObject>(_mapInfoTileUIParent.get());
    _mapInfoTileUIComponent->Initialize(PartOf<engine::UIGrid>(tileParts, static_cast<int>(MapInfoTileUIParts::NormalTileGrid)),
                                        PartOf<engine::UIGrid>(tileParts, static_cast<int>(MapInfoTileUIParts::BuildingGrid)));
    auto ui = [](int no) { return TableUIString::GetUIString(no); };
    if (_levelInfoTitleLabel) _levelInfoTitleLabel->SetText(TextFormat::Format("{0} {1}", {ui(125), ui(335)}));
    if (_campLevelTitleLabel) _campLevelTitleLabel->SetText(TextFormat::Format("{0}, {1}", {ui(kCastleUIString), ui(kGuardianUIString)}));
    if (_cardLevelTitleLabel) _cardLevelTitleLabel->SetText(ui(141));
    return true;
}

void BattleButtonWinCard::LevelInfoButtonClick() {
    if (_levelInfoToolTip) _levelInfoToolTip->SetActive(true);
}

void BattleButtonWinCard::LevelInfoUIClick() {
    if (_levelInfoToolTip) _levelInfoToolTip->SetActive(false);
}

// The button does not refresh itself when the chosen event ends. It tells its owner, and the panel
// answers by refreshing its event data.
void BattleButtonWinCard::TimerEndAction() {
    if (_delegateData.modeTimerEnd()) _delegateData.modeTimerEnd()();
}

void BattleButtonWinCard::TimerAction(TimeSpan remaining) {
    if (_timerLabel) _timerLabel->SetText(KROVUtil::GetDisplayTimeString(remaining));
}

// Returns null when the grid has no button for the mode, so callers must test the result.
BattleButtonWinCard::ModeSelectButton* BattleButtonWinCard::modeButton(BattleModeType mode) {
    for (auto& [buttonMode, button] : _winCardModeButtonDictionary)
        if (buttonMode == mode) return button.get();
    return nullptr;
}

void BattleButtonWinCard::SetData(std::vector<EventData> winCardEventList) {
    const std::optional<LadderTier> tier = MyRankTier();
    _stageDifficultyTableData = tier ? TableStageDifficulty::GetData(ToInt(*tier)) : nullptr;
    // The old mode row is dropped along with the old tier row. The level tooltip and the map tiles
    // then show nothing from an earlier choice until a new one is made.
    _currentBattleModeTableData = nullptr;
    // Each difficulty's lock is read from this row, so without it there is nothing sensible to
    // draw and the buttons are not refreshed.
    if (!_stageDifficultyTableData) {
        Debug::Log("[BattleButtonWinCard] SetData, stageDifficultyTableData is null.");
        return;
    }
    _winCardEventList = std::move(winCardEventList);
    SetUI(true);
}

// Pass true when the event list is new and false when only the choice changed.
// AutoSelectWinCardMode ends in WinCardModeChangeButtonClick, which calls this method again with
// false; passing true there would start the selection over without end.
void BattleButtonWinCard::SetUI(bool refreshButtonUI) {
    BattleButtonBase::SetUI();
    if (refreshButtonUI) {
        RefreshButtons();
        AutoSelectWinCardMode();
    }
    DrawChosenMode();
}

void BattleButtonWinCard::RefreshButtons() {
    // All buttons are hidden first. SetData below shows again those that have an event, an open
    // schedule and no tier lock.
    for (auto& [mode, button] : _winCardModeButtonDictionary)
        if (button->root()) button->root()->SetActive(false);
    std::vector<ModeSelectButton*> given;
    for (const EventData& event : _winCardEventList) {
        const BattleModeType mode = StorageEvent::GetPlunderBattleModeType(event.eventType());
        if (ModeSelectButton* button = modeButton(mode)) {
            button->SetData(&event, mode, !IsActiveWinCardMode(_stageDifficultyTableData, mode));
            given.push_back(button);
        }
    }
    // Buttons that got no event lose their old data. If one of them was the chosen button, the
    // choice is dropped too, so DrawChosenMode does not draw from a cleared button.
    for (auto& [mode, button] : _winCardModeButtonDictionary) {
        if (std::find(given.begin(), given.end(), button.get()) != given.end()) continue;
        button->Clear();
        if (_currentModeButton == button.get()) _currentModeButton = nullptr;
    }
    if (_winCardEventList.empty() || !_winCardModeButtonGrid) return;
    // No value means the buttons fit at the present width, so neither the width nor the layout is
    // touched.
    if (const std::optional<float> width = WinCardButtonCellWidth(static_cast<int>(given.size()))) {
        _winCardModeButtonGrid->cellWidth = *width;
        _winCardModeButtonGrid->Reposition();
    }
}

// Prefers the difficulty last played, if it has a button without a tier lock. Otherwise it takes
// the first button in grid order that is not locked. If the player last played a difficulty that
// the present tier closes, the choice thus moves to an open one.
void BattleButtonWinCard::AutoSelectWinCardMode() {
    ModeSelectButton* candidate = modeButton(GetLastWinCardMode());
    if (!candidate || candidate->isTierLock()) {
        ModeSelectButton* open = nullptr;
        for (auto& [mode, button] : _winCardModeButtonDictionary)
            if (!button->isTierLock()) {
                open = button.get();
                break;
            }
        if (open) candidate = open;
    }
    // Goes through the same handler as a tap, so the delegate, the mode row and the drawing are
    // handled alike. A null candidate is ignored there.
    WinCardModeChangeButtonClick(candidate);
}

// The stored number is an EventType, not a BattleModeType, and is converted on the way out. If
// reading the prefs throws, the default difficulty is used and the page still opens.
BattleModeType BattleButtonWinCard::GetLastWinCardMode() const {
    int lastType = QVConst::DEFAULT_LAST_SELETED_WINCARD_DIFFICULTY;
    try {
        lastType = QVPlayerPrefs::GetInt(LastWinCardKey(), lastType);
    } catch (const std::exception& e) {
        Debug::Log(std::string("[BattleMenuPageCenterAddonWinCardInfo] GetLastWinCardMode, exception =") + e.what());
    }
    return StorageEvent::GetPlunderBattleModeType(static_cast<EventType>(lastType));
}

void BattleButtonWinCard::WinCardModeChangeButtonClick(ModeSelectButton* button) {
    if (!button || ModeSprite(button->targetBattleModeType()).empty()) return;
    // Disable here stands for an event that is not open yet, so the player gets a message and the
    // earlier choice stays.
    if (button->currentState() == ModeSelectButton::State::Disable) {
        Refuse(TableUIString::GetUIString(kWinCardNotPlayableUIString));
        return;
    }
    // Deselecting all buttons before selecting one keeps at most one marked, and also works when
    // the chosen button is tapped again.
    for (auto& [mode, other] : _winCardModeButtonDictionary) other->Select(false);
    _currentModeButton = button;
    button->Select(true);
    // The owner is told before the redraw, so its own selected event and stage control row already
    // match the new difficulty when SetUI runs.
    if (_delegateData.modeSelectSuccess() && button->eventData()) _delegateData.modeSelectSuccess()(*button->eventData());
    // Has to be set before SetUI(false), because DrawChosenMode fills the level tooltip from this
    // row. The rows are looked up by the mode's number.
    _currentBattleModeTableData = TableBattleMode::GetData(static_cast<int>(button->targetBattleModeType()));
    SetUI(false);
}

void BattleButtonWinCard::DrawChosenMode() {
    if (!_currentModeButton) return;
    const BattleModeType mode = _currentModeButton->targetBattleModeType();
    if (_winCardModeImage) _winCardModeImage->spriteName = ModeSprite(mode);
    if (_couponLabel) {
        const BattleModeStageIndex& index = battleModeStageCustomTableData();
        // Without a stage index the cost is 0 and the label shows a free entry.
        const int cost = index ? index->GetCountOfTicketsUsed(mode, 0) : 0;
        _couponLabel->SetText(Util::GetPriceStringFromValue(static_cast<int32_t>(cost)));
        // Having exactly the cost is enough: with a cost of 5, four tickets give the short colour
        // and five the normal one. The colour is set in both cases because the label keeps the one
        // from the mode drawn before.
        const bool isShort =
            static_cast<int64_t>(StorageUser::instance().GetUserWealthQuantity(WealthType::PlunderTicket)) < cost;
        _couponLabel->color = isShort ? kShortCouponColor : ENOUGH_COUPON_COLOR;
    }
    // Restarts the countdown towards the chosen event's end, so after a change of difficulty the
    // label and the end action follow the new event.
    if (_timer && _currentModeButton->eventData())
        _timer->StartTimer(Util::ConvertUnixTimeToDateTime(_currentModeButton->eventData()->endTime()));
    SetLevelInfoToolTip();
}

void BattleButtonWinCard::SetLevelInfoToolTip() {
    // The tooltip closes whenever the choice is drawn again. The player has to reopen it to read
    // the new difficulty's levels.
    if (_levelInfoToolTip) _levelInfoToolTip->SetActive(false);
    // The battle rule is the first entry of the mode's list, so an empty list must be caught
    // before front() is called.
    if (!_currentModeButton || !_currentBattleModeTableData || _currentBattleModeTableData->battleRuleList().empty()) return;
    const TableBattleRuleData* rule = TableBattleRule::GetData(_currentBattleModeTableData->battleRuleList().front());
    if (!rule) return;
    auto line = [](const std::string& name, int level) { return TextFormat::Format("{0} : Lv.{1}", {name, level}); };
    if (_campLevelInfoLabel)
        _campLevelInfoLabel->SetText(line(TableUIString::GetUIString(kCastleUIString), rule->castleLvRevision()) + "\n" +
                                     line(TableUIString::GetUIString(kGuardianUIString), rule->guardianLvRevision()));
    const std::pair<CardRarity, int> levels[] = {{CardRarity::Normal, rule->normalCardLvRevision()},
                                                 {CardRarity::Rare, rule->rareCardLvRevision()},
                                                 {CardRarity::Unique, rule->uniqueCardLvRevision()},
                                                 {CardRarity::Hero, rule->heroCardLvRevision()},
                                                 {CardRarity::Legend, rule->legendCardLvRevision()}};
    std::string cards;
    // One line per rarity, with the revision value turned into the level number shown to players.
    // The break is added before each line but the first, so five rarities give five lines with no
    // blank one at either end.
    for (const auto& [rarity, level] : levels) {
        if (!cards.empty()) cards += "\n";
        cards += line(KROVUtil::GetCardRarityName(rarity), KROVUtil::GetCardUILevel(rarity, level));
    }
    if (_cardLevelInfoLabel) _cardLevelInfoLabel->SetText(cards);
}

void BattleButtonWinCard::SetMapInformationUI() {
    // Hidden first and shown again only when there is a chosen mode with a battle rule, so the
    // early return below leaves no old tiles on screen.
    if (_mapInfoTileUIParent) _mapInfoTileUIParent->SetActive(false);
    if (!_currentModeButton || !_currentBattleModeTableData || _currentBattleModeTableData->battleRuleList().empty()) return;
    if (_mapInfoTileUIParent) _mapInfoTileUIParent->SetActive(true);
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    _mapInfoTileUIComponent->SetUI(
        battleModeType(),
        index ? index->GetBattleRuleData(_currentModeButton->targetBattleModeType(), _currentBattleModeTableData->battleRuleList().front())
              : nullptr,
        MapInfoTileUIComponent::DisplayTileType::DisplayNormalOnly, MapInfoTileUIComponent::DisplayCampType::NoDisplay);
}

// True only while the chosen event is in progress by lobby time; with no choice, or an event still
// to open, it is false. The panel's Active uses it to hold back the tutorial and the battle
// comment.
bool BattleButtonWinCard::IsWinCardProgress() const {
    return _currentModeButton && _currentModeButton->eventData() &&
           _currentModeButton->eventData()->CurrentEventState(std::floor(LobbyNowMs())) == EventState::PROGRESS;
}

// Refuses in a fixed order, story progress first and then whether win-card can be played, so a
// player who fails both reads the story message.
void BattleButtonWinCard::PlayBattleAction() {
    if (IsBattleModeLimitByStoryClear()) {
        Refuse(SubStoryLockText(kStoryLockUIString, currentBattleButtonLimitStory()));
        return;
    }
    // IsWinCardAble has to turn away a page without a chosen event, because the chosen button and
    // its event are dereferenced further down without a test.
    if (!IsWinCardAble()) {
        Refuse(TableUIString::GetUIString(kWinCardNotPlayableUIString));
        return;
    }
    BattleButtonBase::PlayBattleAction();
    // The choice is remembered on play, not on mere selection, so looking at another difficulty
    // does not change what the next visit opens with. It is stored as the event type's number, as
    // GetLastWinCardMode expects, and a type of 0 is not stored.
    if (const EventType type = _currentModeButton->eventData()->eventType(); static_cast<int>(type) != 0)
        QVPlayerPrefs::SetInt(LastWinCardKey(), static_cast<int>(type));
}

// ---- A difficulty item ----

void WinCardDifficultyItem::OnInitialize() {
    SlotItemBase::OnInitialize();
    _difficultyIcon = PartOf<engine::UISprite>(parts(), static_cast<int>(Parts::kDifficultyIcon));
    _difficultyName = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kDifficultyLabel));
    _selectMark = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kSelectMark));
    _limitLock = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kLock));
}

void WinCardDifficultyItem::SetData(const EventData& eventData, int userLadderTierNo) {
    const BattleModeType mode = StorageEvent::GetPlunderBattleModeType(eventData.eventType());
    // Only the five concrete difficulties have a stage control row to look for. The family mode
    // Plunder and unrelated modes skip the lookup and are shown as locked.
    const bool difficulty = mode == BattleModeType::PlunderNormal || mode == BattleModeType::PlunderHard ||
                            mode == BattleModeType::PlunderHell || mode == BattleModeType::PlunderHero ||
                            mode == BattleModeType::PlunderLegend;
    const TableStageControlData* control =
        difficulty ? PlunderStageControlAt(userLadderTierNo, mode) : nullptr;
    if (_difficultyIcon) {
        // The battle-mode rows are numbered by their mode.
        const auto& images = TableBattleMode::GetBattleRewardImageList(ToInt(mode));
        // An empty image list leaves the sprite as it was, since front() needs at least one entry.
        if (!images.empty()) _difficultyIcon->spriteName = images.front();
        _difficultyIcon->color = control ? engine::Color::White() : kLockedDifficultyColor;
    }
    // A locked difficulty gets an empty name instead of being skipped, so the label does not keep
    // the text of data set earlier.
    if (_difficultyName) _difficultyName->SetText(control ? control->nameText() : std::string());
    if (_limitLock) {
        _limitLock->gameObject().SetActive(!control);
        // The lock label names the tier that the difficulty asks for, which tells the player what
        // is still to be reached.
        if (!control)
            _limitLock->SetText(KROVUtil::GetTierName(
                static_cast<LadderTier>(StorageEvent::GetPlunderDifficultyLimitTier(eventData.eventType()))));
    }
    // New data starts unselected, so a mark or an enlarged icon from earlier data does not carry
    // over.
    SetSelect(false);
}

void WinCardDifficultyItem::SetSelect(bool isSelect) {
    if (_selectMark) _selectMark->SetActive(isSelect);
    // The selected icon is drawn a tenth larger. Both scales are absolute, so selecting twice does
    // not enlarge it further.
    if (_difficultyIcon)
        _difficultyIcon->gameObject().SetLocalScale(isSelect ? engine::Vec3{1.1f, 1.1f, 1} : engine::Vec3{1, 1, 1});
}

// ---- The panel ----

void BattleMenuPageModeDetailComponentWinCard::SetBattleModeType() {
    // The panel's own button type is fixed to the normal difficulty. The difficulty really chosen
    // is held in _selectedWinCardBattleModeType, which the entry checks and matchmaking use.
    _battleButtonBattleModeType = BattleModeType::PlunderNormal;
}

BattleButtonWinCard* BattleMenuPageModeDetailComponentWinCard::winCardButton() const {
    // Null when the battle button is absent or of another kind, so callers test it first.
    return dynamic_cast<BattleButtonWinCard*>(battleButtonBase());
}

void BattleMenuPageModeDetailComponentWinCard::InitializeModeParts() {
    if (engine::GameObject* reward = PartOf<engine::GameObject>(parts(), static_cast<int>(WinCardParts::kRewardButton)))
        _rewardButton = reward->GetComponentInChildren<engine::UIButton>(true);
    if (engine::GameObject* ranking = PartOf<engine::GameObject>(parts(), static_cast<int>(WinCardParts::kRankingButton)))
        _rankingButton = ranking->GetComponentInChildren<engine::UIButton>(true);
    BindClick(_rewardButton.get(), this, &BattleMenuPageModeDetailComponentWinCard::RewardButtonClick);
    BindClick(_rankingButton.get(), this, &BattleMenuPageModeDetailComponentWinCard::OnRankingButtonClick);
    _guidText = PartOf<engine::UILabel>(parts(), static_cast<int>(WinCardParts::kGuideText));
    _firstBattleCommentParent = PartOf<engine::GameObject>(parts(), static_cast<int>(WinCardParts::kFirstBattleCommentParent));
    engine::Ref<BattleMenuPageModeDetailComponentWinCard> self(this);
    // The delegate must be in place before the button receives events, because its SetData chooses
    // a difficulty at once and reports it here. Without the delegate the panel would have no
    // selected event and no stage control row.
    if (BattleButtonWinCard* button = winCardButton())
        button->SetDelegateData(BattleButtonWinCard::ModeSelectUIDelegateData(
            [self](const EventData& event) {
                if (self) self->SetSelectWinCardBattle(event);
            },
            [self] {
                if (self) self->TimerEndAction();
            }));
}

void BattleMenuPageModeDetailComponentWinCard::SetUI() {
    SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode::kNormalWinCard);
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData({FixedUI::InfoType::kUserInfo});
    _winCardEventDataList = StorageEvent::instance().plunderContents().GetCurrentPlunderBattleModeList(true);
    if (auto* reward = dynamic_cast<BattleMenuPageCenterAddonBattleReward*>(
            GetBattleMenuPageCenterAddonBase(CenterAddonParts::kCrystalPack)))
        reward->Active();
    if (auto* info = dynamic_cast<BattleMenuPageCenterAddonUserInfo*>(GetBattleMenuPageCenterAddonBase(CenterAddonParts::kUserInfo))) {
        info->Active();
        info->SetData(BattleModeType::Plunder);
    }
    // Comes last because it leads back into SetSelectWinCardBattle, which sets the title and the
    // guide text. If there is no event list, an empty one is passed so the old buttons are
    // cleared.
    if (BattleButtonWinCard* button = winCardButton()) button->SetData(_winCardEventDataList.value_or(std::vector<EventData>{}));
}

// Called for each accepted choice, the automatic one included. It gathers what the title, the
// guide text and the later play checks need.
void BattleMenuPageModeDetailComponentWinCard::SetSelectWinCardBattle(const EventData& eventData) {
    _selectedWinCardEventData = eventData;
    // Cleared first, so that a user without a win-card tier ends up with no row.
    // BattleButtonProcessPlayBattle then does nothing instead of using the previous difficulty's
    // conditions.
    _selectedWinCardBattleStageControlTableData = nullptr;
    _selectedWinCardBattleModeType = StorageEvent::GetPlunderBattleModeType(eventData.eventType());
    // Storing the start time marks this event as seen. An automatic choice does so too, so the
    // player need not tap a difficulty to remove the new mark.
    QVPlayerPrefs::SetString(std::string(QVConst::PLUNDER_BATTLE_START_TIME) + std::to_string(StorageUser::instance().userNo()),
                             StartTimeText(eventData));
    if (const std::optional<LadderTier> tier = MyRankTier())
        _selectedWinCardBattleStageControlTableData = PlunderStageControlAt(ToInt(*tier), _selectedWinCardBattleModeType);
    const TableBattleModeData* modeRow = KROVUtil::IsPlunderBattleModeType(_selectedWinCardBattleModeType)
                                             ? TableBattleMode::GetDataByType(_selectedWinCardBattleModeType)
                                             : nullptr;
    if (_guidText) {
        // The guide text quotes points from the mode's row, so it is hidden when there is no row
        // instead of showing an unfilled pattern.
        _guidText->gameObject().SetActive(modeRow != nullptr);
        if (modeRow)
            _guidText->SetText(TextFormat::Format(TableUIString::GetUIString(kWinCardGuideUIString),
                                                  {modeRow->wincardWinPoint(), modeRow->wincardPlunderPoint()}));
    }
    const TableBattleModeData* family = TableBattleMode::GetDataByType(BattleModeType::Plunder);
    std::string title = family ? family->contentNameText() : "";
    // The title gets the rarity of the first card limit in front: a limit of Hero gives the name
    // of that rarity, a space and the family's name. Without a row or a limit the family's name
    // stands alone.
    if (const TableStageControlData* control = _selectedWinCardBattleStageControlTableData;
        control && !control->cardTypeMinLimitList().empty())
        title = TextFormat::Format("{0} {1}", {KROVUtil::GetCardRarityName(control->cardTypeMinLimitList().front()), title});
    if (battleModeName()) battleModeName()->SetText(title);
    if (battleModeNameShadow()) battleModeNameShadow()->SetText(title);
}

bool BattleMenuPageModeDetailComponentWinCard::WinCardBattlePossibleCheck() const {
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    const TableStageControlData* control = _selectedWinCardBattleStageControlTableData;
    // The story limit is inclusive: with a limit of 30, progress of 29 fails and 30 passes. A
    // missing index or control row also fails, because neither condition can then be judged.
    if (!index || !control ||
        StorageUser::instance().availableSubStoryNo() < index->GetBattleModeLimitStory(_selectedWinCardBattleModeType, 0))
        return false;
    // Reduces the user's cards to rarity and quantity, which is what the entry condition is
    // checked against. Null cards and cards without a table row are left out and do not count
    // towards it.
    std::vector<OwnedCardCount> owned;
    for (const auto& [no, card] : StorageUser::instance().GetAllCardListEnumerator())
        if (const TableCardData* row = card ? TableCard::GetData(card->tableNo()) : nullptr)
            owned.push_back({row->rarity(), card->quantity()});
    return MeetsPlunderEntryCondition(*control, owned);
}

void BattleMenuPageModeDetailComponentWinCard::BattleButtonProcessPlayBattle() {
    // A stage control row is only ever chosen together with its event.
    if (!_winCardEventDataList || !_selectedWinCardBattleStageControlTableData) return;
    // An event not yet open is refused before the other checks, with its opening time, so the
    // player is not sent to fix a deck for a battle that cannot start yet.
    if (_selectedWinCardEventData->CurrentEventState(std::floor(LobbyNowMs())) == EventState::READY) {
        RefuseWithFailureSound(OpensInMessage(StartDate(*_selectedWinCardEventData)));
        return;
    }
    if (WinCardBattlePossibleCheck()) {
        // The mode is copied into the callback, so a request made later still asks for the
        // difficulty that was checked here, even if the selection has changed meanwhile.
        const BattleModeType mode = _selectedWinCardBattleModeType;
        CheckForStartBattle([mode] {
            if (MatchmakingManager* matchmaking = MatchmakingManager::instance()) matchmaking->RequestMatching(mode);
        });
        return;
    }
    ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND), false, 1, 0, 0, 1);
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    // From here on the check has failed and the reason is worked out again. Without an index the
    // limit is -1, so progress of 0 or more goes on to the card popup and not to the story popup.
    const int limit = index ? index->GetBattleModeLimitStory(_selectedWinCardBattleModeType, 0) : -1;
    if (StorageUser::instance().availableSubStoryNo() < limit) {
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(kStoryShortTitleUIString),
                                                 SubStoryLockText(kStoryShortMessageUIString, limit));
        return;
    }
    engine::Ref<BattleMenuPageModeDetailComponentWinCard> self(this);
    // With the story limit met, the card condition is what remains to explain. The popup quotes it
    // from the control row, and confirming takes the player to the deck view to change it.
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kCardsShortTitleUIString),
        TableUIString::GetUIString(kCardsShortHeadUIString) + "\n\n" +
            _selectedWinCardBattleStageControlTableData->plunderExplanationText() + "\n\n" +
            TableUIString::GetUIString(kCardsShortTailUIString),
        TableUIString::GetUIString(kCardsShortOkUIString), [self] {
            if (self) self->OpenDeckViewAction();
        });
}

void BattleMenuPageModeDetailComponentWinCard::Active() {
    BattleMenuPageModeDetailComponentBase::Active();
    const BattleButtonWinCard* button = winCardButton();
    // Tutorial and comment wait until the event is in progress, so a page opened before the start
    // shows neither.
    if (!button || !button->IsWinCardProgress()) return;
    ShowSoftTutorialFrom(0);
    CheckLastBattleResultAndShowComment();
}

// Runs the tutorials as a chain: each one gets a callback that starts the next index, and the
// index past the last opens the arena guide tips instead. With two numbers, 0 leads to 1, and 1
// leads to 2, which ends the chain. Only the index is captured, so the chain does not hold on to
// the panel.
void BattleMenuPageModeDetailComponentWinCard::ShowSoftTutorialFrom(size_t index) {
    if (index >= std::size(kWinCardSoftTutorialNos)) {
        if (BattleMenuPageNeighbours* neighbours = BattleMenuPageNeighbours::Installed()) neighbours->OpenArenaGuideGameTips();
        return;
    }
    ModeSoftTutorial::Show(kWinCardSoftTutorialNos[index], [index] { ShowSoftTutorialFrom(index + 1); });
}

void BattleMenuPageModeDetailComponentWinCard::TimerEndAction() { RefreshUI(RefreshUIType::kEvent); }

// The pointer is reset after the item is deselected, so calling this again does nothing.
void BattleMenuPageModeDetailComponentWinCard::DeselectCurrentItem() {
    if (!_currSelectedWinCardDifficultyItem) return;
    _currSelectedWinCardDifficultyItem->SelectSlot(false);
    _currSelectedWinCardDifficultyItem = nullptr;
}

// Shows a comment once per user for a first win and once for a first loss. A comment left open
// from before is closed first, even if no new one follows.
void BattleMenuPageModeDetailComponentWinCard::CheckLastBattleResultAndShowComment() {
    if (_firstBattleComment) _firstBattleComment->Close();
    StorageUser& user = StorageUser::instance();
    const GameResult result = user.lastArenaBattleResult();
    std::string_view key;
    // A castle win shares the key of a normal win, so after either of them the other brings no
    // second comment. Results that are neither win nor loss leave the key empty and end the
    // method.
    if (result == GameResult::Win || result == GameResult::CastleWin)
        key = QVConst::FIRST_BATTLE_WIN_COMMENT_KEY;
    else if (result == GameResult::Lose)
        key = QVConst::FIRST_BATTLE_LOSE_COMMENT_KEY;
    if (key.empty()) return;
    const std::string fullKey = std::string(key) + std::to_string(user.userNo());
    if (QVPlayerPrefs::GetBool(fullKey, false)) return;
    // The comment object is created on first need and then reused, as a win and a loss comment can
    // both come up while the panel lives.
    if (!_firstBattleComment)
        if (engine::GameObject* created =
                ResourceLoader::CreatePrefab(CommentAfterFirstBattle::PREFAB_PATH, _firstBattleCommentParent.get(), false))
            _firstBattleComment = created->GetComponent<CommentAfterFirstBattle>();
    if (_firstBattleComment) _firstBattleComment->SetData(result, _openWorldTourAction);
    // Resetting the result keeps the next Active from handling the same battle again, while the
    // stored flag keeps this kind of comment from returning after later battles.
    user.SetLastArenaBattleResult(GameResult::NONE);
    QVPlayerPrefs::SetBool(fullKey, true);
}

// The mark is on when the first listed event's start differs from the one stored at the last
// choice. If the stored text is "1700000000000" and the first event starts then, there is no mark;
// once a later event heads the list, the mark appears.
bool BattleMenuPageModeDetailComponentWinCard::HasNewMarkActivatedReason() const {
    const auto list = StorageEvent::instance().plunderContents().GetCurrentPlunderBattleModeList(false);
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (!list || list->empty()) return false;
    const BattleModeType mode = StorageEvent::GetPlunderBattleModeType(list->front().eventType());
    // A player whose story progress is below the limit gets no mark, as the event could not be
    // played yet. Without a stage index this test is skipped.
    if (index && StorageUser::instance().availableSubStoryNo() < index->GetBattleModeLimitStory(mode, 0)) return false;
    const std::string seen =
        QVPlayerPrefs::GetString(std::string(QVConst::PLUNDER_BATTLE_START_TIME) + std::to_string(StorageUser::instance().userNo()),
                                 std::string(QVConst::DEFAULT_START_TIME_TEXT));
    return seen != StartTimeText(list->front());
}

void BattleMenuPageModeDetailComponentWinCard::OnRankingButtonClick() {
    if (PlayerRankingOpening* rankings = PlayerRankingOpening::Installed())
        rankings->OpenPlayerRanking(UIPopupNo::kWinGameBattleRanking);
}

void BattleMenuPageModeDetailComponentWinCard::RewardButtonClick() {
    // The cast gives null if the page is absent or of another type, and the click then does
    // nothing.
    auto* page = dynamic_cast<WorldRewardInfoPage*>(GetOtherPageBase(OtherPageParts::kWorldRewardInfoPage));
    if (!page) return;
    page->OpenPage();
    // The page is opened before its data is set, and without a signed-in user it opens without
    // this call.
    if (const auto me = StorageUser::instance().userData()) page->SetData(me->tier(), BattleModeType::Plunder);
}

}  // namespace krov
