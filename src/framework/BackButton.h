#pragma once

#include <optional>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Delegate.h"
#include "framework/MonoSingleton.h"
#include "framework/UIScreenNumbers.h"

namespace krov {

class ContentsUIBase;

// Turns the device back key into closing the top message popup or popup,
// going back one view, closing the home view's pages, or asking whether to
// quit. Keeps the stack of views the user went through. Lives across scenes
// from the login scene on.
class BackButton : public MonoSingleton<BackButton> {
public:
    // Once: unlocks.
    void Initialize();
    bool isLock() const { return _isLock; }
    void SetLock(bool isLock_) { _isLock = isLock_; }
    // Fewer than 2 views on the stack.
    static bool isLobby() { return openViewList().size() < 2; }
    // The view stack, bottom first.
    static std::vector<UIViewNo>& openViewList();

    void SetBackButtonEvent(engine::EventDelegate del) { _backEvent = std::move(del); }
    void RunBackButton();
    // Pushes the view unless it is on top; the on-screen button shows from 2 views on.
    void AddOpenViewList(const ContentsUIBase* view);
    static void AddView(UIViewNo viewNo);
    // Removes the first occurrence of each number whose view is not the
    // current one; a positive number must be registered.
    static void RemoveView(const std::vector<UIViewNo>& viewno);
    static void CloseAllOpenView();
    void ActiveBackButton(bool isActive);
    // The back-key check, run every frame.
    void CheckApplicationQuit();

    void ReadFields(const engine::Fields& fields) override;

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    static void PushUnlessOnTop(UIViewNo viewNo);
    void RefuseBackKey();

    bool _isInitialize = false;
    engine::Ref<engine::GameObject> _backButton;
    std::optional<engine::EventDelegate> _backEvent;
    bool _isApplicationQuitting = false;
    bool _isLock = false;
};

}  // namespace krov
