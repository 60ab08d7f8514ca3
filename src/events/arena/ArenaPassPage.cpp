/*
 * Builds and runs the arena pass page: a row per score threshold, holding a season pass reward and
 * a free reward. Opening merges the step chains of both quests into one sorted threshold list,
 * takes a pooled row for each threshold, reads the purchase and draws from the user's quest
 * records. A row derives its reward states from those records and hands clicks on receivable
 * rewards to the page, which checks limits, sends the request and redraws after the reply. The
 * purchase has to be read before drawing, and the thresholds sorted, since each gauge starts where
 * the one before it ends.
 */
#include "events/arena/ArenaPassPage.h"

#include <algorithm>
#include <cctype>

#include "engine/Layout.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventShopOpening.h"
#include "events/EventWidgetParts.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVTimer.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TimeSpan.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/RewardRequests.h"
#include "rules/CardRules.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantViewParts.h"
#include "shop/PackDisplayWidgets.h"
#include "shop/ProductDirecting.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/events/QuestData.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/shop/ShopItemPackData.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/battle/LadderTables.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ClickBinding.h"
#include "widgets/effects/AnimationComponents.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {
template <class T>
T* ArenaPartOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
T* ArenaPartBelow(engine::GameObject* object) {
    if (!object) return nullptr;
    // The object's own component wins over one deeper in the tree, so a button on the object
    // itself is found before a button of some nested widget.
    if (T* own = object->GetComponent<T>()) return own;
    return object->GetComponentInChildren<T>(true);
}

void ToastFailure(int uiStringNo) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiStringNo), "Sound/Se/", "failure_sound");
}

void RefreshEveryTopBarInfo() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
}

// The wealth types whose reward count is a number of the item's own amount.
bool IsCountedInWealthValue(WealthType type) {
    return type == WealthType::Gold || type == WealthType::Candy || type == WealthType::PlunderTicket;
}

// Null covers three cases at once: no step, a step without items, and an item number the table
// does not know. A caller that gets an item therefore also knows that the step exists and has at
// least one item code.
const TableShopItemData* FirstItemOf(const TableQuestDetailData* step) {
    return step && !step->itemCodeList().empty() ? TableShopItem::GetData(step->itemCodeList()[0]) : nullptr;
}
}  // namespace

// ---- One track's reward ----

ArenaPassRewardInfoItem::RewardPart::RewardPart(engine::GameObject* rootObject) : _rootObject(rootObject) {
    // A threshold row whose layout lacks this reward still gets a part, only with every widget
    // pointer left null. That is why the methods below test the pointers or go through the
    // grantview helpers.
    if (!_rootObject) return;
    // The handler keeps a plain pointer to this part, so the part must not move or be replaced
    // while the button can be clicked. The row holds it by unique_ptr and creates it once for that
    // reason.
    if (auto* button = _rootObject->GetComponent<engine::UIButton>())
        button->onClick.Add([this] { ButtonClickAction(); });
    _itemTexture = ArenaPartOf<engine::UITexture>(Child(RewardParts::kItemTexture));
    engine::GameObject* pack = Child(RewardParts::kPackUIComponent);
    _packUIComponent = ArenaPartOf<PackUIComponent>(pack);
    if (_packUIComponent) _packUIComponent->Initialize();
    _packAppearWorldInfoComponent = pack ? pack->GetComponentInChildren<PackAppearWorldInfoComponent>(true) : nullptr;
    if (_packAppearWorldInfoComponent) {
        _packAppearWorldInfoComponent->Initialize();
        _packAppearWorldInfoComponent->SetDisplayType(PackAppearWorldInfoComponent::DisplayType::kFixedTier);
    }
    _countLabel = ArenaPartOf<engine::UILabel>(Child(RewardParts::kCountLabel));
    _lockObject = Child(RewardParts::kLockObject);
    _receivableObject = Child(RewardParts::kReceivableObject);
    _completeObject = Child(RewardParts::kCompleteObject);
    _requirePassObject = Child(RewardParts::kRequirePassObject);
}

// The enum value is the child's number in the layout, so the two must change together. A number
// the layout does not have gives null and leaves the matching field empty.
engine::GameObject* ArenaPassRewardInfoItem::RewardPart::Child(RewardParts part) const {
    return NumberedChild(_rootObject, part);
}

bool ArenaPassRewardInfoItem::RewardPart::isShown() const { return _rootObject && _rootObject->activeSelf(); }

void ArenaPassRewardInfoItem::RewardPart::SetData(std::shared_ptr<QuestData> questData,
                                                  const TableQuestDetailData* step) {
    // A track may have no step at a threshold the other track has. The part is then hidden and
    // returns at once, keeping the quest, step and state of its last use, so its state means
    // something only while isShown is true.
    grantview::Show(_rootObject, step != nullptr);
    if (!step) return;
    _questData = std::move(questData);
    _questDetailTableData = step;
    if (step->itemCodeList().empty()) {
        Debug::LogError("[RewardPart] SetData, _questDetailTableData.itemCodeList.Count <= 0. tableNo= " +
                        std::to_string(step->no()));
        return;
    }
    if (step->questRewardCountList().empty()) {
        Debug::LogError("[RewardPart] SetData, _questDetailTableData.questRewardCountList.Count <= 0. tableNo= " +
                        std::to_string(step->no()));
        return;
    }
    const TableShopItemData* item = TableShopItem::GetData(step->itemCodeList()[0]);
    if (!item) {
        Debug::LogError("[RewardPart] SetData, shopItemTableData is null. tableNo= " + std::to_string(step->itemCodeList()[0]));
        return;
    }
    const std::string path = item->imageRoute() + item->imageName();
    const bool isPack = KROVUtil::IsPack(item->wealthType());
    grantview::Show(_itemTexture, !isPack);
    grantview::Show(_packUIComponent, isPack);
    grantview::Show(_packAppearWorldInfoComponent, isPack);
    if (isPack) {
        // The path is lowered only for this search, so that "Huge" and "huge" count alike, and the
        // original spelling is what gets loaded. The second argument is false for a path
        // containing the word and true for any other.
        std::string lower = path;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (_packUIComponent) _packUIComponent->SetPackImagePath(path, lower.find("huge") == std::string::npos);
        if (_packAppearWorldInfoComponent) {
            _packAppearWorldInfoComponent->SetDisplayTier(item->itemFixedTier());
            _packAppearWorldInfoComponent->SetUI();
        }
    } else {
        grantview::ShowTextureOf(_itemTexture, path);
    }
    // A gold reward with count 5 and an item amount of 100 shows 500, while a type outside
    // IsCountedInWealthValue with count 5 shows 5. A quantity of 1 or less leaves the label empty.
    // The product is taken in 64 bits.
    int64_t quantity = step->questRewardCountList()[0];
    if (IsCountedInWealthValue(item->wealthType())) quantity *= item->wealthValue();
    grantview::SetText(_countLabel, quantity > 1 ? Util::GetPriceStringFromValue(quantity) : std::string());

    // The quest record names the step it stands on, and steps are compared with it by number,
    // which needs numbers that grow along the chain. With the record on step 12 and a count of
    // 300, step 11 is complete and step 13 locked; step 12 is receivable if it asks for 300 or
    // less and locked if it asks for 400. Without a record everything is locked, and a completed
    // quest makes every step complete.
    const int current = _questData ? _questData->detailTableNo() : 0;
    if (!_questData || _questData->isComplete() || step->no() < current)
        _currentRewardState = _questData ? RewardState::kComplete : RewardState::kLock;
    else if (step->no() > current)
        _currentRewardState = RewardState::kLock;
    else
        _currentRewardState = _questData->count() < step->questCount() ? RewardState::kLock : RewardState::kReceivable;
    SetRewardStateUI();
}

// Overrides whatever SetData worked out, so it has to be called after it; the next SetData
// computes the state afresh. A season reward already earned by count thus stops being receivable
// until the pass is bought, and neither its click nor the page's search for a waiting reward
// treats it as one.
void ArenaPassRewardInfoItem::RewardPart::SetRewawrdRequirePass() {
    _currentRewardState = RewardState::kRequirePass;
    SetRewardStateUI();
}

void ArenaPassRewardInfoItem::RewardPart::SetRewardStateUI() {
    // Rows are pooled and redrawn, so all marks are hidden and the tint is set back to white
    // before the current state adds its own. Without this a row that was complete earlier would
    // keep its dark tint and mark.
    for (engine::GameObject* mark : {_lockObject, _receivableObject, _completeObject, _requirePassObject})
        grantview::Show(mark, false);
    SetRewardColor({1, 1, 1, 1});
    switch (_currentRewardState) {
    case RewardState::kLock:
        grantview::Show(_lockObject, true);
        SetRewardColor({0.6f, 0.6f, 0.6f, 1});
        break;
    case RewardState::kReceivable:
        grantview::Show(_receivableObject, true);
        break;
    case RewardState::kComplete:
        grantview::Show(_completeObject, true);
        // SetData shows this widget again for a pack reward each time before it comes here, so
        // hiding it for a finished reward does not last beyond the next redraw.
        grantview::Show(_packAppearWorldInfoComponent, false);
        SetRewardColor({0.2f, 0.2f, 0.2f, 1});
        break;
    case RewardState::kRequirePass:
        // A layout without a pass mark shows the lock instead. The state stays kRequirePass, so
        // the click still gives the pass message and not the one for a locked reward.
        grantview::Show(_requirePassObject ? _requirePassObject : _lockObject, true);
        break;
    }
}

void ArenaPassRewardInfoItem::RewardPart::SetRewardColor(engine::Color color) {
    if (_itemTexture) _itemTexture->color = color;
    if (_packUIComponent) _packUIComponent->SetColor(color);
}

void ArenaPassRewardInfoItem::RewardPart::ButtonClickAction() {
    // The state is read at the moment of the click, not when the handler was set, so one handler
    // serves the row through all its redraws and reuses.
    if (_buttonClickAction) _buttonClickAction(_rootObject, _currentRewardState, _questData);
}

// ---- One threshold ----

ArenaPassRewardInfoItem::ArenaPassRewardInfoItem() = default;
ArenaPassRewardInfoItem::~ArenaPassRewardInfoItem() = default;

void ArenaPassRewardInfoItem::Initialize() {
    // Both the page's pool and SetData call this, so it must do its work once. A second run would
    // replace the reward parts while their buttons still held handlers pointing to the old ones.
    if (_isInitialize) return;
    _isInitialize = true;
    engine::GameObject& self = gameObject();
    _maxGaugeSlider = ArenaPartOf<engine::UIProgressBar>(NumberedChild(NumberedChild(&self, Parts::kMaxGaugeParent), GaugeParts::kSlider));
    _gaugeSlider = ArenaPartOf<engine::UIProgressBar>(NumberedChild(NumberedChild(&self, Parts::kGaugeParent), GaugeParts::kSlider));
    _endDecoObject = NumberedChild(&self, Parts::kEndDeco);
    _trophyLabel = ArenaPartOf<engine::UILabel>(NumberedChild(&self, Parts::kTrophyLabel));
    _leagueTierIcon = ArenaPartOf<engine::UITexture>(NumberedChild(&self, Parts::kLeagueTierIcon));
    _seasonPassRewardPart = std::make_unique<RewardPart>(NumberedChild(&self, Parts::kSpecialRewardParent));
    _freePassRewardPart = std::make_unique<RewardPart>(NumberedChild(&self, Parts::kFreeRewardParent));
    // The handlers hold a checked reference instead of a plain pointer, so a click that arrives
    // once the row is gone does nothing.
    engine::Ref<ArenaPassRewardInfoItem> ref(this);
    for (RewardPart* part : {_seasonPassRewardPart.get(), _freePassRewardPart.get()})
        part->SetButtonClickAction([ref](engine::GameObject* root, RewardState state, std::shared_ptr<QuestData> quest) {
            if (ref) ref->RewardPartButtonClickAction(root, state, std::move(quest));
        });
}

void ArenaPassRewardInfoItem::SetData(int score, int trackValue, int previous, int threshold,
                                      std::shared_ptr<QuestData> seasonQuest, std::shared_ptr<QuestData> freeQuest,
                                      const TableQuestDetailData* seasonStep, const TableQuestDetailData* freeStep,
                                      bool /*isLastQuest*/, bool isPurchaseSeasonPass, LadderTier leagueTier) {
    // SetData can then be called on a row that nobody has prepared; the two reward parts used
    // below without a null check exist from here on.
    Initialize();
    _previousQuestCount = previous;
    _questCount = threshold;
    // A stretch of no width that the value has passed is full.
    auto ratio = [previous, threshold](int value) {
        // Testing this first gives an empty gauge up to and including the lower end. With previous
        // 100 and threshold 200, a value of 100 gives 0, 150 gives 0.5, and 260 gives 1.6, which
        // the callers cut to 1. Equal ends arise when the first threshold is 0, as the page starts
        // from 0, and are caught before the division.
        if (value <= previous) return 0.f;
        if (threshold == previous) return 1.f;
        return static_cast<float>(value - previous) / static_cast<float>(threshold - previous);
    };
    // The two bars share one scale but not one value: this one follows trackValue, the larger
    // count of the two quest records, and the next one follows the score, which also places the
    // thumb.
    if (_maxGaugeSlider) _maxGaugeSlider->SetValue(std::min(ratio(trackValue), 1.f));
    if (_gaugeSlider) _gaugeSlider->SetValue(std::min(ratio(score), 1.f));
    grantview::SetText(_trophyLabel, std::to_string(threshold));
    // A tier of value 0 skips the table and, like a tier the table does not know, hides the icon.
    const TableLadderTierData* tier = static_cast<int>(leagueTier) == 0 ? nullptr : TableLadderTier::GetData(static_cast<int>(leagueTier));
    grantview::Show(_leagueTierIcon, tier != nullptr);
    if (tier) grantview::LoadTexture(_leagueTierIcon, tier->dioramaMapResourceRoute() + tier->dioramaMapResourceName());
    _seasonPassRewardPart->SetData(std::move(seasonQuest), seasonStep);
    // Has to follow the SetData call above, which would otherwise overwrite the state. The free
    // reward never passes through this, so it can be received without a purchase.
    if (!isPurchaseSeasonPass) _seasonPassRewardPart->SetRewawrdRequirePass();
    _freePassRewardPart->SetData(std::move(freeQuest), freeStep);
    grantview::Show(_endDecoObject, false);
}

namespace {
// A gauge's foreground widget, along whose width its value runs.
const engine::UIWidget* GaugeWidget(const engine::UIProgressBar* gauge) {
    if (!gauge) return nullptr;
    // A bar without a separate foreground is measured by the widget on its own object.
    return gauge->foreground ? gauge->foreground->GetComponent<engine::UIWidget>()
                             : gauge->gameObject().GetComponent<engine::UIWidget>();
}

int GaugeWidth(const engine::UIProgressBar* gauge) {
    const engine::UIWidget* widget = GaugeWidget(gauge);
    return widget ? widget->width : 0;
}
}  // namespace

void ArenaPassRewardInfoItem::SetGaugeThumb(engine::GameObject* thumb) {
    const engine::UIWidget* widget = GaugeWidget(_gaugeSlider);
    if (!thumb || !widget) return;
    // The thumb stands at the gauge's value along its width, counted from
    // the widget's left edge rather than from its pivot.
    const float width = static_cast<float>(widget->width);
    // Moving the thumb onto the widget in world space first lets the two have different parents;
    // the shift is then made in the thumb's own local space. For a width of 200 and a pivot offset
    // of 0.5, a gauge value of 0.75 moves the thumb 50 to the right and 0.25 moves it 50 to the
    // left. The gauge value must already be set, so SetData comes before this.
    thumb->SetPosition(widget->gameObject().position());
    const engine::Vec3 local = thumb->localPosition();
    const float fromPivot = _gaugeSlider->value() - engine::PivotOffset(widget->pivot).x;
    thumb->SetLocalPosition({local.x + width * fromPivot, local.y, local.z});
}

bool ArenaPassRewardInfoItem::IsRewardReceivable() const {
    return (_seasonPassRewardPart && _seasonPassRewardPart->currentRewardState() == RewardState::kReceivable) ||
           (_freePassRewardPart && _freePassRewardPart->currentRewardState() == RewardState::kReceivable);
}

ArenaPassRewardInfoItem::DisplayGaugeInfoData ArenaPassRewardInfoItem::GetDisplayGaugeInfoData() const {
    // The two counts are the ends of the stretch given to the last SetData. Without a gauge the
    // object is null and the width 0, so a caller has to check the object before using it.
    return {_gaugeSlider ? &_gaugeSlider->gameObject() : nullptr, GaugeWidth(_gaugeSlider), _previousQuestCount, _questCount};
}

void ArenaPassRewardInfoItem::RewardPartButtonClickAction(engine::GameObject* rootObject, RewardState rewardState,
                                                          std::shared_ptr<QuestData> questData) {
    // Three of the states end in a message, and only a receivable reward goes on to the page. The
    // action is tested because the page clears it when it puts a row back into the pool.
    switch (rewardState) {
    case RewardState::kLock: ToastFailure(1235); break;
    case RewardState::kComplete: ToastFailure(1234); break;
    case RewardState::kRequirePass: ToastFailure(1245); break;
    case RewardState::kReceivable:
        if (_requestRewardAction) _requestRewardAction(rootObject, std::move(questData));
        break;
    }
}

// ---- The page ----

ArenaPassPage::ArenaPassPage() = default;
ArenaPassPage::~ArenaPassPage() = default;

void ArenaPassPage::Bind(engine::GameObject* object, void (ArenaPassPage::*operation)()) {
    BindClick(ArenaPartBelow<engine::UIButton>(object), this, operation);
}

bool ArenaPassPage::Initialize() {
    // Nothing is wired when the base refuses. The handlers and components below are added without
    // asking whether they are already there, so running this twice would double them.
    if (!PageBase::Initialize()) return false;
    engine::GameObject* scroll = NumberedChild(&gameObject(), Parts::kScrollPanel);
    _scrollView = ArenaPartOf<engine::UIScrollView>(scroll);
    if (scroll) {
        engine::Ref<ArenaPassPage> self(this);
        if (_scrollView)
            _scrollView->onDragFinished.Add([self] {
                if (self) self->CheckSetRewardGuideButton();
            });
        // Taken before the page has scrolled anything, this is the resting place of the list.
        // ScrollRoutine and the guide buttons both measure from it and use its x as the limit
        // towards the start.
        _scrollViewOriginPosition = scroll->localPosition();
        _springPanel = scroll->GetComponent<engine::SpringPanel>();
        if (!_springPanel) {
            _springPanel = scroll->AddComponent<engine::SpringPanel>();
            // A spring added here starts switched off, so that it does not pull the list anywhere
            // before a guide button asks for a scroll.
            _springPanel->SetEnabled(false);
        }
        _rewardInfoItemGridParent = ArenaPartOf<engine::UIGrid>(NumberedChild(scroll, ScrollPanelParts::kRewardInfoGridParent));
        _trophyInfoParent = NumberedChild(scroll, ScrollPanelParts::kTrophyInfoParent);
        _currentTrophyLabel = ArenaPartOf<engine::UILabel>(NumberedChild(_trophyInfoParent, TrophyInfoParts::kCurrentTrophyLabel));
    }
    _passLockParent = NumberedChild(&gameObject(), Parts::kPassLock);
    if (engine::GameObject* direction = NumberedChild(_passLockParent, PassLockParts::kDirection)) {
        _passLockAnimator = ArenaPartBelow<engine::Animator>(direction);
        // The unlock animation is held back until PassLockButtonClick finds the pass newly bought
        // and enables the animator. When it ends, the listener below calls AnimatorEndAction,
        // whose redraw hides the lock.
        if (_passLockAnimator) _passLockAnimator->SetEnabled(false);
        auto* listener = ArenaPartBelow<AnimatorEventListener>(direction);
        if (!listener) listener = direction->AddComponent<AnimatorEventListener>();
        engine::Ref<ArenaPassPage> self(this);
        listener->SetEndAction([self] {
            if (self) self->AnimatorEndAction();
        });
    }
    Bind(NumberedChild(_passLockParent, PassLockParts::kButton), &ArenaPassPage::PassLockButtonClick);
    _timerLabel = ArenaPartOf<engine::UILabel>(NumberedChild(NumberedChild(&gameObject(), Parts::kTimer), TimerParts::kTimerTextLabel));
    engine::GameObject* guides = NumberedChild(&gameObject(), Parts::kRewardGuideParent);
    _leftRewardGuideBtn = NumberedChild(guides, RewardGuideParts::kLeftGuideBtn);
    _rightRewardGuideBtn = NumberedChild(guides, RewardGuideParts::kRightGuideBtn);
    Bind(_leftRewardGuideBtn, &ArenaPassPage::SetScrollPositionToRewardReceivablePosition);
    Bind(_rightRewardGuideBtn, &ArenaPassPage::SetScrollPositionToRewardReceivablePosition);
    Bind(NumberedChild(&gameObject(), Parts::kCloseButton), &ArenaPassPage::CloseButtonClick);

    _settingLeagueTimer = gameObject().AddComponent<KROVTimer>();
    // The countdown runs on the lobby server's time, the same clock OpenPage asks whether the
    // season has started or ended. With two different clocks the page could close at another
    // moment than the one it checked.
    _settingLeagueTimer->SetTimeType(KROVTimer::TimeType::kLobbyServer);
    engine::Ref<ArenaPassPage> self(this);
    _settingLeagueTimer->SetTimerAction([self](TimeSpan remaining) {
        if (self) self->SettingLeagueTimerAction(remaining);
    });
    _settingLeagueTimer->SetTimeEndAction([self] {
        if (self) self->SettingLeagueTimeEndAction();
    });
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    // Stays 0 without the index table, in which case the page's end time is simply the season's
    // end.
    _processResultTimeSeconds = index ? index->GetResultProcessingTime(BattleModeType::Wave, 0) : 0;
    return true;
}

void ArenaPassPage::OpenPage(std::shared_ptr<LeagueScheduleData> season, std::shared_ptr<LeagueArenaPassData> pass) {
    if (!season || !pass || !PageBase::OpenPage()) return;
    _settingLeagueScheduleData = season;
    _settingLeagueStartTime = Util::ConvertUnixTimeToDateTime(season->startTime());
    // The page closes earlier than the season by the time set aside for processing results: with
    // 600 seconds, ten minutes before the end. Widening to 64 bits comes before the
    // multiplication, because a 32-bit product would overflow above roughly 2.1 million seconds.
    _settingLeagueEndTime = Util::ConvertUnixTimeToDateTime(season->endTime()) +
                            TimeSpan::FromMilliseconds(-int64_t{_processResultTimeSeconds} * 1000);
    ServerTimeManager& clock = ServerTimeManager::instance();
    if (!clock.IsTimeOver(ServerType::kLobby, _settingLeagueStartTime)) {
        // The base page is already open at this point, so leaving takes a full ClosePage, which
        // also runs the close action, and not a bare return.
        ClosePage();
        return;
    }
    if (!clock.IsTimeOver(ServerType::kLobby, _settingLeagueEndTime) && _settingLeagueTimer)
        _settingLeagueTimer->StartTimer(_settingLeagueEndTime, 0);

    // Pointers are compared, not contents: reopening with the same pass object keeps the rows and
    // goes straight to the redraw, while any other object, even one with equal values, rebuilds
    // them.
    if (!(pass == _settingLeagueArenaPassData)) {
        _settingLeagueArenaPassData = pass;
        // Hiding the old rows is what frees them for GetArenaPassRewardInfoItem further down. The
        // containers cleared next hold plain pointers and table steps of the former pass, which
        // must not mix with the new one.
        SetActiveAllRewardInfoItem(false);
        _questCountDataList.clear();
        _specialPassQuestDetailTableDataByQuestCount.clear();
        _freePassQuestDetailTableDataByQuestCount.clear();
        _currentDisplayingArenaPassRewardInfoItemDictionary.clear();
        _seasonPassQuestTableData = pass->GetQuestTableDataByQuestType(QuestType::SeasonPass);
        if (!SetQuestData(_seasonPassQuestTableData)) {
            ClosePage();
            return;
        }
        _freePassQuestTableData = pass->GetQuestTableDataByQuestType(QuestType::FreePass);
        if (!SetQuestData(_freePassQuestTableData)) {
            ClosePage();
            return;
        }
        engine::Ref<ArenaPassPage> self(this);
        // Thresholds come in sorted order and the pool gives out its rows in the order they were
        // created, so reused rows keep the same sequence under the grid. A threshold for which no
        // row could be made is left out of the dictionary, and SetUI passes over it.
        for (int threshold : _questCountDataList) {
            ArenaPassRewardInfoItem* item = GetArenaPassRewardInfoItem();
            if (!item) continue;
            item->SetRequestRewardAction([self](engine::GameObject* root, std::shared_ptr<QuestData> quest) {
                if (self) self->OnRewardButtonClick(root, std::move(quest));
            });
            _currentDisplayingArenaPassRewardInfoItemDictionary[threshold] = item;
        }
        if (_rewardInfoItemGridParent) _rewardInfoItemGridParent->Reposition();
    }
    // SetUI reads the purchase flag for the lock and for every season reward, so the flag is
    // brought up to date first.
    CheckPurchase();
    SetUI(true);
    if (TutorialProcessInfo* tutorials = TutorialProcessInfo::instance()) tutorials->ShowSoftTutorial(kSoftTutorialTableNo, {});
}

bool ArenaPassPage::ClosePage() {
    if (!PageBase::ClosePage()) return false;
    if (_settingLeagueTimer) _settingLeagueTimer->ReleaseTimer();
    // The action is taken out of the member before it runs, so it runs once per setting, and an
    // action that reopens the page or sets a new close action does not have that undone
    // afterwards. The explicit null is needed because a move need not leave its source empty.
    if (auto action = std::move(_closeAction)) {
        _closeAction = nullptr;
        action();
    }
    return true;
}

void ArenaPassPage::CloseButtonClick() { ClosePage(); }
void ArenaPassPage::SettingLeagueTimeEndAction() { ClosePage(); }
void ArenaPassPage::AnimatorEndAction() { SetUI(false); }

void ArenaPassPage::SettingLeagueTimerAction(TimeSpan timeSpan) {
    grantview::SetText(_timerLabel, KROVUtil::GetDisplayTimeString(timeSpan));
}

bool ArenaPassPage::SetQuestData(const TableQuestData* quest) {
    // A pass may lack one of the two quests; that is not an error, and the other track fills the
    // page alone.
    if (!quest) return true;
    const int limit = TableQuestDetail::GetTableCount();
    int walked = 0;
    // Steps form a linked chain that ends at the first number the table does not know. The walk
    // counter ends it too when links run in a circle, since a proper chain cannot be longer than
    // the table.
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(quest->beginDetailNo()); step && walked <= limit;
         step = TableQuestDetail::GetData(step->questLinkTableNo()), ++walked) {
        const int key = step->questCount();
        if (quest->questType() == QuestType::FreePass) {
            // emplace keeps the first step when two of one quest share a threshold; the later one
            // is logged and not shown.
            if (!_freePassQuestDetailTableDataByQuestCount.emplace(key, step).second)
                Debug::LogError("[ArenaPassPage] SetQuestData, _freePassQuestDetailTableDataByQuestCount already contain key. key= " +
                                std::to_string(key));
        } else if (quest->questType() == QuestType::SeasonPass) {
            if (!_specialPassQuestDetailTableDataByQuestCount.emplace(key, step).second)
                Debug::LogError("[ArenaPassPage] SetQuestData, _specialPassQuestDetailTableDataByQuestCount already contain key. key= " +
                                std::to_string(key));
        } else {
            Debug::LogError("[ArenaPassPage] SetQuestData, questTableData.questType can't process. type= " +
                            std::to_string(static_cast<int>(quest->questType())));
            return false;
        }
        // Both tracks feed one list, so a shared threshold must enter once. Season steps at 100
        // and 200 with free steps at 100 and 300 give 100, 200, 300, and the row for 100 carries
        // both rewards.
        if (std::find(_questCountDataList.begin(), _questCountDataList.end(), key) == _questCountDataList.end())
            _questCountDataList.push_back(key);
    }
    // The sort runs after each track because the second one appends its thresholds behind those of
    // the first. SetUI relies on the order when it takes the preceding entry as the start of a
    // gauge.
    std::sort(_questCountDataList.begin(), _questCountDataList.end(), [](int x, int y) { return SortByQuestCount(x, y) < 0; });
    return true;
}

ArenaPassRewardInfoItem* ArenaPassPage::GetArenaPassRewardInfoItem() {
    // Being inactive is the only sign that a row is free. A row in use must therefore not be
    // deactivated on its own, or the next request would hand it out a second time.
    for (auto* item : _arenaPassRewardInfoItemList)
        if (!item->gameObject().activeSelf()) {
            item->gameObject().SetActive(true);
            return item;
        }
    engine::GameObject* parent = _rewardInfoItemGridParent ? &_rewardInfoItemGridParent->gameObject() : nullptr;
    // New rows are created directly under the grid. Without a grid, or when the prefab does not
    // carry the row component, the result is null and nothing enters the pool.
    engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(ARENA_PASS_REWARD_INFO_ITEM_PATH, parent, false) : nullptr;
    auto* item = created ? created->GetComponent<ArenaPassRewardInfoItem>() : nullptr;
    if (!item) return nullptr;
    item->Initialize();
    _arenaPassRewardInfoItemList.push_back(item);
    item->gameObject().SetActive(true);
    return item;
}

void ArenaPassPage::SetActiveAllRewardInfoItem(bool isActive) {
    for (auto* item : _arenaPassRewardInfoItemList) {
        item->gameObject().SetActive(isActive);
        // A row waiting in the pool loses its link to the page, so it cannot ask for a reward
        // until OpenPage gives it a new action.
        if (!isActive) item->SetRequestRewardAction(nullptr);
    }
}

void ArenaPassPage::CheckPurchase() {
    // Cleared first, so that a missing pass, pack or shop record counts as not bought and an
    // earlier pass's purchase does not carry over.
    _isPurchasePass = false;
    const TableShopItemPackData* pack = _settingLeagueArenaPassData ? _settingLeagueArenaPassData->arenaPassShopItemPackTableData() : nullptr;
    if (!pack) return;
    if (const auto record = StorageShop::instance().GetEventShopItemPackData(pack->no())) _isPurchasePass = record->buyCount() > 0;
}

void ArenaPassPage::SetUI(bool isScrollSet) {
    if (!_settingLeagueArenaPassData) return;
    const StorageUser& user = StorageUser::instance();
    const auto seasonRecord = _seasonPassQuestTableData ? user.GetQuestData(_seasonPassQuestTableData->no()) : nullptr;
    const auto freeRecord = _freePassQuestTableData ? user.GetQuestData(_freePassQuestTableData->no()) : nullptr;
    // The larger of the two counts drives the background gauge. With a season count of 120 and a
    // free count of 150 it is 150; a missing record counts as 0.
    const int trackValue = std::max(seasonRecord ? seasonRecord->count() : 0, freeRecord ? freeRecord->count() : 0);
    // The marker is hidden until a row below claims it, so it does not stay at an old place when
    // no row fits the score.
    grantview::Show(_trophyInfoParent, false);
    const auto freeQuests = user.GetQuestDataListByQuestType(QuestType::FreePass);
    const int score = freeQuests.empty() ? 0 : freeQuests.front()->count();
    grantview::SetText(_currentTrophyLabel, std::to_string(score));

    // -1 stands for no waiting reward. The guide buttons look this number up in the row dictionary
    // and do nothing when it is not found.
    _currRewardReceiableQuestCount = -1;
    int previous = 0;
    for (size_t i = 0; i < _questCountDataList.size(); ++i) {
        const int threshold = _questCountDataList[i];
        auto shown = _currentDisplayingArenaPassRewardInfoItemDictionary.find(threshold);
        if (shown != _currentDisplayingArenaPassRewardInfoItemDictionary.end()) {
            ArenaPassRewardInfoItem* item = shown->second;
            auto stepOf = [threshold](const std::map<int, const TableQuestDetailData*>& steps) {
                auto it = steps.find(threshold);
                return it == steps.end() ? nullptr : it->second;
            };
            item->SetData(score, trackValue, previous, threshold, seasonRecord, freeRecord,
                          stepOf(_specialPassQuestDetailTableDataByQuestCount), stepOf(_freePassQuestDetailTableDataByQuestCount),
                          false, _isPurchasePass, LadderTier::NONE);
            // A hidden part keeps the state of the threshold its pooled item last showed.
            auto shownReceivable = [](const ArenaPassRewardInfoItem::RewardPart* part) {
                return part && part->isShown() && part->currentRewardState() == ArenaPassRewardInfoItem::RewardState::kReceivable;
            };
            // Only the first match is kept, so the guide buttons lead to the lowest threshold with
            // a reward to collect.
            if (_currRewardReceiableQuestCount == -1 &&
                (shownReceivable(item->freePassRewardPart()) || shownReceivable(item->seasonPassRewardPart())))
                _currRewardReceiableQuestCount = threshold;
            const bool isLast = i + 1 == _questCountDataList.size();
            // With thresholds 100, 200 and 300, a score of 150 places the marker on the row for
            // 200. A score of exactly 200 fits the rows for 200 and 300, and the later one wins,
            // leaving the marker at the start of its gauge. A score of 350 fits no stretch and
            // goes to the full gauge of the last row.
            if ((score >= previous && threshold >= score) || (isLast && threshold < score)) {
                grantview::Show(_trophyInfoParent, true);
                item->SetGaugeThumb(_trophyInfoParent);
            }
        }
        // Moves on even when the threshold has no row, so the next gauge still covers only its own
        // stretch.
        previous = threshold;
    }
    grantview::Show(_passLockParent, !_isPurchasePass);
    // A ScrollRoutine from an earlier call may still be waiting for its next frame; it would move
    // the list after this redraw. Stopping comes before starting a new one, which would otherwise
    // be stopped as well.
    StopAllRoutines();
    if (isScrollSet)
        StartRoutine(ScrollRoutine());
    else
        CheckSetRewardGuideButton();
}

engine::Routine ArenaPassPage::ScrollRoutine() {
    engine::GameObject* scroll = _scrollView ? &_scrollView->gameObject() : nullptr;
    if (!scroll) co_return;
    // The list goes back to its resting place first and the marker is read one frame later, so the
    // target does not depend on where the list was left before.
    scroll->SetLocalPosition(_scrollViewOriginPosition);
    co_await engine::NextFrame();
    const float markerX = _trophyInfoParent ? _trophyInfoParent->localPosition().x : 0.f;
    // With a resting x of 0 and the marker at 500 the list moves to -500. A marker at -300 would
    // ask for 300, which the minimum cuts to 0, so the list is never pushed past its start. The
    // clip offset takes the opposite x, which keeps the visible window in place while the content
    // slides under it.
    const float x = std::min(_scrollViewOriginPosition.x, -markerX);
    scroll->SetLocalPosition({x, _scrollViewOriginPosition.y, _scrollViewOriginPosition.z});
    if (engine::UIPanel* panel = _scrollView->panel()) panel->clipOffset = {-x, _scrollViewOriginPosition.y};
    CheckSetRewardGuideButton();
}

void ArenaPassPage::CheckSetRewardGuideButton() {
    // Both arrows start hidden, which is also the answer when no reward is waiting, its row does
    // not exist or there is no panel.
    grantview::Show(_leftRewardGuideBtn, false);
    grantview::Show(_rightRewardGuideBtn, false);
    auto it = _currentDisplayingArenaPassRewardInfoItemDictionary.find(_currRewardReceiableQuestCount);
    if (it == _currentDisplayingArenaPassRewardInfoItemDictionary.end()) return;
    engine::UIPanel* panel = _scrollView ? _scrollView->panel() : nullptr;
    if (!panel) return;
    // The row's position is compared with the visible window, whose centre is the clip offset.
    // With the centre at 500 and a width of 400 the window runs from 300 to 700: a position of 200
    // shows the left arrow, 750 the right one, and 600 neither.
    const float p = it->second->gameObject().localPosition().x - SCROLL_POS_ADDED_OFFSET;
    const float c = panel->clipOffset.x;
    const float w = panel->viewSize.x;
    grantview::Show(_leftRewardGuideBtn, p < c - w * 0.5f);
    grantview::Show(_rightRewardGuideBtn, p > c + w * 0.5f);
}

void ArenaPassPage::SetScrollPositionToRewardReceivablePosition() {
    auto it = _currentDisplayingArenaPassRewardInfoItemDictionary.find(_currRewardReceiableQuestCount);
    if (it == _currentDisplayingArenaPassRewardInfoItemDictionary.end() || !_scrollView) return;
    // The list has to move left by as much as the row lies to the right, less the fixed offset.
    // The minimum stops a row near the start from pulling the list past its resting place.
    const float x = std::min(_scrollViewOriginPosition.x, SCROLL_POS_ADDED_OFFSET - it->second->gameObject().localPosition().x);
    _springPanel = engine::SpringPanel::Begin(_scrollView->gameObject(),
                                              {x, _scrollViewOriginPosition.y, _scrollViewOriginPosition.z}, 25);
    // The arrows disappear at once without waiting for the spring to arrive; the next drag or
    // redraw decides on them again.
    grantview::Show(_leftRewardGuideBtn, false);
    grantview::Show(_rightRewardGuideBtn, false);
}

void ArenaPassPage::OnRewardButtonClick(engine::GameObject* rootObject, std::shared_ptr<QuestData> questData) {
    if (!questData) return;
    // The reward is taken from the step the quest record stands on, not from the row that was
    // clicked. The two agree because a part is receivable only when its step number equals the
    // record's. An item found here also means the step looked up again below is not null.
    const TableShopItemData* item = FirstItemOf(TableQuestDetail::GetData(questData->detailTableNo()));
    if (!item) return;
    const int questTableNo = questData->tableNo();
    const TableQuestDetailData* step = TableQuestDetail::GetData(questData->detailTableNo());
    const WealthType type = item->wealthType();
    auto ask = [](const std::string& text) {
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(1308), text);
    };
    if (type == WealthType::Gold || type == WealthType::Candy || type == WealthType::KingdomPoint) {
        // Gold and candy are granted as the reward count times the item's
        // amount, so the limit is checked on that; kingdom points on the amount.
        const int count = IsCountedInWealthValue(type) && !step->questRewardCountList().empty()
                              ? step->questRewardCountList()[0]
                              : 1;
        // Both factors are raised to at least 0 before the conversion, since a negative number
        // would become a huge unsigned one. A count of 5 with an item amount of 200 is checked as
        // 1000; for kingdom points the count is 1 and the check uses 200.
        const uint64_t granted =
            static_cast<uint64_t>(std::max(count, 0)) * static_cast<uint64_t>(std::max<int64_t>(item->wealthValue(), 0));
        if (KROVUtil::IsCurrentWealthOverLimit(type, StorageUser::instance().GetUserWealthQuantity(type), granted)) {
            ask(type == WealthType::Candy  ? TableUIString::GetUIString(762)
                : type == WealthType::Gold ? TableUIString::GetUIString(761)
                                           : std::string());
            return;
        }
    } else if (type == WealthType::Special && StorageUser::instance().HasSpecialCard(item->wealthValue())) {
        // A special card the user already owns goes through a further check. If that refuses, the
        // text it filled in is shown and no request is sent.
        std::string text;
        if (!KROVUtil::IsAbleToReceiveSpecialRefound(item->wealthValue(), text)) {
            ask(text);
            return;
        }
    }
    RequestReward(rootObject, questTableNo, *item);
}

void ArenaPassPage::RequestReward(engine::GameObject* rootObject, int questTableNo, const TableShopItemData& item) {
    // The reply arrives after this call has returned, when the page or the clicked reward may be
    // gone. Both are held as checked references, and the image and sound names are copied so that
    // the callback does not lean on the item reference.
    engine::Ref<ArenaPassPage> self(this);
    engine::Ref<engine::GameObject> root(rootObject);
    const std::string packImage = item.imageName();
    const std::string packSound = item.soundName();
    RewardRequests::instance().RequestQuestReward(
        questTableNo, [self, root, packImage, packSound](const std::vector<int>& shopItemTableNos,
                                                         const GameInfoNetManager::ProductList& products,
                                                         const GameInfoNetManager::ProductList& productsFromPack) {
            if (!self) return;
            GameInfoNetManager::ProductList directed = products;
            // A reply may name granted items without listing any products. For a single known item
            // one product is made up from the table so that there is something to present; in
            // other cases the list stays empty and the top bar is refreshed right away.
            if (products.empty() && productsFromPack.empty()) {
                const TableShopItemData* only =
                    shopItemTableNos.size() == 1 ? TableShopItem::GetData(shopItemTableNos[0]) : nullptr;
                if (only) {
                    // A buff is identified by its item number, while the other types pass their
                    // wealth value in the same place.
                    const uint64_t subValue = only->wealthType() == WealthType::Buff
                                                  ? static_cast<uint64_t>(only->no())
                                                  : static_cast<uint64_t>(only->wealthValue());
                    directed.emplace_back(0, only->wealthType(), DirectionType::NONE, subValue, 1);
                } else {
                    RefreshEveryTopBarInfo();
                }
            }
            if (self->_productDirectingComponent)
                self->_productDirectingComponent->StartDirecting(
                    0, directed, productsFromPack, root ? root->position() : self->gameObject().position(),
                    [] { RefreshEveryTopBarInfo(); },
                    std::make_shared<ProductDirectingComponent::PackDirectingAdditionalData>(packImage, packSound, false, true,
                                                                                             shopItemTableNos, nullptr));
            ResourceLoader::PlayEffectSound("Sound/Se/", "success_sound", false, 1, 0, 0, 1);
            // Redraws from the quest records so that the row's state and the next waiting reward
            // are worked out again. Passing false leaves the list where the user scrolled it.
            self->SetUI(false);
        });
}

void ArenaPassPage::PassLockButtonClick() {
    if (_isPurchasePass || !_settingLeagueArenaPassData) return;
    const TableShopItemPackData* pack = _settingLeagueArenaPassData->arenaPassShopItemPackTableData();
    if (!pack) return;
    EventShopOpening* shop = EventShopOpening::Installed();
    // The shop link may not be installed, and the popup is null when no running shop sells the
    // pack; both cases end in the same message.
    PopupBase* popup = shop ? shop->OpenPopupIfItemsOnSale(pack->no()) : nullptr;
    if (!popup) {
        ToastFailure(961);
        return;
    }
    const bool ownedBefore = _isPurchasePass;
    engine::Ref<ArenaPassPage> self(this);
    // Closing the shop does not tell whether anything was bought, so the purchase record is read
    // again. After a new purchase only the animation starts here; the lock and the season rewards
    // change when it ends and AnimatorEndAction redraws the page.
    popup->SetCloseAfterFunc([self, ownedBefore] {
        if (!self) return;
        self->CheckPurchase();
        if (self->_isPurchasePass && !ownedBefore && self->_passLockAnimator) self->_passLockAnimator->SetEnabled(true);
    });
}

// The row needs an entry as well as the page, because the page does not attach the row component
// itself: it creates the prefab and expects to find the component on it.
void RegisterArenaPassComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ArenaPassPage>("ArenaPassPage");
    registry.Register<ArenaPassRewardInfoItem>("ArenaPassRewardInfoItem");
}

}  // namespace krov
