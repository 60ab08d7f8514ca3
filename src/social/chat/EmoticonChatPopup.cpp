/*
 * Lets the player pick an owned emoticon set and then one emoticon in it, and shows emoticon
 * messages in the chat. EmoticonChatPopup fills its first level from the emoticon table; a pressed
 * item calls back with its position, OpenSecondTab hands that item's row to the EmoticonMenu, and
 * a press there ends in SendChat. What is sent is chat text made from the set number and emoticon
 * index. EmoticonChatItem parses that text back, checks both numbers against the table and plays
 * the animation. Initialize has to come first, as it finds the parts and binds the clicks.
 */
#include "social/chat/EmoticonChatPopup.h"

#include "engine/Engine.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "rules/ChatBodies.h"
#include "state/StorageUser.h"
#include "state/records/social/ChatMessageData.h"
#include "tables/economy/TableEmoticon.h"
#include "widgets/ClickBinding.h"
#include "widgets/EmoticonMenu.h"

namespace krov {

// --- EmoticonChatMainItem ---

EmoticonChatMainItem* EmoticonChatMainItem::CreatePrefab(engine::GameObject* parent) {
    return ChatPopupBase::CreatePopupItem<EmoticonChatMainItem>(PREFAB_NAME, parent);
}

// The guard keeps a repeated call from looking up the parts and binding the click a second time.
void EmoticonChatMainItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _bg = ChatPopupBase::ItemPart<engine::UISprite>(gameObject(), static_cast<int>(Parts::kBG));
    _icon = ChatPopupBase::ItemPart<engine::UISprite>(gameObject(), static_cast<int>(Parts::kIcon));
    BindClick(&gameObject(), this, &EmoticonChatMainItem::RunItem);
}

// The order is the item's position in the popup's list and comes back unchanged through the
// callback. A null row returns early, so the icon and callback stay as they were.
void EmoticonChatMainItem::SetItem(int order, const TableEmoticonData* row, std::function<void(int)> callback) {
    _order = order;
    _emoticonTableData = row;
    if (!row) return;
    if (_icon) _icon->spriteName = row->titleEmotiocnResourceName();
    _callback = std::move(callback);
}

void EmoticonChatMainItem::SelectTab(bool isSelected) {
    if (_bg) _bg->spriteName = isSelected ? SELECTED_BG_NAME : BG_NAME;
}

void EmoticonChatMainItem::RunItem() {
    if (_callback) _callback(_order);
}

// --- EmoticonChatPopup ---

bool EmoticonChatPopup::Initialize() {
    // When the base set-up reports false nothing below runs, so the grid and menu stay null; the
    // methods that use them test for that.
    if (!ChatPopupBase::Initialize()) return false;
    if (engine::GameObject* first = firstItemParent()) _firstItemGrid = first->GetComponent<engine::UIGrid>();
    if (engine::GameObject* second = secondItemParent()) {
        _emoticonMenu = second->AddComponent<EmoticonMenu>();
        // The lambda holds a bare pointer to the popup, which must therefore outlive any press the
        // menu reports.
        _emoticonMenu->SetEmoticonButtonClickAction([this](int index) { SendChat(index); });
    }
    return true;
}

// Rebuilds the owned list on each opening but reuses the items already made, creating one only
// where the list has outgrown them.
void EmoticonChatPopup::OpenChatFirstTab() {
    ChatPopupBase::OpenChatFirstTab();
    _ownedEmoticonList.clear();
    const StorageUser& user = StorageUser::instance();
    // Newest sets first: the table lists them oldest first.
    for (const auto& [no, row] : TableEmoticon::GetSheet())
        if (row->emoticonUseType() >= 0 && user.HasEmoticon(no)) _ownedEmoticonList.insert(_ownedEmoticonList.begin(), row.get());
    for (size_t i = 0; i < _ownedEmoticonList.size(); ++i) {
        if (_emoticonMainItemList.size() < i + 1) {
            EmoticonChatMainItem* item =
                EmoticonChatMainItem::CreatePrefab(_firstItemGrid ? &_firstItemGrid->gameObject() : nullptr);
            if (!item) return;
            _emoticonMainItemList.push_back(item);
        }
        _emoticonMainItemList[i]->SetItem(static_cast<int>(i), _ownedEmoticonList[i], [this](int order) { OpenSecondTab(order); });
    }
    if (_firstItemGrid) _firstItemGrid->Reposition();
}

// The order indexes the item list directly, so with three items only 0 to 2 pass the check;
// anything else leaves the menu's set unchanged.
void EmoticonChatPopup::OpenSecondTab(int order) {
    ChatPopupBase::OpenSecondTab(order);
    if (!_emoticonMenu || order < 0 || order >= static_cast<int>(_emoticonMainItemList.size())) return;
    _emoticonMenu->SetUp(_emoticonMainItemList[static_cast<size_t>(order)]->emoticonTableData(), true);
}

// Compares every item, so the earlier highlight is cleared in the same pass; an order that no item
// has clears them all.
void EmoticonChatPopup::RefreshSelectTab(int tabOrder) {
    for (EmoticonChatMainItem* item : _emoticonMainItemList) item->SelectTab(item->order() == tabOrder);
}

// The set comes from the menu, not from the first level, so the index is read against the set the
// menu shows. The tab closes even when no set is there to send.
void EmoticonChatPopup::SendChat(int emoticonIndex) {
    const TableEmoticonData* set = _emoticonMenu ? _emoticonMenu->emoticonTableData() : nullptr;
    if (set && set->no() > 0) Send(KROVUtil::MakeEmoticonChatStringAddPrefix(set->no(), emoticonIndex));
    CloseChatTab();
}

// --- EmoticonChatItem ---

void EmoticonChatItem::Initialize() {
    BaseChatItem::Initialize();
    _emoticonParent = Part(static_cast<int>(EmoticonChatParts::kEmoticonParent));
    if (_emoticonParent) {
        _emoticonParentWidget = _emoticonParent->GetComponent<engine::UIWidget>();
        BindClick(_emoticonParent, this, &EmoticonChatItem::EmoticonClickAction);
    }
    // These two parts are optional: where the prefab lacks one, its pointer stays null and SetData
    // passes it on as null.
    if (HasObject(static_cast<int>(EmoticonChatParts::kKingdomMemberTypeImage)))
        _kingdomMemberTypeImageSprite =
            Part(static_cast<int>(EmoticonChatParts::kKingdomMemberTypeImage))->GetComponent<engine::UISprite>();
    if (HasObject(static_cast<int>(EmoticonChatParts::kKingdomMemberTypeLabel)))
        _kingdomMemberTypeLabel =
            Part(static_cast<int>(EmoticonChatParts::kKingdomMemberTypeLabel))->GetComponent<engine::UILabel>();
}

// The base gets the message first. A text naming an unknown set or an index out of range hides the
// whole item, before the earlier emoticon is touched.
void EmoticonChatItem::SetData(std::shared_ptr<ChatMessageData> messageData) {
    BaseChatItem::SetData(messageData);
    const ChatMessageData* sent = messageData.get();
    if (!sent) {
        Debug::LogError("[EmoticonChatItem] SetData, response.ChatNormal is Null");
        return;
    }
    int setNo = 0;
    int index = 0;
    KROVUtil::ConvertPrefixToEmoticonChat(sent->message(), setNo, index);
    const TableEmoticonData* set = TableEmoticon::GetData(setNo);
    if (!set) {
        Debug::LogError("[EmoticonChatItem] SetData, emoticonTableData is null. tableNo= " + std::to_string(setNo));
        gameObject().SetActive(false);
        return;
    }
    const auto& names = set->resourceNameList();
    // The index comes from the message text, so it is checked before it is used on the list: with
    // 8 names, 7 passes and 8 is refused.
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Debug::LogError("[EmoticonChatItem] SetData, emoticonIndex over resourceNameList. index= " + std::to_string(index));
        gameObject().SetActive(false);
        return;
    }
    // The earlier emoticon is destroyed before its successor is made, and the pointer cleared at
    // once, so a failed load can't leave it pointing at a destroyed object.
    if (_emoticonDetailComponent) engine::Engine::Current().Destroy(&_emoticonDetailComponent->gameObject());
    _emoticonDetailComponent = nullptr;
    engine::GameObject* emoticon =
        ResourceLoader::CreatePrefab(std::string(QVConst::EMOTICON_PATH) + set->baseResourceName(), _emoticonParent, false);
    _emoticonDetailComponent = emoticon ? emoticon->GetComponent<EmoticonDetailComponent>() : nullptr;
    if (!_emoticonDetailComponent) {
        Debug::LogError("[EmoticonChatItem] SetData, tempGameObject is null. tableNo= " + std::to_string(setNo));
        return;
    }
    emoticon->SetActive(true);
    // One above the parent widget's depth, so that the emoticon is drawn over it; without a parent
    // widget the depth is 1.
    _emoticonDetailComponent->SetUp(false, false, _emoticonParentWidget ? _emoticonParentWidget->depth + 1 : 1);
    // The prefix is kept so that a click can replay the same animation: a resource name "smile"
    // gives "smile_".
    _emoticonPlayPrefix = names[static_cast<size_t>(index)] + "_";
    _emoticonDetailComponent->PlayAnimation(_emoticonPlayPrefix, true);

    ShowKingdomMemberType(_kingdomMemberTypeImageSprite, _kingdomMemberTypeLabel);
}

// Does nothing until SetData has loaded an emoticon successfully.
void EmoticonChatItem::EmoticonClickAction() {
    if (_emoticonDetailComponent) _emoticonDetailComponent->PlayAnimation(_emoticonPlayPrefix, true);
}

}  // namespace krov
