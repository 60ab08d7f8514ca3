/*
 * Shakes a camera in random hops around its resting place and decides when a shake begins.
 * Directors read lists of shakes from layout fields; each entry runs as its own routine, which
 * waits its delay and then calls the CameraShaker held in a static reference of the director's
 * class. CameraDirector starts entries on a state change or, for an effect, on enabling, and the
 * lobby's director on enabling or by message. EventCamera stands apart: it finds one instance and
 * switches it off on waking.
 */
#include "widgets/effects/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "framework/Debug.h"

namespace krov {

namespace {
constexpr float kFadePart = 0.3f;
constexpr float kFadeEndStrength = 0.15f;
constexpr float kHopsPerSecond = 10;

// Lazily found shaker, looked up again once its object is gone.
CameraShaker* FindShaker(engine::Ref<CameraShaker>& cache) {
    if (!cache) cache = engine::Engine::Current().FindObjectOfType<CameraShaker>();
    return cache.get();
}

// One director entry: its delay in game time, then the shake on the kept
// shaker; a shaker destroyed during the delay is not called.
template <class Data>
engine::Routine ShakeAfterDelay(Data data, engine::Ref<CameraShaker>& shaker) {
    // The data is a copy because the routine outlives the loop that started it. The shaker can be
    // a reference since both callers pass a static, which is read again after the wait.
    if (data.startDelayTime > 0) co_await engine::WaitSeconds(data.startDelayTime);
    if (shaker) shaker->Shake(data.intensity, data.durationTime);
}
}  // namespace

// ---- CameraShaker

void CameraShaker::Awake() { _originPosition = gameObject().localPosition(); }

void CameraShaker::Shake(float intensity, float duration) {
    // Two sequences would both write the local position, so the running one is stopped first. The
    // camera may be off centre then, but the new shake still works from _originPosition, so
    // offsets do not add up.
    StopAllRoutines();
    StartRoutine(ShakeSequence(intensity, duration));
}

engine::Routine CameraShaker::ShakeSequence(float intensity, float duration) {
    auto& random = engine::Engine::Current().viewRandom();
    float timer = 0;
    float movingPercent = 1;
    engine::Vec3 direction;
    float angleSeed = random.Value();
    const float fadeTime = duration * kFadePart;
    const float fadeStartTime = duration - fadeTime;
    while (true) {
        // A duration of zero or less ends here, before the division by fadeTime below.
        if (timer >= duration) {
            gameObject().SetLocalPosition(_originPosition);
            co_return;
        }
        if (movingPercent >= 1) {
            // Adds half a turn, give or take a quarter, so each hop goes roughly opposite to the
            // last: a seed of 0.2 becomes 0.45 to 0.95. Sums above 1 wrap, so 1.4 becomes 0.4.
            angleSeed = angleSeed + 0.5f + random.Range(-25.0f, 25.0f) * 0.01f;
            if (angleSeed < 0) angleSeed = 1 - angleSeed;
            if (angleSeed > 1) angleSeed -= 1;
            const float angle = 2 * std::numbers::pi_v<float> * angleSeed;
            direction = {std::cos(angle), std::sin(angle), 0};
            movingPercent = 0;
        }
        const float dt = engine::Time::deltaTime();
        timer += dt;
        movingPercent += dt * kHopsPerSecond;
        // The radius stays whole until the last 30% of the time, then falls evenly to 15%. For a
        // duration of 2 the fade begins at 1.4, and at 1.7 the factor is 0.575.
        const float fade = 1 + (kFadeEndStrength - 1) * std::clamp((timer - fadeStartTime) / fadeTime, 0.0f, 1.0f);
        const engine::Vec3 target = _originPosition + direction * (intensity * fade);
        // Interpolates from the camera's present place, not from the start of the hop, so each
        // frame covers a share of what is still left.
        const engine::Vec3 now =
            engine::Lerp(gameObject().localPosition(), target, std::clamp(movingPercent, 0.0f, 1.0f));
        gameObject().SetLocalPosition(now);
        if ((now - direction).Magnitude() < 0.5f) movingPercent = 1;
        co_await engine::NextFrame();
    }
}

// ---- CameraDirector

engine::Ref<CameraShaker> CameraDirector::_mainCameraShaker;

namespace {
template <class Data>
std::vector<Data> ReadShakes(const engine::Fields& fields, const std::string& key, bool withState) {
    std::vector<Data> list;
    for (auto& entry : fields.Children(key)) {
        Data data;
        if constexpr (requires { data.triggerState; })
            if (withState) data.triggerState = static_cast<UnitState>(entry.GetInt("triggerState"));
        data.startDelayTime = entry.GetFloat("startDelayTime", data.startDelayTime);
        data.durationTime = entry.GetFloat("durationTime", data.durationTime);
        data.intensity = entry.GetFloat("intensity", data.intensity);
        list.push_back(data);
    }
    return list;
}
}  // namespace

void CameraDirector::ReadFields(const engine::Fields& fields) {
    cameraShakeDataList = ReadShakes<CameraShakeData>(fields, "cameraShakeDataList", true);
    _isEffect = fields.GetBool("isEffect", _isEffect);
}

void CameraDirector::Initialize() {
    if (_isInitialize) return;
    FindShaker(_mainCameraShaker);
    if (!_isEffect) {
        // A director on an object without a field-object view has no hook
        // to install and shakes only when called directly.
        for (auto& component : gameObject().components()) {
            if (auto* host = dynamic_cast<CameraDirectorHost*>(component.get())) {
                // The hook holds a Ref and tests it on each call, since the host keeps the hook
                // and may outlive this director.
                engine::Ref<CameraDirector> self(this);
                host->SetCameraDirectorAction([self](UnitState state) {
                    if (self) self->CheckStateToCameraDirection(state);
                });
                break;
            }
        }
    }
    _isInitialize = true;
}

void CameraDirector::OnEnable() {
    if (!_isEffect) return;
    Initialize();
    if (!_mainCameraShaker) return;
    // Entries do not queue: with delays of 0 and 0.5 and durations of 1, the second shake cuts the
    // first off after 0.5 seconds. The trigger state is ignored here.
    for (const auto& data : cameraShakeDataList) StartRoutine(StartCameraShakeSequence(data));
}

void CameraDirector::CheckStateToCameraDirection(UnitState state) {
    Initialize();
    if (!_mainCameraShaker) return;
    for (const auto& data : cameraShakeDataList)
        if (data.triggerState == state) StartRoutine(StartCameraShakeSequence(data));
}

engine::Routine CameraDirector::StartCameraShakeSequence(CameraShakeData data) {
    return ShakeAfterDelay(data, _mainCameraShaker);
}

// ---- CameraDirectorForLobby

engine::Ref<CameraShaker> CameraDirectorForLobby::_mainCameraShaker;

void CameraDirectorForLobby::ReadFields(const engine::Fields& fields) {
    cameraShakeDataForLobbyList = ReadShakes<CameraShakeDataForLobby>(fields, "cameraShakeDataForLobbyList", false);
}

void CameraDirectorForLobby::Initialize() { FindShaker(_mainCameraShaker); }

void CameraDirectorForLobby::OnEnable() {
    // Leaving before the lookup keeps a director with nothing to play from logging an error where
    // there is no shaker.
    if (cameraShakeDataForLobbyList.empty()) return;
    Initialize();
    if (!_mainCameraShaker) {
        Debug::LogErrorOnLocal("[CameraDirectorForLobby] OnEnable, _mainCameraShaker is null");
        return;
    }
    for (const auto& data : cameraShakeDataForLobbyList) StartRoutine(StartCameraShakeSequence(data));
}

engine::Routine CameraDirectorForLobby::StartCameraShakeSequence(CameraShakeDataForLobby data) {
    return ShakeAfterDelay(data, _mainCameraShaker);
}

void CameraDirectorForLobby::Shake(float intensity, float durationTime) {
    Initialize();
    if (!_mainCameraShaker) {
        Debug::LogErrorOnLocal("[CameraDirectorForLobby] Shake, _mainCameraShaker is null");
        return;
    }
    _mainCameraShaker->Shake(intensity, durationTime);
}

bool CameraDirectorForLobby::OnMessage(std::string_view name, const engine::MessageArgs& args) {
    // Argument 0 is the intensity and argument 1 the duration; any other message name is reported
    // as not handled.
    if (name != "Shake") return false;
    Shake(engine::MessageFloat(args, 0, 1), engine::MessageFloat(args, 1, 1));
    return true;
}

// ---- EventCamera

engine::Ref<EventCamera> EventCamera::_instance;

EventCamera* EventCamera::instance() {
    if (!_instance) {
        _instance = engine::Engine::Current().FindObjectOfType<EventCamera>();
        if (!_instance) engine::Log::Error("[EventCamera] Can't Find -EventCamera");
    }
    return _instance.get();
}

void EventCamera::Awake() {
    // The call to instance() fills _instance, without which SetActive does nothing. The camera
    // switched off is the one found, whichever component is waking.
    if (EventCamera* camera = instance()) camera->SetActive(false);
}

void EventCamera::SetActive(bool isActive) {
    if (_instance) gameObject().SetActive(isActive);
}

}  // namespace krov
