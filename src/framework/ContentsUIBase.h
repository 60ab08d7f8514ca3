#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Object.h"
#include "framework/NumberedRegistry.h"
#include "framework/UIScreenNumbers.h"

namespace krov {

// Base of every full-screen view of the lobby. The views exist hidden in the
// scene from its start, are registered by number when the lobby's root is
// created and initialise on their first open. One view is open at a time.
// The entry of a destroyed view stays registered and answers none.
class ContentsUIBase : public engine::Component {
protected:
    // The view's own one-time set-up.
    virtual void OnInitialize() = 0;

public:
    // Replaces the registry with the views under `parent` and hides them.
    static void InitializeAllView(engine::GameObject* parent);
    // None for 0 or an unregistered number.
    static ContentsUIBase* GetView(UIViewNo no);
    // None for 0 or an empty entry; an unregistered number or an entry of
    // another kind fails (std::out_of_range, WrongKindError).
    template <class T>
    static T* GetView(UIViewNo no) {
        if (no == UIViewNo::kNone) return nullptr;
        return registry().template Get<T>(ToInt(no), "view");
    }
    static ContentsUIBase* currentView();
    // Opens the registered view of that number on one of its own records (a
    // shop category, a kingdom); false, with an error logged, when no such
    // view is registered or it opens on none.
    static bool OpenViewWithSetData(UIViewNo no, int64_t record);

    void Initialize();
    virtual void OpenView();
    virtual void CloseView();

    template <class T, class E>
    T* GetPart(E partEnum) const {
        return PartOf<T>(_parts, static_cast<int>(partEnum));
    }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    UIViewNo viewNo() const { return _viewNo; }
    // Whether the view has bound its children (OnInitialize ran).
    bool isInitialize() const { return _isInitialize; }
    const std::function<void()>& backButtonCloseViewAction() const { return _backButtonCloseViewAction; }
    // Run by the back key instead of closing this view.
    void SetBackButtonCloseViewAction(std::function<void()> action) { _backButtonCloseViewAction = std::move(action); }
    // Fades the view's parent in.
    void RunUIDirection();

private:
    static NumberedRegistry<ContentsUIBase>& registry();

    std::map<int, engine::GameObject*> _parts;
    UIViewNo _viewNo = UIViewNo::kNone;
    bool _isInitialize = false;
    std::function<void()> _backButtonCloseViewAction;
};

// A view that opens on one of its own records. Areas below the view's own
// open it by number through ContentsUIBase::OpenViewWithSetData.
class ContentsSetDataView {
public:
    virtual ~ContentsSetDataView() = default;
    virtual void OpenViewWithSetData(int64_t record) = 0;
};

// A view that sells the coin of its own game from the lobby's top bar while
// it is active.
class ContentsCoinAddView {
public:
    virtual ~ContentsCoinAddView() = default;
    virtual void CoinAddButtonClick() = 0;
};

// A view that reads its records again when the server says they changed
// (the shop view, when the card table moved on).
class ContentsRefreshView {
public:
    virtual ~ContentsRefreshView() = default;
    virtual void RefreshView() = 0;
};

// A view with pages of its own that the back key closes before it asks to
// quit (the lobby's home view).
class ContentsPagesView {
public:
    virtual ~ContentsPagesView() = default;
    virtual bool IsOpenPages() = 0;
    virtual void OpenPagesClose() = 0;
};

}  // namespace krov
