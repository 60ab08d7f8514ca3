/*
 * Builds the player's hand during a battle and keeps it in step with the running battle. InitUI
 * gathers numbered child objects into part pointers, creates the card widgets and connects the
 * buttons and option menu; later methods test those pointers because a part may be absent. From
 * then on OnUpdate drives the work each frame: it passes through UpdateUserHand to the mana
 * display and, when the deck reports a change, to ReorderHand. Player input arrives by callbacks
 * that move _curSelectedCard and tell the battle manager which card is chosen. That index, the
 * deck data and the whole-number mana are the state that ties the methods together.
 */
#include "battle/ui/UserHand.h"

#include <algorithm>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/records/InGameUserData.h"
#include "battle/field/records/StageManager.h"
#include "battle/ui/InGameHandCard.h"
#include "battle/ui/InGameOptions.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/ui/RunningBattle.h"
#include "engine/ui/Controls.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVUtil.h"
#include "framework/SceneChanger.h"
#include "framework/enums/MatchEnums.h"
#include "lobby/options/GameOptionController.h"
#include "state/StorageUser.h"
#include "story/records/StoryBattleData.h"
#include "story/records/StoryRecords.h"
#include "tables/core/TableInitTable.h"
#include "widgets/ToastMessage.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "state/CardRecords.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/core/TableUIString.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {
constexpr float kSelectRise = 30;
constexpr float kSelectRiseTime = 0.1f;
constexpr float kCostMarkerExtraWidth = 23.2f;
constexpr int kMaxCostMarkerCost = 10;
constexpr float kBackToRestTime = 0.2f;
constexpr float kPlayedCardDrop = 300;
constexpr float kNextCardDrop = 250;
constexpr float kNextCardRiseTime = 0.3f;
constexpr float kPlayedRiseDelay = 1;
constexpr float kDirectionCardDrop = 80;
constexpr float kReservationCancelRise = 250;
constexpr float kReservationCancelScale = 0.7f;
constexpr float kCardsPulseDelay = 2;
constexpr float kReturnManaStep = 0.5f;
constexpr engine::Color kShortOfManaTint{0.5f, 0.5f, 0.5f, 1};
constexpr int kEmoticonReceiveOnText = 834;
constexpr int kEmoticonReceiveOffText = 835;
constexpr float kToastTime = 0.75f;
constexpr int kExitTitleText = 404;
constexpr int kExitMessageText = 56;
constexpr int kExitConfirmText = 311;

// Moves an object from a local position to another, after a delay.
void TweenLocal(engine::GameObject& object, engine::Vec3 from, engine::Vec3 to, float duration, float delay = 0) {
    // The object is put at its start at once, not when the tween begins to move it, so during a
    // delay it already waits at the from position instead of staying where it was.
    object.SetLocalPosition(from);
    engine::TweenPosition* tween = engine::TweenPosition::Begin(object, duration, to);
    tween->from = from;
    tween->delay = delay;
    tween->ResetToBeginning();
}

// Returns void so that a caller can log and leave in a single return statement.
void LogNotInHand(const char* method) {
    Debug::LogError(std::string("[NormalInGameUIUserHand] ") + method +
                    ", handCardIndex < 0. Can't find card from hand.");
}
}  // namespace

// --- InGameUIUserHandBase ---

InGameUIUserHandBase::InGameUIUserHandBase() : _inGameOptionData(std::make_unique<InGameOptionData>(false)) {}
InGameUIUserHandBase::~InGameUIUserHandBase() = default;

void InGameUIUserHandBase::InGameOptionChangeAction(const InGameOptionData& inGameOptionData) {
    // UpdateOption runs once, before the first pass of the loop, so GetOptionValue below reads the
    // stored options after the report has been merged into them.
    for (const InGameOptionData::Option option : _inGameOptionData->UpdateOption(&inGameOptionData)) {
        const bool isOn = _inGameOptionData->GetOptionValue(option);
        switch (option) {
            case InGameOptionData::Option::kEmoticonReceive:
                if (ToastMessage* toast = ToastMessage::instance())
                    toast->SetMessage(TableUIString::GetUIString(isOn ? kEmoticonReceiveOnText : kEmoticonReceiveOffText),
                                      kToastTime, 0);
                break;
            case InGameOptionData::Option::kEffectSoundOn:
                if (FieldSummonObjManager* views = FieldSummonObjManager::instance())
                    views->LoopAllSummonObject([](KrovSummonControllerBase& view) { view.StopEffectSound(); });
                break;
            case InGameOptionData::Option::kBattleMapEffectOn:
                if (engine::GameObject* effect = BattleFieldRootBase::currentBattleFieldMapEffect()) effect->SetActive(isOn);
                break;
            default:
                break;
        }
    }
}

// Without a rule table _maxMana keeps its default of 10. The parts are found in two steps, first
// the hand panel among this object's children and then the numbered children of that panel, so
// without a panel no part is found.
void InGameUIUserHandBase::InitUI() {
    if (const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData()) _maxMana = rule->maxMana();
    auto children = TREE::GetChildList<engine::GameObject>(&gameObject());
    if ((_handPanel = PartOf<engine::GameObject>(children, static_cast<int>(PanelPart::kHandPanel))))
        _panelParts = TREE::GetChildList<engine::GameObject>(_handPanel);
    _manaDouble = PartOf<engine::GameObject>(_panelParts, static_cast<int>(NormalInGameUIUserHand::Parts::kManaDouble));
    if (_manaDouble) _manaDouble->SetActive(false);
}

// Nothing runs until the view is initialized, a battle is running and its play state has passed
// WAIT, so the code below can rely on both the parts and the manager.
void InGameUIUserHandBase::OnUpdate() {
    if (!isInitialize()) return;
    BattleManagerBase* manager = RunningBattleManager();
    if (!manager || manager->playState() <= PlayState::WAIT) return;
    const BattleTimer& timer = manager->battleTimer();
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    // The cast drops the fraction: with a burning time of 60, any left time from 60 up to, but not
    // including, 61 matches. The tick comparison leaves out frames in which the timer stood still.
    // The block can still run on several frames of that second, which does no harm because it only
    // switches objects on.
    if (rule && rule->inGameBattleBurningTime() == static_cast<int>(timer.leftTimeSecond()) &&
        timer.playTimeTicks() != timer.prevTimeTicks()) {
        if (_manaDouble) _manaDouble->SetActive(true);
        ManaDoubleEvent();
    }
    UpdateUserHand();
}

// --- NormalInGameUIUserHand ---

void NormalInGameUIUserHand::InitUI() {
    // The base must go first: it fills the panel and the part map that every lookup below reads.
    InGameUIUserHandBase::InitUI();
    const auto& parts = panelParts();
    auto part = [&parts](Parts number) { return PartOf<engine::GameObject>(parts, static_cast<int>(number)); };
    // The tweeners are collected before the card widgets are created further down, so the list
    // holds the panel's own tweeners and none from those cards. StartDirectionSkip uses it later.
    if (handPanel()) _startDirectionTweeners = handPanel()->GetComponentsInChildren<engine::UITweener>(true);
    if (engine::GameObject* label = part(Parts::kManaLabel)) _manaLabel = label->GetComponent<engine::UILabel>();
    if (engine::GameObject* row = part(Parts::kCardParent)) {
        _cardParentList = TREE::GetChildList<engine::GameObject>(row);
        _cardsParentTweenScale = row->GetComponent<engine::TweenScale>();
    }
    if ((_cardDescription = part(Parts::kCardDescription))) _cardDescription->SetActive(false);

    // Each card hangs under its slot's anchor, so local position zero is its resting place and the
    // card tweens all end there. A card that can't be created is logged and left out of
    // _unitCards; handCard then gives null for that slot.
    for (int slot = 0; slot < kHandSlotCount; ++slot) {
        engine::GameObject* anchor = PartOf<engine::GameObject>(_cardParentList, slot);
        engine::GameObject* card =
            ResourceLoader::CreatePrefab(std::string(QVConst::HAND_CARD_PREFAB), anchor ? anchor : &gameObject(), false);
        if (InGameHandCard* handCard = card ? card->GetComponent<InGameHandCard>() : nullptr)
            _unitCards.emplace(slot, handCard);
        else
            Debug::LogError("[NormalInGameUIUserHand] InitUI, hand card template is missing.");
    }
    if ((_nextCardParent = part(Parts::kNextCardParent))) {
        if (engine::GameObject* next =
                ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _nextCardParent, false))
            _nextCard = next->GetComponent<InGameCard>();
    }

    // The deck comes from the first user in the allies list. If it isn't there yet, _deckData
    // stays null and InitDeckData can hand it over later.
    const StorageBattle::UserList* allies = StorageBattle::instance().GetAlliesUserList();
    if (allies && !allies->empty() && allies->front()->inGameUserData())
        _deckData = allies->front()->inGameUserData()->inGameDeckData();
    // Has to follow the creation of the cards, since ReorderHand fills only widgets that already
    // exist.
    ReorderHand();

    if (engine::GameObject* gauge = part(Parts::kProcessGauge)) _processGauge = gauge->GetComponent<engine::UISprite>();
    if (engine::GameObject* gauge = part(Parts::kFilterGauge)) _filterGauge = gauge->GetComponent<engine::UISprite>();
    if (engine::GameObject* marker = part(Parts::kSelectedUnitSummonCost)) {
        _selectedUnitSummonCost = marker->GetComponent<engine::UISprite>();
        marker->SetActive(false);
    }
    // The width of one mana step is a tenth of the gauge, so a gauge 400 wide gives 40 per mana.
    // SelectCard multiplies this by the card's cost to size the cost marker.
    _gaugeSize = _processGauge ? static_cast<float>(_processGauge->width) : 0;
    _gaugeUnitSize = _gaugeSize / 10;
    if (_manaLabel) _manaLabel->SetText("0");
    _curSelectedCard = -1;

    if ((_maxManaFX = part(Parts::kMaxManaFX))) _maxManaFX->SetActive(false);
    if (engine::GameObject* label = part(Parts::kMaxManaLabel)) {
        _maxManaLabel = label->GetComponent<engine::UILabel>();
        if (_maxManaLabel) _maxManaLabel->SetText(TableUIString::GetUIString(kMaxManaTextNo));
        label->SetActive(false);
    }
    _manaDoubleEvent = part(Parts::kManaDoubleEvent);
    _manaReturnParent = part(Parts::kManaReturnParent);

    if ((_singleModeExitButton = part(Parts::kSingleModeExitButton)))
        if (auto* button = _singleModeExitButton->GetComponent<engine::UIButton>())
            button->onClick.Add([this] { SingleModeExitButtonClick(); });
    if ((_singleUserAIActiveButton = part(Parts::kSingleUserAIActiveButton))) {
        if (auto* button = _singleUserAIActiveButton->GetComponent<engine::UIButton>())
            button->onClick.Add([this] { UserAIActiveButtonClick(); });
        // IsUserAIActive tells whether auto-play is on offer in this battle, not whether it is
        // running, so the button shows even while auto-play is off.
        _singleUserAIActiveButton->SetActive(IsUserAIActive());
    }
    if (engine::GameObject* overlay = part(Parts::kSingleUserAIComponent)) {
        if ((_singleUserAIComponent = overlay->GetComponent<InGameUserAIComponent>())) {
            _singleUserAIComponent->Initialize([this] { UserAICancelAction(); });
            _singleUserAIComponent->SetAcitive(false);
        }
    }
    // Restores the saved auto-play choice, off if none was saved. This comes after the overlay has
    // been set up, because SetUserAIActive also shows or hides the overlay.
    if (IsUserAIActive())
        SetUserAIActive(GameOptionController::instance().GetSettingBoolean(
            GameOptionController::OptionFlag::USER_AI_ACTIVATED, false));

    if (handPanel()) {
        engine::GameObject* menu =
            ResourceLoader::CreatePrefab(std::string(QVConst::IN_GAME_OPTION_SETTING_PATH), handPanel(), false);
        if ((_inGameOptionSettingComponent = menu ? menu->GetComponent<InGameOptionSettingComponent>() : nullptr)) {
            _inGameOptionSettingComponent->Initialize(
                [this](const InGameOptionData& data) { InGameOptionChangeAction(data); });
            _inGameOptionSettingComponent->SetUI();
            // The emoticon switch is taken out of the menu in single and world raid play.
            const PlayMode playMode = StorageBattle::instance().playMode();
            if (playMode == PlayMode::SINGLE || playMode == PlayMode::WORLD_RAID)
                _inGameOptionSettingComponent->SetOptionUIActive(InGameOptionData::Option::kEmoticonReceive, false);
            // Takes over the menu's starting values. The returned list of options is ignored on
            // purpose of order: this copy by itself shows no toast, stops no sound and switches no
            // map effect.
            _inGameOptionData->UpdateOption(&_inGameOptionSettingComponent->inGameOptionData());
        }
    }
    // The limit must be read before the exit button is set below, because the check compares
    // against it. Without a table row it stays at -1, which any story number from 0 up satisfies.
    if (const TableInitTableData* init = TableInitTable::GetData(1))
        _singleExitableLimitStoryNo = init->storyExitButtonActivate();
    if (_singleModeExitButton)
        _singleModeExitButton->SetActive(IsSingleExitableBattleModeType(StorageBattle::instance().battleMode()));
}

// Needs both enough story progress and a fitting mode. With a limit of 12, a user whose available
// sub story is 11 gets no exit in any mode, while at 12 the mode alone decides. Missing user data
// counts as not allowed.
bool NormalInGameUIUserHand::IsSingleExitableBattleModeType(BattleModeType battleMode) const {
    const StorageUser& user = StorageUser::instance();
    if (!user.userData() || user.availableSubStoryNo() < _singleExitableLimitStoryNo) return false;
    return battleMode == BattleModeType::Training || battleMode == BattleModeType::GoldRush ||
           battleMode == BattleModeType::WorldRaid || KROVUtil::IsBattleModeTypeToStoryBattle(battleMode);
}

void NormalInGameUIUserHand::SingleModeExitButtonClick() {
    // The condition is tested again at the click, so a button that no longer applies hides itself
    // instead of opening the popup.
    if (!IsSingleExitableBattleModeType(StorageBattle::instance().battleMode())) {
        if (_singleModeExitButton) _singleModeExitButton->SetActive(false);
        return;
    }
    // The battle is left only through the popup's callback; opening the popup changes nothing in
    // the battle data.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(kExitTitleText),
                                             TableUIString::GetUIString(kExitMessageText),
                                             TableUIString::GetUIString(kExitConfirmText), [this] { ExitBattle(); });
}

void NormalInGameUIUserHand::ExitBattle() {
    // The battle data is reset before the lobby scene is requested, so the change of scene starts
    // with the reset already done.
    KROVUtil::ResetInGameData();
    SceneChanger::ChangeScene(SceneList::Lobby, true);
}

bool NormalInGameUIUserHand::IsUserAIActive() const {
    // The cast gives null both when no battle is running and when the running manager is of
    // another kind, so one test covers both cases.
    auto* single = dynamic_cast<SingleBattleManager*>(RunningBattleManager());
    if (!single || !single->storyBattleData()) return false;
    const SubStoryData* record = single->storyBattleData()->subData();
    return record && record->IsRepeatBattle();
}

// Keeps three things in agreement: the manager's flag, the overlay and the saved option. Outside a
// single battle it returns false before touching any of them, so the saved choice survives.
bool NormalInGameUIUserHand::SetUserAIActive(bool isActive) {
    auto* single = dynamic_cast<SingleBattleManager*>(RunningBattleManager());
    if (!single) return false;
    single->SetUserAIActive(isActive);
    if (_singleUserAIComponent) _singleUserAIComponent->SetAcitive(isActive);
    GameOptionController::instance().SetSettingBoolean(GameOptionController::OptionFlag::USER_AI_ACTIVATED, isActive);
    return true;
}

void NormalInGameUIUserHand::UserAIActiveButtonClick() {
    // The selection is dropped only if auto-play was really switched on; otherwise the player
    // keeps the chosen card.
    if (SetUserAIActive(true)) CancelSelectCard();
}

// Also saves the choice as off, so the next hand that offers auto-play starts with it off.
void NormalInGameUIUserHand::UserAICancelAction() { SetUserAIActive(false); }

void NormalInGameUIUserHand::InitDeckData(std::shared_ptr<InGameDeckData> deckData) {
    // With a null deck the cards keep what they show, because ReorderHand returns at once.
    _deckData = std::move(deckData);
    ReorderHand();
}

// Gives null for any slot without a widget, including the -1 that stands for no selection, so
// callers test the result.
InGameHandCard* NormalInGameUIUserHand::handCard(int slot) const {
    auto it = _unitCards.find(slot);
    return it == _unitCards.end() ? nullptr : it->second;
}

// Deck positions 0 to 3 fill the hand and position 4 fills the next card. Slots are compared by
// pointer, so a card whose slot data is the same object isn't set again. An empty deck position
// leaves the old card in view.
void NormalInGameUIUserHand::ReorderHand() {
    if (!_deckData) return;
    for (const auto& [slot, card] : _unitCards) {
        std::shared_ptr<CardSlotData> slotData = _deckData->GetCardBySlotInOrderDeck(slot);
        if (slotData && slotData != card->cardSlotData()) SetCardData(slot, slotData);
    }
    if (std::shared_ptr<CardSlotData> next = _deckData->GetCardBySlotInOrderDeck(kHandSlotCount); next && _nextCard)
        _nextCard->SetData(next->mainCard(), next, nullptr);
}

void NormalInGameUIUserHand::SetCardData(int slot, const std::shared_ptr<CardSlotData>& cardSlotData) {
    InGameHandCard* card = handCard(slot);
    if (!card) return;
    card->SetData(cardSlotData, nullptr);
    // The callback holds the slot number, not the card, so a click selects whatever card the slot
    // holds at that time.
    card->SetOnSelectSlotEvent([this, slot] { SelectCard(slot); });
    card->SetOnSwapEvent([this] { CancelSelectCard(); });
}

void NormalInGameUIUserHand::SelectCard(int orderInDeck) {
    // This lock allows one selection per press. It is set at the end of this method and opened
    // again by UpdateUserHand when the input is released.
    if (!_isChangeCardAble) return;
    InGameHandCard* card = handCard(orderInDeck);
    if (!card || !card->cardSlotData()) {
        Debug::LogError("[NormalInGameUIUserHand] SelectCard, no card in slot " + std::to_string(orderInDeck));
        return;
    }
    std::shared_ptr<CardData> main = card->cardSlotData()->mainCard();
    // Choosing the selected card again skips the rise and the report to the manager, but still
    // refreshes the cost marker. For a new choice the old card is put down first, while
    // _curSelectedCard still names it.
    if (orderInDeck != _curSelectedCard) {
        if (_curSelectedCard >= 0) SetCardAtRest(_curSelectedCard);
        _curSelectedCard = orderInDeck;
        if (BattleManagerBase* manager = RunningBattleManager()) manager->setSelectedCardData(main);
        engine::TweenPosition::Begin(card->gameObject(), kSelectRiseTime, engine::Vec3{0, kSelectRise, 0});
    }
    const int cost = main && main->cardTableData() ? main->cardTableData()->summonCost() : 0;
    if (_selectedUnitSummonCost) {
        // With a gauge unit of 40, a cost of 3 gives 40 * 3 + 23.2 = 143.2, cut to a width of 143.
        // Costs up to 9 use the normal sprite, 10 and above the other one. A card without table
        // data counts as cost 0.
        _selectedUnitSummonCost->spriteName =
            cost < kMaxCostMarkerCost ? UNIT_SUMMON_COST_NORMAL_SPRITE : UNIT_SUMMON_COST_MAX_SPRITE;
        _selectedUnitSummonCost->width = static_cast<int>(_gaugeUnitSize * static_cast<float>(cost) + kCostMarkerExtraWidth);
        _selectedUnitSummonCost->gameObject().SetActive(true);
    }
    _isChangeCardAble = false;
}

// Does nothing when no card is selected. Otherwise the manager is given null, so it doesn't go on
// holding a card that the hand has put back.
void NormalInGameUIUserHand::CancelSelectCard() {
    if (_curSelectedCard < 0) return;
    SetCardAtRest(_curSelectedCard);
    _curSelectedCard = -1;
    if (BattleManagerBase* manager = RunningBattleManager()) manager->setSelectedCardData(nullptr);
}

void NormalInGameUIUserHand::SetCardAtRest(int slot) {
    InGameHandCard* card = handCard(slot);
    if (!card) return;
    // The tween is stopped before the card is placed, or a rise still in progress would lift it
    // again on a later frame.
    if (auto* tween = card->gameObject().GetComponent<engine::TweenPosition>()) tween->SetEnabled(false);
    card->gameObject().SetLocalPosition(engine::Vec3{0, 0, 0});
}

// Matches by card number, not by object. The map is walked in slot order, so if two slots hold the
// same card number the lowest slot is returned. The result is -1 if none matches, which callers
// must check before using it as a slot.
int NormalInGameUIUserHand::GetHandCardIndex(const CardData& cardData) const {
    for (const auto& [slot, card] : _unitCards)
        if (card->cardSlotData() && card->cardSlotData()->mainCardNo() == cardData.cardNo()) return slot;
    return -1;
}

void NormalInGameUIUserHand::ActiveAllCard() {
    for (const auto& [slot, card] : _unitCards) card->gameObject().SetActive(true);
}

void NormalInGameUIUserHand::SetCardPositionToZero(const CardData& selectCard) {
    const int index = GetHandCardIndex(selectCard);
    if (index < 0) return LogNotInHand("SetCardPositionToZero");
    engine::TweenPosition::Begin(handCard(index)->gameObject(), kBackToRestTime, engine::Vec3{0, 0, 0});
}

void NormalInGameUIUserHand::HideReservationCard(const CardData& reservationCardData) {
    const int index = GetHandCardIndex(reservationCardData);
    if (index < 0) return LogNotInHand("HideReservationCard");
    handCard(index)->gameObject().SetActive(false);
}

void NormalInGameUIUserHand::ReservationSummon(const CardData& reservationCardData) {
    // Every card is shown again before the lookup, so a card hidden by HideReservationCard comes
    // back even if the reserved one isn't found.
    ActiveAllCard();
    const int index = GetHandCardIndex(reservationCardData);
    if (index < 0) return LogNotInHand("ReservationSummon");
    // Marks the slot whose card is being summoned. When the deck next reports a change,
    // UpdateUserHand uses this index to let the replacement card rise there.
    _curSelectedCard = index;
}

void NormalInGameUIUserHand::ReservationCancel(const CardData& reservationCardData) {
    ActiveAllCard();
    const int index = GetHandCardIndex(reservationCardData);
    if (index < 0) return LogNotInHand("ReservationCancel");
    engine::GameObject& card = handCard(index)->gameObject();
    // The card drops from 250 above its place while growing from 0.7 to full size. Both tweens
    // last the same time, so they end together.
    TweenLocal(card, engine::Vec3{0, kReservationCancelRise, 0}, engine::Vec3{0, 0, 0},
               RESERVATION_CANCEL_DIRECTION_TIME);
    card.SetLocalScale(engine::Vec3{kReservationCancelScale, kReservationCancelScale, kReservationCancelScale});
    engine::TweenScale::Begin(card, RESERVATION_CANCEL_DIRECTION_TIME, engine::Vec3::One());
}

void NormalInGameUIUserHand::EnableDirectionCard(int slot) {
    InGameHandCard* card = handCard(slot);
    if (!card) return;
    card->gameObject().SetActive(true);
    // The card starts 80 below its place and rises to it; it must be active first to be seen.
    TweenLocal(card->gameObject(), engine::Vec3{0, -kDirectionCardDrop, 0}, engine::Vec3{0, 0, 0}, kBackToRestTime);
}

void NormalInGameUIUserHand::EnableAllCardAndNextCard() {
    for (int slot = 1; slot < kHandSlotCount; ++slot) EnableDirectionCard(slot);
}

void NormalInGameUIUserHand::StartDirectionSkip() {
    // Initialize comes first because the tweener list is filled in InitUI; skipping before that
    // would work on an empty list.
    Initialize();
    SkipStartDirectionTweeners(_startDirectionTweeners);
}

void NormalInGameUIUserHand::ManaDoubleEvent() {
    if (_manaDoubleEvent) _manaDoubleEvent->SetActive(true);
}

// The mana display is refreshed before the deck is looked at, and a changed deck is put into the
// widgets before their tweens start, so the cards that rise already show their new contents.
void NormalInGameUIUserHand::UpdateUserHand() {
    if (!_isChangeCardAble && Util::GetInputUp()) _isChangeCardAble = true;
    BattleManagerBase* manager = RunningBattleManager();
    if (manager && manager->IsAlliesManaReturnEffectOn()) {
        StartRoutine(ReturnManaAction(), kReturnManaRoutine);
        // The request is cleared as soon as its routine starts; otherwise every frame would start
        // the effect again.
        manager->setIsAlliesManaReturnEffectOn(false);
    }
    UpdateMana();
    if (_deckData && _deckData->isDeckChanged()) {
        _deckData->setIsDeckChanged(false);
        ReorderHand();
        // A card still selected when the deck changes is taken as the one played. Its slot and the
        // next card drop out of place at once, wait for the delay of 1 and then rise. The
        // selection, description and cost marker are cleared with it. Without a selection the hand
        // is only refilled.
        if (_curSelectedCard >= 0) {
            if (InGameHandCard* card = handCard(_curSelectedCard))
                TweenLocal(card->gameObject(), engine::Vec3{0, -kPlayedCardDrop, 0}, engine::Vec3{0, 0, 0},
                           kBackToRestTime, kPlayedRiseDelay);
            if (_nextCard)
                TweenLocal(_nextCard->gameObject(), engine::Vec3{0, -kNextCardDrop, 0}, engine::Vec3{0, 0, 0},
                           kNextCardRiseTime, kPlayedRiseDelay);
            _curSelectedCard = -1;
            if (_cardDescription) _cardDescription->SetActive(false);
            if (_selectedUnitSummonCost) _selectedUnitSummonCost->gameObject().SetActive(false);
        }
    }
}

// The gauge follows the exact mana, while the label and the filter gauge follow whole mana. With
// 6.7 of 10 the process gauge is filled to 0.67, the label shows 6 and the filter gauge heads for
// 0.6. Missing user data counts as 0 mana.
void NormalInGameUIUserHand::UpdateMana() {
    std::shared_ptr<UserData> me = StorageBattle::instance().GetMyUserData();
    const float mana = me && me->inGameUserData() ? me->inGameUserData()->mana() : 0;
    _curMana = static_cast<int>(mana);
    if (_processGauge) _processGauge->fillAmount = mana / _maxMana;
    const bool isChanged = _curMana != _preMana;
    if (isChanged) {
        if (_manaLabel) _manaLabel->SetText(std::to_string(_curMana));
        _preMana = _curMana;
        // The earlier run is stopped first, so that two routines never write the filter gauge's
        // fill at the same time.
        StopRoutine(kFilterGaugeRoutine);
        StartRoutine(FilterGuageDirection(static_cast<float>(_curMana) / _maxMana), kFilterGaugeRoutine);
        // The flag makes the effect switch only when the mana crosses 10, not on each change
        // beyond it, so the card pulse isn't restarted needlessly.
        if (_curMana >= kMaxManaEffectMana && !_isMaxManaOn)
            SetMaxManaEffect(true);
        else if (_curMana < kMaxManaEffectMana && _isMaxManaOn)
            SetMaxManaEffect(false);
    }
    // The cards are checked every frame, not just when whole mana changes, because their progress
    // display moves with the fraction.
    for (const auto& [slot, card] : _unitCards) CheckActivation(*card, mana, isChanged);
}

void NormalInGameUIUserHand::SetMaxManaEffect(bool isOn) {
    _isMaxManaOn = isOn;
    if (_maxManaFX) _maxManaFX->SetActive(isOn);
    if (_maxManaLabel) _maxManaLabel->gameObject().SetActive(isOn);
    // Stopped in both cases: the pulse has no end of its own, and switching on must not leave an
    // older run beside the new one.
    StopRoutine(kCardsPulseRoutine);
    if (isOn) StartRoutine(PlayTweenScaleOnCardsParent(), kCardsPulseRoutine);
}

void NormalInGameUIUserHand::CheckActivation(InGameHandCard& card, float currentMana, bool isChangedMana) {
    InGameCard* widget = card.summonCard();
    const std::shared_ptr<CardSlotData>& slot = card.cardSlotData();
    std::shared_ptr<CardData> main = slot ? slot->mainCard() : nullptr;
    if (!widget || !main || !main->cardTableData()) return;
    const int cost = main->cardTableData()->summonCost();
    // Affordability goes by whole mana. For a cost of 4, mana of 3 leaves a progress value of 1 -
    // 3/4 = 0.25, and 3.9 leaves 0.025 with the card still dimmed; at 4 the tint and progress go
    // away.
    if (_curMana < cost) {
        widget->SetColor(kShortOfManaTint);
        widget->SetProgressParentActive(true);
        widget->SetProgressValue(1 - currentMana / static_cast<float>(cost));
    } else {
        widget->SetColor(engine::Color::White());
        widget->SetProgressParentActive(false);
    }
    // The bounce plays only on the frame in which whole mana changes to exactly the cost. A fall
    // from 7 to 4 also triggers it for a cost of 4, while a jump from 3 to 5 doesn't.
    if (static_cast<int>(currentMana) == cost && isChangedMana) widget->SetBounceScaleDirection();
}

engine::Routine NormalInGameUIUserHand::FilterGuageDirection(float targetRatio) {
    if (!_filterGauge) co_return;
    // The fill overshoots, dips and then settles: for a target of 0.6 the goals are 0.61, 0.595
    // and 0.6, with the first phase lasting twice as long as the others.
    const std::pair<float, float> phases[] = {{targetRatio + 2 * FILTER_GAUGE_DIRECTION_VALUE, 2 * FILTER_GAUGE_DIRECTION_TIME},
                                              {targetRatio - FILTER_GAUGE_DIRECTION_VALUE, FILTER_GAUGE_DIRECTION_TIME},
                                              {targetRatio, FILTER_GAUGE_DIRECTION_TIME}};
    for (const auto& [goal, phaseTime] : phases) {
        float t = 0;
        while (t < phaseTime) {
            co_await engine::NextFrame();
            t += engine::Engine::Current().deltaTime();
            // Each frame closes a share of the remaining gap. The share grows with time and is
            // capped at 1, so the last frame of a phase lands on its goal even when that frame was
            // long.
            _filterGauge->fillAmount += (goal - _filterGauge->fillAmount) * std::min(1.0f, t / phaseTime);
        }
    }
    _filterGauge->fillAmount = targetRatio;
}

// Loops until SetMaxManaEffect stops it by name. The tween's duration is read once, so each pulse
// restarts after the previous one has had its full time.
engine::Routine NormalInGameUIUserHand::PlayTweenScaleOnCardsParent() {
    if (!_cardsParentTweenScale) co_return;
    co_await engine::WaitSeconds(kCardsPulseDelay);
    const float duration = _cardsParentTweenScale->duration;
    while (true) {
        _cardsParentTweenScale->ResetToBeginning();
        _cardsParentTweenScale->PlayForward();
        co_await engine::WaitSeconds(duration);
    }
}

engine::Routine NormalInGameUIUserHand::ReturnManaAction() {
    co_await engine::WaitSeconds(kReturnManaStep);
    engine::GameObject* effect = nullptr;
    // Looks for an idle effect object, one that is switched off, and creates another only if all
    // are in use. The search comes after the wait, so it sees which objects are free at the moment
    // of showing.
    for (engine::GameObject* pooled : _alliesReturnManaEffectObjList)
        if (!pooled->activeSelf()) {
            effect = pooled;
            break;
        }
    if (!effect) {
        effect = ResourceLoader::CreatePrefab(std::string(QVConst::UI_RETURN_MANA_RESOURCE_PATH),
                                              _manaReturnParent ? _manaReturnParent : &gameObject(), false);
        if (!effect) co_return;
        _alliesReturnManaEffectObjList.push_back(effect);
    }
    effect->SetActive(true);
    ResourceLoader::PlayEffectSoundFullPath(std::string(QVConst::RETURN_MANA_EFFECT_SOUND_PATH), true, 1, 0, 0, 1);
    co_await engine::WaitSeconds(kReturnManaStep);
    // Switching the object off ends the display and also makes it available to the next run.
    effect->SetActive(false);
}

}  // namespace krov
