/*
 * Shows a long data list through a limited set of cells that are refilled as the list scrolls.
 * Open calls Refresh, which fills and places the first cells, and then starts a routine that
 * compares the current scroll line with the last one each frame and has LoadRecycleItem move cells
 * to the rows coming into view. SimpleInfoBase is the cell: it stores its data, passes it to a
 * hook and records itself as current when clicked. PageBase, independent of the list, keeps the
 * open state of a page and reports its closing.
 */
#include "widgets/ListViewer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"

namespace krov {

namespace {
const char* const kScrollRoutine = "UpdateListViewer";
// Lines kept beyond those that fit the view, so that rows just outside it are already filled.
constexpr int kExtraCachedLines = 5;
// The design size is divided among the columns, or among the rows of a horizontal list, in
// SetInfoPosition.
constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;
}  // namespace

// ---- SimpleInfoBase

engine::Ref<SimpleInfoBase> SimpleInfoBase::_current;

// The hook comes last, when the parts, tweener and button are already in place for it.
void SimpleInfoBase::Initialize() {
    _isInitialize = true;
    _composition.clear();
    TREE::GetChildList(_composition, &gameObject());
    _background = OptionalPartOf(_composition, 0);
    _tweener = gameObject().GetComponent<engine::UITweener>();
    _infoFuncButton = gameObject().GetComponent<engine::UIButton>();
    if (_infoFuncButton) BindButton({});
    OnInitialize();
}

// The handlers are cleared and rebuilt, so a cell filled again by Refresh does not collect
// duplicates. SetCurrent is added before the extra callback.
void SimpleInfoBase::BindButton(const std::function<void()>& extra) {
    auto& clicks = _infoFuncButton->onClick;
    clicks.Clear();
    engine::Ref<SimpleInfoBase> self(this);
    clicks.Add([self] {
        if (self) self->SetCurrent();
    });
    if (extra) clicks.Add(extra);
}

// A null delegate leaves the button with SetCurrent alone.
void SimpleInfoBase::SetSimpleInfoFuncUnit(const engine::EventDelegate* del) {
    if (!_infoFuncButton) return;
    BindButton({});
    if (del) _infoFuncButton->onClick.Add(*del);
}

void SimpleInfoBase::SetSimpleInfoFuncUnit(std::function<void()> callback) {
    if (!_infoFuncButton) return;
    BindButton(callback);
}

// The first call initializes the cell, so a freshly created one can be given data at once.
void SimpleInfoBase::SetSimpleInfo(std::shared_ptr<DataStructBase> data) {
    if (!_isInitialize) Initialize();
    _infoData = std::move(data);
    OnSetSimpleInfo(_infoData);
}

// The reference is static: one current cell is shared by all lists.
void SimpleInfoBase::SetCurrent() { _current = this; }

void SimpleInfoBase::ResetTweener() {
    if (!_tweener) return;
    _tweener->ResetToBeginning();
    _tweener->SetEnabled(true);
}

// ---- ListViewerComponent

void ListViewerComponent::Initialize() {
    if (_isInitialize) return;
    TREE::GetChildList(_parts, &gameObject());
    _simpleViewParent = GetPart<engine::GameObject>(Parts::SimpleInfoParent);
    _scrollPanel = GetPart<engine::UIPanel>(Parts::SimpleInfoParent);
    _scrollView = GetPart<engine::UIScrollView>(Parts::SimpleInfoParent);
    // A list whose template has no empty look shows nothing when empty.
    _noDataObject = OptionalPartOf(_parts, static_cast<int>(Parts::NoData));
    // The starting position and clip offset are recorded here, before any scrolling, because
    // SetScrollToStartPosition later restores them.
    if (_scrollView) _startScrollPosition = _scrollView->gameObject().localPosition();
    if (_scrollPanel) _startPanelOffset = {_scrollPanel->clipOffset.x, _scrollPanel->clipOffset.y, 0};
    if (_scrollView) {
        engine::GameObject& holder = _scrollView->gameObject();
        _springPanel = holder.GetComponent<engine::SpringPanel>();
        if (!_springPanel) _springPanel = holder.AddComponent<engine::SpringPanel>();
    }
    _isInitialize = true;
}

// Only stores the layout; the cells move at the next Refresh, which refuses a gap of 0 or less and
// a column count below 1.
void ListViewerComponent::SetSimpleInfoGap(int itemPosGap, ListViewerLineUpType lineup, int colCount) {
    _itemPosGap = static_cast<float>(itemPosGap);
    _lineUp = lineup;
    _colCount = colCount;
}

void ListViewerComponent::ClearAllDataList() {
    // The cells are children of this parent, so their references are dropped along with the
    // objects.
    TREE::RemoveAllChildObject(_simpleViewParent.get());
    _simpleInfoList.clear();
    _dataList.clear();
}

void ListViewerComponent::ApplyDirection(bool isListMoveForward) {
    _isListMoveForward = isListMoveForward;
    if (isListMoveForward) {
        _simpleInfoItemAdjustPosition = {};
        return;
    }
    // The data is reversed in place, so a second backward call on the same list would turn it
    // round again.
    std::reverse(_dataList.begin(), _dataList.end());
    const float viewHeight = _scrollPanel ? _scrollPanel->GetViewSize().y : 0;
    const float softnessY = _scrollPanel ? _scrollPanel->clipSoftness.y : 0;
    // Puts the first cell near the bottom edge. With a view height of 600, a gap of 100 and a
    // softness of 10, y is -490, and the next cell sits at -390 because a backward list grows
    // upwards.
    _simpleInfoItemAdjustPosition = {0, -(viewHeight - _itemPosGap - softnessY), 0};
}

void ListViewerComponent::Refresh() {
    if (!_scrollPanel || _itemPosGap <= 0 || _colCount < 1) {
        // Without the clip panel, a positive gap and a column the lines cannot be counted.
        Debug::LogError("[ListViewerComponent] Refresh, the list has no scroll panel, gap or column.");
        return;
    }
    const engine::Vec2 view = _scrollPanel->GetViewSize();
    const float extent = _lineUp == ListViewerLineUpType::Vertical ? view.y : view.x;
    // A view of 600 with a gap of 100 gives 6 + 5 = 11 lines.
    _itemCachedLine = static_cast<int>(extent / _itemPosGap) + kExtraCachedLines;
    const int count = static_cast<int>(_dataList.size());
    const int cached = itemCachedCount();
    const int shown = count < cached ? count : cached;

    int made = 0;
    for (int index = 0; index < shown; ++index, ++made) {
        SimpleInfoBase* cell = index < static_cast<int>(_simpleInfoList.size()) ? _simpleInfoList[index].get() : nullptr;
        if (!cell) {
            // All earlier slots are live by now, so the slot that CreateCell fills or appends is
            // exactly this index.
            cell = CreateCell();
            if (!cell) break;
        }
        cell->SetSimpleInfo(_dataList[index]);
        engine::Ref<ListViewerComponent> self(this);
        cell->SetSimpleInfoFuncUnit(std::function<void()>([self] {
            if (self) self->RunSimpleInfoFunc();
        }));
        SetInfoPosition(*cell, index);
        cell->gameObject().SetActive(true);
    }
    if (_noDataObject) _noDataObject->SetActive(count < 1);
    // Surplus cells are hidden rather than destroyed, ready for a longer list. This also covers
    // the cells after a failed creation, which ended the loop early.
    for (int index = made; index < static_cast<int>(_simpleInfoList.size()); ++index)
        if (auto& cell = _simpleInfoList[index]) cell->gameObject().SetActive(false);
    // Animations restart only after every shown cell has its data and place.
    for (int index = 0; index < made; ++index) _simpleInfoList[index]->ResetTweener();
    // The cells were laid out from data index 0, so the view has to return to the start as well.
    SetScrollToStartPosition();
}

SimpleInfoBase* ListViewerComponent::CreateCell() {
    const std::string path = "SimpleInfo/" + EnumName(_listViewType);
    engine::GameObject* instance = ResourceLoader::CreatePrefab(path, _simpleViewParent.get(), false);
    SimpleInfoBase* cell = instance ? instance->GetComponent<SimpleInfoBase>() : nullptr;
    if (!cell) {
        Debug::LogError("[ListViewerComponent] Refresh, cell template is missing or has no SimpleInfoBase. path= " +
                        path);
        // An instance without the cell component is destroyed, otherwise it would stay under the
        // scroll parent with no slot pointing to it.
        if (instance) engine::Engine::Current().Destroy(instance);
        return nullptr;
    }
    // Replace a destroyed cell's slot, else append.
    for (auto& slot : _simpleInfoList)
        if (!slot) {
            slot = cell;
            return cell;
        }
    _simpleInfoList.emplace_back(cell);
    return cell;
}

// Maps a data index to a place. With one column and a gap of 100, index 3 of a forward vertical
// list lies at y = -300.
void ListViewerComponent::SetInfoPosition(SimpleInfoBase& cell, int order) const {
    const bool vertical = _lineUp == ListViewerLineUpType::Vertical;
    const float sign = _isListMoveForward ? 1.0f : -1.0f;
    const engine::Vec3 direction = vertical ? engine::Vec3{0, -sign, 0} : engine::Vec3{sign, 0, 0};
    const float gap = _itemPosGap;
    engine::Vec3 position;
    if (_colCount < 2) {
        position = direction * (gap * static_cast<float>(order));
    } else if (vertical) {
        // With two columns w is 640, so index 4 gets x = -320 and index 5 gets x = 320, both in
        // row 4 / 2 = 5 / 2 = 2.
        const int w = kDesignWidth / _colCount;
        const float x = static_cast<float>(w * (order % _colCount)) - 0.5f * static_cast<float>(w);
        position = engine::Vec3{x, 0, 0} + direction * (gap * static_cast<float>(order / _colCount));
    } else {
        // The same split for a horizontal list: with two rows h is 360, so index 4 lies at y = 180
        // and index 5 at y = -180.
        const int h = kDesignHeight / _colCount;
        const float down = static_cast<float>(h * (order % _colCount)) - 0.5f * static_cast<float>(h);
        position = direction * (gap * static_cast<float>(order / _colCount)) + engine::Vec3{0, -down, 0};
    }
    cell.gameObject().SetLocalPosition(position + _simpleInfoItemAdjustPosition);
}

// Answers are matched to cells by slot, not by data index. A null answer hides its cell, and cells
// beyond the answers stay unchanged.
void ListViewerComponent::RedrawCells(const DataList& answers) {
    for (size_t slot = 0; slot < _simpleInfoList.size() && slot < answers.size(); ++slot) {
        SimpleInfoBase* cell = _simpleInfoList[slot].get();
        if (!cell) continue;
        if (answers[slot])
            cell->SetSimpleInfo(answers[slot]);
        else
            cell->gameObject().SetActive(false);
    }
}

void ListViewerComponent::Open() {
    // Spring and momentum are stopped first, as either could carry the view away from the start
    // that Refresh restores.
    if (_springPanel) _springPanel->SetEnabled(false);
    if (_scrollView) _scrollView->ResetMomentum();
    Refresh();
    // Stopping before starting keeps a single scroll routine when Open is called twice.
    StopRoutine(kScrollRoutine);
    StartRoutine(UpdateListViewer(), kScrollRoutine);
}

void ListViewerComponent::Close() {
    // With the routine stopped, the jump back to the start loads no rows.
    StopRoutine(kScrollRoutine);
    SetScrollToStartPosition();
}

void ListViewerComponent::SetScrollToStartPosition() {
    if (_springPanel) _springPanel->SetEnabled(false);
    if (_scrollView) _scrollView->gameObject().SetLocalPosition(_startScrollPosition);
    // The clip offset has to go back together with the position, since CurrentLine measures
    // scrolling by it.
    if (_scrollPanel) _scrollPanel->clipOffset = {_startPanelOffset.x, _startPanelOffset.y};
}

engine::Routine ListViewerComponent::UpdateListViewer() {
    while (true) {
        int line = 0;
        if (CurrentLine(line)) {
            if (line > _preOffsetLineCount) {
                for (int i = _preOffsetLineCount + 1; i <= line; ++i) LoadRecycleItem(i * _colCount, true);
                _preOffsetLineCount = line;
            } else if (line < _preOffsetLineCount) {
                for (int i = _preOffsetLineCount - 1; i >= line; --i) LoadRecycleItem(i * _colCount, false);
                _preOffsetLineCount = line;
            }
        }
        // Hands control back until the next frame; without it the loop would never end.
        co_await engine::NextFrame();
    }
}

// False means that no line could be told, and the caller then leaves the rows and the last line as
// they are.
bool ListViewerComponent::CurrentLine(int& line) const {
    if (!_scrollPanel || !_scrollView || _itemPosGap < 1) return false;
    const engine::UIBounds bounds = _scrollView->bounds();
    const engine::Vec2 offset = _scrollPanel->CalculateConstrainOffset(bounds.min, bounds.max);
    // Compares the squared length, which avoids a root; a constrain offset of up to about 0.32
    // units counts as none.
    if (offset.x * offset.x + offset.y * offset.y <= 0.1f) return false;
    const int s = _isListMoveForward ? -1 : 1;
    float p = 0;
    if (_scrollView->shouldMoveVertically())
        p = _scrollPanel->clipOffset.y;
    else if (_scrollView->shouldMoveHorizontally())
        // The clip offset runs along the rows of a horizontal list, the
        // opposite way to the vertical case.
        p = -_scrollPanel->clipOffset.x;
    else
        return false;
    const float gap = _itemPosGap;
    line = (static_cast<int>(p + 0.7f * gap * static_cast<float>(-s)) / static_cast<int>(gap)) * s;
    return true;
}

// Data index i belongs in slot i % n, so a row scrolled out at one end is reused at the other.
void ListViewerComponent::LoadRecycleItem(int first, bool lower) {
    const int n = itemCachedCount();
    const int count = static_cast<int>(_dataList.size());
    if (n < 1) return;
    int slot = 0;
    int target = 0;
    if (lower) {
        // Scrolling on reuses the row just before first. With n = 11 and one column, first = 13
        // gives f = 12, slot 1 and target 1 + 11 * 2 = 23.
        const int f = first - _colCount;
        slot = f % n;
        target = slot + n * (f / n + 1);
    } else {
        slot = first % n;
        target = first;
    }
    // A negative slot comes from a view pulled before the start, and a target past the data has no
    // row to fill.
    if (slot < 0 || target >= count) return;
    for (int j = 0; j < _colCount; ++j) {
        const int index = slot + j;
        if (index >= static_cast<int>(_simpleInfoList.size())) break;
        SimpleInfoBase* cell = _simpleInfoList[index].get();
        if (!cell) continue;
        // The last row may be partly filled: with 23 entries and two columns, target 22 shows its
        // first cell and hides the second.
        if (target + j < count) {
            cell->gameObject().SetActive(true);
            cell->SetSimpleInfo(_dataList[target + j]);
        } else {
            cell->gameObject().SetActive(false);
        }
        SetInfoPosition(*cell, target + j);
    }
}

// ---- PageBase

bool PageBase::Initialize() {
    // True is returned only by the call that did the work, so a caller can tell the first run from
    // later ones.
    if (_isInitialize) return false;
    TREE::GetChildList(_parts, &gameObject());
    _isOpen = false;
    gameObject().SetActive(false);
    _isInitialize = true;
    return true;
}

bool PageBase::OpenPage() {
    // Must come before the page opens, because Initialize clears the open flag and hides the
    // object.
    if (!_isInitialize) Initialize();
    if (_isOpen) return false;
    _isOpen = true;
    Activate();
    return true;
}

bool PageBase::ClosePage() {
    if (!_isOpen) return false;
    _isOpen = false;
    Deactivate();
    // The page is already marked closed and hidden here, so the action may open it again, and a
    // nested ClosePage simply returns false.
    if (_closeAction) _closeAction();
    return true;
}

void PageBase::Activate() { gameObject().SetActive(true); }
void PageBase::Deactivate() { gameObject().SetActive(false); }

}  // namespace krov
