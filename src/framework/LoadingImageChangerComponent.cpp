/*
 * Keeps one picture and one change time for the process and lets instances draw them on their own
 * widgets. Initialize finds the widgets, picks an entry if one is due, and applies it. After that
 * Update watches the shared clock, picks the next entry and starts a routine that fades out,
 * applies it and fades in. Picking changes only the shared state; ApplyEntry is what brings it to
 * the screen.
 */
#include "framework/LoadingImageChangerComponent.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TimeSpan.h"
#include "framework/Util.h"

namespace krov {

namespace {
constexpr const char* kDirectingName = "ChangeDirecting";
constexpr float kFadeTime = 0.15f;

struct SharedPicture {
    EngineBinding binding;
    std::optional<LoadingImageEntry> current;
    std::optional<DateTime> imageUpdateTime;
};

// When Rebind returns true, the old picture and clock are dropped. On return imageUpdateTime is
// always set, which is why IsChangeTimeOver can dereference it unchecked.
SharedPicture& Shared() {
    static SharedPicture s;
    if (s.binding.Rebind()) {
        s.current.reset();
        s.imageUpdateTime.reset();
    }
    // The first use starts the clock.
    if (!s.imageUpdateTime) s.imageUpdateTime = DateTime::UtcNow();
    return s;
}

bool IsChangeTimeOver() { return Util::IsTimeOver(*Shared().imageUpdateTime); }
}  // namespace

const std::optional<LoadingImageEntry>& LoadingImageChangerComponent::currentLoadingImage() {
    return Shared().current;
}

void LoadingImageChangerComponent::Initialize(bool isUpdate) {
    // The first call wins: if a screen calls this before Start, the later call from Start changes
    // nothing, not even _isUpdate.
    if (_isInitialize) return;
    _loadingImagePanel = gameObject().GetComponent<engine::UIPanel>();
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _loadingBackground = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kBackground));
    _loadingImageTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kTexture));
    _loadingImageCustomTableData = UpperServices::LoadingImages();
    _loadingImageChangeTime = UpperServices::LoadingImageRotationTime();
    // While the shared time still runs, a new instance takes over the current picture and leaves
    // the clock alone.
    if (IsChangeTimeOver() || !Shared().current) PickNextEntry();
    ApplyEntry();
    _isUpdate = isUpdate;
    _isInitialize = true;
}

bool LoadingImageChangerComponent::PickNextEntry() {
    const auto& entries = _loadingImageCustomTableData;
    auto& shared = Shared();
    // Needs a non-empty list, since the drawn number is used as an index straight away. Both
    // callers below see to that.
    auto draw = [&entries] {
        return entries[engine::Engine::Current().random().Range(0, static_cast<int>(entries.size()))];
    };
    if (entries.size() < 2) {
        // A lone picture is drawn as any other: the draw takes its turn of the engine's random source.
        shared.current = entries.empty() ? std::nullopt : std::optional(draw());
    } else {
        // Draws again until tableNo differs from the one on show: with entries 5 and 8 and 5
        // showing, each 5 is thrown away until 8 comes.
        LoadingImageEntry next = draw();
        while (shared.current && next.tableNo == shared.current->tableNo) next = draw();
        shared.current = next;
    }
    // Seconds to milliseconds, widened first because an int product would overflow above 2,147,483
    // seconds. The time moves on even when the list is empty, so Update does not try again every
    // frame.
    shared.imageUpdateTime = DateTime::UtcNow() + TimeSpan::FromMilliseconds(int64_t{_loadingImageChangeTime} * 1000);
    return shared.current.has_value();
}

void LoadingImageChangerComponent::ApplyEntry() {
    const auto& entry = Shared().current;
    if (!entry) return;
    // The colour is set before the texture is looked at, so it changes even if the texture widget
    // is missing or its picture fails to load.
    if (engine::UISprite* background = _loadingBackground.get()) background->color = entry->loadingBackgroundColor;
    engine::UITexture* texture = _loadingImageTexture.get();
    if (!texture) return;
    const std::string& path = entry->loadingImagePath;
    texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(path, false);
    if (!texture->mainTexture)
        Debug::LogErrorWithAdditionalData(
            "[LoadingImageChangerComponent] GetLoadingImageTexutre, loadingImageTexture is null. path= " + path, path);
}

void LoadingImageChangerComponent::ReadFields(const engine::Fields& fields) {
    _initializeOnStart = fields.GetBool("initializeOnStart");
    // A layout without this field rotates its pictures. An explicit Initialize call overrides the
    // value.
    _isUpdate = fields.GetBool("isUpdate", true);
}

void LoadingImageChangerComponent::Start() {
    if (_initializeOnStart) Initialize(_isUpdate);
}

void LoadingImageChangerComponent::Update() {
    if (!_isInitialize || !_isUpdate || !IsChangeTimeOver()) return;
    if (!PickNextEntry()) return;
    // A fade still running is stopped first, so that two routines never drive the same panel's
    // alpha.
    StopRoutine(kDirectingName);
    StartRoutine(ChangeDirecting(), kDirectingName);
}

void LoadingImageChangerComponent::OnDisable() { StopRoutine(kDirectingName); }

// Takes about 0.3 s: 0.15 s down to an alpha of 0.05, the swap while the panel is almost
// invisible, then 0.15 s back up to 1. Without a panel the swap still happens after the same wait.
engine::Routine LoadingImageChangerComponent::ChangeDirecting() {
    auto fade = [this](float from, float to) {
        if (engine::UIPanel* panel = _loadingImagePanel.get()) {
            panel->SetAlpha(from);
            engine::TweenAlpha::Begin(gameObject(), kFadeTime, to);
        }
    };
    fade(1, 0.05f);
    co_await engine::WaitSeconds(kFadeTime);
    ApplyEntry();
    fade(0.05f, 1);
    co_await engine::WaitSeconds(kFadeTime);
}

}  // namespace krov
