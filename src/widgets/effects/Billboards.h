#pragma once

#include <map>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace krov {

// Turns a flat piece of a field object toward its camera (the main camera
// unless told otherwise), re-aiming at most every five frames and only when
// the camera or the piece's height moved.
class KrovBillboard : public engine::Component {
public:
    void Init();
    void SetLocalCameraTransform(engine::GameObject* cameraTransform) { _localTargetCamera = cameraTransform; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateLookAt();
    static engine::Ref<engine::GameObject> _mainCameraTransform;
    engine::Ref<engine::GameObject> _localTargetCamera;
    engine::Vec3 _previousCameraPosition;
    float _previousYPosition = 0;
};

// The laser beam's billboard: keeps the beam's heading and only tilts it
// toward the main camera, re-aiming when the camera moved.
class KrovBillboard_laser : public engine::Component {
public:
    void Init();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateLookAt();
    static engine::Ref<engine::GameObject> _mainCameraTransform;
    engine::Vec3 _previousCameraPosition;
};

// Holds its object's world rotation whatever its parents do.
class KeepUpRotation : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Quat _originQuaternion;
};

// Base of interface panels that live under one common parent, numbered like
// every view's parts, and are hung onto other objects while shown.
class AttachUIBase : public engine::Component {
protected:
    virtual void OnInitialize() = 0;

public:
    AttachUIBase() = default;
    // A copy indexes its own parts: the original's would be another tree's.
    AttachUIBase(const AttachUIBase& other) : engine::Component(other) {}
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    virtual void Initialize();
    virtual void Attach(engine::GameObject& parentTrs);
    virtual void Detach();
    void SetAttachViewLocalPosition(engine::Vec3 position);

    static void InitializeAttachUI(engine::GameObject* originParent);
    // The registered panel of that number; the number must be registered.
    static AttachUIBase& GetView(int no);
    template <class T>
    static T& GetView(int no) {
        return dynamic_cast<T&>(GetView(no));
    }
    // The numbered child, which must be there: itself for the scene-object
    // type, else its component of type T (none when it has none).
    template <class T>
    T* GetPart(int partIndex) const {
        engine::GameObject* part = _parts.at(partIndex);
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return part;
        else
            return part->GetComponent<T>();
    }
    template <class T, class E>
        requires std::is_enum_v<E>
    T* GetPart(E part) const {
        return GetPart<T>(static_cast<int>(part));
    }

private:
    static std::map<int, engine::Ref<AttachUIBase>> _attachViewList;
    static engine::Ref<engine::GameObject> _originParent;
    engine::Vec3 _originPosition;
    bool _isInitialize = false;
    std::map<int, engine::GameObject*> _parts;
};

}  // namespace krov
