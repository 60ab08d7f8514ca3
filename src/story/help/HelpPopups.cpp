/*
 * Shows the help index, the detail view of one topic, and buttons elsewhere that jump straight
 * into that view. The index fills its ready-made buttons from the help-control table; a click
 * closes it and passes the row number to the detail popup. Callers open the detail popup first and
 * then call SetPopup, which turns the topic into a run of help-table rows, creates the entry
 * buttons it lacks and selects one. The back button goes the other way, closing the detail popup
 * and opening the index.
 */
#include "story/help/HelpPopups.h"

#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/GuideEnums.h"
#include "story/NumberedChild.h"
#include "tables/content/HelpTables.h"

namespace krov {

namespace {

// Passes a null object through as null, so optional template children can be bound without a test
// at each call.
template <class T>
T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<T>(true) : nullptr;
}

HelpDetailPopup* DetailPopup() { return PopupBase::GetPopup<HelpDetailPopup>(UIPopupNo::kHelpDetailPopup); }

// The scroll panel's spring mover: the template's own, or one added to it.
engine::SpringPanel* SpringOf(engine::GameObject* panel) {
    if (!panel) return nullptr;
    auto* spring = panel->GetComponent<engine::SpringPanel>();
    return spring ? spring : panel->AddComponent<engine::SpringPanel>();
}

// Moves the panel back to its top: smoothly at strength 20, at once at 30000.
void SpringTo(const engine::Ref<engine::SpringPanel>& spring, engine::Vec3 origin, float strength) {
    if (spring) engine::SpringPanel::Begin(spring->gameObject(), origin, strength);
}

}  // namespace

void HelpPopup::OnInitialize() {
    auto it = parts().find(static_cast<int>(Parts::kHelpListParent));
    if (it == parts().end()) return;
    for (auto [number, child] : TREE::GetChildList<engine::GameObject>(it->second)) {
        HelpButton entry;
        entry.button = child->GetComponent<engine::UIButton>();
        entry.name = ComponentOf<engine::UILabel>(NumberedChild(child, static_cast<int>(ButtonParts::name)));
        entry.icon = ComponentOf<engine::UISprite>(NumberedChild(child, static_cast<int>(ButtonParts::icon)));
        // Stored even when a component is missing, so list positions keep following the child
        // list; RefreshData tests each reference.
        _helpButtonList.push_back(entry);
    }
}

void HelpPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    RefreshData();
}

void HelpPopup::RefreshData() {
    size_t index = 0;
    for (const auto& [no, row] : TableHelpControl::GetSheet()) {
        // The buttons come from the template and are not added to, so with 8 buttons a ninth row
        // is left out.
        if (index >= _helpButtonList.size()) break;
        HelpButton& entry = _helpButtonList[index++];
        // A NONE row still uses up its button. If the second row is NONE, the second button is
        // hidden and the third row goes to the third button.
        if (row->helpLinkType() == HelpType::NONE) {
            if (entry.button) entry.button->gameObject().SetActive(false);
            continue;
        }
        if (entry.icon) entry.icon->spriteName = row->listImage();
        if (entry.name) entry.name->SetText(row->helpListNameText());
        entry.tableNo = no;
        if (entry.button) {
            // The list is refilled on each opening; without clearing, handlers would pile up and
            // one click would open the topic several times.
            entry.button->onClick.Clear();
            const int tableNo = no;
            entry.button->onClick.Add([this, tableNo] { OpenDetailPopup(tableNo); });
        }
    }
}

void HelpPopup::OpenDetailPopup(int tableNo) {
    // The index closes before the detail popup opens, and the final true below offers the back
    // button as the way to return.
    ClosePopup();
    if (HelpDetailPopup* detail = DetailPopup()) {
        detail->OpenPopup(true, false, false);
        detail->SetPopup(tableNo, 0, true);
    }
}

void HelpPopup::ClosePopup() { PopupBase::ClosePopup(); }

void HelpDetailPopup::OnInitialize() {
    auto part = [this](Parts p) -> engine::GameObject* {
        auto it = parts().find(static_cast<int>(p));
        return it == parts().end() ? nullptr : it->second;
    };
    engine::GameObject* helpList = part(Parts::kHelpList);
    engine::GameObject* details = part(Parts::kDetailsContentParent);
    _pageName = ComponentOf<engine::UILabel>(part(Parts::kName));
    _helpListParentGrid = ComponentOf<engine::UIGrid>(helpList);
    _detailText = ComponentOf<engine::UILabel>(details);
    _backButton = ComponentOf<engine::UIButton>(part(Parts::kBackKey));
    if (_backButton) _backButton->onClick.Add([this] { OpenHelpPopup(); });
    // Recorded at set-up, before scrolling moves the panels; later springs bring them back to
    // these positions.
    if (helpList) _helpListOriginPosition = helpList->localPosition();
    if (details) _detailOriginPosition = details->localPosition();
    _helpListSpringPanel = SpringOf(helpList);
    _detailSpringPanel = SpringOf(details);
}

void HelpDetailPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
}

void HelpDetailPopup::ClosePopup() { PopupBase::ClosePopup(); }

// The topic row gives the first help row and their number: a begin of 101 with a count of 3 reads
// rows 101, 102 and 103. A missing topic counts as zero entries and an empty title.
void HelpDetailPopup::SetPopup(int helpControlTableNo, int order, bool isBackbuttonActive) {
    // A topic or entry the tables lack shows nothing; the missing key is logged.
    const TableHelpControlData* topic = TableHelpControl::GetData(helpControlTableNo);
    if (!topic) LogMissingTableKey(helpControlTableNo);
    _currentMenuCount = topic ? topic->listValue() : 0;
    const int firstRow = topic ? topic->detailDataBeginNo() : 0;
    if (_pageName) _pageName->SetText(topic ? topic->helpListNameText() : std::string());

    engine::GameObject* grid = _helpListParentGrid ? &_helpListParentGrid->gameObject() : nullptr;
    // The buttons are a pool that only grows. After a topic with 4 entries, one with 6 creates 2
    // more, and a later one with 3 hides the surplus.
    while (static_cast<int>(_helpDetailItemList.size()) < _currentMenuCount) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(HELP_DETAIL_MENU_PREFAB, grid, false);
        // Without this exit a prefab that cannot be created would keep the loop running forever.
        if (!created) break;
        HelpDetailItem item;
        item.button = created->GetComponentInChildren<engine::UIButton>(true);
        item.selectObject = NumberedChild(created, static_cast<int>(DetailItemChildParts::kSelectObj));
        item.name = ComponentOf<engine::UILabel>(NumberedChild(created, static_cast<int>(DetailItemChildParts::kMenuName)));
        _helpDetailItemList.push_back(item);
    }
    // Goes over the whole pool, not just this topic's entries, so buttons left from a longer topic
    // are hidden.
    for (int i = 0; i < static_cast<int>(_helpDetailItemList.size()); ++i) {
        HelpDetailItem& item = _helpDetailItemList[static_cast<size_t>(i)];
        engine::GameObject* object = item.button ? &item.button->gameObject() : nullptr;
        const TableHelpData* row = i < _currentMenuCount ? TableHelp::GetData(firstRow + i) : nullptr;
        if (!row && i < _currentMenuCount) LogMissingTableKey(firstRow + i);
        // An entry with a list order below 1 is hidden but keeps its position, so the order given
        // to SelectMenu counts hidden entries too.
        if (!row || row->listOrder() < 1) {
            if (object) object->SetActive(false);
            continue;
        }
        item.tableNo = row->no();
        if (item.name) item.name->SetText(row->listNameText());
        if (item.button) {
            // Drops the handler set for the previous topic.
            item.button->onClick.Clear();
            item.button->onClick.Add([this, i] { SelectMenu(i); });
        }
        if (object) object->SetActive(true);
    }
    // Selecting entry 0 first is the fallback: SelectMenu ignores an order past the end, and a
    // negative one is not passed on at all.
    if (!_helpDetailItemList.empty()) SelectMenu(0);
    if (_helpListParentGrid) _helpListParentGrid->Reposition();
    if (order >= 0) SelectMenu(order);
    if (_backButton) _backButton->gameObject().SetActive(isBackbuttonActive);
    SpringTo(_helpListSpringPanel, _helpListOriginPosition, 20);
    SpringTo(_detailSpringPanel, _detailOriginPosition, 20);
}

void HelpDetailPopup::SelectMenu(int order) {
    const bool known = order >= 0 && order < static_cast<int>(_helpDetailItemList.size());
    if (!known) return;
    const HelpDetailItem& selected = _helpDetailItemList[static_cast<size_t>(order)];
    // A hidden entry can still carry the table number of an earlier topic, so the button must also
    // be active before its text is used.
    const TableHelpData* row = selected.tableNo > 0 && selected.button && selected.button->gameObject().activeSelf()
                                   ? TableHelp::GetData(selected.tableNo)
                                   : nullptr;
    if (_detailText) _detailText->SetText(row ? row->explanationStringText() : std::string());
    SpringTo(_detailSpringPanel, _detailOriginPosition, 30000);
    // Both limits count: the pool may be shorter than the topic when a prefab failed, or longer
    // after a bigger topic.
    for (int i = 0; i < _currentMenuCount && i < static_cast<int>(_helpDetailItemList.size()); ++i) {
        HelpDetailItem& item = _helpDetailItemList[static_cast<size_t>(i)];
        const bool isSelected = i == order;
        if (item.selectObject) item.selectObject->SetActive(isSelected);
        if (item.name) item.name->effectColor = isSelected ? SELECTED_OUTLINE : UNSELECTED_OUTLINE;
    }
}

void HelpDetailPopup::OpenHelpPopup() {
    ClosePopup();
    if (auto* index = PopupBase::GetPopup<HelpPopup>(UIPopupNo::kHelpPopup)) index->OpenPopup(true, false, false);
}

void HelpButton::ReadFields(const engine::Fields& fields) {
    _helpTableNo = fields.GetInt("helpTableNo", _helpTableNo);
    _detailHelpOrder = fields.GetInt("detailHelpOrder", _detailHelpOrder);
}

void HelpButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) button->onClick.Add([this] { ButtonClick(); });
}

void HelpButton::OnEnable() { gameObject().SetActive(false); }

void HelpButton::ButtonClick() {
    // The default of -1 means no topic was set, and the click does nothing.
    if (_helpTableNo < 0) return;
    const int order = _detailHelpOrder < 0 ? 0 : _detailHelpOrder;
    PopupBase* current = PopupBase::current();
    // Read before the detail popup opens, so it describes the screen at the time of the click:
    // back is offered only if no popup was open.
    const bool offerBack = !current || !current->isOpen();
    if (HelpDetailPopup* detail = DetailPopup()) {
        detail->OpenPopup(true, false, false);
        detail->SetPopup(_helpTableNo, order, offerBack);
    }
}

}  // namespace krov
