/*
 * Binds the children of a grid to entries once, then copies the stored daily quests onto them by
 * index. SetData stores the click action, initializes on demand and draws. RefreshInfo can be
 * called again later to redraw from storage and does nothing before initialization.
 */
#include "events/quests/DailyQuestInfo.h"

#include <algorithm>
#include <string>

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventWidgetParts.h"
#include "framework/Debug.h"
#include "shop/GrantViewParts.h"
#include "state/StorageUser.h"
#include "state/records/events/QuestData.h"
#include "tables/content/GuideTables.h"

namespace krov {

namespace {
template <class T>
T* ItemPart(engine::GameObject* item, DailyQuestInfo::ItemParts part) {
    engine::GameObject* child = NumberedChild(item, part);
    return child ? child->GetComponent<T>() : nullptr;
}
}  // namespace

void DailyQuestInfo::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    engine::GameObject* list = NumberedChild(&gameObject(), Parts::InfoItemListParent);
    _grid = list ? list->GetComponent<engine::UIGrid>() : nullptr;
    if (!_grid) return;
    // Entries follow the order of the grid's children, so entry i shows quest i in RefreshInfo. A
    // child that lacks one of the widgets still gets an entry, with null in that place.
    for (engine::GameObject* child : _grid->gameObject().children())
        _infoItems.push_back({child, child->GetComponent<engine::UIButton>(),
                              ItemPart<engine::UILabel>(child, ItemParts::Title),
                              ItemPart<engine::UILabel>(child, ItemParts::Count),
                              ItemPart<engine::UIProgressBar>(child, ItemParts::CountSlider)});
}

void DailyQuestInfo::SetData(std::function<void()> infoClickAction) {
    Initialize();
    _infoClickAction = std::move(infoClickAction);
    RefreshInfo();
}

void DailyQuestInfo::RefreshInfo() {
    if (!_isInitialize) return;
    const auto quests = StorageUser::instance().GetDailyQuestDataList();
    // The smaller size bounds the loop: with 5 quests and 3 entries, the first 3 quests are drawn.
    const size_t shown = std::min(quests.size(), _infoItems.size());
    engine::Ref<DailyQuestInfo> self(this);
    for (size_t i = 0; i < shown; ++i) {
        const QuestData& quest = *quests[i];
        if (!TableQuest::GetData(quest.tableNo())) {
            Debug::Log("[DailyQuestInfo] SetData, questTableData is null. tableNo= " + std::to_string(quest.tableNo()));
            return;
        }
        const TableQuestDetailData* step = TableQuestDetail::GetData(quest.detailTableNo());
        if (!step) {
            Debug::Log("[DailyQuestInfo] SetData, questDetailData is null. tableNo= " +
                       std::to_string(quest.detailTableNo()));
            return;
        }
        const InfoItem& item = _infoItems[i];
        if (item.button)
            item.button->onClick.Set(engine::EventDelegate([self] {
                if (self) self->InfoItemClickAction();
            }));
        grantview::SetText(item.title, step->questTitleText());
        grantview::SetText(item.count, std::to_string(quest.count()) + " / " + std::to_string(step->questCount()));
        // Both counts become float before the division, so 3 of 4 gives 0.75 where integers would
        // give 0.
        if (item.countSlider)
            item.countSlider->SetValue(static_cast<float>(quest.count()) / static_cast<float>(step->questCount()));
        // Entries of complete quests are hidden, so the grid is laid out again after the loop.
        grantview::Show(item.object, !quest.isComplete());
    }
    if (_grid) _grid->Reposition();
}

void DailyQuestInfo::InfoItemClickAction() {
    if (_infoClickAction) _infoClickAction();
}

}  // namespace krov
