/*
 * Shows a world's stages as a row of pooled buttons, with a card for the selected one and a
 * separate widget for a clear condition. StageSelectUI fills the buttons from table rows, and each
 * button works out its own state from the stored record and the player's progress. Every
 * selection, by click or by the row build, goes through StageSelectUI::Select, which moves the
 * highlight, calls the owner and passes the button to the card. The card draws from the button's
 * cached state, so the button has to be updated before the card is. Widgets are looked up once in
 * the initialize methods, which must run before data is set.
 */
#include "story/panel/StageSelectUI.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "state/StorageUser.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

namespace {

// Route and name are joined with nothing between them, so any separator must come from the table.
std::shared_ptr<engine::Texture> StagePicture(const TableSubStoryData& row) {
    return ResourceLoader::LoadResource<engine::Texture>(row.resourceRoute() + row.resourceName(), true);
}

// An absent object is skipped, so callers can switch optional parts without testing them first.
void ShowObject(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A null object gives an empty list, which Replay ignores and LengthOf measures as 0.
std::vector<engine::Ref<engine::UITweener>> TweensOf(const engine::GameObject* object) {
    std::vector<engine::Ref<engine::UITweener>> tweens;
    if (object)
        for (auto* tween : object->GetComponentsInChildren<engine::UITweener>(true)) tweens.emplace_back(tween);
    return tweens;
}

// The longest delay plus duration of the tweens (0 without any).
float LengthOf(const std::vector<engine::Ref<engine::UITweener>>& tweens) {
    float length = 0;
    for (const auto& tween : tweens)
        if (tween) length = std::max(length, tween->delay + tween->duration);
    return length;
}

// A given delay replaces the delay of every tween in the list and stays on it afterwards; without
// one, each tween keeps its own. Since LengthOf reads the same field, a length taken after Replay
// includes the new delay.
void Replay(const std::vector<engine::Ref<engine::UITweener>>& tweens, std::optional<float> delay = std::nullopt) {
    for (const auto& tween : tweens) {
        if (!tween) continue;
        tween->ResetToBeginning();
        if (delay) tween->delay = *delay;
        tween->PlayForward();
    }
}

// Gives how many of the three conditions are met, not which ones. A stage without a record counts
// as 0.
int MetConditions(const std::shared_ptr<SubStoryData>& record) {
    if (!record) return 0;
    int met = 0;
    for (int i = 0; i < 3; ++i) met += record->GetIndexToClearConditionState(i) ? 1 : 0;
    return met;
}

}  // namespace

// ---- The stage button ----

void StoryModeStageInfoItem::ObjectInitialize() {
    // A second run would add another drag component and another click handler to the same button,
    // so one click would then be reported twice.
    if (_isInitialized) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _disableBackground = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::DisableBackground));
    _background = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::Background));
    _selectedObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::SelectedObject));
    _stageNumberLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::StageNumber));
    _clearFlag = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::ClearObject));
    _lockObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::LockObject));
    _latestStageFlag = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::LatestStageFlag));
    if ((_button = gameObject().GetComponent<engine::UIButton>())) {
        // The handler holds a Ref to the item and tests it before the call, instead of relying on
        // a bare this pointer.
        engine::Ref<StoryModeStageInfoItem> self(this);
        _button->onClick.Add([self] {
            if (self) self->ClickEvent();
        });
    }
    _dragScrollView = gameObject().AddComponent<engine::UIDragScrollView>();
    _isInitialized = true;
}

// Binds a pooled button to a stage. ObjectInitialize must have run; otherwise, or with a null row,
// the call only logs and the button keeps its earlier stage.
void StoryModeStageInfoItem::SetData(const TableSubStoryData* subStoryTableData, int prevSubStoryTableLink) {
    if (!_isInitialized) {
        Debug::Log("[StoryModeStageInfoItem] SetData, Need to initialize.");
        return;
    }
    if (!subStoryTableData) {
        Debug::Log("[StoryModeStageInfoItem] SetData, subStoryTableData_ is null");
        return;
    }
    _subStoryTableData = subStoryTableData;
    _subStoryData = StorageUser::instance().GetSubStoryData(subStoryTableData->no());
    _prevSubStoryTableLink = prevSubStoryTableLink;
    // Needed because buttons are reused: UpdateState does not write this flag for a stage below
    // the available number, so a value from the button's previous stage would survive and show the
    // latest mark.
    _isNextStage = false;
    const auto picture = StagePicture(*subStoryTableData);
    if (_disableBackground) _disableBackground->mainTexture = picture;
    if (_background) _background->mainTexture = picture;
    // Everything is first put into the locked look, which clears what the button's previous stage
    // left on it. UpdateState then sets the marks that depend on progress; the selection mark
    // stays off until Select turns it on.
    ShowObject(_selectedObject, false);
    ShowObject(_clearFlag, false);
    ShowObject(_latestStageFlag, false);
    ShowObject(_lockObject, true);
    if (_disableBackground) _disableBackground->gameObject().SetActive(true);
    if (_stageNumberLabel) _stageNumberLabel->SetText(subStoryTableData->subStoryNameText());
    UpdateState();
}

void StoryModeStageInfoItem::UpdateState() {
    if (!_subStoryTableData) {
        Debug::Log("[StoryModeStageInfoItem] UpdateState, _subStoryTableData is null");
        return;
    }
    // The record is fetched again on each call, so the button can be refreshed after progress
    // changes without going through SetData.
    _subStoryData = StorageUser::instance().GetSubStoryData(_subStoryTableData->no());
    const int available = StorageUser::instance().availableSubStoryNo();
    const int no = _subStoryTableData->no();
    // Dereferences the record, so it may be called only after the null tests below. A record whose
    // reward has not been taken counts as open, even when its conditions are met.
    const auto byRecord = [this] { return _subStoryData->isGetReward() ? StageState::kCleared : StageState::kOpen; };
    // Stage numbers are compared with the available one, and a record, if there is one, decides
    // first. With 12 available and no records, stage 11 is cleared, 12 is open and marked as next,
    // and 13 is locked. If 13 did have a record, it would be open or cleared by its reward flag.
    if (no < available) {
        _currentStageState = _subStoryData ? byRecord() : StageState::kCleared;
    } else {
        _isNextStage = no == available;
        _currentStageState = _subStoryData ? byRecord() : (_isNextStage ? StageState::kOpen : StageState::kLock);
    }
    const bool locked = _currentStageState != StageState::kOpen && _currentStageState != StageState::kCleared;
    ShowObject(_clearFlag, _currentStageState == StageState::kCleared);
    ShowObject(_lockObject, locked);
    if (_disableBackground) _disableBackground->gameObject().SetActive(locked);
    ShowObject(_latestStageFlag, _isNextStage);
}

void StoryModeStageInfoItem::SetNextStage(bool isNextStage) {
    _isNextStage = isNextStage;
    UpdateState();
}

// Switches dragging from this button. The row build turns it off when the stages fit without
// scrolling.
void StoryModeStageInfoItem::SetDragScrollViewActive(bool isActive) {
    if (_dragScrollView) _dragScrollView->SetEnabled(isActive);
}

void StoryModeStageInfoItem::SetSelected(bool isSelected) { ShowObject(_selectedObject, isSelected); }

// Changes only the mark on screen, not _isNextStage, so the next UpdateState sets the mark from
// that flag again.
void StoryModeStageInfoItem::SetLatestStage(bool isLatestStage) { ShowObject(_latestStageFlag, isLatestStage); }

void StoryModeStageInfoItem::ClickEvent() {
    if (_onClickAction) _onClickAction(this);
}

// ---- The selected stage's card ----

SelectedStageInfo::Star::Star(engine::GameObject* root) : _rootObject(root) {
    const auto parts = TREE::GetChildList<engine::GameObject>(root);
    _enable = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::Enable));
    _disable = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::Disable));
    // Only tweens under the lit object are collected, so Deactive has nothing to stop or rewind.
    _tweens = TweensOf(_enable.get());
}

// Lights the star, either at once or with its tweens started after a delay that grows with the
// sequence number. Sequence 1 waits 1 * 0.3 + 0.7 = 1.0 second, sequence 2 waits 1.3 and sequence
// 3 waits 1.6. Without useTween the sequence is ignored and the tweens are left alone.
void SelectedStageInfo::Star::Active(bool useTween, int activeSequance) {
    ShowObject(_disable, false);
    ShowObject(_enable, true);
    if (useTween) Replay(_tweens, activeSequance * TWEEN_DEALY_PER_ACTIVATE_INDEX + TWEEN_DEALY_BASE);
}

void SelectedStageInfo::Star::Deactive() {
    ShowObject(_enable, false);
    ShowObject(_disable, true);
}

float SelectedStageInfo::Star::TweenLength() const { return LengthOf(_tweens); }

SelectedStageInfo::ClearFlag::ClearFlag(engine::GameObject* root) : _rootObject(root), _tweens(TweensOf(root)) {}

void SelectedStageInfo::ClearFlag::SetActive(bool active) { ShowObject(_rootObject, active); }

// Passes no delay, so the mark's tweens keep the delays they already have, unlike those of the
// stars.
void SelectedStageInfo::ClearFlag::Play() { Replay(_tweens); }

float SelectedStageInfo::ClearFlag::TweenLength() const { return LengthOf(_tweens); }

void SelectedStageInfo::Initialize() {
    // Stars are appended below, so a second run would double the list.
    if (_isInitialized) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _disableBackground = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::DisableBackground));
    _background = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::Background));
    _stageNumberLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::StageNumber));
    _clearFlag = ClearFlag(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::ClearObject)));
    _lockObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::LockObject));
    _latestStageFlag = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::LatestStageFlag));
    _repeatRewardFlag = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::RepeatRewardFlag));
    if (engine::GameObject* grid = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::DetailIconGrid))) {
        _detailIconGrid = grid->GetComponent<engine::UIGrid>();
        _detailIcons = TREE::GetChildList<engine::GameObject>(grid);
    }
    // The order of the child list becomes the star index, and ForceUpdateStars matches its
    // condition vectors to that index.
    for (const auto& [no, star] : TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::StarGrid))))
        _starList.emplace_back(star);
    _isInitialized = true;
}

// Gives null when the grid has no child under that key, so each caller tests the result.
engine::GameObject* SelectedStageInfo::DetailIcon(DetailIconParts part) const {
    auto it = _detailIcons.find(static_cast<int>(part));
    return it == _detailIcons.end() ? nullptr : it->second;
}

// Points the card at a button and redraws it. A null button, or one that has no table row, leaves
// the card hidden.
void SelectedStageInfo::SetData(StoryModeStageInfoItem* selected) {
    _target = selected;
    SetUI();
}

void SelectedStageInfo::SetUI() {
    // Hidden before the target is checked, so the early return below cannot leave the previous
    // stage on screen.
    gameObject().SetActive(false);
    StoryModeStageInfoItem* target = _target.get();
    const TableSubStoryData* row = target ? target->subStoryTableData() : nullptr;
    if (!row) return;
    gameObject().SetActive(true);
    _clearFlag.SetActive(false);
    ShowObject(_lockObject, true);
    if (_disableBackground) _disableBackground->gameObject().SetActive(true);
    ShowObject(_latestStageFlag, false);
    const auto picture = StagePicture(*row);
    if (_disableBackground) _disableBackground->mainTexture = picture;
    if (_background) _background->mainTexture = picture;
    if (_stageNumberLabel) _stageNumberLabel->SetText(row->subStoryNameText());

    // Stars are lit from the left by count. With the first and third conditions met, stars 0 and 1
    // light up, whereas ForceUpdateStars lights stars 0 and 2 for the same conditions.
    const int met = MetConditions(target->subStoryData());
    for (size_t i = 0; i < _starList.size(); ++i) {
        if (static_cast<int>(i) < met) _starList[i].Active(false, 0);
        else _starList[i].Deactive();
    }
    // Taken from the button and not worked out again, so card and button agree. After a change in
    // progress, call the button's UpdateState first and then SetData here.
    const auto state = target->currentStageState();
    const bool locked = state != StoryModeStageInfoItem::StageState::kOpen &&
                        state != StoryModeStageInfoItem::StageState::kCleared;
    _clearFlag.SetActive(state == StoryModeStageInfoItem::StageState::kCleared);
    ShowObject(_lockObject, locked);
    if (_disableBackground) _disableBackground->gameObject().SetActive(locked);

    const auto& record = target->subStoryData();
    // All three tests must hold: a record exists, it reports a repeat battle, and the row pays a
    // repeat reward. The record is tested first because it can be null for a stage not yet played.
    const bool repeatReward = record && record->IsRepeatBattle() && PaysStoryRepeatReward(*row);
    const TableBattleRuleData* rule = TableBattleRule::GetData(row->battleRuleInfo());
    // The value -1 stands for no map effect, and a missing rule row is treated the same way.
    const bool mapEffect = rule && rule->battleMapEffect() != -1;
    if (auto* icon = DetailIcon(DetailIconParts::RepeatIcon)) icon->SetActive(false);
    if (auto* icon = DetailIcon(DetailIconParts::RepeatRewardIcon)) icon->SetActive(repeatReward);
    ShowObject(_repeatRewardFlag, repeatReward);
    if (auto* icon = DetailIcon(DetailIconParts::StoryIcon)) icon->SetActive(row->battleStoryUseType() != -1);
    if (auto* icon = DetailIcon(DetailIconParts::MapEffectIcon)) {
        icon->SetActive(mapEffect);
        // The rule pointer is used only when mapEffect is true, which already implies that the
        // rule row was found. The sprite keeps its old name otherwise, while its icon is switched
        // off.
        if (auto* sprite = icon->GetComponent<engine::UISprite>(); sprite && mapEffect) sprite->spriteName = rule->mapEffect();
    }
    // Runs after all icons are switched, so the grid is laid out with the final set.
    if (_detailIconGrid) _detailIconGrid->Reposition();
}

// Sets each star by its own condition and calls back when the animation is over. The two vectors
// must have equal length and cover every star; otherwise nothing changes and no callback is made.
// Extra entries beyond the stars are ignored.
void SelectedStageInfo::ForceUpdateStars(const std::vector<bool>& activeConditions,
                                         const std::vector<bool>& playTweenConditions) {
    if (activeConditions.size() != playTweenConditions.size() || activeConditions.size() < _starList.size()) return;
    int sequence = 0;
    bool animated = false;
    float wait = 0;
    for (size_t i = 0; i < _starList.size(); ++i) {
        if (activeConditions[i]) {
            // Counts only lit stars that animate, so the delays have no gap for a star that was
            // lit before. With all three lit and only the last two animated, those two get
            // sequence 1 and 2 and start after 1.0 and 1.3 seconds.
            if (playTweenConditions[i]) ++sequence;
            _starList[i].Active(playTweenConditions[i], sequence);
            animated = animated || playTweenConditions[i];
        } else {
            _starList[i].Deactive();
        }
        // Read after Active, so the length includes the delay just set. With delays of 1.0 and 1.3
        // and tweens lasting 0.5 seconds, the lengths are 1.5 and 1.8 and the wait is at least
        // 1.8. Stars before the first animated one do not count.
        if (animated) wait = std::max(wait, _starList[i].TweenLength());
    }
    // With nothing to animate, the callback runs before this method returns, so the caller must be
    // ready for it by then.
    if (animated) engine::Engine::Current().CallLater(*this, wait, [this] { ForceStarUpdateCallback(); });
    else ForceStarUpdateCallback();
}

// Shows or hides the clear mark and reports when done: after the tweens if the mark is shown with
// animation, otherwise immediately within this call. A request to animate a hidden mark is treated
// as a plain hide.
void SelectedStageInfo::ForceUpdateClearFlag(bool active, bool playTween) {
    _clearFlag.SetActive(active);
    if (active && playTween) {
        _clearFlag.Play();
        engine::Engine::Current().CallLater(*this, _clearFlag.TweenLength(), [this] { ForceClearFlagUpdateCallback(); });
        return;
    }
    ForceClearFlagUpdateCallback();
}

// Does nothing when no callback has been set, so the card also works without a listening panel.
void SelectedStageInfo::ForceStarUpdateCallback() {
    if (_callbackData.forceStarUpdateCallback) _callbackData.forceStarUpdateCallback();
}

void SelectedStageInfo::ForceClearFlagUpdateCallback() {
    if (_callbackData.forceClearFlagUpdateCallback) _callbackData.forceClearFlagUpdateCallback();
}

// ---- The row ----

void StageSelectUI::Initialize() {
    if (_isInitialized) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // The card is initialized here, before any selection can reach it.
    if ((_selectedStageInfo = PartOf<SelectedStageInfo>(parts, static_cast<int>(Parts::SelectedStageInfo))))
        _selectedStageInfo->Initialize();
    const auto scroll = TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::StageButtonScrollView)));
    if (engine::GameObject* view = PartOf<engine::GameObject>(scroll, static_cast<int>(StageButtonScrollViewParts::StageScrollView))) {
        _stageScrollView = view->GetComponent<engine::UIScrollView>();
        _stageButtonGrid = view->GetComponentInChildren<engine::UIGrid>(true);
        _stageScrollSpringPanel = view->GetComponent<engine::SpringPanel>();
        // Recorded once, before any scrolling, and restored at each row build. Taking it later
        // would store a scrolled position as the origin.
        _stageScrollOriginPosition = view->localPosition();
    }
    _stageButtonList = std::make_unique<ObjectPoolingList<StoryModeStageInfoItem>>(
        STAGE_INFO_PATH, _stageButtonGrid ? &_stageButtonGrid->gameObject() : nullptr, false);
    engine::Ref<StageSelectUI> self(this);
    // The click handler is given to the pool as a set-up step for new buttons, so the row build
    // does not have to attach it. It goes through a Ref to this object, tested at click time.
    _stageButtonList->SetNewObjectAdditionalDelegate([self](StoryModeStageInfoItem* item) {
        item->SetOnClick([self](StoryModeStageInfoItem* clicked) {
            if (self) self->Select(clicked);
        });
    });
    _isInitialized = true;
}

// Takes over the list and rebuilds the row, which also selects a stage at once. The rows are not
// owned and must outlive their use by the buttons.
void StageSelectUI::SetData(std::vector<const TableSubStoryData*> subStoryTableDataList) {
    Initialize();
    _subStoryTableDataList = std::move(subStoryTableDataList);
    SetStageButtonUI();
}

// Call this after Initialize and before SetData. Before Initialize there is no card yet, so the
// card's callbacks would be dropped; after SetData, the click callback would miss the first
// automatic selection.
void StageSelectUI::SetCallbackDatas(StageButtonClickCallback stageButtonClickCallback,
                                     SelectedStageInfo::ForceUpdateCallbackData callbackData) {
    _stageButtonClickCallback = std::move(stageButtonClickCallback);
    if (_selectedStageInfo) _selectedStageInfo->SetForceUpdateCallbackData(std::move(callbackData));
}

void StageSelectUI::SetStageButtonUI() {
    // An empty list leaves the existing buttons and the current selection untouched.
    if (_subStoryTableDataList.empty() || !_stageButtonList) return;
    // All pooled buttons are switched off first, so a shorter row shows no leftovers from a longer
    // one.
    _stageButtonList->SetAllObjectActive(false);
    const bool scrolls = _subStoryTableDataList.size() > STAGE_INFO_IN_SCROLL_VIEW_MAX;
    StoryModeStageInfoItem* first = nullptr;
    StoryModeStageInfoItem* last = nullptr;
    StoryModeStageInfoItem* candidate = nullptr;
    // The first stage has no predecessor and gets -1; each later one gets the number of the stage
    // before it, with null rows skipped.
    int previous = -1;
    for (const TableSubStoryData* row : _subStoryTableDataList) {
        if (!row) continue;
        StoryModeStageInfoItem* button = _stageButtonList->GetObject();
        if (!button) continue;
        button->SetData(row, previous);
        button->SetDragScrollViewActive(scrolls);
        previous = row->no();
        if (!first) first = button;
        last = button;
        const auto& record = button->subStoryData();
        // The last match wins, so the selection lands on the furthest stage that still has
        // something to do. With stages 1 to 3 cleared, 4 open and 5 locked, it is stage 4.
        if ((record && record->IsComplete() && !record->isGetReward()) ||
            button->currentStageState() == StoryModeStageInfoItem::StageState::kOpen)
            candidate = button;
    }
    // Must come before Select, because the scroll target is worked out from the selected button's
    // position in the grid.
    if (_stageButtonGrid) _stageButtonGrid->Reposition();
    // No match means that no stage is open. If the available number lies below the first stage,
    // the world is still ahead and the first button is taken; otherwise the last one is. For
    // stages 21 to 25, available 18 selects 21 and available 30 selects 25.
    if (!candidate && first)
        candidate = StorageUser::instance().availableSubStoryNo() < first->subStoryTableData()->no() ? first : last;
    _needToSpring = true;
    if (_stageScrollView) {
        // Drags and a running spring of the last world are undone with its
        // clip, so the new row starts where the set-up left it.
        engine::SpringPanel::Stop(_stageScrollView->gameObject());
        _stageScrollView->ResetPosition();
        _stageScrollView->gameObject().SetLocalPosition(_stageScrollOriginPosition);
    }
    Select(candidate);
}

// Makes one button current. Null is ignored and keeps the old selection, while choosing the same
// button again runs all the steps once more.
void StageSelectUI::Select(StoryModeStageInfoItem* item) {
    if (!item) return;
    _currentStageButton = item;
    // All highlights are removed before the new one is set, so no earlier button stays marked.
    if (_stageButtonList) _stageButtonList->LoopAllObjectList([](StoryModeStageInfoItem* button) { button->SetSelected(false); });
    item->SetSelected(true);
    // The owner is told before the card is redrawn: during the callback, currentStageButton
    // already gives the new button, but the card still shows the previous one.
    if (_stageButtonClickCallback) _stageButtonClickCallback(item);
    if (_selectedStageInfo) _selectedStageInfo->SetData(item);
    if (_needToSpring) SpringToSelection();
}

// A row that fits (five stages or fewer) never moves.
void StageSelectUI::SpringToSelection() {
    StoryModeStageInfoItem* selected = _currentStageButton.get();
    if (!selected || !_stageScrollView || !_stageButtonList ||
        _stageButtonList->ActivatedItemCount() <= STAGE_INFO_IN_SCROLL_VIEW_MAX)
        return;
    const engine::Vec3 at = _stageScrollView->gameObject().localPosition();
    // The view moves against the button's x, shifted by 160 and kept within -402 and 0. A button
    // at 100 gives 60, held to 0; one at 400 gives -240; one at 700 gives -540, held to -402. So
    // the row is not pulled past either end.
    const float x = std::clamp(STAGE_SCROLL_ADDITIONAL_X - selected->gameObject().localPosition().x,
                               STAGE_SCROLL_MINIMUM_X, STAGE_SCROLL_MAXIMUM_X);
    engine::SpringPanel::Begin(_stageScrollView->gameObject(), {x, at.y, at.z}, 30);
}

// The index counts active buttons from 0; anything outside that range, or a call before
// Initialize, gives null.
StoryModeStageInfoItem* StageSelectUI::GetStageButton(int index) const {
    if (!_stageButtonList || index < 0 || index >= _stageButtonList->ActivatedItemCount()) return nullptr;
    return _stageButtonList->Item(index);
}

StoryModeStageInfoItem* StageSelectUI::FindStageButton(
    const std::function<bool(StoryModeStageInfoItem*)>& predicate) const {
    return _stageButtonList ? _stageButtonList->Find(predicate) : nullptr;
}

// Returns a new vector of plain pointers to the pool's buttons; the pool keeps ownership. Activity
// is not checked here, whereas GetStageButton limits its index to the active count.
std::vector<StoryModeStageInfoItem*> StageSelectUI::stageButtonList() const {
    std::vector<StoryModeStageInfoItem*> buttons;
    if (_stageButtonList)
        for (const auto& button : _stageButtonList->objectList())
            if (button) buttons.push_back(button.get());
    return buttons;
}

}  // namespace krov

namespace krov {

void StoryModeClearConditionInfo::Initialize() {
    if (_isInitialized) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _clearIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::ClearIcon));
    _descriptionLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::DescriptionLabel));
    _qtyLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::QtyLabel));
    _isInitialized = true;
}

// Fills one condition line. A met condition hides its quantity and shows the filled star; an unmet
// one shows the quantity and the empty star. The text and the cleared flag are stored even if the
// widgets are missing, so the getters work regardless.
void StoryModeClearConditionInfo::SetData(const std::string& description, const std::string& targetQty, bool isCleared) {
    _description = description;
    _targetQty = targetQty;
    _isCleared = isCleared;
    if (_descriptionLabel) _descriptionLabel->SetText(description);
    if (_qtyLabel) {
        _qtyLabel->SetText(isCleared ? std::string() : targetQty);
        // Switched in both directions, so a line reused for an unmet condition gets its quantity
        // label back.
        _qtyLabel->gameObject().SetActive(!isCleared);
    }
    if (_clearIcon)
        _clearIcon->spriteName = std::string(isCleared ? QVConst::FILLED_STAR_SPRITE_NAME : QVConst::EMPTY_STAR_SPRITE_NAME);
}

}  // namespace krov
