#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace krov {

class StatusEffectDirecting;

// What the object views take from the battle scene's object pools; the
// pools sit with the battle managers and install themselves here.
class FieldViewPool {
public:
    virtual ~FieldViewPool() = default;
    virtual engine::GameObject* GetIngameEffectObject(const std::string& key, const std::string& path,
                                                      engine::GameObject* parent, bool isBundle) = 0;
    // A free directing of the key, attached under parent; none when it cannot be made.
    virtual StatusEffectDirecting* GetIngameStatusEffectObjectList(const std::string& key, const std::string& path,
                                                                   engine::GameObject* parent) = 0;

    static FieldViewPool* current() { return installed(); }
    static void Install(FieldViewPool* pool) { installed() = pool; }
    // Forgets the pool when it is the installed one.
    static void Uninstall(FieldViewPool* pool) {
        if (installed() == pool) installed() = nullptr;
    }

private:
    static FieldViewPool*& installed() {
        static FieldViewPool* pool = nullptr;
        return pool;
    }
};

}  // namespace krov
