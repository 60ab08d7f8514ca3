/*
 * Shows the user's achievement quests as a list of cells and claims their finished steps. Opening
 * the view loads the quest records from StorageUser, sorts them and wraps each in a row object,
 * from which a cell fills its stars, texts and gauge with the help of the quest tables. A claim
 * goes from the cell's button through an action set by the view, past a warning popup if a holding
 * is at its limit, to a reward request whose callback refreshes the records, the list and the step
 * count. The steps of a quest form a linked chain in the detail table, and both stars and step
 * count come from walking it.
 */
#include "events/quests/AchievementsView.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventWidgetParts.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/RewardRequests.h"
#include "rules/CardRules.h"
#include "rules/WealthRules.h"
#include "shop/GrantViewParts.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/QuestData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

namespace {
// Passes a null object through as a null component, so a part that is missing from the prefab
// leaves its widget pointer null.
template <class T>
T* AchievementComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// Searches beneath the label's own object. A missing label or icon gives null, for which the icon
// getters of the cell have a fallback.
engine::UISprite* IconIn(engine::GameObject* label) {
    return label ? label->GetComponentInChildren<engine::UISprite>(true) : nullptr;
}

// The steps of a chain from `fromDetailNo`, as far as their rows exist, up to
// `untilDetailNo` (not counted). A chain that leads back into itself, logged,
// ends at the repeated step rather than being walked without end.
int StepsBetween(int fromDetailNo, int untilDetailNo, const std::string& logTag) {
    // The set is both the loop guard and the count. For a chain 10, 11, 12, walking from 10 until
    // 12 gives 2, and a chain 10, 11, 10 also stops at 2. An end number that the chain never
    // meets, such as the -1 from StepsFrom, lets the walk run until a row is missing.
    std::unordered_set<int> visited;
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(fromDetailNo); step && step->no() != untilDetailNo;
         step = TableQuestDetail::GetData(step->questLinkTableNo())) {
        // insert reports false in `second` when the number was already there, which means the walk
        // has come back to an earlier step.
        if (!visited.insert(step->no()).second) {
            Debug::LogError(logTag + "quest detail chain loops at " + std::to_string(step->no()));
            break;
        }
    }
    return static_cast<int>(visited.size());
}

// The steps from `fromDetailNo` to the end of its chain.
int StepsFrom(int fromDetailNo, const std::string& logTag) { return StepsBetween(fromDetailNo, -1, logTag); }

// The walk is shared, so each caller passes its own tag and a logged loop tells which of them met
// it.
constexpr const char* kCellLogTag = "[AchievementSimpleInfo] OnSetSimpleInfo, ";
constexpr const char* kCountLogTag = "[AchievementsView] SetCompletedStepCount, ";

// Orders and the fallback table numbers are compared with each other directly, so a quest without
// a row lands among the others by its plain number.
int OrderOf(const QuestData& quest) {
    const TableQuestData* row = TableQuest::GetData(quest.tableNo());
    return row ? row->questOrder() : quest.tableNo();
}

// Picks the top bar counter that a reward flies to. An unknown item or any other kind of wealth
// gives nullopt, and the claim callback then starts no flight for it.
std::optional<FixedUI::InfoType> CounterOf(int shopItemNo) {
    const TableShopItemData* item = TableShopItem::GetData(shopItemNo);
    if (!item) return std::nullopt;
    if (item->wealthType() == WealthType::Gold) return FixedUI::InfoType::kGold;
    if (item->wealthType() == WealthType::Candy) return FixedUI::InfoType::kCandy;
    return std::nullopt;
}
}  // namespace

// ---- The cell ----

void AchievementSimpleInfo::OnInitialize() {
    // Stars are keyed by their child number. The map keeps them in ascending order, which
    // ActiveStarEffect relies on to stop early.
    _conditionStarIcons = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::ConditionStar));
    _questName = GetPart<engine::UILabel>(Parts::QuestName);
    _questCondition = GetPart<engine::UILabel>(Parts::QuestCondition);
    _rewardParent = GetPart<engine::GameObject>(Parts::RewardParent);
    _complete = GetPart<engine::GameObject>(Parts::Complete);
    // Looks under _rewardParent at the time of the call, so that pointer has to be set before the
    // first use of this helper.
    auto label = [this](RewardParts part) { return AchievementComponentOf<engine::UILabel>(NumberedChild(_rewardParent, part)); };
    _expPoint = label(RewardParts::ExpPoint);
    _expIcon = IconIn(NumberedChild(_rewardParent, RewardParts::ExpPoint));
    _firstPoint = label(RewardParts::FirstPoint);
    _firstIcon = IconIn(NumberedChild(_rewardParent, RewardParts::FirstPoint));
    _secondPoint = label(RewardParts::SecondPoint);
    _secondIcon = IconIn(NumberedChild(_rewardParent, RewardParts::SecondPoint));
    _conditionGauge = NumberedChild(_rewardParent, RewardParts::ConditionGauge);
    _conditionSlider = AchievementComponentOf<engine::UIProgressBar>(_conditionGauge);
    _conditionCount = label(RewardParts::ConditionGaugeCount);
    _acquireBtn = NumberedChild(_rewardParent, RewardParts::AcquireBtn);
    if (auto* button = AchievementComponentOf<engine::UIButton>(_acquireBtn)) {
        // The click handler holds a Ref and tests it before use, because a captured plain `this`
        // would dangle if the handler ran after the cell was gone.
        engine::Ref<AchievementSimpleInfo> self(this);
        button->onClick.Add([self] {
            if (self) self->OnAcquire();
        });
    }
}

// remainingSteps includes the current step, and a complete quest still stands on its last step,
// hence the extra 1. With 4 steps in all, 4 remaining give 0 stars, 3 give 1, and 2 give 2. With 1
// remaining the result is 2 stars while the step is open (3/4) and 3 once the quest is complete
// (4/4).
int AchievementSimpleInfo::GetStarCount(int totalSteps, int remainingSteps, bool isComplete) {
    // A chain whose first row is missing has 0 steps; returning here avoids dividing by zero.
    if (totalSteps <= 0) return 0;
    const double fraction = static_cast<double>(totalSteps + (isComplete ? 1 : 0) - remainingSteps) / totalSteps;
    if (fraction >= 1) return 3;
    if (fraction >= 0.5) return 2;
    return fraction > 0 ? 1 : 0;
}

void AchievementSimpleInfo::GetRewardInfo(const TableQuestDetailData& step, RewardIndex rewardIndex,
                                          std::string& rewardIconSpriteName, int& rewardCount) {
    // Both outputs are reset first, so a failed lookup leaves an empty name and a count of 0
    // instead of the caller's old values.
    rewardIconSpriteName.clear();
    rewardCount = 0;
    const auto index = static_cast<size_t>(rewardIndex);
    if (index < step.itemCodeList().size()) {
        if (const TableShopItemData* item = TableShopItem::GetData(step.itemCodeList()[index]))
            rewardIconSpriteName = item->imageName();
        else
            Debug::LogError("[AchievementSimpleInfo] GetRewardInfo, tempShopItemTableData is null. tableNo= " +
                            std::to_string(step.itemCodeList()[index]));
    }
    // Checked apart from the item list, since the two lists may differ in length; a missing count
    // stays 0.
    if (index < step.questRewardCountList().size()) rewardCount = step.questRewardCountList()[index];
}

void AchievementSimpleInfo::SetReward(engine::UILabel* label, engine::UISprite* icon, const TableQuestDetailData& step,
                                      RewardIndex index) {
    // The item list alone decides whether the slot is visible. A step with one item shows the
    // first slot and hides the second.
    const bool shown = static_cast<size_t>(index) < step.itemCodeList().size();
    grantview::Show(label, shown);
    grantview::Show(icon, shown);
    if (!shown) return;
    std::string iconName;
    int count = 0;
    GetRewardInfo(step, index, iconName, count);
    grantview::SetSprite(icon, iconName);
    grantview::SetText(label, std::to_string(count));
}

void AchievementSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    // The cast gives null for data of another type. The pointer is then cleared below, and
    // RequestAcquire refuses a cell without data.
    _questSimpleData = std::dynamic_pointer_cast<AchievementSimpleData>(data);
    if (!_questSimpleData || !_questSimpleData->questData()) {
        _questSimpleData = nullptr;
        Debug::LogError("[AchievementSimpleInfo] OnSetSimpleInfo, data is not an achievement");
        return;
    }
    const QuestData& quest = *_questSimpleData->questData();
    const TableQuestData* questRow = TableQuest::GetData(quest.tableNo());
    if (!questRow) {
        Debug::LogError("[AchievementSimpleInfo] OnSetSimpleInfo, questData is null. tableNo= " +
                        std::to_string(quest.tableNo()));
        return;
    }
    const TableQuestDetailData* step = TableQuestDetail::GetData(quest.detailTableNo());
    if (!step) {
        Debug::LogError("[AchievementSimpleInfo] OnSetSimpleInfo, questDetailData is null. tableNo= " +
                        std::to_string(quest.detailTableNo()));
        return;
    }
    // Keep the outgoing count before it is replaced: ActiveStarEffect compares the two to find the
    // stars that were just gained.
    _prevStarCount = _currentStarCount;
    // Walks the chain twice, from its beginning for the total and from the current step for what
    // remains. On the third of 4 steps that is 4 and 2, so half is done and 2 stars show.
    _currentStarCount =
        GetStarCount(StepsFrom(questRow->beginDetailNo(), kCellLogTag), StepsFrom(quest.detailTableNo(), kCellLogTag),
                     quest.isComplete());
    for (const auto& [no, star] : _conditionStarIcons) grantview::Show(star, _currentStarCount >= no);

    grantview::SetText(_questName, step->questTitleText());
    grantview::SetText(_questCondition, step->questExplanationText());
    // The reward part and the complete mark exclude each other. Everything filled after the return
    // below sits under the reward part, so a complete quest needs none of it.
    grantview::Show(_rewardParent, !quest.isComplete());
    grantview::Show(_complete, quest.isComplete());
    if (quest.isComplete()) return;

    grantview::SetText(_expPoint, std::to_string(step->questClearExp()));
    SetReward(_firstPoint, _firstIcon, *step, RewardIndex::First);
    SetReward(_secondPoint, _secondIcon, *step, RewardIndex::Second);
    // A target of 0 is reached at once (the quotient would be infinite or undefined).
    const double progress = step->questCount() != 0 ? static_cast<double>(quest.count()) / step->questCount() : 1.0;
    // The gauge with its count and the claim button swap places here. A count of 3 for a target of
    // 5 gives 0.6 and shows the gauge; 5 of 5 shows the button.
    const bool reached = progress >= 1;
    grantview::Show(_conditionGauge, !reached);
    grantview::Show(_conditionCount, !reached);
    grantview::Show(_acquireBtn, reached);
    if (reached) return;
    // Reached only below the target, so the slider is always given a value under 1.
    if (_conditionSlider) _conditionSlider->SetValue(static_cast<float>(progress));
    grantview::SetText(_conditionCount, std::to_string(quest.count()) + " / " + std::to_string(step->questCount()));
}

void AchievementSimpleInfo::ActiveStarEffect() {
    if (_prevStarCount == _currentStarCount) return;
    for (const auto& [no, star] : _conditionStarIcons) {
        // Going from 1 star to 3 skips star 1 and plays on stars 2 and 3. If the count fell, no
        // star passes both tests and nothing plays.
        if (no <= _prevStarCount) continue;
        if (no > _currentStarCount) break;
        // The effect is created on the star and handed to Destroy with a delay of 1, so effects do
        // not pile up there over several claims.
        if (engine::GameObject* effect = ResourceLoader::CreatePrefab(FX_REWARD, star, false))
            engine::Engine::Current().Destroy(effect, 1.f);
    }
}

// The cell passes itself and leaves the claim to whoever set the action; without an action a click
// does nothing.
void AchievementSimpleInfo::OnAcquire() {
    if (_acquireAction) _acquireAction(this);
}

// The const_cast is needed because this const getter returns the cell's own object through the
// same non-const pointer type as the icon's.
engine::GameObject* AchievementSimpleInfo::expIconTransform() const {
    return _expIcon ? &_expIcon->gameObject() : const_cast<engine::GameObject*>(&gameObject());
}
engine::GameObject* AchievementSimpleInfo::firstIconTransform() const {
    return _firstIcon ? &_firstIcon->gameObject() : const_cast<engine::GameObject*>(&gameObject());
}
engine::GameObject* AchievementSimpleInfo::secondIconTransform() const {
    return _secondIcon ? &_secondIcon->gameObject() : const_cast<engine::GameObject*>(&gameObject());
}

AchievementSimpleInfo* AchievementSimpleInfo::current() {
    return dynamic_cast<AchievementSimpleInfo*>(SimpleInfoBase::current());
}

// ---- The view ----

void AchievementsView::OnInitialize() {
    ListViewerBase::OnInitialize();
    _completedStepCount = AchievementComponentOf<engine::UILabel>(NumberedChild(GetPart<engine::GameObject>(Parts::CompletedParent), 1));
    if (engine::GameObject* home = GetPart<engine::GameObject>(Parts::HomeButtonParent)) {
        if (auto* button = home->GetComponentInChildren<engine::UIButton>(true)) {
            // Activated explicitly, so the button shows even if its object was inactive.
            button->gameObject().SetActive(true);
            engine::Ref<AchievementsView> self(this);
            button->onClick.Add([self] {
                if (self) self->HomeButtonClick();
            });
        }
    }
    if (engine::UIScrollView* scroll = scrollView()) _scrollOriginPosition = scroll->gameObject().localPosition();
    SetSimpleInfoGap(200, ListViewerLineUpType::Vertical, 1);
}

void AchievementsView::OpenView() {
    ListViewerBase::OpenView();
    if (FixedUI* topBar = FixedUI::instance())
        topBar->SetDisplayMode(FixedUI::FixedUIDisplayMode::kNormal, FixedUI::FixedUIUserInfoType::kUserLevelInfo);
    _questDataList = StorageUser::instance().GetQuestDataListByQuestType(QuestType::Achievement);
    // Among the steps here only opening the view sorts. A claim keeps the order of the records, so
    // a claimed quest does not move to another group until the view is opened again.
    SortQuest();
    if (TutorialProcessInfo* tutorials = TutorialProcessInfo::instance())
        tutorials->ShowSoftTutorial(kSoftTutorialTableNo, {});
    RefreshView();
}

// The order matters: SetSimpleInfoList sets _isFilled, and SetCompletedStepCount does nothing
// before that.
void AchievementsView::RefreshView() {
    SetSimpleInfoList();
    SetCompletedStepCount();
}

void AchievementsView::SortQuest() {
    std::vector<std::shared_ptr<QuestData>> claimable, inProgress, complete;
    for (const auto& quest : _questDataList) {
        // Null records and records without a detail row are dropped here. The methods that later
        // walk _questDataList rely on this and use its entries without a null check.
        const TableQuestDetailData* step = quest ? TableQuestDetail::GetData(quest->detailTableNo()) : nullptr;
        if (!step) continue;
        // Completion is tested before the count, because a complete quest may also have reached
        // its target and would otherwise be listed as claimable.
        if (quest->isComplete())
            complete.push_back(quest);
        else
            (quest->count() >= step->questCount() ? claimable : inProgress).push_back(quest);
    }
    // Cleared only now, since the loop above reads from it. The groups are then appended in
    // display order.
    _questDataList.clear();
    for (auto* group : {&claimable, &inProgress, &complete}) {
        // std::sort is not stable, so quests with the same order may come out in either sequence.
        std::sort(group->begin(), group->end(), &AchievementsView::SortQuestByOrder);
        _questDataList.insert(_questDataList.end(), group->begin(), group->end());
    }
}

bool AchievementsView::SortQuestByOrder(const std::shared_ptr<QuestData>& questDataX,
                                        const std::shared_ptr<QuestData>& questDataY) {
    return OrderOf(*questDataX) < OrderOf(*questDataY);
}

std::vector<std::shared_ptr<AchievementSimpleData>> AchievementsView::GetAchievementSimpleInfoDataList() const {
    std::vector<std::shared_ptr<AchievementSimpleData>> rows;
    for (const auto& quest : _questDataList) {
        // If storage holds a different object for this quest, its values go into the record the
        // view already has, so that pointer stays in use. The method is const, yet it changes the
        // shared records this way.
        if (const auto stored = StorageUser::instance().GetQuestData(quest->tableNo()); stored && stored != quest)
            quest->UpdateData(*stored);
        rows.push_back(std::make_shared<AchievementSimpleData>(quest));
    }
    return rows;
}

void AchievementsView::SetSimpleInfoList() {
    _rows = GetAchievementSimpleInfoDataList();
    // Passes the address of the member, not of a local list, so the pointer stays valid after this
    // method returns.
    SetDataListWithRefresh(ListViewerResponsePacketType::AchievementSimpleInfo, &_rows, true);
    _isFilled = true;
    engine::Ref<AchievementsView> self(this);
    // The actions are handed out after the fill, when simpleInfoList has its cells. Running this
    // again replaces the earlier actions.
    for (const auto& cell : simpleInfoList())
        if (auto* achievement = dynamic_cast<AchievementSimpleInfo*>(cell.get()))
            achievement->SetAcquireAction([self](AchievementSimpleInfo* clicked) {
                if (self) self->AcquireAction(clicked);
            });
}

void AchievementsView::SetCompletedStepCount() {
    if (!_isFilled) return;
    int total = 0;
    // The total covers all achievement rows of the table, including quests the user has no record
    // for, while the done count below covers only the user's records.
    for (const auto& [no, row] : TableQuest::GetSheet())
        if (row && row->questType() == QuestType::Achievement) total += StepsFrom(row->beginDetailNo(), kCountLogTag);
    int done = 0;
    for (const auto& quest : _questDataList) {
        const TableQuestData* row = TableQuest::GetData(quest->tableNo());
        // Counts the steps before the current one: 2 for a quest on the third step of its chain.
        // On a complete quest the last step is still the current one, so the next line adds it; a
        // chain of 4 gives 3 + 1.
        if (row) done += StepsBetween(row->beginDetailNo(), quest->detailTableNo(), kCountLogTag);
        if (quest->isComplete()) ++done;
    }
    grantview::SetText(_completedStepCount, std::to_string(done) + " / " + std::to_string(total));
}

void AchievementsView::HomeButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

int AchievementsView::GetAcquireWarningUIString(bool isGoldOver, bool isCandyOver, bool isLevelOver) {
    // Each flag sets one bit of the index: gold 1, candy 2, level 4. Gold and level over the limit
    // give 5 and so the string 757. The entries are not in ascending order, because index 3 is
    // gold with candy and index 4 is level alone; do not sort them.
    const int key = (isGoldOver ? 1 : 0) | (isCandyOver ? 2 : 0) | (isLevelOver ? 4 : 0);
    static constexpr int kWarnings[8] = {0, 753, 754, 756, 755, 757, 758, 759};
    return kWarnings[key];
}

void AchievementsView::AcquireAction(AchievementSimpleInfo* cell) {
    if (!cell) return;
    StorageUser& user = StorageUser::instance();
    const auto me = user.userData();
    // Only the current holdings are passed in, not the reward of the step. Without user data the
    // level part counts as not over the limit.
    const int warning = GetAcquireWarningUIString(
        KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, user.gold(), 0),
        KROVUtil::IsCurrentWealthOverLimit(WealthType::Candy, user.candy(), 0),
        me && KROVUtil::IsUserMaxLevelExpOverLimit(me->level(), user.exp()));
    engine::Ref<AchievementsView> self(this);
    engine::Ref<AchievementSimpleInfo> cellRef(cell);
    // The popup may answer much later, so both the view and the cell are tested again before
    // anything is sent.
    auto send = [self, cellRef] {
        if (self && cellRef) self->RequestAcquire(cellRef.get());
    };
    if (warning == 0) {
        send();
        return;
    }
    // Nothing is requested here; the claim goes out only if the popup runs `send`.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(kWarningTitleUIString),
                                             TableUIString::GetUIString(warning), {}, send);
}

void AchievementsView::RequestAcquire(AchievementSimpleInfo* cell) {
    // The cell's data is read when the request is sent, not when the button was clicked, so it may
    // have changed or gone in the meantime.
    if (!cell || !cell->questSimpleData() || !cell->questSimpleData()->questData()) return;
    const std::shared_ptr<QuestData> quest = cell->questSimpleData()->questData();
    engine::Ref<AchievementsView> self(this);
    engine::Ref<AchievementSimpleInfo> cellRef(cell);
    // The table number is captured by value, because the cell may show another quest by the time
    // the reply comes. The lists in the reply are ignored and the record is read from storage.
    RewardRequests::instance().RequestQuestReward(
        quest->tableNo(), [self, cellRef, tableNo = quest->tableNo()](const std::vector<int>&,
                                                                      const GameInfoNetManager::ProductList&,
                                                                      const GameInfoNetManager::ProductList&) {
            if (!self) return;
            const auto stored = StorageUser::instance().GetQuestData(tableNo);
            const TableQuestDetailData* step = stored ? TableQuestDetail::GetData(stored->detailTableNo()) : nullptr;
            // The flights need the top bar and a living cell to start from. If either is missing
            // they are skipped, and the rest of the refresh still runs.
            if (FixedUI* topBar = FixedUI::instance(); topBar && cellRef) {
                topBar->UpdateUIDataWithDirection(cellRef->expIconTransform()->position(), {FixedUI::InfoType::kUserInfo});
                const std::vector<int> codes = step ? step->itemCodeList() : std::vector<int>{};
                if (codes.size() > 0)
                    if (auto counter = CounterOf(codes[0]))
                        topBar->UpdateUIDataWithDirection(cellRef->firstIconTransform()->position(), {*counter});
                if (codes.size() > 1)
                    if (auto counter = CounterOf(codes[1]))
                        topBar->UpdateUIDataWithDirection(cellRef->secondIconTransform()->position(), {*counter});
            }
            self->_rows = self->GetAchievementSimpleInfoDataList();
            // The rows were just rebuilt as new objects, so old and new are matched by the quest's
            // table number instead of by pointer. An old row without a counterpart gives null.
            self->UpdateDataList<AchievementSimpleData>(
                &self->_rows, [](const auto& newList, const std::shared_ptr<AchievementSimpleData>& old)
                                  -> std::shared_ptr<AchievementSimpleData> {
                    if (!old || !old->questData()) return nullptr;
                    for (const auto& row : newList)
                        if (row->questData()->tableNo() == old->questData()->tableNo()) return row;
                    return nullptr;
                });
            // Star counts change only when a cell is bound to data, so the effect has to come
            // after the list update; earlier it would compare outdated counts.
            if (cellRef) cellRef->ActiveStarEffect();
            ResourceLoader::PlayEffectSound("Sound/Se/", "success_sound", false, 1, 0, 0, 1);
            self->SetCompletedStepCount();
        });
}

}  // namespace krov
