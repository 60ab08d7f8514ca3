/*
 * Keeps the registry of views and the current view in one static state and switches between views.
 * OpenView initialises a view on first use, closes the previous one, records itself as current and
 * tells BackButton, whose stack follows what is opened. The base CloseView only hides the object
 * and leaves the current view recorded.
 */
#include "framework/ContentsUIBase.h"

#include <stdexcept>

#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/NumberText.h"
#include "framework/TREE.h"
#include "framework/UpperServices.h"

namespace krov {

namespace {
struct ViewState {
    EngineBinding binding;
    NumberedRegistry<ContentsUIBase> registry;
    engine::Ref<ContentsUIBase> currentView;
};

ViewState& State() {
    static ViewState s;
    if (s.binding.Rebind()) {
        s.registry.Clear();
        s.currentView.reset();
    }
    return s;
}

// The number in front of the first "_" of a view object's name, read as an
// integer text is (blanks around it and a sign allowed).
UIViewNo ViewNumberOf(const std::string& name) {
    int32_t number = 0;
    if (!TryParseInt32(std::string_view(name).substr(0, name.find('_')), number))
        throw std::invalid_argument("view object name begins with no number: " + name);
    return static_cast<UIViewNo>(number);
}
}  // namespace

NumberedRegistry<ContentsUIBase>& ContentsUIBase::registry() { return State().registry; }

void ContentsUIBase::InitializeAllView(engine::GameObject* parent) {
    registry().ReplaceHidden(TREE::GetChildList<ContentsUIBase>(parent));
}

ContentsUIBase* ContentsUIBase::GetView(UIViewNo no) {
    if (no == UIViewNo::kNone) return nullptr;
    return registry().Find(ToInt(no));
}

ContentsUIBase* ContentsUIBase::currentView() { return State().currentView.get(); }

bool ContentsUIBase::OpenViewWithSetData(UIViewNo no, int64_t record) {
    // Casts across to a sibling base: the view's class must derive from both ContentsUIBase and
    // ContentsSetDataView. An unregistered number gives null and takes the same error path.
    auto* view = dynamic_cast<ContentsSetDataView*>(GetView(no));
    if (!view) {
        Debug::LogError("[ContentsUIBase] OpenViewWithSetData, no view opens on a record. viewNo= " +
                        std::to_string(ToInt(no)));
        return false;
    }
    view->OpenViewWithSetData(record);
    return true;
}

void ContentsUIBase::Initialize() {
    if (_isInitialize) return;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // Set before OnInitialize, so a call back into Initialize from there returns at once. The
    // parts are already collected, so GetPart can be used there.
    _isInitialize = true;
    if (gameObject().name().find('_') != std::string::npos) _viewNo = ViewNumberOf(gameObject().name());
    OnInitialize();
}

void ContentsUIBase::OpenView() {
    ViewState& s = State();
    if (s.currentView.get() == this) return;
    // Must come before AddOpenViewList, which pushes the number that Initialize reads from the
    // object's name.
    if (!_isInitialize) Initialize();
    // After a step back, RunBackButton has already closed the previous view, so an override of
    // CloseView must bear a second call.
    if (ContentsUIBase* previous = s.currentView.get()) previous->CloseView();
    s.currentView = this;
    if (BackButton* backButton = BackButton::instance()) backButton->AddOpenViewList(this);
    UpperServices::ShowFixedTopBar();
    gameObject().SetActive(true);
}

void ContentsUIBase::CloseView() {
    if (owner()) gameObject().SetActive(false);
}

void ContentsUIBase::RunUIDirection() {
    engine::GameObject* parent = gameObject().parent();
    engine::UIPanel* panel = parent ? parent->GetComponent<engine::UIPanel>() : nullptr;
    if (!panel) return;
    // The panel belongs to the parent, so the fade, from 0.5 to 1 in 0.2 seconds, is not limited
    // to this view's own object.
    panel->SetAlpha(0.5f);
    engine::TweenAlpha::Begin(*parent, 0.2f, 1.0f);
}

}  // namespace krov
