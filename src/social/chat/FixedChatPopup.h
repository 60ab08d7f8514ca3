#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "social/chat/ChatPopupBase.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class TableFixedChattingDetailData;

// One phrase group's tab.
class FixedChatTabItem : public engine::Component {
public:
    enum class Parts : int { kBG = 1, kText = 2 };
    static constexpr const char* PREFAB_NAME = "SimpleInfo/FixedChatTabItem";
    static constexpr const char* BG_NAME = "event_reward_bg_4";
    static constexpr const char* SELECTED_BG_NAME = "event_reward_bg_3";

    static FixedChatTabItem* CreatePrefab(engine::GameObject* parent);
    void Initialize();
    void SetItem(int order, const std::string& contents, std::function<void(int)> action);
    void SelectTab(bool isSelected);
    int tabOrder() const { return _order; }

private:
    void Press();

    engine::UISprite* _bg = nullptr;
    engine::UILabel* _text = nullptr;
    int _order = -1;
    std::function<void(int)> _callback;
    bool _isInitialize = false;
};

// One phrase of the open group.
class FixedChatTextItem : public engine::Component {
public:
    enum class Parts : int { kBG = 1, kText = 2 };
    static constexpr const char* PREFAB_NAME = "SimpleInfo/FixedChatTextItem";

    static FixedChatTextItem* CreatePrefab(engine::GameObject* parent);
    void Initialize();
    void SetItem(int textOrder, const std::string& contents, std::function<void(int)> callback);
    int textOrder() const { return _textOrder; }
    const engine::UILabel* text() const { return _text; }

private:
    void Press();

    engine::UILabel* _text = nullptr;
    int _textOrder = -1;
    std::function<void(int)> _callback;
    bool _isInitialize = false;
};

// The fixed-phrase picker: groups by button order, their phrases as every
// receiver will read them, and the hidden tab sequence that unlocks typing
// in development builds.
class FixedChatPopup : public ChatPopupBase {
public:
    static constexpr int DEFAULT_BG_SIZE = 16;
    static constexpr int kCheatSequenceLength = 4;

    bool Initialize() override;
    void OpenChatFirstTab() override;
    void OpenSecondTab(int order) override;
    void RefreshSelectTab(int tabOrder) override;
    void SendChat(int chatNo) override;
    void SetCheatActiveAction(std::function<void()> action) { _cheatActiveAction = std::move(action); }

    // A group's phrases in chain order; a chain ends at its end mark, at a
    // missing row (logged), or where it comes back to a row already collected.
    static std::vector<const TableFixedChattingDetailData*> CollectPhraseChain(int firstRowNo);

    const std::vector<FixedChatTabItem*>& tabItems() const { return _tabItemList; }
    const std::vector<FixedChatTextItem*>& textItems() const { return _textItemList; }
    const std::vector<int>& cheatCommandList() const { return _cheatCommandList; }

private:
    engine::UIGrid* _firstItemGrid = nullptr;
    engine::UIGrid* _secondItemGrid = nullptr;
    std::map<int, std::vector<const TableFixedChattingDetailData*>> _sortedFixChatDetailDataDic;
    std::map<int, std::string> _sortedFixChatTabTitleList;
    std::vector<FixedChatTabItem*> _tabItemList;
    std::vector<FixedChatTextItem*> _textItemList;
    std::vector<int> _cheatCommandList;
    int _cheatCommandListIndex = 0;
    std::function<void()> _cheatActiveAction;
};

}  // namespace krov
