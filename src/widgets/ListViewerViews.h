/*
 * Lets one template add the same list interface to two different bases, a view and a popup.
 * OnInitialize creates the list component on the owner's object, and the public methods then pass
 * their arguments on to it. Until that has happened, setters do nothing and getters return null,
 * zero or an empty list. The two concrete classes add the opening and closing order.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/ContentsUIBase.h"
#include "framework/PopupBase.h"
#include "widgets/ListViewer.h"

namespace krov {

// What a list view and a list popup forward to their list component; the
// component is added to the owner's own object when it initialises.
template <class Base>
class ListViewerOwner : public Base {
public:
    template <class T>
    void SetDataList(ListViewerResponsePacketType type, const std::vector<std::shared_ptr<T>>* dataList,
                     bool isListMoveForward) {
        if (auto* list = _listViewerComponent.get()) list->SetDataList(type, dataList, isListMoveForward);
    }
    template <class T>
    void SetDataListWithRefresh(ListViewerResponsePacketType type, const std::vector<std::shared_ptr<T>>* dataList,
                                bool isListMoveForward) {
        if (auto* list = _listViewerComponent.get()) list->SetDataListWithRefresh(type, dataList, isListMoveForward);
    }
    // T is deduced from both arguments, so a bare lambda for newData compiles only when the caller
    // names T; otherwise pass a GetSimpleInfoNewData<T>. The function is asked once per cell, with
    // a null old item when the cell holds no T.
    template <class T>
    void UpdateDataList(const std::vector<std::shared_ptr<T>>* dataList, const GetSimpleInfoNewData<T>& newData) {
        if (auto* list = _listViewerComponent.get()) list->UpdateDataList(dataList, newData);
    }
    virtual void SetSimpleInfoGap(int itemPosGap, ListViewerLineUpType lineup, int colCount) {
        if (auto* list = _listViewerComponent.get()) list->SetSimpleInfoGap(itemPosGap, lineup, colCount);
    }
    virtual void ClearAllDataList() {
        if (auto* list = _listViewerComponent.get()) list->ClearAllDataList();
    }
    void Refresh() {
        if (auto* list = _listViewerComponent.get()) list->Refresh();
    }
    void SetSimpleInfoFunc(std::function<void()> func) {
        if (auto* list = _listViewerComponent.get()) list->SetSimpleInfoFunc(std::move(func));
    }

    ListViewerComponent* listViewerComponent() const { return _listViewerComponent.get(); }
    engine::UIScrollView* scrollView() const { return list() ? list()->scrollView() : nullptr; }
    const std::vector<engine::Ref<SimpleInfoBase>>& simpleInfoList() const {
        // Static, so that the returned reference stays valid when there is no component.
        static const std::vector<engine::Ref<SimpleInfoBase>> none;
        return list() ? list()->simpleInfoList() : none;
    }
    engine::GameObject* simpleViewParent() const { return list() ? list()->simpleViewParent() : nullptr; }
    // Gives 0 before initialisation, whereas a fresh component starts at 100.
    float itemPosGap() const { return list() ? list()->itemPosGap() : 0; }

protected:
    // Derived owners call this first in their own OnInitialize.
    void OnInitialize() override {
        // Data set before this line is dropped, not queued, because the forwarding methods find no
        // component.
        _listViewerComponent = this->gameObject().template AddComponent<ListViewerComponent>();
        _listViewerComponent->Initialize();
    }
    ListViewerComponent* list() const { return _listViewerComponent.get(); }

private:
    engine::Ref<ListViewerComponent> _listViewerComponent;
};

// A full-screen view that is a list.
class ListViewerBase : public ListViewerOwner<ContentsUIBase> {
public:
    void OpenView() override;
    void CloseView() override;
};

// A popup that is a list.
class PopupListViewerBase : public ListViewerOwner<PopupBase> {
public:
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
};

}  // namespace krov
