/*
 * Lets the player send ready-made phrases: a first level of group tabs and a second level with the
 * chosen group's phrases. Initialize reads both tables once into maps keyed by button order,
 * following each group's linked rows, and the open methods then fill reusable items from those
 * maps. A tab press carries its button order to OpenSecondTab, and a phrase press carries its row
 * number to SendChat. OpenSecondTab also counts tab presses towards the hidden sequence.
 */
#include "social/chat/FixedChatPopup.h"

#include <cmath>
#include <set>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/TREE.h"
#include "rules/ChatBodies.h"
#include "tables/content/ChatTables.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

engine::UIGrid* GridOn(engine::GameObject* parent) { return parent ? parent->GetComponent<engine::UIGrid>() : nullptr; }

// The height is a fixed base plus one cell per row: with a cell height of 50 and 3 rows, 16 + 150
// = 166. The absolute value lets a grid with a negative cell height grow the background too.
void SetBackgroundHeight(engine::UISprite* background, const engine::UIGrid* grid, size_t rows) {
    if (!background || !grid) return;
    background->height = FixedChatPopup::DEFAULT_BG_SIZE + static_cast<int>(std::fabs(grid->cellHeight) * rows);
}

}  // namespace

// --- items ---

FixedChatTabItem* FixedChatTabItem::CreatePrefab(engine::GameObject* parent) {
    return ChatPopupBase::CreatePopupItem<FixedChatTabItem>(PREFAB_NAME, parent);
}

// Runs its body once; later calls neither search for the parts nor bind the click again.
void FixedChatTabItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _bg = ChatPopupBase::ItemPart<engine::UISprite>(gameObject(), static_cast<int>(Parts::kBG));
    _text = ChatPopupBase::ItemPart<engine::UILabel>(gameObject(), static_cast<int>(Parts::kText));
    BindClick(&gameObject(), this, &FixedChatTabItem::Press);
}

// Safe to repeat on a reused item, as order, text and callback are all replaced.
void FixedChatTabItem::SetItem(int order, const std::string& contents, std::function<void(int)> action) {
    _order = order;
    if (_text) _text->SetText(contents);
    _callback = std::move(action);
}

void FixedChatTabItem::SelectTab(bool isSelected) {
    if (_bg) _bg->spriteName = isSelected ? SELECTED_BG_NAME : BG_NAME;
}

void FixedChatTabItem::Press() {
    if (_callback) _callback(_order);
}

FixedChatTextItem* FixedChatTextItem::CreatePrefab(engine::GameObject* parent) {
    return ChatPopupBase::CreatePopupItem<FixedChatTextItem>(PREFAB_NAME, parent);
}

void FixedChatTextItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _text = ChatPopupBase::ItemPart<engine::UILabel>(gameObject(), static_cast<int>(Parts::kText));
    BindClick(&gameObject(), this, &FixedChatTextItem::Press);
}

// The order kept here is the phrase's table row number, not its position in the list, because
// SendChat looks the row up by it.
void FixedChatTextItem::SetItem(int textOrder, const std::string& contents, std::function<void(int)> callback) {
    _textOrder = textOrder;
    if (_text) _text->SetText(contents);
    _callback = std::move(callback);
}

void FixedChatTextItem::Press() {
    if (_callback) _callback(_textOrder);
}

// --- the popup ---

std::vector<const TableFixedChattingDetailData*> FixedChatPopup::CollectPhraseChain(int firstRowNo) {
    std::vector<const TableFixedChattingDetailData*> chain;
    std::set<int> visited;
    // Any negative number ends the chain, so a negative start gives an empty list. With links 10
    // to 11 and 11 back to 10, the result is 10, 11 and the loop stops with a log.
    for (int rowNo = firstRowNo; rowNo >= 0;) {
        const TableFixedChattingDetailData* row = TableFixedChattingDetail::GetData(rowNo);
        if (!row) {
            Debug::LogError("FixedChattingDetail [NextContentsLink] No such row. no= " + std::to_string(rowNo));
            break;
        }
        chain.push_back(row);
        // Recorded before the link is followed, so that a row linking to itself is caught as well.
        visited.insert(rowNo);
        rowNo = row->nextContentLink();
        // A link back into the chain would repeat it for ever.
        if (visited.count(rowNo)) {
            Debug::LogError("FixedChattingDetail [NextContentsLink] Same Previous Index.");
            break;
        }
    }
    return chain;
}

bool FixedChatPopup::Initialize() {
    if (!ChatPopupBase::Initialize()) return false;
    _firstItemGrid = GridOn(firstItemParent());
    _secondItemGrid = GridOn(secondItemParent());
    // Groups with a negative first row are skipped and get no tab. The maps sort by button order
    // whatever the sheet's order; two rows with the same button order share a key, and the one
    // read later replaces the earlier.
    for (const auto& [no, row] : TableFixedChatting::GetSheet()) {
        if (row->fixedChattingDetailInfo() < 0) continue;
        _sortedFixChatDetailDataDic[row->buttonOrder()] = CollectPhraseChain(row->fixedChattingDetailInfo());
        _sortedFixChatTabTitleList[row->buttonOrder()] = row->buttonStringText();
    }
    // The unlock sequence follows the table: first, last, first, last tab.
    if (!_sortedFixChatTabTitleList.empty()) {
        // With button orders 1, 2 and 5 the sequence is 1, 5, 1, 5. With a single group, first and
        // last are the same tab. The map's sorting is what makes begin and rbegin the outer tabs.
        const int first = _sortedFixChatTabTitleList.begin()->first;
        const int last = _sortedFixChatTabTitleList.rbegin()->first;
        _cheatCommandList = {first, last, first, last};
    }
    return true;
}

void FixedChatPopup::OpenChatFirstTab() {
    ChatPopupBase::OpenChatFirstTab();
    size_t i = 0;
    for (const auto& [order, title] : _sortedFixChatTabTitleList) {
        // An item is created only when the list is too short, so opening the popup again refills
        // the same ones.
        if (_tabItemList.size() < i + 1) {
            FixedChatTabItem* item = FixedChatTabItem::CreatePrefab(_firstItemGrid ? &_firstItemGrid->gameObject() : nullptr);
            if (!item) break;  // logged; the level is sized to the items it has
            _tabItemList.push_back(item);
        }
        // The callback carries the button order, the key into the phrase map, and not the position
        // i; the two differ when orders have gaps.
        _tabItemList[i]->SetItem(order, title, [this](int tab) { OpenSecondTab(tab); });
        ++i;
    }
    SetBackgroundHeight(firstBG(), _firstItemGrid, _tabItemList.size());
    if (_firstItemGrid) _firstItemGrid->Reposition();
}

void FixedChatPopup::OpenSecondTab(int order) {
    const int sequenceLength = static_cast<int>(_cheatCommandList.size());
    // Presses count only while cheats are on and the sequence is unfinished. The index stops at
    // the length, so the action runs at most once per popup object; a wrong tab before that sets
    // it back to 0.
    if (QVConfigHandler::instance().IsCheatOn() && _cheatCommandListIndex < sequenceLength) {
        if (order == _cheatCommandList[_cheatCommandListIndex]) {
            if (++_cheatCommandListIndex == sequenceLength && _cheatActiveAction) _cheatActiveAction();
        } else {
            _cheatCommandListIndex = 0;
        }
    }
    ChatPopupBase::OpenSecondTab(order);
    const auto group = _sortedFixChatDetailDataDic.find(order);
    // Static, because phrases is a reference and must stay valid when the order has no group; an
    // unknown order then shows an empty level.
    static const std::vector<const TableFixedChattingDetailData*> kNoPhrases;
    const auto& phrases = group == _sortedFixChatDetailDataDic.end() ? kNoPhrases : group->second;
    for (size_t i = 0; i < phrases.size(); ++i) {
        if (_textItemList.size() < i + 1) {
            FixedChatTextItem* item =
                FixedChatTextItem::CreatePrefab(_secondItemGrid ? &_secondItemGrid->gameObject() : nullptr);
            if (!item) break;  // logged
            _textItemList.push_back(item);
        }
        // The row is turned into message text and back again, so the list shows what the sent
        // message will read as.
        const std::string shown = KROVUtil::ConvertPrefixToFixedChat(KROVUtil::MakeFixedChatStringAddPrefix(phrases[i]));
        _textItemList[i]->SetItem(phrases[i]->no(), shown, [this](int rowNo) { SendChat(rowNo); });
        // Needed because a shorter group opened earlier may have hidden this item.
        _textItemList[i]->gameObject().SetActive(true);
    }
    // Hides items left over from a longer group: after 6 phrases, a group of 4 hides items 4 and 5
    // and keeps them for later.
    for (size_t i = phrases.size(); i < _textItemList.size(); ++i) _textItemList[i]->gameObject().SetActive(false);
    SetBackgroundHeight(secondBG(), _secondItemGrid, phrases.size());
    if (_secondItemGrid) _secondItemGrid->Reposition();
}

void FixedChatPopup::RefreshSelectTab(int tabOrder) {
    for (FixedChatTabItem* item : _tabItemList) item->SelectTab(item->tabOrder() == tabOrder);
}

// Takes the row number stored in the pressed item and builds the text afresh. The tab closes
// whether or not anything was sent.
void FixedChatPopup::SendChat(int chatNo) {
    // A row the sheet lacks is logged by the message's maker; its empty text is not sent.
    const std::string message = KROVUtil::MakeFixedChatStringAddPrefix(TableFixedChattingDetail::GetData(chatNo));
    if (!message.empty()) Send(message);
    CloseChatTab();
}

}  // namespace krov
