/*
 * Aims flat pieces at a camera and hangs interface panels onto other objects. Both billboard
 * classes start a named routine when enabled; it fetches the main camera into a static reference
 * of its class, then compares positions between waits and turns the object only after a change.
 * For panels, InitializeAttachUI must fill the static registry before GetView can find one; Attach
 * and Detach then move a panel between its host and the common parent.
 */
#include "widgets/effects/Billboards.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "framework/Debug.h"
#include "framework/TREE.h"

namespace krov {

namespace {
constexpr int kFramesBetweenAims = 5;

engine::GameObject* MainCameraObject() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->gameObject() : nullptr;
}

engine::Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
}
}  // namespace

// ---- KrovBillboard

engine::Ref<engine::GameObject> KrovBillboard::_mainCameraTransform;

// Replaces a target given through SetLocalCameraTransform. The routine calls this only while there
// is no living target, so a given camera stays in use until it is gone.
void KrovBillboard::Init() {
    engine::GameObject* camera = MainCameraObject();
    if (!camera) return;
    if (!_mainCameraTransform) _mainCameraTransform = camera;
    _localTargetCamera = _mainCameraTransform;
}

void KrovBillboard::OnEnable() {
    _previousCameraPosition = {};
    _previousYPosition = 0;
    StartRoutine(UpdateLookAt(), "UpdateLookAt");
}

void KrovBillboard::OnDisable() { StopRoutine("UpdateLookAt"); }

engine::Routine KrovBillboard::UpdateLookAt() {
    while (true) {
        if (!_localTargetCamera) {
            Init();
            co_await engine::NextFrame();
            continue;
        }
        engine::GameObject& camera = *_localTargetCamera;
        engine::GameObject& self = gameObject();
        if (!(camera.localPosition() == _previousCameraPosition && self.position().y == _previousYPosition)) {
            self.LookAt(camera.position());
            const engine::Vec3 e = self.rotation().ToEuler();
            // LookAt gives the full turn toward the camera; the yaw is then dropped and the pitch
            // negated, so Euler angles (20, 180, 0) become (-20, 0, 0).
            self.SetRotation(engine::Quat::Euler(-e.x, 0, e.z));
            _previousCameraPosition = camera.localPosition();
            _previousYPosition = self.position().y;
        }
        co_await WaitFrames(kFramesBetweenAims);
    }
}

// ---- KrovBillboard_laser

engine::Ref<engine::GameObject> KrovBillboard_laser::_mainCameraTransform;

void KrovBillboard_laser::Init() {
    if (engine::GameObject* camera = MainCameraObject()) _mainCameraTransform = camera;
}

void KrovBillboard_laser::OnEnable() {
    _previousCameraPosition = {};
    StartRoutine(UpdateLookAt(), "UpdateLookAt");
}

void KrovBillboard_laser::OnDisable() { StopRoutine("UpdateLookAt"); }

engine::Routine KrovBillboard_laser::UpdateLookAt() {
    while (true) {
        if (!_mainCameraTransform) {
            Init();
            co_await engine::NextFrame();
            continue;
        }
        engine::GameObject& camera = *_mainCameraTransform;
        if (!(camera.localPosition() == _previousCameraPosition)) {
            engine::GameObject& self = gameObject();
            self.LookAt(camera.position());
            const engine::Vec3 e = self.rotation().ToEuler();
            // Unlike KrovBillboard this keeps the yaw, which is read after LookAt, and drops the
            // roll: (20, 135, 3) becomes (-20, 135, 0).
            self.SetRotation(engine::Quat::Euler(-e.x, e.y, 0));
            _previousCameraPosition = camera.localPosition();
        }
        co_await WaitFrames(kFramesBetweenAims);
    }
}

// ---- KeepUpRotation

void KeepUpRotation::Awake() { _originQuaternion = gameObject().rotation(); }

void KeepUpRotation::Update() { gameObject().SetRotation(_originQuaternion); }

// ---- AttachUIBase

std::map<int, engine::Ref<AttachUIBase>> AttachUIBase::_attachViewList;
engine::Ref<engine::GameObject> AttachUIBase::_originParent;

void AttachUIBase::Initialize() {
    if (_isInitialize) return;
    Debug::Log("Initialize " + gameObject().name() + " view");
    _originPosition = gameObject().position();
    // Set before OnInitialize, so a nested Initialize returns at once. The parts are collected
    // before it too, so an override can already call GetPart.
    _isInitialize = true;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    OnInitialize();
}

void AttachUIBase::Attach(engine::GameObject& parentTrs) {
    if (!_isInitialize) Initialize();
    gameObject().SetActive(true);
    gameObject().SetParent(&parentTrs);
}

// Puts the panel back at the world position saved by Initialize, so that must have run first, as
// it does in Attach. Without an origin parent the panel is only hidden and stays under its host.
void AttachUIBase::Detach() {
    gameObject().SetActive(false);
    if (!_originParent) return;
    gameObject().SetPosition(_originPosition);
    gameObject().SetParent(_originParent.get());
}

void AttachUIBase::SetAttachViewLocalPosition(engine::Vec3 position) { gameObject().SetLocalPosition(position); }

void AttachUIBase::InitializeAttachUI(engine::GameObject* originParent) {
    _originParent = originParent;
    _attachViewList.clear();
    for (auto& [no, view] : TREE::GetChildList<AttachUIBase>(originParent)) {
        _attachViewList.emplace(no, view);
        view->gameObject().SetActive(false);
    }
}

// Throws for an unknown number and also for a panel destroyed since registration. The typed
// overload casts the result to a reference, which throws std::bad_cast when the panel has another
// type.
AttachUIBase& AttachUIBase::GetView(int no) {
    auto it = _attachViewList.find(no);
    if (it == _attachViewList.end() || !it->second)
        throw std::out_of_range("[AttachUIBase] GetView, no view of number " + std::to_string(no));
    return *it->second;
}

}  // namespace krov
