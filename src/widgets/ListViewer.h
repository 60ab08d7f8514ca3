#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Delegate.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"

namespace engine {
class SpringPanel;
class UIButton;
class UIPanel;
class UIScrollView;
class UITweener;
}  // namespace engine

namespace krov {

// Base of every item that a list row shows; the list holds the caller's
// items as they are.
class DataStructBase {
public:
    virtual ~DataStructBase() = default;
};
using DataList = std::vector<std::shared_ptr<DataStructBase>>;

#define KROV_ENUM_ListViewerLineUpType(X) X(Horizon, 0) X(Vertical, 1)
KROV_DECLARE_ENUM(ListViewerLineUpType)

// The row template of a list: "SimpleInfo/<member name>".
#define KROV_ENUM_ListViewerResponsePacketType(X)                                                            \
    X(RankingSimpleInfo, 1) X(AchievementSimpleInfo, 2) X(KingdomSimpleInfo, 3) X(KingdomUserSimpleInfo, 4) \
    X(KingdomUserDetailSimpleInfo, 5) X(KingdomHistorySimpleInfo, 6) X(RecordSimpleInfo, 7)                 \
    X(LocationSimpleInfo, 1000) X(LanguageSimpleInfo, 1001) X(FriendSimpleInfo, 1002)                       \
    X(SoundSimpleInfo, 1003) X(ApproveSignSimpleInfo, 1004) X(EventSimpleInfo, 1005)                        \
    X(PlayerRankingSimpleInfo, 1006) X(WinGameBattleSimpleInfo, 1007) X(LeagueRankingSimpleInfo, 1008)      \
    X(KingdomRankingSimpleInfo, 1009) X(KingdomHallOfFameSimpleInfo, 1010)                                  \
    X(KingdomHallOfFameDetailSimpleInfo, 1011) X(GoldRushRankingSimpleInfo, 1012)                           \
    X(DailyQuestSimpleInfo, 1013) X(RaidRankingSimpleInfo, 1014) X(ZorpGameRankingSimpleInfo, 1015)         \
    X(WorldTourRankingSimpleInfo, 1016)
KROV_DECLARE_ENUM(ListViewerResponsePacketType)

// The item a row shall show once the list's data changed, or none to hide it.
template <class T>
using GetSimpleInfoNewData =
    std::function<std::shared_ptr<T>(const std::vector<std::shared_ptr<T>>& newList, const std::shared_ptr<T>& oldItem)>;

// Base of every list row ("cell"): binds its numbered parts once, shows one
// item, and makes itself the current cell when its button is pressed.
class SimpleInfoBase : public engine::Component {
public:
    virtual void Initialize();
    // Rebinds the button: the cell becomes current, then `del` runs.
    virtual void SetSimpleInfoFuncUnit(const engine::EventDelegate* del);
    virtual void SetSimpleInfoFuncUnit(std::function<void()> callback);
    virtual void SetSimpleInfo(std::shared_ptr<DataStructBase> data);
    virtual void SetCurrent();
    void RefreshSimpleInfo() { OnSetSimpleInfo(_infoData); }
    // Replays the appear tween.
    void ResetTweener();

    // The cell clicked last, in any list.
    static SimpleInfoBase* current() { return _current.get(); }
    const std::map<int, engine::GameObject*>& composition() const { return _composition; }
    const std::shared_ptr<DataStructBase>& infoData() const { return _infoData; }
    template <class T, class E>
    T* GetPart(E part) const {
        return PartOf<T>(_composition, static_cast<int>(part));
    }

protected:
    virtual void OnInitialize() = 0;
    virtual void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) = 0;

private:
    void BindButton(const std::function<void()>& extra);

    static engine::Ref<SimpleInfoBase> _current;
    std::map<int, engine::GameObject*> _composition;
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::UITweener> _tweener;
    engine::Ref<engine::UIButton> _infoFuncButton;
    std::shared_ptr<DataStructBase> _infoData;
    bool _isInitialize = false;
};

// A scrolling list that keeps all its data but only as many cells as fit the
// visible area plus five lines; cells that leave one edge are moved to the
// other and refilled.
class ListViewerComponent : public engine::Component {
public:
    enum class Parts : int { Background = 0, NoMemberLabel = 80, NoData = 998, SimpleInfoParent = 999 };

    virtual void Initialize();
    virtual void SetSimpleInfoGap(int itemPosGap, ListViewerLineUpType lineup, int colCount);
    virtual void ClearAllDataList();
    virtual void Refresh();

    // Replaces the data (none: nothing changes); reversed when not forward.
    template <class T>
    void SetDataList(ListViewerResponsePacketType type, const std::vector<std::shared_ptr<T>>* dataList,
                     bool isListMoveForward) {
        if (!dataList) return;
        ReplaceData(*dataList);
        ApplyDirection(isListMoveForward);
        _listViewType = type;
    }
    template <class T>
    void SetDataListWithRefresh(ListViewerResponsePacketType type, const std::vector<std::shared_ptr<T>>* dataList,
                                bool isListMoveForward) {
        SetDataList(type, dataList, isListMoveForward);
        Refresh();
    }
    // Replaces the data and redraws the cells where they are.
    template <class T>
    void UpdateDataList(const std::vector<std::shared_ptr<T>>* dataList, const GetSimpleInfoNewData<T>& newData) {
        if (!dataList) return;
        ReplaceData(*dataList);
        DataList answers;
        for (auto& cell : _simpleInfoList) {
            std::shared_ptr<T> old = cell ? std::dynamic_pointer_cast<T>(cell->infoData()) : nullptr;
            answers.push_back(newData ? newData(*dataList, old) : nullptr);
        }
        RedrawCells(answers);
    }

    void Open();
    void Close();
    void SetScrollToStartPosition();
    void SetSimpleInfoFunc(std::function<void()> func) { _simpleInfoFunc = std::move(func); }
    void RunSimpleInfoFunc() {
        if (_simpleInfoFunc) _simpleInfoFunc();
    }
    template <class T, class E>
    T* GetPart(E part) const {
        return PartOf<T>(_parts, static_cast<int>(part));
    }

    const std::vector<engine::Ref<SimpleInfoBase>>& simpleInfoList() const { return _simpleInfoList; }
    engine::GameObject* simpleViewParent() const { return _simpleViewParent.get(); }
    float itemPosGap() const { return _itemPosGap; }
    engine::UIScrollView* scrollView() const { return _scrollView.get(); }
    engine::SpringPanel* springPanel() const { return _springPanel.get(); }
    const DataList& dataList() const { return _dataList; }
    int preOffsetLineCount() const { return _preOffsetLineCount; }
    int itemCachedCount() const { return _colCount * _itemCachedLine; }

protected:
    void OnDisable() override { Close(); }

private:
    template <class T>
    void ReplaceData(const std::vector<std::shared_ptr<T>>& items) {
        _dataList.assign(items.begin(), items.end());
    }
    void ApplyDirection(bool isListMoveForward);
    void RedrawCells(const DataList& answers);
    SimpleInfoBase* CreateCell();
    void SetInfoPosition(SimpleInfoBase& cell, int order) const;
    engine::Routine UpdateListViewer();
    // The first visible line for the panel's clip offset; false when the
    // content lies within the panel (nothing to recycle).
    bool CurrentLine(int& line) const;
    void LoadRecycleItem(int first, bool lower);

    std::map<int, engine::GameObject*> _parts;
    DataList _dataList;
    std::vector<engine::Ref<SimpleInfoBase>> _simpleInfoList;
    engine::Ref<engine::GameObject> _simpleViewParent;
    float _itemPosGap = 100;
    ListViewerResponsePacketType _listViewType = ListViewerResponsePacketType::RankingSimpleInfo;
    std::function<void()> _simpleInfoFunc;
    engine::Ref<engine::UIPanel> _scrollPanel;
    engine::Ref<engine::UIScrollView> _scrollView;
    engine::Ref<engine::GameObject> _noDataObject;
    engine::Ref<engine::SpringPanel> _springPanel;
    ListViewerLineUpType _lineUp = ListViewerLineUpType::Vertical;
    engine::Vec3 _startScrollPosition{};
    engine::Vec3 _startPanelOffset{};
    bool _isListMoveForward = true;
    engine::Vec3 _simpleInfoItemAdjustPosition{};
    bool _isInitialize = false;
    int _colCount = 1;
    int _preOffsetLineCount = 0;
    int _itemCachedLine = 0;
};

// A page that a view switches to: hidden until opened; closing runs the
// close action.
class PageBase : public engine::Component {
public:
    virtual bool Initialize();
    virtual bool OpenPage();
    virtual bool ClosePage();
    virtual void Activate();
    virtual void Deactivate();
    void SetCloseAction(std::function<void()> action) { _closeAction = std::move(action); }
    const std::function<void()>& closeAction() const { return _closeAction; }

    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    bool isInitialized() const { return _isInitialize; }
    bool isOpen() const { return _isOpen; }

private:
    std::map<int, engine::GameObject*> _parts;
    bool _isInitialize = false;
    bool _isOpen = false;
    std::function<void()> _closeAction;
};

}  // namespace krov
