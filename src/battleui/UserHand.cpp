/*
 * Drives the hand during a battle: it binds cards, mana gauges, emoticon menu and option menu from
 * numbered child objects and refreshes them frame by frame. The base class handles emoticons,
 * options and the check that the battle is running, then passes the frame to UpdateUserHand. The
 * normal hand adds cards and mana; the wave hand has its own emoticon button layout. Cards reach
 * their slots from the shared deck data through ReorderHand, while _curSelectedCard, -1 for none,
 * links selection, reservation, stat panel and the animation after a play. InitUI must run before
 * the other methods, since it binds the parts they use.
 */
#include "battleui/UserHand.h"

#include <algorithm>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/field/roots/BattleMapEffectController.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battleui/InGameHandCard.h"
#include "battleui/InGameOptions.h"
#include "battleui/RunningBattle.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/PlayMode.h"
#include "lobby/options/GameOptionController.h"
#include "rules/BattleModeRules.h"
#include "rules/BattleUsers.h"
#include "widgets/EmoticonMenu.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/story/StoryBattleData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableEmoticon.h"
#include "widgets/InGameCard.h"
#include "widgets/effects/LookAtTargetWithDirenting.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {
// A card at rest lies at local position zero under its slot's anchor, so the rises and drops below
// are offsets from there. Times are in seconds.
constexpr float kSelectRise = 30;
constexpr float kSelectRiseTime = 0.1f;
constexpr float kCostMarkerExtraWidth = 23.2f;
// The cost at which the marker changes its sprite: 9 still gets the normal one, 10 the max one.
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
constexpr FixedTint kShortOfManaTint{0.5f, 0.5f, 0.5f, 1};
constexpr FixedTint kUntinted{1, 1, 1, 1};
constexpr int kEmoticonReceiveOnText = 834;
constexpr int kEmoticonReceiveOffText = 835;
constexpr float kToastTime = 0.75f;
constexpr float kCameraZoomInRatio = 0.995f;
constexpr const char* kNoCameraWalkText = "Can not use the camera in this stage.";
constexpr int kExitTitleText = 404;
constexpr int kExitMessageText = 56;
constexpr int kExitConfirmText = 311;

// Moves an object from a local position to another, after a delay.
void TweenLocal(engine::GameObject& object, engine::Vec3 from, engine::Vec3 to, float duration, float delay = 0) {
    // The object is put at its start at once, so that it waits there during the delay. Otherwise a
    // card with a delay of one second would stand in its slot first and then jump away to begin
    // its move.
    object.SetLocalPosition(from);
    engine::TweenPosition* tween = engine::TweenPosition::Begin(object, duration, to);
    tween->from = from;
    tween->delay = delay;
    tween->ResetToBeginning();
}

void LogNotInHand(const char* method) {
    Debug::LogError(std::string("[NormalInGameUIUserHand] ") + method +
                    ", handCardIndex < 0. Can't find card from hand.");
}
}  // namespace

// --- InGameUIUserHandBase ---

InGameUIUserHandBase::InGameUIUserHandBase() : _inGameOptionData(std::make_unique<InGameOptionData>(false)) {}
InGameUIUserHandBase::~InGameUIUserHandBase() = default;

void InGameUIUserHandBase::InGameOptionChangeAction(const InGameOptionData& inGameOptionData) {
    // UpdateOption takes the new values into the hand's own copy and returns the options to react
    // to, so GetOptionValue below already reads the new state. Options without a case are stored
    // with no immediate effect.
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
                if (BattleMapEffectController* effect = BattleFieldRootBase::currentBattleFieldMapEffectController())
                    effect->SetBattleMapEffectAcitve(isOn);
                break;
            default:
                break;
        }
    }
}

// The steps build on each other: the hand panel yields _panelParts, and the mana sign and the
// emoticon anchors are looked up in that list. Without a battle rule _maxMana keeps the value it
// had.
void InGameUIUserHandBase::InitUI() {
    if (const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData()) _maxMana = rule->maxMana();
    auto children = TREE::GetChildList<engine::GameObject>(&gameObject());
    if ((_handPanel = PartOf<engine::GameObject>(children, static_cast<int>(PanelPart::kHandPanel))))
        _panelParts = TREE::GetChildList<engine::GameObject>(_handPanel);
    _manaDouble = PartOf<engine::GameObject>(_panelParts, static_cast<int>(NormalInGameUIUserHand::Parts::kManaDouble));
    const auto anchors = TREE::GetChildList<engine::GameObject>(
        PartOf<engine::GameObject>(_panelParts, static_cast<int>(EmoticonAnchorParts::kAnchorParent)));
    _alliesEmoticonTrans = PartOf<engine::GameObject>(anchors, static_cast<int>(EmoticonAnchorParts::kAllies));
    _enemiesEmoticonTrans = PartOf<engine::GameObject>(anchors, static_cast<int>(EmoticonAnchorParts::kEnemies));
    if (BattleManagerBase* manager = RunningBattleManager()) {
        // The manager keeps this callback and could call it after the hand is gone. The Ref is
        // tested before the call, where a plain pointer would dangle.
        engine::Ref<InGameUIUserHandBase> self(this);
        manager->receiveEmoticonCallBack([self](uint64_t userNo, int emoticonNo, int emoticonIdx) {
            if (self) self->ReceiveEmoticon(userNo, emoticonNo, emoticonIdx);
        });
    }
}

void InGameUIUserHandBase::InitEmoticonMenu(engine::GameObject* picture, engine::GameObject* openButton,
                                            engine::GameObject* menu, const TableEmoticonData* emoticonSet,
                                            bool isHidden) {
    _emoticonMenuImage = picture ? picture->GetComponent<engine::UISprite>() : nullptr;
    if (_emoticonMenuImage && emoticonSet) _emoticonMenuImage->spriteName = emoticonSet->titleEmotiocnResourceName();
    if ((_emoticonMenuOpenBtn = openButton))
        if (auto* button = openButton->GetComponent<engine::UIButton>()) button->onClick.Add([this] { EmoticonMenuOpen(); });
    if ((_emoticonMenuObj = menu)) {
        // At scale zero the closed menu is active yet invisible. Its background collider is
        // switched off further down as well, because an unseen menu should not catch touches.
        menu->SetLocalScale(engine::Vec3{0, 0, 0});
        _emoticonMenuTweeners = menu->GetComponents<engine::UITweener>();
        const auto parts = TREE::GetChildList<engine::GameObject>(menu);
        engine::GameObject* holder = PartOf<engine::GameObject>(parts, static_cast<int>(EmoticonMenuParts::kMenu));
        if (holder && emoticonSet) {
            auto* emoticonMenu = holder->AddComponent<EmoticonMenu>();
            emoticonMenu->SetUp(emoticonSet, false);
            emoticonMenu->SetEmoticonButtonClickAction([this](int idx) { SelectEmoticon(idx); });
        }
        if (auto* close = PartOf<engine::UIButton>(parts, static_cast<int>(EmoticonMenuParts::kCloseButton)))
            close->onClick.Add([this] { EmoticonMenuClose(); });
        if ((_emoticonMenuBgCollider = PartOf<engine::BoxCollider>(parts, static_cast<int>(EmoticonMenuParts::kBackground))))
            _emoticonMenuBgCollider->SetEnabled(false);
        _emoticonLimitCountLabel = PartOf<engine::UILabel>(parts, static_cast<int>(EmoticonMenuParts::kLimitCountLabel));
    }
    const TableInitTableData* init = TableInitTable::GetData(1);
    // Both counts start at the limit, and _emoticonSendCount then counts down what is left: with a
    // limit of 5 and two sent it is 3. Without the init row the limit is 0, so SelectEmoticon
    // answers a choice with the limit message.
    _emoticonSendCount = _emoticonMaxCount = init ? init->inGameEmoticonLimitCount() : 0;
    RefreshEmoticonCount();
    const TableContentsClientErrorData* limitError = TableContentsClientError::GetData(kEmoticonLimitErrorNo);
    _emoticonLimitMessage = limitError ? limitError->messageText() : std::string();
    _emoticonClickDelayTime = 0;
    // A hidden menu is still set up in full; just its three objects are switched off at the end.
    if (isHidden)
        for (engine::GameObject* object : {picture, openButton, menu})
            if (object) object->SetActive(false);
}

void InGameUIUserHandBase::CreateInGameOptionMenu(bool isEmoticonReceiveHidden) {
    engine::GameObject* menu =
        ResourceLoader::CreatePrefab(std::string(QVConst::IN_GAME_OPTION_SETTING_PATH), handPanel(), false);
    auto* component = menu ? menu->GetComponent<InGameOptionSettingComponent>() : nullptr;
    if (!component) return;
    component->Initialize([this](const InGameOptionData& data) { InGameOptionChangeAction(data); });
    component->SetUI();
    if (isEmoticonReceiveHidden) component->SetOptionUIActive(InGameOptionData::Option::kEmoticonReceive, false);
    // The map effect switch is offered only when the current battlefield has an effect controller
    // for it to act on.
    if (!BattleFieldRootBase::currentBattleFieldMapEffectController())
        component->SetOptionUIActive(InGameOptionData::Option::kBattleMapEffectOn, false);
    _inGameOptionSettingComponent = component;
    // Brings the hand's own copy in line with what the menu starts with. The returned list is
    // ignored on purpose: these are starting values, so no toast or effect change should follow
    // from them.
    _inGameOptionData->UpdateOption(&component->inGameOptionData());
}

void InGameUIUserHandBase::RefreshEmoticonCount() {
    if (_emoticonLimitCountLabel)
        _emoticonLimitCountLabel->SetText(TextFormat::Format(TableUIString::GetUIString(kEmoticonCountTextNo),
                                                             {_emoticonSendCount, _emoticonMaxCount},
                                                             TextFormat::MissingArgument::Empty));
}

void InGameUIUserHandBase::CountDownEmoticonDelay() {
    // The value may run below zero, since SelectEmoticon just tests whether it is still above.
    _emoticonClickDelayTime -= engine::Engine::Current().deltaTime();
}

void InGameUIUserHandBase::EmoticonMenuOpen() {
    for (engine::UITweener* tween : _emoticonMenuTweeners) tween->PlayForward();
    // A close shortly before may still have its delayed switch-off pending. Left running, it would
    // disable the collider under the menu that has just been opened again.
    StopRoutine(kColliderOffRoutine);
    if (_emoticonMenuBgCollider) _emoticonMenuBgCollider->SetEnabled(true);
    _isEmoticonMenuOpen = true;
}

void InGameUIUserHandBase::EmoticonMenuClose() {
    for (engine::UITweener* tween : _emoticonMenuTweeners) tween->PlayReverse();
    _isEmoticonMenuOpen = false;
    // The collider stays on for a short delay while the menu closes. The lambda captures nothing
    // and takes the hand as a parameter: a coroutine keeps copies of its parameters, whereas
    // captures would live in the temporary lambda, which is gone before the wait ends.
    StartRoutine(
        [](InGameUIUserHandBase* hand) -> engine::Routine {
            co_await engine::WaitSeconds(EMOTICON_COLLIDER_OFF_DELAY);
            hand->EmoticonColliderDeactive();
        }(this),
        kColliderOffRoutine);
}

void InGameUIUserHandBase::EmoticonColliderDeactive() {
    if (_emoticonMenuBgCollider) _emoticonMenuBgCollider->SetEnabled(false);
}

void InGameUIUserHandBase::SelectEmoticon(int idx) {
    // A choice made during the delay after the last one is dropped without a message, while one
    // beyond the limit gets a toast. Neither changes the count nor closes the menu.
    if (_emoticonClickDelayTime > 0) return;
    if (_emoticonSendCount < 1) {
        ToastMessage::SetMessage(_emoticonLimitMessage, kToastTime, 0);
        return;
    }
    if (BattleManagerBase* manager = RunningBattleManager()) manager->RequestEmoticon(idx);
    --_emoticonSendCount;
    _emoticonClickDelayTime = EMOTICON_CLICK_DELAY_TIME;
    RefreshEmoticonCount();
    EmoticonMenuClose();
}

const engine::GameObject* InGameUIUserHandBase::emoticonObject(uint64_t userNo) const {
    auto it = _emoticonObjList.find(userNo);
    return it == _emoticonObjList.end() ? nullptr : it->second;
}

bool InGameUIUserHandBase::IsEmoticonReceived(uint64_t userNo) const {
    // The player's own emoticons are shown even with receiving switched off; the option affects
    // those of other users.
    return userNo == StorageUser::instance().userNo() ||
           _inGameOptionData->GetOptionValue(InGameOptionData::Option::kEmoticonReceive);
}

void InGameUIUserHandBase::ReceiveEmoticon(uint64_t userNo, int emoticonNo, int emoticonIdx) {
    const TableEmoticonData* set = TableEmoticon::GetData(emoticonNo);
    if (!set) {
        Debug::LogError("[InGameUIUserHandBase] ReceiveEmoticon, emoticonTableData is null. emoticonNo= " +
                        std::to_string(emoticonNo));
        return;
    }
    const auto& names = set->resourceNameList();
    // The index comes from the other side: one outside the set is refused.
    if (emoticonIdx < 0 || emoticonIdx >= static_cast<int>(names.size())) {
        Debug::LogError("[InGameUIUserHandBase] ReceiveEmoticon, emoticonIdx is not in the set. emoticonNo= " +
                        std::to_string(emoticonNo) + ", emoticonIdx= " + std::to_string(emoticonIdx));
        return;
    }
    // operator[] adds a null entry for a new user, and object is a reference into the map, so the
    // assignment below also stores the created prefab. If creation fails the entry is erased,
    // after which the reference must not be touched; the user's next emoticon tries again.
    engine::GameObject*& object = _emoticonObjList[userNo];
    if (!object) {
        // The side is decided once, when the user's object is created; later emoticons of the same
        // user reuse that object. A missing anchor falls back to the hand itself.
        engine::GameObject* anchor = StorageBattle::instance().IsAlly(userNo) ? _alliesEmoticonTrans : _enemiesEmoticonTrans;
        object = ResourceLoader::CreatePrefab(std::string(QVConst::EMOTICON_PATH) + set->baseResourceName(),
                                              anchor ? anchor : &gameObject(), false);
        if (!object) {
            _emoticonObjList.erase(userNo);
            return;
        }
    }
    // Sprite names are built from the resource name, an underscore and a number: "smile" gives the
    // animation the prefix "smile_" and the sprite its first picture "smile_0".
    const std::string prefix = names[static_cast<size_t>(emoticonIdx)] + "_";
    if (auto* animation = object->GetComponent<engine::UISpriteAnimation>()) {
        animation->SetNamePrefix(prefix);
        animation->Play();
    }
    if (auto* sprite = object->GetComponent<engine::UISprite>()) sprite->spriteName = prefix + "0";
    object->SetActive(true);
    // Rewinding first lets an emoticon that arrives while the previous one is still showing start
    // its tweens over.
    for (engine::UITweener* tween : object->GetComponents<engine::UITweener>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void InGameUIUserHandBase::OnUpdate() {
    if (!isInitialize()) return;
    BattleManagerBase* manager = RunningBattleManager();
    // States up to and including WAIT are before the fight, so neither mana nor cards are updated
    // yet.
    if (!manager || manager->playState() <= PlayState::WAIT) return;
    const BattleTimer& timer = manager->battleTimer();
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    // The left time is cut to whole seconds: with a burning time of 60 this holds from 60.99 down
    // to 60.0, thus over many frames. The tick comparison leaves out frames in which battle time
    // stood still. Whatever runs inside, ManaDoubleEvent included, must therefore bear being
    // repeated, as switching on an already active object does.
    if (rule && rule->inGameBattleBurningTime() == static_cast<int>(timer.leftTimeSecond()) &&
        timer.playTimeTicks() != timer.prevTimeTicks()) {
        if (_manaDouble) _manaDouble->SetActive(true);
        ManaDoubleEvent();
    }
    UpdateUserHand(*manager);
}

// --- NormalInGameUIUserHand ---

void NormalInGameUIUserHand::InitUI() {
    // Must come first, because it fills the parts list that the lookups below read.
    InGameUIUserHandBase::InitUI();
    const auto& parts = panelParts();
    auto part = [&parts](Parts number) { return PartOf<engine::GameObject>(parts, static_cast<int>(number)); };
    if (handPanel()) _startDirectionTweeners = handPanel()->GetComponentsInChildren<engine::UITweener>(true);
    if (engine::GameObject* label = part(Parts::kManaLabel)) _manaLabel = label->GetComponent<engine::UILabel>();
    if (engine::GameObject* row = part(Parts::kCardParent)) {
        _cardParentList = TREE::GetChildList<engine::GameObject>(row);
        _cardsParentTweenScale = row->GetComponent<engine::TweenScale>();
    }
    if ((_cardDescription = part(Parts::kCardDescription))) {
        _cardDescTween = _cardDescription->GetComponent<engine::TweenPosition>();
        _cardDescription->SetActive(false);
    }

    // Each slot gets its own card prefab, placed under the slot's anchor or, if that is missing,
    // under the hand. A slot whose prefab carries no InGameHandCard gets no card and logs an
    // error, so handCard can return null even for a valid slot number.
    for (int slot = 0; slot < kHandSlotCount; ++slot) {
        engine::GameObject* anchor = PartOf<engine::GameObject>(_cardParentList, slot);
        engine::GameObject* card =
            ResourceLoader::CreatePrefab(std::string(QVConst::HAND_CARD_PREFAB), anchor ? anchor : &gameObject(), false);
        if (InGameHandCard* handCard = card ? card->GetComponent<InGameHandCard>() : nullptr) {
            if (!_unitCards[static_cast<size_t>(slot)]) _unitCards[static_cast<size_t>(slot)] = handCard;
        }
        else
            Debug::LogError("[NormalInGameUIUserHand] InitUI, hand card template is missing.");
    }
    if ((_nextCardParent = part(Parts::kNextCardParent))) {
        if (engine::GameObject* next =
                ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _nextCardParent, false))
            _nextCard = next->GetComponent<InGameCard>();
    }

    // The hand shows the deck of the first user in the allies list. Without one, and with no deck
    // set earlier, ReorderHand returns at once and the slots stay empty until InitDeckData brings
    // a deck.
    const StorageBattle::UserList* allies = StorageBattle::instance().GetAlliesUserList();
    if (allies && !allies->empty() && allies->front()->inGameUserData())
        _deckData = allies->front()->inGameUserData()->inGameDeckData();
    ReorderHand();

    if (engine::GameObject* gauge = part(Parts::kProcessGauge)) _processGauge = gauge->GetComponent<engine::UISprite>();
    if (engine::GameObject* gauge = part(Parts::kFilterGauge)) _filterGauge = gauge->GetComponent<engine::UISprite>();
    if (engine::GameObject* marker = part(Parts::kSelectedUnitSummonCost)) {
        _selectedUnitSummonCost = marker->GetComponent<engine::UISprite>();
        marker->SetActive(false);
    }
    // The gauge's width is read once, and a tenth of it serves SelectCard as the width of one mana
    // on the cost marker. Without a gauge both values are 0.
    _gaugeSize = _processGauge ? static_cast<float>(_processGauge->width) : 0;
    _gaugeUnitSize = _gaugeSize / 10;
    if (_manaLabel) _manaLabel->SetText("0");
    _curSelectedCard = -1;

    const StorageBattle& battle = StorageBattle::instance();
    InitEmoticonMenu(part(Parts::kEmoticonMenuImage), part(Parts::kEmoticonMenuOpenBtn), part(Parts::kEmoticonMenuObj),
                     TableEmoticon::GetData(battle.GetUserEmoticonTableNo(battle.myUserNo())),
                     KROVUtil::IsBattleModeTypeToStoryBattle(battle.battleMode()));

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
        _singleUserAIActiveButton->SetActive(IsUserAIActive());
    }
    if (engine::GameObject* overlay = part(Parts::kSingleUserAIComponent)) {
        if ((_singleUserAIComponent = overlay->GetComponent<InGameUserAIComponent>())) {
            _singleUserAIComponent->Initialize([this] { UserAICancelAction(); });
            _singleUserAIComponent->SetAcitive(false);
        }
    }
    // Brings back the choice that SetUserAIActive stored, with false as the default. It has to
    // follow the overlay's setup above, which switches the overlay off; the other way round, a
    // restored AI would run without its overlay.
    if (IsUserAIActive())
        SetUserAIActive(GameOptionController::instance().GetSettingBoolean(
            GameOptionController::OptionFlag::USER_AI_ACTIVATED, false));
    _unitStatInfo->Bind(part(Parts::kUnitStatInfo));

    const PlayMode playMode = StorageBattle::instance().playMode();
    CreateInGameOptionMenu(playMode == PlayMode::SINGLE || playMode == PlayMode::WORLD_RAID);
    // The limit is read before the exit button's visibility is decided, because
    // IsSingleExitableBattleModeType compares the player's progress with it.
    if (const TableInitTableData* init = TableInitTable::GetData(1))
        _singleExitableLimitStoryNo = init->storyExitButtonActivate();
    if (_singleModeExitButton)
        _singleModeExitButton->SetActive(IsSingleExitableBattleModeType(StorageBattle::instance().battleMode()));
}

bool NormalInGameUIUserHand::IsSingleExitableBattleModeType(BattleModeType battleMode) const {
    const StorageUser& user = StorageUser::instance();
    // Progress is tested before the mode: with a limit of 12, a player at sub story 11 gets no
    // exit button in any mode. Missing user data counts as not allowed.
    if (!user.userData() || user.availableSubStoryNo() < _singleExitableLimitStoryNo) return false;
    return battleMode == BattleModeType::Training || battleMode == BattleModeType::GoldRush ||
           battleMode == BattleModeType::WorldRaid || KROVUtil::IsBattleModeTypeToStoryBattle(battleMode);
}

void NormalInGameUIUserHand::SingleModeExitButtonClick() {
    // The rule is tested again at the click. If leaving is not allowed, the button hides itself
    // and no popup opens; otherwise ExitBattle is handed to the popup as its action.
    if (!IsSingleExitableBattleModeType(StorageBattle::instance().battleMode())) {
        if (_singleModeExitButton) _singleModeExitButton->SetActive(false);
        return;
    }
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(kExitTitleText),
                                             TableUIString::GetUIString(kExitMessageText),
                                             TableUIString::GetUIString(kExitConfirmText), [this] { ExitBattle(); });
}

void NormalInGameUIUserHand::ExitBattle() {
    KROVUtil::ResetInGameData();
    SceneChanger::ChangeScene(SceneList::Lobby, true);
}

// Tells whether the player AI is on offer, not whether it is switched on: true just for a single
// battle whose story record is a repeat battle. InitUI uses it for the button's visibility and for
// restoring the saved choice.
bool NormalInGameUIUserHand::IsUserAIActive() const {
    auto* single = dynamic_cast<SingleBattleManager*>(RunningBattleManager());
    if (!single || !single->storyBattleData()) return false;
    const SubStoryData* record = single->storyBattleData()->subData();
    return record && record->IsRepeatBattle();
}

bool NormalInGameUIUserHand::SetUserAIActive(bool isActive) {
    // Other kinds of battle manager, or none, fail the cast; then nothing changes, the stored
    // setting included, and the caller gets false.
    auto* single = dynamic_cast<SingleBattleManager*>(RunningBattleManager());
    if (!single) return false;
    single->SetUserAIActive(isActive);
    if (_singleUserAIComponent) _singleUserAIComponent->SetAcitive(isActive);
    GameOptionController::instance().SetSettingBoolean(GameOptionController::OptionFlag::USER_AI_ACTIVATED, isActive);
    return true;
}

void NormalInGameUIUserHand::UserAIActiveButtonClick() {
    // Once the AI takes over, a card the player had picked goes back to rest. If the switch was
    // refused, the selection stays.
    if (SetUserAIActive(true)) CancelSelectCard();
}

void NormalInGameUIUserHand::UserAICancelAction() { SetUserAIActive(false); }

void NormalInGameUIUserHand::ReceiveEmoticon(uint64_t userNo, int emoticonNo, int emoticonIdx) {
    // The filter sits in this override, so the base method shows whatever it is given.
    if (IsEmoticonReceived(userNo)) InGameUIUserHandBase::ReceiveEmoticon(userNo, emoticonNo, emoticonIdx);
}

void NormalInGameUIUserHand::InitDeckData(std::shared_ptr<InGameDeckData> deckData) {
    _deckData = std::move(deckData);
    ReorderHand();
}

InGameHandCard* NormalInGameUIUserHand::handCard(int slot) const {
    return slot >= 0 && slot < kHandSlotCount ? _unitCards[static_cast<size_t>(slot)] : nullptr;
}

void NormalInGameUIUserHand::ReorderHand() {
    if (!_deckData) return;
    // Positions 0 to kHandSlotCount - 1 of the deck order are the hand, and the one right after
    // them is the next card. Slots are compared by CardSlotData pointer, so a card that did not
    // change is not set again. A position without data leaves the slot's old card in place.
    for (int slot = 0; slot < kHandSlotCount; ++slot) {
        InGameHandCard* card = handCard(slot);
        if (!card) continue;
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
    // The slot number is captured by value and stays right, because card objects do not move
    // between slots; only the data they show is exchanged.
    card->SetOnSelectSlotEvent([this, slot] { SelectCard(slot); });
    card->SetOnSwapEvent([this] { CancelSelectCard(); });
    card->SetOnPressSlotEvent([this] { OnUnitStatInfo(); });
    card->SetOnFinishPressSlotEvent([this] { OffUnitStatInfo(); });
}

void NormalInGameUIUserHand::OnUnitStatInfo() {
    // Open returns false while the panel is already open, so further press events do not fill it
    // again.
    if (_unitStatInfo->Open()) SetUnitStatInfoData();
}

void NormalInGameUIUserHand::SetUnitStatInfoData() {
    // The press event carries no slot, so the panel shows the selected card. It depends on
    // SelectCard having run for the card being pressed.
    InGameHandCard* card = _curSelectedCard >= 0 ? handCard(_curSelectedCard) : nullptr;
    std::shared_ptr<CardData> main = card && card->cardSlotData() ? card->cardSlotData()->mainCard() : nullptr;
    if (main) _unitStatInfo->SetData(*main);
}

void NormalInGameUIUserHand::OffUnitStatInfo() { _unitStatInfo->Close(); }

void NormalInGameUIUserHand::SelectCard(int orderInDeck) {
    // One touch selects one card: the flag falls at the end of a successful selection, and
    // UpdateUserHand raises it again when the input is released. The early return for an empty
    // slot leaves it raised, so the same touch can still pick another card.
    if (!_isChangeCardAble) return;
    InGameHandCard* card = handCard(orderInDeck);
    if (!card || !card->cardSlotData()) {
        Debug::LogError("[NormalInGameUIUserHand] SelectCard, no card in slot " + std::to_string(orderInDeck));
        return;
    }
    std::shared_ptr<CardData> main = card->cardSlotData()->mainCard();
    // Picking the selected card again skips the lift and the message to the manager and goes on to
    // the cost marker. For another card, the old one is put back first, while _curSelectedCard
    // still names its slot.
    if (orderInDeck != _curSelectedCard) {
        if (_curSelectedCard >= 0) SetCardAtRest(_curSelectedCard);
        _curSelectedCard = orderInDeck;
        if (BattleManagerBase* manager = RunningBattleManager()) manager->setSelectedCardData(main);
        engine::TweenPosition::Begin(card->gameObject(), kSelectRiseTime, engine::Vec3{0, kSelectRise, 0});
    }
    const int cost = main && main->cardTableData() ? main->cardTableData()->summonCost() : 0;
    if (_selectedUnitSummonCost) {
        _selectedUnitSummonCost->spriteName =
            cost < kMaxCostMarkerCost ? UNIT_SUMMON_COST_NORMAL_SPRITE : UNIT_SUMMON_COST_MAX_SPRITE;
        // One mana is a tenth of the gauge's width, plus a fixed extra. On a gauge 400 wide, a
        // card of cost 3 gets 40 * 3 + 23.2 = 143.2, cut to 143.
        _selectedUnitSummonCost->width = static_cast<int>(_gaugeUnitSize * static_cast<float>(cost) + kCostMarkerExtraWidth);
        _selectedUnitSummonCost->gameObject().SetActive(true);
    }
    _isChangeCardAble = false;
}

void NormalInGameUIUserHand::CancelSelectCard() {
    // Callable at any time, as without a selection it does nothing. Otherwise both records of the
    // choice, the slot here and the card in the manager, are cleared together.
    if (_curSelectedCard < 0) return;
    SetCardAtRest(_curSelectedCard);
    _curSelectedCard = -1;
    if (BattleManagerBase* manager = RunningBattleManager()) manager->setSelectedCardData(nullptr);
}

void NormalInGameUIUserHand::SetCardAtRest(int slot) {
    InGameHandCard* card = handCard(slot);
    if (!card) return;
    // A tween still lifting the card would overwrite the position set below on its next step, so
    // it is switched off first.
    if (auto* tween = card->gameObject().GetComponent<engine::TweenPosition>()) tween->SetEnabled(false);
    card->gameObject().SetLocalPosition(engine::Vec3{0, 0, 0});
}

int NormalInGameUIUserHand::GetHandCardIndex(const CardData& cardData) const {
    for (int slot = 0; slot < kHandSlotCount; ++slot) {
        // Cards are matched by card number, not by pointer. Should two slots hold the same number,
        // the lower slot is returned; -1 means the card is not in the hand.
        const InGameHandCard* card = handCard(slot);
        if (card && card->cardSlotData() && card->cardSlotData()->mainCardNo() == cardData.cardNo()) return slot;
    }
    return -1;
}

void NormalInGameUIUserHand::ActiveAllCard() {
    for (InGameHandCard* card : _unitCards)
        if (card) card->gameObject().SetActive(true);
}

void NormalInGameUIUserHand::SetCardPositionToZero(const CardData& selectCard) {
    const int index = GetHandCardIndex(selectCard);
    if (index < 0) return LogNotInHand("SetCardPositionToZero");
    // A found index is known to have a card object, since GetHandCardIndex skips empty slots, so
    // it is used here without a null test.
    engine::TweenPosition::Begin(handCard(index)->gameObject(), kBackToRestTime, engine::Vec3{0, 0, 0});
}

void NormalInGameUIUserHand::HideReservationCard(const CardData& reservationCardData) {
    const int index = GetHandCardIndex(reservationCardData);
    if (index < 0) return LogNotInHand("HideReservationCard");
    // The card stays hidden until ActiveAllCard runs, which both ReservationSummon and
    // ReservationCancel do before looking for it.
    handCard(index)->gameObject().SetActive(false);
}

void NormalInGameUIUserHand::ReservationSummon(const CardData& reservationCardData) {
    ActiveAllCard();
    const int index = GetHandCardIndex(reservationCardData);
    if (index < 0) return LogNotInHand("ReservationSummon");
    // Marks the reserved card as the selected one, so that the next deck change in UpdateUserHand
    // treats its slot as the one just played and brings the new card up from below.
    _curSelectedCard = index;
}

void NormalInGameUIUserHand::ReservationCancel(const CardData& reservationCardData) {
    ActiveAllCard();
    const int index = GetHandCardIndex(reservationCardData);
    if (index < 0) return LogNotInHand("ReservationCancel");
    engine::GameObject& card = handCard(index)->gameObject();
    // The card comes back as if from the field: it starts 250 above its slot at 0.7 of its size,
    // and position and scale reach rest in the same time.
    TweenLocal(card, engine::Vec3{0, kReservationCancelRise, 0}, engine::Vec3{0, 0, 0},
               RESERVATION_CANCEL_DIRECTION_TIME);
    card.SetLocalScale(engine::Vec3{kReservationCancelScale, kReservationCancelScale, kReservationCancelScale});
    engine::TweenScale::Begin(card, RESERVATION_CANCEL_DIRECTION_TIME, engine::Vec3::One());
}

void NormalInGameUIUserHand::EnableDirectionCard(int slot) {
    InGameHandCard* card = handCard(slot);
    if (!card) return;
    card->gameObject().SetActive(true);
    // Activated first and then started 80 below its slot, from where it rises to rest without a
    // delay.
    TweenLocal(card->gameObject(), engine::Vec3{0, -kDirectionCardDrop, 0}, engine::Vec3{0, 0, 0}, kBackToRestTime);
}

void NormalInGameUIUserHand::EnableAllCardAndNextCard() {
    for (int slot = 1; slot < kHandSlotCount; ++slot) EnableDirectionCard(slot);
}

void NormalInGameUIUserHand::VisibleCardDescription(const std::string& descString) {
    if (!_cardDescription) return;
    if (auto* label = _cardDescription->GetComponent<engine::UILabel>()) label->SetText(descString);
    _cardDescription->SetActive(true);
    if (_cardDescTween) {
        // Rewound first, so that a new description slides in from the start even when the last one
        // has already finished.
        _cardDescTween->ResetToBeginning();
        _cardDescTween->PlayForward();
    }
}

void NormalInGameUIUserHand::CameraWalk() {
    _isZoomMode = !_isZoomMode;
    engine::Camera* camera = engine::Camera::main();
    if (auto* walk = camera ? camera->gameObject().GetComponent<LookAtTargetWithDirenting>() : nullptr)
        walk->StartCameraWalk(_isZoomMode);
    else
        ToastMessage::SetMessage(kNoCameraWalkText, kToastTime, 0);
}

engine::Routine NormalInGameUIUserHand::CameraZoomIn() {
    // Each run narrows the view by half a percent and then yields a frame: 60 degrees become 59.7.
    // A longer zoom takes repeated runs.
    if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView *= kCameraZoomInRatio;
    co_await engine::NextFrame();
}

void NormalInGameUIUserHand::StartDirectionSkip() {
    // The tweener list is filled in InitUI, so the hand has to be initialized before there is
    // anything to skip.
    Initialize();
    SkipStartDirectionTweeners(_startDirectionTweeners);
}

void NormalInGameUIUserHand::ManaDoubleEvent() {
    if (_manaDoubleEvent) _manaDoubleEvent->SetActive(true);
}

void NormalInGameUIUserHand::UpdateUserHand(BattleManagerBase& manager) {
    CountDownEmoticonDelay();
    // Releases the lock SelectCard sets. It is polled here each frame, so the next selection
    // becomes possible once the touch has ended.
    if (!_isChangeCardAble && Util::GetInputUp()) _isChangeCardAble = true;
    if (manager.IsAlliesManaReturnEffectOn()) {
        StartRoutine(ReturnManaAction(), kReturnManaRoutine);
        // The flag is taken back at once, so one mana return starts one effect instead of one per
        // frame.
        manager.setIsAlliesManaReturnEffectOn(false);
    }
    UpdateMana();
    if (_deckData && _deckData->isDeckChanged()) {
        // Cleared before the reorder, so each change is handled once. The slots take their new
        // data here, ahead of the animation below.
        _deckData->setIsDeckChanged(false);
        ReorderHand();
        // A deck change while a card is selected is taken as that card having been played. The
        // slot already holds its replacement, which waits 300 below for one second and then rises,
        // together with the next card from 250 below. Without a selection the cards are exchanged
        // with no movement.
        if (_curSelectedCard >= 0) {
            if (InGameHandCard* card = handCard(_curSelectedCard))
                TweenLocal(card->gameObject(), engine::Vec3{0, -kPlayedCardDrop, 0}, engine::Vec3{0, 0, 0},
                           kBackToRestTime, kPlayedRiseDelay);
            if (_nextCard)
                TweenLocal(_nextCard->gameObject(), engine::Vec3{0, -kNextCardDrop, 0}, engine::Vec3{0, 0, 0},
                           kNextCardRiseTime, kPlayedRiseDelay);
            // Ends the selection after a play; otherwise the next deck change would animate this
            // slot again.
            _curSelectedCard = -1;
            if (_cardDescription) _cardDescription->SetActive(false);
            if (_selectedUnitSummonCost) _selectedUnitSummonCost->gameObject().SetActive(false);
        }
    }
}

void NormalInGameUIUserHand::ReadCost(KeptCost& kept, const InGameHandCard& card, unsigned shownCardChanges) {
    const CardSlotData* slot = card.cardSlotData().get();
    const CardData* main = slot ? slot->FindMainCard() : nullptr;
    // The keys are written before the cost is known, with hasCost false. A slot without a card, or
    // a cost lookup that throws, is therefore remembered too and not tried again each frame until
    // one of the keys changes.
    kept = {&card, card.slotVersion(), shownCardChanges, false, 0};
    if (!main) return;
    try {
        kept.cost = TableCard::GetSummonCost(main->tableNo());
        kept.hasCost = true;
    } catch (const TableKeyError&) {
        // Logged by the lookup; the card keeps its look and the other cards are still checked.
    }
}

// Run for each card every frame: inlined into the mana's frame, they cost no call.
[[gnu::always_inline]] inline const NormalInGameUIUserHand::KeptCost& NormalInGameUIUserHand::CostShown(
    size_t slot, const InGameHandCard& card) {
    KeptCost& kept = _keptCosts[slot];
    const unsigned shownCardChanges = CardSlotData::shownCardChanges();
    // The kept cost holds as long as the slot shows the same card object, the object's slot
    // version is unchanged and the global count of shown card changes stands still. If one of them
    // differs, the cost is read from the table again.
    if (kept.card != &card || kept.slotVersion != card.slotVersion() || kept.shownCardChanges != shownCardChanges)
        [[unlikely]] ReadCost(kept, card, shownCardChanges);
    return kept;
}

[[gnu::always_inline]] inline void NormalInGameUIUserHand::CheckActivation(size_t slot, InGameHandCard& card,
                                                                          float currentMana, bool isChangedMana) {
    InGameCard* widget = card.summonCard();
    if (!widget) return;
    const KeptCost& shown = CostShown(slot, card);
    if (!shown.hasCost) return;
    const int cost = shown.cost;
    // Whether a card is playable goes by whole mana, while the cover shrinks with the exact
    // amount: at cost 4 and mana 3 it shows 1 - 3/4 = 0.25. With whole mana of 0 or more, the cost
    // in this branch is at least 1, so the division is defined.
    if (_curMana < cost) {
        widget->SetColor(kShortOfManaTint);
        widget->SetProgressParentActive(true);
        widget->SetProgressValue(1 - currentMana / static_cast<float>(cost));
    } else {
        widget->SetColor(kUntinted);
        widget->SetProgressParentActive(false);
    }
    // The bounce marks the frame in which whole mana arrives at exactly the cost. For cost 4 the
    // step from 3 to 4 triggers it; staying at 4 or moving on to 5 does not.
    if (_curMana == cost && isChangedMana) widget->SetBounceScaleDirection();
}

void NormalInGameUIUserHand::UpdateMana() {
    const UserData* me = StorageBattle::instance().FindMyUserData();
    // Without user data both values count as 0, so the gauge is empty and cards with a cost are
    // dimmed.
    const float mana = me && me->inGameUserData() ? me->inGameUserData()->mana() : 0;
    _curMana = me && me->inGameUserData() ? me->inGameUserData()->wholeMana() : 0;
    if (_processGauge) _processGauge->fillAmount = mana / _maxMana;
    // The main gauge above follows the exact mana each frame, while the label, filter gauge and
    // full-mana effect follow whole mana. At mana 3.7 of 10, with whole mana 3, the gauge stands
    // at 0.37 and the filter heads for 0.3.
    const bool isChanged = _curMana != _preMana;
    if (isChanged) {
        if (_manaLabel) _manaLabel->SetText(std::to_string(_curMana));
        _preMana = _curMana;
        // A filter animation still running toward the former value would pull the gauge against
        // the new one, so it is stopped first.
        StopRoutine(kFilterGaugeRoutine);
        StartRoutine(FilterGuageDirection(static_cast<float>(_curMana) / _maxMana), kFilterGaugeRoutine);
        // Tested against the current state, so the effect is switched just when the threshold is
        // crossed. A further change above it does not restart the pulse.
        if (_curMana >= kMaxManaEffectMana && !_isMaxManaOn)
            SetMaxManaEffect(true);
        else if (_curMana < kMaxManaEffectMana && _isMaxManaOn)
            SetMaxManaEffect(false);
    }
    // Runs each frame and not just on whole-mana changes, because the cover over a dimmed card
    // moves with the exact mana.
    for (size_t slot = 0; slot < _unitCards.size(); ++slot)
        if (InGameHandCard* card = _unitCards[slot]) CheckActivation(slot, *card, mana, isChanged);
}

void NormalInGameUIUserHand::SetMaxManaEffect(bool isOn) {
    _isMaxManaOn = isOn;
    if (_maxManaFX) _maxManaFX->SetActive(isOn);
    if (_maxManaLabel) _maxManaLabel->gameObject().SetActive(isOn);
    // Stopped in both cases: switching off ends the endless pulse, and switching on cannot leave
    // two of them running.
    StopRoutine(kCardsPulseRoutine);
    if (isOn) StartRoutine(PlayTweenScaleOnCardsParent(), kCardsPulseRoutine);
}

engine::Routine NormalInGameUIUserHand::FilterGuageDirection(float targetRatio) {
    if (!_filterGauge) co_return;
    // The gauge overshoots by two steps, swings one step below the target and then settles. With a
    // step of 0.01 and a target of 0.5, the goals would be 0.52, 0.49 and 0.5.
    const std::pair<float, float> phases[] = {{targetRatio + 2 * FILTER_GAUGE_DIRECTION_VALUE, 2 * FILTER_GAUGE_DIRECTION_TIME},
                                              {targetRatio - FILTER_GAUGE_DIRECTION_VALUE, FILTER_GAUGE_DIRECTION_TIME},
                                              {targetRatio, FILTER_GAUGE_DIRECTION_TIME}};
    for (const auto& [goal, phaseTime] : phases) {
        float t = 0;
        while (t < phaseTime) {
            co_await engine::NextFrame();
            t += engine::Engine::Current().deltaTime();
            // Each frame closes a share of the remaining gap, and that share grows with the
            // phase's elapsed time. Halfway through a phase, half the gap is closed in that frame;
            // the last frame reaches a share of 1 and lands on the goal, so the next phase starts
            // from there.
            _filterGauge->fillAmount += (goal - _filterGauge->fillAmount) * std::min(1.0f, t / phaseTime);
        }
    }
    _filterGauge->fillAmount = targetRatio;
}

engine::Routine NormalInGameUIUserHand::PlayTweenScaleOnCardsParent() {
    if (!_cardsParentTweenScale) co_return;
    co_await engine::WaitSeconds(kCardsPulseDelay);
    const float duration = _cardsParentTweenScale->duration;
    // Has no end of its own: SetMaxManaEffect stops it by its routine name. The tween's own
    // duration sets the rhythm, so each pulse finishes before it is rewound.
    while (true) {
        _cardsParentTweenScale->ResetToBeginning();
        _cardsParentTweenScale->PlayForward();
        co_await engine::WaitSeconds(duration);
    }
}

engine::Routine NormalInGameUIUserHand::ReturnManaAction() {
    co_await engine::WaitSeconds(kReturnManaStep);
    engine::GameObject* effect = nullptr;
    // Effects are pooled, and an inactive one counts as free. Runs that overlap each take their
    // own object, so the list grows to the largest number shown at once.
    for (engine::GameObject* pooled : _alliesReturnManaEffectObjList)
        if (!pooled->activeSelf()) {
            effect = pooled;
            break;
        }
    if (!effect) {
        effect = ResourceLoader::CreatePrefab(std::string(QVConst::UI_RETURN_MANA_RESOURCE_PATH),
                                              _manaReturnParent ? _manaReturnParent : &gameObject(), false);
        // The failed prefab is not added to the list, which keeps the pool free of null entries
        // for the loop above.
        if (!effect) co_return;
        _alliesReturnManaEffectObjList.push_back(effect);
    }
    // Set active before the wait, which marks the effect as taken; switching it off at the end
    // returns it to the pool.
    effect->SetActive(true);
    ResourceLoader::PlayEffectSoundFullPath(std::string(QVConst::RETURN_MANA_EFFECT_SOUND_PATH), true, 1, 0, 0, 1);
    co_await engine::WaitSeconds(kReturnManaStep);
    effect->SetActive(false);
}

// --- WaveInGameUIUserHand ---

void WaveInGameUIUserHand::InitUI() {
    // Fills handPanel and panelParts, which the lines below depend on.
    InGameUIUserHandBase::InitUI();
    if (handPanel()) _startDirectionTweeners = handPanel()->GetComponentsInChildren<engine::UITweener>(true);
    const auto& parts = panelParts();
    _emoticonButtonParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kEmoticonButtonParent));
    const auto buttonParts = TREE::GetChildList<engine::GameObject>(_emoticonButtonParent);
    const StorageBattle& battle = StorageBattle::instance();
    // Here the picture and the open button lie under a parent of their own, while the menu is a
    // direct part of the panel. The menu is not hidden in any mode.
    InitEmoticonMenu(PartOf<engine::GameObject>(buttonParts, static_cast<int>(EmoticonButtonParts::kImage)),
                     PartOf<engine::GameObject>(buttonParts, static_cast<int>(EmoticonButtonParts::kOpenButton)),
                     PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kEmoticonMenuObj)),
                     TableEmoticon::GetData(battle.GetUserEmoticonTableNo(battle.myUserNo())), false);
    // Other play modes get no option menu from this hand; where it is created, the emoticon switch
    // stays visible.
    if (battle.playMode() == PlayMode::WAVE_BATTLE) CreateInGameOptionMenu(false);
}

void WaveInGameUIUserHand::ReceiveEmoticon(uint64_t userNo, int emoticonNo, int emoticonIdx) {
    // The same filter as in the normal hand: own emoticons pass, those of others depend on the
    // option.
    if (IsEmoticonReceived(userNo)) InGameUIUserHandBase::ReceiveEmoticon(userNo, emoticonNo, emoticonIdx);
}

void WaveInGameUIUserHand::StartDirectionSkip() {
    // As in the normal hand, the list to skip is empty until InitUI has collected the panel's
    // tweeners.
    Initialize();
    SkipStartDirectionTweeners(_startDirectionTweeners);
}

}  // namespace krov
