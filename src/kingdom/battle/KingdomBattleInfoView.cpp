/*
 * Runs the kingdom battle page: deck cards, castle and guardian blocks, scores, and the King's
 * buttons for deck setting and upgrades. OpenViewWithSetData requests the kingdom and opens the
 * view from the reply; OpenView then calls SetData for the level's table row and SetUI to draw.
 * SetUI works from _kingdomData and runs again when a phase timer ends or an upgrade is answered.
 * It also stores the deck setting times that the button handler reads later. Callbacks hold an
 * engine::Ref and test it, since the view may be gone when they run.
 */
#include "kingdom/battle/KingdomBattleInfoView.h"

#include <string>

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVTimer.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "kingdom/battle/KingdomNonUnitUpgradePopup.h"
#include "kingdom/cards/KingdomCardEntries.h"
#include "kingdom/cards/KingdomCardInfoItem.h"
#include "kingdom/cards/KingdomCardInfoPopup.h"
#include "kingdom/cards/KingdomCardListView.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/KingdomCardRequests.h"
#include "net/http/KingdomRequests.h"
#include "rules/CardRules.h"
#include "rules/DisplayTexts.h"
#include "rules/WealthRules.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/content/KingdomTables.h"

namespace krov {

using namespace kingdom_view;

namespace {

// Numbers of texts fetched through UI(). The castle level and "not yet" texts are filled in with
// one argument each.
constexpr int kCastleLevelString = 420;
constexpr int kNoDeckSettingString = 421;
constexpr int kDeckSettingNotYetString = 422;
constexpr int kDeckSettingOverString = 423;
constexpr int kExpOverTitleString = 570;
constexpr int kExpOverMessageString = 765;
// A dark, fully opaque grey for the deck setting button outside its phase.
const engine::Color kDimmedColor{0.2f, 0.2f, 0.2f, 1};

}  // namespace

void KingdomBattleInfoView::OnInitialize() {
    engine::Ref<KingdomBattleInfoView> self(this);
    // Wraps a member function as a click handler that does nothing once the view is gone.
    auto bind = [self](engine::GameObject* part, void (KingdomBattleInfoView::*handler)()) {
        Bind(ButtonOf(part), [self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    _kingdomDeckNameLabel = GetPart<engine::UILabel>(Parts::kKingdomDeckNameLabel);
    auto* grid = GetPart<engine::GameObject>(Parts::kKingdomCardListGrid);
    _kingdomCardListGrid = grid ? grid->GetComponent<engine::UIGrid>() : nullptr;
    bind(GetPart<engine::GameObject>(Parts::kCardViewButton), &KingdomBattleInfoView::CardViewButtonClick);
    _kingdomDeckSettingButton = GetPart<engine::GameObject>(Parts::kKingdomDeckSettingButton);
    bind(_kingdomDeckSettingButton.get(), &KingdomBattleInfoView::DeckSettingButtonClick);
    _kingdomDeckSettingButtonIconSprite = PartOf<engine::UISprite>(
        TREE::GetChildList<engine::GameObject>(_kingdomDeckSettingButton.get()), static_cast<int>(DeckSettingButtonParts::kIconSprite));
    _deckSettingRemainingTimeLabel = GetPart<engine::UILabel>(Parts::kDeckSettingRemainingTimeLabel);
    // Castle and guardian share one child layout, so this fills either set of fields through its
    // reference parameters.
    auto block = [](engine::GameObject* parent, engine::Ref<engine::UILabel>& level,
                    engine::Ref<engine::GameObject>& upgradeButton, kingdom_non_unit::StatLines& stats) {
        auto children = TREE::GetChildList<engine::GameObject>(parent);
        level = PartOf<engine::UILabel>(children, static_cast<int>(NonUnitParts::kLvLabel));
        upgradeButton = PartOf<engine::GameObject>(children, static_cast<int>(NonUnitParts::kUpgradeButton));
        stats = kingdom_non_unit::StatLinesUnder(PartOf<engine::GameObject>(children, static_cast<int>(NonUnitParts::kStatsParent)));
    };
    _kingdomCastleStatsParent = GetPart<engine::GameObject>(Parts::kKingdomCastleStatsParent);
    block(_kingdomCastleStatsParent.get(), _kingdomCastleLvLabel, _kingdomCastleUpgradeButton, _kingdomCastleStatsDictionary);
    _kingdomGuardianStatsParent = GetPart<engine::GameObject>(Parts::kKingdomGuardianStatsParent);
    block(_kingdomGuardianStatsParent.get(), _kingdomGuardianLvLabel, _kingdomGuaridanUpgradeButton,
          _kingdomGuardianStatsDictionary);
    // The upgrade buttons can be bound only now, as the two block calls above fill in these
    // references.
    bind(_kingdomCastleUpgradeButton.get(), &KingdomBattleInfoView::KingdomCastleUpgradeButtonClick);
    bind(_kingdomGuaridanUpgradeButton.get(), &KingdomBattleInfoView::KingdomGuardianUpgradeButtonClick);
    // Each row is kept under its child number, which SetKingdomStat matches against the
    // KingdomStats values. The label showing the value is child 1 of the row.
    for (const auto& [no, child] : TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomStatsParent)))
        if (auto* value = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(child), 1)) _kingdomStatsDictionary[no] = value;
    bind(GetPart<engine::GameObject>(Parts::kBackButton), &KingdomBattleInfoView::BackButtonClick);

    // Both timers end in a full redraw. When the start timer runs out, SetUI works out the phase
    // afresh and can then start the end timer.
    auto timer = [this, self]() {
        auto* made = gameObject().AddComponent<KROVTimer>();
        made->SetTimeEndAction([self] {
            if (self) self->SetUI();
        });
        return made;
    };
    _kingdomDeckSettingStartTimer = timer();
    _kingdomDeckSettingEndTimer = timer();
    // Only the end timer writes to the label, so the countdown shows the time left in a running
    // phase and not the wait before it.
    _kingdomDeckSettingEndTimer->SetTimerAction([self](TimeSpan left) {
        if (self && self->_deckSettingRemainingTimeLabel)
            self->_deckSettingRemainingTimeLabel->SetText(KROVUtil::GetDisplayTimeString(left));
    });
    // The castle and guardian card numbers used in SetNonUnitBlock come from this row.
    _kingdomTableData = TableKingdom::GetData(1);
}

// Opens the view only once the reply is in. Without user data the request goes out with kingdom
// number 0.
void KingdomBattleInfoView::OpenViewWithSetData() {
    auto me = StorageUser::instance().userData();
    engine::Ref<KingdomBattleInfoView> self(this);
    KingdomRequests::instance().RequestKingdomInfo(
        me ? me->GetUserKingdomNo() : 0,
        [self](const std::shared_ptr<KingdomData>& kingdom, bool isBanishedUser) {
            if (!self) return;
            // A banished user is sent back to the kingdom entry before the reply is stored, and
            // the view isn't opened.
            if (isBanishedUser) return ReturnExpelledToKingdomEntry();
            // Has to be set before OpenView, whose SetData and SetUI both stop with an error when
            // it is null.
            self->_kingdomData = kingdom;
            self->OpenView();
        },
        true);
}

void KingdomBattleInfoView::OpenView() {
    ContentsUIBase::OpenView();
    // SetData goes first because the upgrade limits that SetUI needs come from the table row it
    // looks up.
    SetData();
    SetUI();
}

void KingdomBattleInfoView::SetData() {
    if (!_kingdomData) return Debug::LogError("[KingdomBattleInfoView] SetData, _kingdomData is null");
    _kingdomInfoTableData = TableKingdomInfo::GetData(_kingdomData->kingdomLevel());
    _isKingdomDeckSettingTime = false;
    _kingdomDeckSettingStartTime.reset();
    _kingdomDeckSettingEndTime.reset();
}

void KingdomBattleInfoView::SetUI() {
    if (!_kingdomData) return Debug::LogError("[KingdomBattleInfoView] SetUI, _kingdomData is null");
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData({FixedUI::InfoType::kKingdomPoint});
    SetDeckCardList();
    auto me = StorageUser::instance().userData();
    // King's rights count only in the user's own kingdom, so for another kingdom the deck setting
    // and upgrade buttons stay hidden.
    const bool ownKingdom = me && me->GetUserKingdomNo() == _kingdomData->kingdomNo();
    const bool isKing = ownKingdom && kingdom_cards::IsKing(kingdom_cards::UserMembership(_kingdomData.get()).get());
    SetDeckSettingTime(isKing);
    if (_kingdomDeckSettingButton) _kingdomDeckSettingButton->SetActive(isKing);

    // Besides drawing its block, each call returns the level, which is shown again in the stat
    // list below.
    const auto castleLevel = SetNonUnitBlock({_kingdomCastleStatsParent.get(), _kingdomCastleLvLabel.get(),
                                              _kingdomCastleUpgradeButton.get(), _kingdomCastleStatsDictionary},
                                             UnitSummonType::Camp, isKing);
    const auto guardianLevel = SetNonUnitBlock({_kingdomGuardianStatsParent.get(), _kingdomGuardianLvLabel.get(),
                                                _kingdomGuaridanUpgradeButton.get(), _kingdomGuardianStatsDictionary},
                                               UnitSummonType::Guardian, isKing);
    // A missing castle or guardian record shows as "-", while a level of 3 shows as "3".
    auto levelText = [](const std::optional<int>& level) { return level ? std::to_string(*level) : std::string("-"); };
    SetKingdomStat(KingdomStats::kKingdomLv, std::to_string(_kingdomData->kingdomLevel()));
    SetKingdomStat(KingdomStats::kCastleLv, levelText(castleLevel));
    SetKingdomStat(KingdomStats::kGuardianLv, levelText(guardianLevel));
    SetKingdomStat(KingdomStats::kRoundRanking, "-");
    SetKingdomStat(KingdomStats::kRoundScore, std::to_string(_kingdomData->kingdomRoundScore()));
    SetKingdomStat(KingdomStats::kSeasonRanking, "-");
    SetKingdomStat(KingdomStats::kSeasonScore, std::to_string(_kingdomData->kingdomSeasonScore()));
}

// Builds the cards and their slot data as two lists with matching positions, then fits the pool of
// card items to them.
void KingdomBattleInfoView::SetDeckCardList() {
    std::vector<std::shared_ptr<CardData>> cards;
    std::vector<std::shared_ptr<CardSlotData>> slots;
    // Find gives a pointer to the stored deck pointer, so both need a test. Without a deck the
    // lists stay empty and all items are hidden.
    if (const auto* deck = _kingdomData->kingdomDeckDataDictionary().Find(KINGDOM_DECK_INDEX); deck && *deck)
        for (uint64_t cardNo : (*deck)->cardUnitNoList()) {
            // A number the kingdom holds no card of still takes its place, drawn empty.
            const auto card = _kingdomData->GetKingdomCardData(static_cast<int>(cardNo));
            cards.push_back(card ? kingdom_cards::MakeCard(*card) : nullptr);
            slots.push_back(_kingdomData->GetKingdomCardSlotSpecialData(cardNo));
        }
    engine::Ref<KingdomBattleInfoView> self(this);
    // Items are reused between redraws and the pool only grows. With 8 items and a deck of 5
    // cards, nothing is created, the first 5 are shown and the other 3 hidden.
    while (_kingdomCardInfoItemList.size() < cards.size() && _kingdomCardListGrid) {
        auto* created = ResourceLoader::CreatePrefab(QVConst::DECK_CARD_FOR_KINGDOM_INFO_ITEM_PREFAB,
                                                     &_kingdomCardListGrid->gameObject(), false);
        auto* item = created ? created->GetComponent<KingdomCardInfoItem>() : nullptr;
        // Without this exit the loop would never end, as a failed creation leaves the list at the
        // same size.
        if (!item) break;
        item->Initialize();
        // One handler body serves all items; SelectCardItem asks KingdomCardInfoItem::current()
        // which one was picked.
        const engine::EventDelegate select([self] {
            if (self) self->SelectCardItem();
        });
        item->SetSlotEventDelegate(&select);
        _kingdomCardInfoItemList.emplace_back(item);
    }
    for (size_t i = 0; i < _kingdomCardInfoItemList.size(); ++i) {
        KingdomCardInfoItem* item = _kingdomCardInfoItemList[i].get();
        if (!item) continue;
        item->gameObject().SetActive(i < cards.size());
        if (i < cards.size()) item->SetData(cards[i], slots[i], KingdomCardInfoItem::CardInfoItemType::kKingdomInfo, 0);
    }
    // Comes after the items are switched on or off, so the grid arranges the final set.
    if (_kingdomCardListGrid) _kingdomCardListGrid->Reposition();
}

// Works out afresh whether the deck setting phase is running, starts the timer that fits and
// colours the button to match. For a viewer who isn't King the schedule isn't asked for, so the
// times stay empty and the label keeps its "-".
void KingdomBattleInfoView::SetDeckSettingTime(bool isKing) {
    if (_deckSettingRemainingTimeLabel) _deckSettingRemainingTimeLabel->SetText("-");
    _isKingdomDeckSettingTime = false;
    _kingdomDeckSettingStartTime.reset();
    _kingdomDeckSettingEndTime.reset();
    // An earlier drawing's countdown (a King's since stepped down) would write over the "-".
    _kingdomDeckSettingStartTimer->StopTimer();
    _kingdomDeckSettingEndTimer->StopTimer();
    if (isKing && KingdomDataPoolManager::instance().GetKingdomSchedule(KingdomBattleScheduleType::DeckSetting,
                                                                         _kingdomDeckSettingStartTime, _kingdomDeckSettingEndTime)) {
        const auto& start = _kingdomDeckSettingStartTime;
        const auto& end = _kingdomDeckSettingEndTime;
        // For a phase from 10:00 to 12:00 this is false at 9:00, when only the start timer is set,
        // true at 11:00, when only the end timer runs, and false at 13:00, when neither does.
        _isKingdomDeckSettingTime = start && end && IsLobbyTimeOver(*start) && !IsLobbyTimeOver(*end);
        // Both moments are still ahead here: the phase runs only before its
        // end, and the start timer waits only for a start not yet reached.
        if (_isKingdomDeckSettingTime) _kingdomDeckSettingEndTimer->StartTimer(*end);
        if (start && !IsLobbyTimeOver(*start)) _kingdomDeckSettingStartTimer->StartTimer(*start, DECK_SETTING_LIVE_DELAY_MS);
    }
    const engine::Color colour = _isKingdomDeckSettingTime ? engine::Color::White() : kDimmedColor;
    if (_kingdomDeckSettingButtonIconSprite) _kingdomDeckSettingButtonIconSprite->color = colour;
    // The normal, hover and pressed colours are all set, so that pointing at a dimmed button
    // doesn't light it up. Dimming doesn't disable it: a click still reaches
    // DeckSettingButtonClick, which explains the refusal.
    if (auto* button = ButtonOf(_kingdomDeckSettingButton.get())) {
        button->defaultColor = colour;
        button->hoverColor = colour;
        button->pressedColor = colour;
    }
}

// Draws the castle or guardian block and returns its level, or nothing when the kingdom has no
// record for that type.
std::optional<int> KingdomBattleInfoView::SetNonUnitBlock(const NonUnitBlock& block, UnitSummonType type, bool isKing) {
    const bool camp = type == UnitSummonType::Camp;
    auto record = _kingdomData->GetKingdomNonUnitCardData(type);
    if (!record) {
        Debug::LogError(std::string("[KingdomBattleInfoView] SetUI, tempKingdomNonUnitCardData is null (") + (camp ? "Camp" : "Guardian") + ")");
        // Hides the whole block, so that values from an earlier drawing don't stay on screen.
        if (block.parent) block.parent->SetActive(false);
        return std::nullopt;
    }
    const int level = record->unitLevel();
    const int cardNo = !_kingdomTableData ? 0 : camp ? _kingdomTableData->kingdomCastleLink() : _kingdomTableData->kingdomGuardianLink();
    // Without a table row the limit is 0, which keeps the upgrade button hidden for any level from
    // 0 up.
    const int limit = !_kingdomInfoTableData ? 0
                      : camp                 ? _kingdomInfoTableData->campUpgradeLimit()
                                             : _kingdomInfoTableData->guardianUpgradeLimit();
    if (block.level)
        block.level->SetText(TextFormat::Format(UI(kCastleLevelString), {static_cast<int64_t>(level)}, TextFormat::MissingArgument::Empty));
    // With a limit of 5, a King sees the button at level 4 but not at level 5.
    if (block.upgradeButton) block.upgradeButton->SetActive(isKing && level < limit);
    kingdom_non_unit::FillStatLines(block.stats, cardNo, kingdom_non_unit::FirstUnitStatControlNo(cardNo), level);
    // Needed on a redraw, as an earlier call without a record may have hidden the block.
    if (block.parent) block.parent->SetActive(true);
    return level;
}

void KingdomBattleInfoView::SetKingdomStat(KingdomStats stat, const std::string& text) {
    // A layout without a row for this stat is passed over silently.
    auto found = _kingdomStatsDictionary.find(static_cast<int>(stat));
    if (found != _kingdomStatsDictionary.end() && found->second) found->second->SetText(text);
}

void KingdomBattleInfoView::SelectCardItem() {
    KingdomCardInfoItem* item = KingdomCardInfoItem::current();
    // Deck places drawn empty carry no card, so a click on them opens nothing.
    if (!item || !item->cardData()) return;
    auto* popup = dynamic_cast<KingdomCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomCardInfoPopupWithoutButton));
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(item->cardData(), item->cardSlotData(), KingdomCardInfoItem::CardInfoItemType::kKingdomInfo);
}

void KingdomBattleInfoView::CardViewButtonClick() {
    auto* cards = dynamic_cast<KingdomCardListView*>(ContentsUIBase::GetView(UIViewNo::kKingdomCardListView));
    // The callback takes this view's number out of BackButton, so going back from the card list
    // doesn't rely on this view's entry.
    if (cards) cards->SetHistoryDataWithOpen([] { BackButton::RemoveView({UIViewNo::kKingdomBattleInfoView}); });
}

void KingdomBattleInfoView::DeckSettingButtonClick() {
    if (!_kingdomData) return;
    const auto member = kingdom_cards::UserMembership(_kingdomData.get());
    // A member without the right gets no message, unlike the refusals below, which each show a
    // toast.
    if (!kingdom_cards::HasRight(member.get(), KingdomAuthorityType::DeckSetting)) return;
    const auto& start = _kingdomDeckSettingStartTime;
    // The times are those stored by the last SetDeckSettingTime, so an empty start means that
    // drawing found no schedule.
    if (!start) return FailureToast(UI(kNoDeckSettingString));
    if (!_isKingdomDeckSettingTime)
        return FailureToast(TextFormat::Format(UI(kDeckSettingNotYetString),
                                               {KROVUtil::GetDisplayTimeString(TimeSpan::Between(LobbyNow(), *start))},
                                               TextFormat::MissingArgument::Empty));
    // The phase flag dates from the last redraw, so the end is checked once more against the
    // current time.
    if (_kingdomDeckSettingEndTime && IsLobbyTimeOver(*_kingdomDeckSettingEndTime)) return FailureToast(UI(kDeckSettingOverString));
    OpenRegisteredView(UIViewNo::kKingdomDeckSettingView);
}

// The castle goes by the unit type Camp throughout this view.
void KingdomBattleInfoView::KingdomCastleUpgradeButtonClick() { OpenNonUnitUpgrade(UnitSummonType::Camp); }
void KingdomBattleInfoView::KingdomGuardianUpgradeButtonClick() { OpenNonUnitUpgrade(UnitSummonType::Guardian); }

void KingdomBattleInfoView::OpenNonUnitUpgrade(UnitSummonType unitSummonType) {
    auto* popup = dynamic_cast<KingdomNonUnitUpgradePopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomNonUnitUpgradePopup));
    if (!popup || !_kingdomData) return;
    engine::Ref<KingdomBattleInfoView> self(this);
    // The popup gets its action before it opens. It hands back the chosen type, the wealth to pay
    // with and the cost, and the checks are made here.
    popup->SetUpgradeAction([self](UnitSummonType type, WealthType wealth, int cost) {
        if (self) self->KingdomNonUnitUpgradeAction(type, wealth, cost);
    });
    popup->SetDataWithOpen(_kingdomData, unitSummonType);
}

// Checks the kingdom's wealth first, then asks for confirmation if experience would go over the
// limit, and only then sends the request.
void KingdomBattleInfoView::KingdomNonUnitUpgradeAction(UnitSummonType unitSummonType, WealthType wealthType, int cost) {
    if (!_kingdomData) return;
    // A negative cost is raised to 0 before the cast, since -1 would turn into a huge unsigned
    // number and always fail. The comparison is strict, so a stock of 300 covers a cost of 300.
    if (_kingdomData->GetKingdomWealthQuantity(wealthType) < static_cast<uint64_t>(std::max(0, cost)))
        return FailureToast(TextFormat::Format(UI(kLackOfWealthString), {KROVUtil::GetWealthName(wealthType)},
                                               TextFormat::MissingArgument::Empty));
    if (KROVUtil::IsKingdomMaxLevelExpOverLimit(_kingdomData->kingdomLevel(), _kingdomData->kingdomExp())) {
        engine::Ref<KingdomBattleInfoView> self(this);
        // The request is sent from the popup's callback, and the return below keeps it from also
        // going out at once. The cost isn't captured because the request doesn't use it.
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, UI(kExpOverTitleString),
                                                 UI(kExpOverMessageString), {}, [self, unitSummonType, wealthType] {
                                                     if (self) self->RequestNonUnitUpgrade(unitSummonType, wealthType);
                                                 });
        return;
    }
    RequestNonUnitUpgrade(unitSummonType, wealthType);
}

// The server knows the price's wealth; only the summon type is sent.
void KingdomBattleInfoView::RequestNonUnitUpgrade(UnitSummonType unitSummonType, WealthType) {
    // Tested again because the confirmation popup may have put time between the first check and
    // this call.
    if (!_kingdomData) return;
    engine::Ref<KingdomBattleInfoView> self(this);
    KingdomCardRequests::instance().RequestKingdomNonUnitUpgrade(_kingdomData->kingdomNo(), unitSummonType, [self] {
        if (!self) return;
        // Redraws from the _kingdomData already held, without asking for the kingdom again, so new
        // levels and limits show only as far as that object reflects them.
        self->SetUI();
        if (BGMController* bgm = BGMController::instance()) bgm->SetBgmPlayAfterPreviousPlay("up_bgm");
    });
}

void KingdomBattleInfoView::BackButtonClick() {
    // Leaves through the shared back button, so the on-screen button takes the same path as other
    // callers of RunBackButton.
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov
