#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Object.h"

namespace krov {

// Base of the items of a DivideManagementObjectPoolingList: a component
// that shows itself when activated, hides when inactivated, and tells its
// pool about both.
class ObjectPoolingItemBase : public engine::Component {
public:
    using OnItemActivateDeleagte = std::function<void(ObjectPoolingItemBase*)>;
    using OnItemInactivateDelegate = std::function<void(ObjectPoolingItemBase*)>;

    // Runs OnInitialize once.
    void Initialize();
    void Activate();
    void Inactivate();
    void SetItemStateChangeDelegate(OnItemActivateDeleagte onItemActive, OnItemInactivateDelegate onItemInactive);

    // True while the item waits inactive in its pool.
    bool isAvaliable() const { return _isAvaliable; }
    bool isInitialized() const { return _isInitialized; }
    // The object's own pooling component, looked up once.
    ObjectPoolingItemBase* component();

protected:
    virtual void OnInitialize() = 0;
    virtual void OnActivate();
    virtual void OnInactivate();

private:
    OnItemActivateDeleagte _onItemActiveDelegate;
    OnItemInactivateDelegate _onItemInactiveDeleagte;
    bool _isAvaliable = false;
    engine::Ref<ObjectPoolingItemBase> _component;
    bool _isInitialized = false;
};

namespace detail {
bool PoolReporterOn();
void LogPoolError(const char* message);
}  // namespace detail

// A pool of UI items kept in an active and an inactive list; the items move
// themselves between the lists when they are activated or inactivated. New
// items come from the owner's creation delegate. Items are never destroyed
// by the pool.
template <class T>
class DivideManagementObjectPoolingList {
public:
    using CreatePrefabInstanceDelegate = std::function<engine::GameObject*()>;
    using AfterObjectCreateDelegate = std::function<void(T*)>;

    explicit DivideManagementObjectPoolingList(CreatePrefabInstanceDelegate createPrefabInstanceDelegate,
                                               AfterObjectCreateDelegate afterObjectCreateDelegate = {})
        : _createPrefabInstanceDelegate(std::move(createPrefabInstanceDelegate)),
          _afterObjectCreateDelegate(std::move(afterObjectCreateDelegate)) {
        if (!_createPrefabInstanceDelegate && detail::PoolReporterOn())
            detail::LogPoolError("Object Create Delegate Method is Null.");
    }
    // The items outlive the pool only briefly (until their objects go);
    // they must not call back into it meanwhile.
    ~DivideManagementObjectPoolingList() {
        for (auto* list : {&_activatedObjectList, &_inactivatedObjectList})
            for (auto& item : *list)
                if (T* live = item.get()) live->SetItemStateChangeDelegate({}, {});
    }
    DivideManagementObjectPoolingList(const DivideManagementObjectPoolingList&) = delete;
    DivideManagementObjectPoolingList& operator=(const DivideManagementObjectPoolingList&) = delete;

    // An active item: the inactive item waiting longest, else a new one. An
    // item destroyed elsewhere stays at the head of the inactive list, so
    // from then on every request makes a new item.
    T* GetAvaliableObject() {
        if (!_inactivatedObjectList.empty()) {
            if (T* reused = _inactivatedObjectList.front().get()) {
                reused->Activate();
                return reused;
            }
        }
        engine::GameObject* instance = _createPrefabInstanceDelegate ? _createPrefabInstanceDelegate() : nullptr;
        if (!instance) {
            if (detail::PoolReporterOn())
                detail::LogPoolError("[DivideManagementObjectPoolingList] GetAvaliableObject, Prefab instance is null.");
            return nullptr;
        }
        T* item = instance->GetComponent<T>();
        if (!item) {
            if (detail::PoolReporterOn())
                detail::LogPoolError("[DivideManagementObjectPoolingList] GetAvaliableObject, Component is null.");
            return nullptr;
        }
        item->Initialize();
        item->SetItemStateChangeDelegate([this](ObjectPoolingItemBase* i) { OnItemActivated(i); },
                                         [this](ObjectPoolingItemBase* i) { OnItemInactivated(i); });
        if (_afterObjectCreateDelegate) _afterObjectCreateDelegate(item);
        item->Activate();
        return item;
    }

    void ReturnAllObjectToInactive() {
        DropDestroyed(_activatedObjectList);
        while (!_activatedObjectList.empty()) {
            T* first = _activatedObjectList.front().get();
            first->Inactivate();
            // An item that did not report its inactivation still leaves, so the loop ends.
            if (!_activatedObjectList.empty() && _activatedObjectList.front().get() == first)
                _activatedObjectList.erase(_activatedObjectList.begin());
        }
    }

    T* operator[](int index) const { return At(_activatedObjectList, index); }
    T* Item(int index) const { return At(_activatedObjectList, index); }
    T* GetInactivatedObject(int index) const { return At(_inactivatedObjectList, index); }
    T* Find(const std::function<bool(T*)>& predicate) const {
        for (const auto& item : _activatedObjectList)
            if (T* live = item.get(); live && predicate(live)) return live;
        return nullptr;
    }
    int activatedObjectCount() const { return static_cast<int>(_activatedObjectList.size()); }
    int inactivatedObjectCount() const { return static_cast<int>(_inactivatedObjectList.size()); }

private:
    using List = std::vector<engine::Ref<T>>;

    static T* At(const List& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
    }
    static void DropDestroyed(List& list) {
        std::erase_if(list, [](const engine::Ref<T>& item) { return !item; });
    }
    static bool Contains(const List& list, T* item) {
        return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
    }
    static void Remove(List& list, T* item) {
        auto it = std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
        if (it != list.end()) list.erase(it);
    }
    void OnItemActivated(ObjectPoolingItemBase* base) {
        T* item = dynamic_cast<T*>(base ? base->component() : nullptr);
        if (!item) return;
        if (!Contains(_activatedObjectList, item)) _activatedObjectList.emplace_back(item);
        Remove(_inactivatedObjectList, item);
    }
    void OnItemInactivated(ObjectPoolingItemBase* base) {
        T* item = dynamic_cast<T*>(base ? base->component() : nullptr);
        if (!item) return;
        Remove(_activatedObjectList, item);
        if (!Contains(_inactivatedObjectList, item)) _inactivatedObjectList.emplace_back(item);
    }

    List _activatedObjectList;
    List _inactivatedObjectList;
    CreatePrefabInstanceDelegate _createPrefabInstanceDelegate;
    AfterObjectCreateDelegate _afterObjectCreateDelegate;
};

}  // namespace krov
