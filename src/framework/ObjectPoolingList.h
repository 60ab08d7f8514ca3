/*
 * Keeps every component it makes in one list and tells free from used by the object's own active
 * flag alone. A caller takes an object with GetObject and gives it back by hiding it; there is no
 * return call. Entries are weak in effect: one whose object is gone reads as null and is skipped,
 * but keeps its slot.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace krov {

// Run once on every object an ObjectPoolingList makes.
class ObjectPoolingBase {
public:
    virtual ~ObjectPoolingBase() = default;
    virtual void ObjectInitialize() = 0;
};

namespace detail {
// A new object from the template under the parent; none (logged) when the
// template is missing.
engine::GameObject* CreatePooledObject(const std::string& path, engine::GameObject* parent, bool isBundle);
void DiscardPooledObject(engine::GameObject* object, const std::string& path);
}  // namespace detail

// A pool of components made from a template path under a parent object; a
// free object is simply a hidden one. Objects are never destroyed by the pool.
// T is a component that implements ObjectPoolingBase.
template <class T>
class ObjectPoolingList {
public:
    using ObjectAdditionalDelegate = std::function<void(T*)>;
    using ObjectMethodExcutionLoopDelegate = std::function<void(T*, int)>;

    ObjectPoolingList(std::string path, engine::GameObject* parentTransform, bool isBundle, int preloadCount = 0)
        : _path(std::move(path)), _parentTransform(parentTransform), _isBundle(isBundle) {
        // Each object made here stays shown until the loop ends, so GetObject finds no hidden one
        // and makes a new one each time: a count of 3 gives three objects. Hiding them inside the
        // loop would hand the first one out again.
        if (preloadCount <= 0) return;
        for (int i = 0; i < preloadCount; ++i) GetObject();
        SetAllObjectActive(false);
    }

    // The first hidden live object, shown; else a new one.
    T* GetObject() {
        for (const auto& object : _objectList)
            if (T* live = object.get(); live && !live->gameObject().activeSelf()) {
                live->gameObject().SetActive(true);
                return live;
            }
        return MakeObject();
    }

    T* operator[](int i) const { return Item(i); }
    // Null both for an index out of range and for a slot whose object is gone, so callers looping
    // up to Count must check each result.
    T* Item(int i) const {
        return i >= 0 && i < Count() ? _objectList[static_cast<size_t>(i)].get() : nullptr;
    }
    int Count() const { return static_cast<int>(_objectList.size()); }
    int ActivatedItemCount() const {
        int shown = 0;
        for (const auto& object : _objectList)
            if (T* live = object.get(); live && live->gameObject().activeSelf()) ++shown;
        return shown;
    }
    T* Find(const std::function<bool(T*)>& predicate) const {
        for (const auto& object : _objectList)
            if (T* live = object.get(); live && predicate(live)) return live;
        return nullptr;
    }
    const std::vector<engine::Ref<T>>& objectList() const { return _objectList; }

    // Applies only to objects made afterwards; preloaded ones exist before this can be called and
    // are never passed to it.
    void SetNewObjectAdditionalDelegate(ObjectAdditionalDelegate additionalDelegate) {
        _newObjectAdditionalDelegate = std::move(additionalDelegate);
    }
    void SetAllObjectActive(bool isActive) {
        for (const auto& object : _objectList)
            if (T* live = object.get()) live->gameObject().SetActive(isActive);
    }
    // The delegate must not make the pool grow, since adding to the list would invalidate this
    // loop.
    void LoopAllObjectList(const ObjectAdditionalDelegate& additionalDelegate) {
        if (!additionalDelegate) return;
        for (const auto& object : _objectList)
            if (T* live = object.get()) additionalDelegate(live);
    }
    // The number passed is the slot, not a running count: with slot 1 gone, slots 0 and 2 still
    // get 0 and 2.
    void LoopAllObjectList(const ObjectMethodExcutionLoopDelegate& loopDelgate) {
        if (!loopDelgate) return;
        for (size_t i = 0; i < _objectList.size(); ++i)
            if (T* live = _objectList[i].get()) loopDelgate(live, static_cast<int>(i));
    }

private:
    T* MakeObject() {
        engine::GameObject* created = detail::CreatePooledObject(_path, _parentTransform.get(), _isBundle);
        if (!created) return nullptr;
        T* object = created->GetComponent<T>();
        if (!object) {
            detail::DiscardPooledObject(created, _path);
            return nullptr;
        }
        // Initialisation comes before the object joins the list, and the extra delegate runs
        // after, so the delegate already finds it through Count and Item. Showing it comes last.
        static_cast<ObjectPoolingBase*>(object)->ObjectInitialize();
        _objectList.emplace_back(object);
        if (_newObjectAdditionalDelegate) _newObjectAdditionalDelegate(object);
        created->SetActive(true);
        return object;
    }

    std::string _path;
    engine::Ref<engine::GameObject> _parentTransform;
    bool _isBundle;
    std::vector<engine::Ref<T>> _objectList;
    ObjectAdditionalDelegate _newObjectAdditionalDelegate;
};

}  // namespace krov
