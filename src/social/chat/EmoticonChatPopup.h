/*
 * Declares the two sides of emoticon chat: the picker, made of EmoticonChatPopup and its
 * EmoticonChatMainItem buttons, and EmoticonChatItem, which plays a received emoticon. The
 * picker's items and table rows are held as plain pointers, and an item's order ties it to its
 * place in the popup's lists.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "social/chat/BaseChatItem.h"
#include "social/chat/ChatPopupBase.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace krov {

// Declared only, as the header just holds pointers to them; code that calls into them needs their
// own headers.
class EmoticonDetailComponent;
class EmoticonMenu;
class TableEmoticonData;

// One owned emoticon set's button in the picker's first level.
class EmoticonChatMainItem : public engine::Component {
public:
    // The values are the part numbers passed to ItemPart, so they have to match the numbering in
    // the prefab.
    enum class Parts : int { kBG = 1, kIcon = 2 };
    static constexpr const char* PREFAB_NAME = "SimpleInfo/EmoticonChatMainItem";
    // Sprite names for the unselected and selected states; SelectTab swaps between them.
    static constexpr const char* BG_NAME = "event_reward_bg_4";
    static constexpr const char* SELECTED_BG_NAME = "event_reward_bg_3";

    static EmoticonChatMainItem* CreatePrefab(engine::GameObject* parent);
    void Initialize();
    void SetItem(int order, const TableEmoticonData* row, std::function<void(int)> callback);
    void SelectTab(bool isSelected);
    void RunItem();

    int order() const { return _order; }
    const TableEmoticonData* emoticonTableData() const { return _emoticonTableData; }

private:
    engine::UISprite* _bg = nullptr;
    engine::UISprite* _icon = nullptr;
    // Receives the item's order on a press; RunItem ignores the press while it is empty.
    std::function<void(int)> _callback;
    int _order = 0;
    const TableEmoticonData* _emoticonTableData = nullptr;
    // Set on the first Initialize so that later calls return at once.
    bool _isInitialize = false;
};

// The chat's emoticon picker: the player's sets, then one set's emoticons;
// a press sends the emoticon as chat text.
class EmoticonChatPopup : public ChatPopupBase {
public:
    bool Initialize() override;
    void OpenChatFirstTab() override;
    void OpenSecondTab(int order) override;
    void RefreshSelectTab(int tabOrder) override;
    void SendChat(int emoticonIndex) override;

    const std::vector<EmoticonChatMainItem*>& emoticonMainItems() const { return _emoticonMainItemList; }
    const std::vector<const TableEmoticonData*>& ownedEmoticons() const { return _ownedEmoticonList; }
    EmoticonMenu* emoticonMenu() const { return _emoticonMenu; }

private:
    engine::UIGrid* _firstItemGrid = nullptr;
    // Rows borrowed from the emoticon table, refilled on each opening of the first level. Position
    // i here belongs to item i of the list below.
    std::vector<const TableEmoticonData*> _ownedEmoticonList;
    // Grows as needed and is never shortened, so items are reused between openings.
    std::vector<EmoticonChatMainItem*> _emoticonMainItemList;
    // Added to the second level's parent by Initialize; null when that parent is missing. It also
    // remembers the set that SendChat sends from.
    EmoticonMenu* _emoticonMenu = nullptr;
};

// The chat item of an emoticon message: plays the emoticon the text names.
class EmoticonChatItem : public BaseChatItem {
public:
    // Part numbers in the chat item's prefab; the two kingdom parts may be absent.
    enum class EmoticonChatParts : int { kEmoticonParent = 10, kKingdomMemberTypeImage = 21, kKingdomMemberTypeLabel = 22 };

    void Initialize() override;
    void SetData(std::shared_ptr<ChatMessageData> messageData) override;
    void EmoticonClickAction();

    const EmoticonDetailComponent* emoticonDetail() const { return _emoticonDetailComponent; }
    const std::string& emoticonPlayPrefix() const { return _emoticonPlayPrefix; }

private:
    engine::GameObject* _emoticonParent = nullptr;
    engine::UIWidget* _emoticonParentWidget = nullptr;
    engine::UISprite* _kingdomMemberTypeImageSprite = nullptr;
    engine::UILabel* _kingdomMemberTypeLabel = nullptr;
    // Belongs to the emoticon now shown. SetData destroys its object before loading another, and
    // it is null when loading failed.
    EmoticonDetailComponent* _emoticonDetailComponent = nullptr;
    std::string _emoticonPlayPrefix;
};

}  // namespace krov
