#pragma once

#include <map>
#include <type_traits>

#include "engine/Object.h"

namespace krov {

// Numbered parts: the direct children named "<number>_<name>" of a view,
// which each view addresses through its own Parts enumeration.
class TREE {
public:
    // The two parts of an image-with-label widget.
    enum class ImageAndLabelUIParts : int { Image = 1, Label = 2 };

    // The part number of a child's name, or false when the name is no part.
    static bool TryGetPartNumber(const std::string& name, int& number);

    // Adds each numbered child (or its component T) of dst to dic; a number
    // already in the map keeps the part it holds.
    template <class T>
    static void GetChildList(std::map<int, T*>& dic, const engine::GameObject* dst) {
        if (!dst) return;
        // By index: the list of children is not copied.
        for (int i = 0, count = dst->childCount(); i < count; ++i) {
            engine::GameObject* child = dst->GetChild(i);
            T* part = nullptr;
            if constexpr (std::is_same_v<T, engine::GameObject>)
                part = child;
            else
                part = child->GetComponent<T>();
            int number = 0;
            if (part && TryGetPartNumber(child->name(), number)) dic.emplace(number, part);
        }
    }

    template <class T>
    static std::map<int, T*> GetChildList(const engine::GameObject* dst) {
        std::map<int, T*> dic;
        GetChildList(dic, dst);
        return dic;
    }

    // Destroys every child (at the end of the frame); false without a parent.
    static bool RemoveAllChildObject(engine::GameObject* parent);
};

}  // namespace krov
