#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine::detail {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::string name;
    WaitCondition wait;  // checked each frame; never holds while it runs
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    bool done = false;
    bool running = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    ~RoutineState();
};

// Owns every started routine and resumes the due ones once a frame.
class RoutineScheduler {
public:
    std::shared_ptr<RoutineState> Start(Routine routine, const Component* owner, std::string name);
    // Runs a nested routine until its first suspension; true when it is still running.
    bool StartChild(Routine::Handle child, RoutineState& parent);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopOwnedBy(const Component* owner);
    void StopNamed(const Component* owner, const std::string& name);
    void StopAll();
    // Resumes every routine whose wait condition holds.
    void ResumeDue() {
        if (!states_.empty()) ResumeWaiting();
    }
    std::size_t ActiveCount() const;

private:
    std::shared_ptr<RoutineState> Adopt(Routine::Handle handle, const Component* owner, std::string name);
    void ResumeWaiting();
    void Resume(RoutineState& state);
    void RunStep(RoutineState& state);
    void End(RoutineState& state);
    // Drops the ended routines, if any ended since the last time.
    void Collect();

    std::vector<std::shared_ptr<RoutineState>> states_;
    bool ended_ = false;
};

RoutineState& StateOf(std::coroutine_handle<> h);

}  // namespace engine::detail
