/*
 * Runs the dialogue overlay as routines over one shared object. SetSpeech brings the system up if
 * needed, splits the row's text, picks the next viewer and starts SpeechSequence, which waits for
 * the fade-in and then polls _currentSpeechOrder. The timer and the end button both advance that
 * counter, and the sequence alone turns a change into new text or the end of the speech.
 * CloseSpeech stops the routines and fades out. _isSystemSetUp tells the two fades whether the
 * overlay is up, and characters come from a pool keyed by path, where an inactive root marks a
 * free one.
 */
#include "story/speech/SpeechSystem.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/ResourceLoader.h"
#include "framework/SetLayerComponent.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/enums/GuideEnums.h"
#include "story/speech/SpeechParts.h"
#include "story/speech/SpeechViewer.h"
#include "tables/content/TutorialTables.h"

namespace krov {

namespace {

constexpr const char* kSpeechSequence = "SpeechSequence";

struct SharedInstance {
    EngineBinding binding;
    engine::Ref<SpeechSystem> instance;
};

// When Rebind returns true the held reference is dropped, so instance() creates a new system
// rather than returning the earlier one.
engine::Ref<SpeechSystem>& Shared() {
    static SharedInstance shared;
    if (shared.binding.Rebind()) shared.instance.reset();
    return shared.instance;
}

// Yields at least one piece, so front() and the division by the segment count are valid: "a;b"
// gives two pieces, "a;" gives "a" and an empty one, and an empty text gives one empty piece.
std::vector<std::string> SplitSegments(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(';'); at != std::string::npos; at = text.find(';', start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

SpeechSystem* SpeechSystem::instance() {
    if (SpeechSystem* live = Shared().get()) return live;
    return CreateInstance();
}

SpeechSystem* SpeechSystem::CreateInstance() {
    auto roots = engine::UIRoot::list();
    if (roots.empty()) {
        Debug::LogError("[SpeechSystem] CreateInstance, There is no UIRoot.");
        return nullptr;
    }
    engine::GameObject* created = ResourceLoader::CreatePrefab(SPEECH_SYSTEM_PREFAB_PATH, &roots.front()->gameObject(), false);
    SpeechSystem* system = created ? created->GetComponent<SpeechSystem>() : nullptr;
    if (!system) {
        Debug::LogError(std::string("[SpeechSystem] CreateInstance, Can't create speech system. path= ") +
                        SPEECH_SYSTEM_PREFAB_PATH);
        if (created) engine::Engine::Current().Destroy(created);
        return nullptr;
    }
    Shared() = system;
    created->SetActive(false);
    system->Initialize();
    return system;
}

void SpeechSystem::Clear() {
    if (SpeechSystem* live = Shared().get()) engine::Engine::Current().Destroy(&live->gameObject());
    Shared().reset();
}

// Compares before resetting, so that an object destroyed after a newer system has taken its place
// does not clear the newer reference.
void SpeechSystem::OnDestroy() {
    if (Shared().get() == this) Shared().reset();
}

void SpeechSystem::Initialize() {
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&](int number) -> engine::GameObject* {
        auto it = parts.find(number);
        return it == parts.end() ? nullptr : it->second;
    };
    _backgroundTextureParent = part(1);
    if (_backgroundTextureParent) _backgroundTexture = _backgroundTextureParent->GetComponentInChildren<engine::UITexture>(true);
    if (auto* end = part(2)) _endButton = end->GetComponent<engine::UIButton>();
    if (auto* skip = part(3)) _skipButton = skip->GetComponentInChildren<engine::UIButton>(true);
    if (auto* characters = part(10)) _characterParentPanel = characters->GetComponent<engine::UIPanel>();
    if (!_characterParentPanel) Debug::LogError("[SpeechSystem] Initialize, _characterParentPanel is null");
    if (auto* viewers = part(100)) _speechViewerParentPanel = viewers->GetComponent<engine::UIPanel>();
    if (!_speechViewerParentPanel) Debug::LogError("[SpeechSystem] Initialize, _speechViewerParentPanel is null");

    if (_endButton) _endButton->onClick.Add([this] { EndButtonClickAction(); });
    if (_skipButton) _skipButton->onClick.Add([this] { SkipButtonClickAction(); });
    if (_speechViewerParentPanel)
        for (int i = 0; i < SPEECH_VIEWER_COUNT; ++i)
            if (SpeechViewer* viewer = CreateSpeechViewer(&_speechViewerParentPanel->gameObject()))
                _speechViewerList.push_back(viewer);
    gameObject().AddComponent<SetLayerComponent>()->SetLayer("Popup");
}

SpeechViewer* SpeechSystem::CreateSpeechViewer(engine::GameObject* parent) {
    engine::GameObject* created = ResourceLoader::CreatePrefab(SPEECH_VIEWER_PREFAB_PATH, parent, false);
    SpeechViewer* viewer = created ? created->GetComponent<SpeechViewer>() : nullptr;
    if (!viewer) {
        Debug::LogError(std::string("[SpeechSystem] CreateSpeechViewer, Can't create speech viewer. path= ") +
                        SPEECH_VIEWER_PREFAB_PATH);
        if (created) engine::Engine::Current().Destroy(created);
        return nullptr;
    }
    // The viewer asks for its characters through this callback, so the viewers share one pool.
    viewer->Initialize([this](const std::string& path) { return GetCharacter(path); });
    return viewer;
}

void SpeechSystem::SetSpeech(std::shared_ptr<const TableTutorialData> tutorialTableData,
                             std::function<void()> endAction, std::function<void()> skipAction) {
    if (!tutorialTableData) {
        Debug::Log("[SpeechSystem] SetSpeech, tutorialTableData is null");
        return;
    }
    // A running fade-out leaves _isSystemSetUp true until its end, and FadeIn returns at once when
    // the flag is set. The flag is therefore cleared before the system is set up again. With the
    // overlay already up neither branch runs, so the other viewer's darkened speaker stays in
    // place.
    if (_fadeOutCoroutine.IsHeld()) {
        StopRoutine(_fadeOutCoroutine);
        _fadeOutCoroutine = {};
        _isSystemSetUp = false;
        SetUpSystem();
    } else if (!_isSystemSetUp) {
        SetUpSystem();
    }

    _isProcessSkip = false;
    _endAction = std::move(endAction);
    _skipAction = std::move(skipAction);
    _currentSpeechState = SpeechState::kSpeeching;
    _currentSpeechOrder = 0;
    if (_skipButton)
        _skipButton->gameObject().SetActive(tutorialTableData->skipButtonExposure() == SkipButtonExposure::Use);
    // A negative keep time means no time limit: the segment time becomes so large that in practice
    // just the end button moves the text on.
    _speechKeepTime = tutorialTableData->tutorialKeepTime() < 0 ? std::numeric_limits<float>::max()
                                                                : tutorialTableData->tutorialKeepTime();
    const auto& texts = tutorialTableData->tutorialTextTextList();
    _speechStringList = SplitSegments(texts.empty() ? std::string("#") : texts.front());

    // Moves on before use and wraps at the end: starting from 0, two viewers are used in the order
    // 1, 0, 1. With an empty list the index returns to 0 and GetCurrentSpeechViewer gives null.
    if (++_currentSpeechViewerOrder >= static_cast<int>(_speechViewerList.size())) _currentSpeechViewerOrder = 0;
    SpeechViewer* viewer = GetCurrentSpeechViewer();
    if (!viewer) {
        Debug::Log("[SpeechSystem] SetSpeech, currentSpeechViewer is null");
        return;
    }
    viewer->SetSpeech(tutorialTableData, _speechStringList.front());

    bool showBackground = false;
    if (KROVUtil::HasStringValue(tutorialTableData->tutorialBackGroundResourceNam())) {
        const std::string path =
            tutorialTableData->tutorialBackGroundResourceRoute() + tutorialTableData->tutorialBackGroundResourceNam();
        auto texture = ResourceLoader::LoadResource<engine::Texture>(path, true);
        if (texture) {
            if (_backgroundTexture) _backgroundTexture->mainTexture = texture;
            showBackground = true;
        } else {
            Debug::Log("[SpeechSystem] SetSpeech, Can't load background texture. path= " + path);
        }
    }
    if (_backgroundTextureParent) _backgroundTextureParent->SetActive(showBackground);

    // Two sequences at once would both advance _currentSpeechOrder, so the previous one is stopped
    // by name first.
    StopRoutine(kSpeechSequence);
    StartRoutine(SpeechSequence(), kSpeechSequence);
}

void SpeechSystem::SetUpSystem() {
    Debug::Log("[SpeechSystem] SetSpeech, System setup start.");
    gameObject().SetActive(true);
    StopAllRoutines();
    StartRoutine(FadeIn(), "FadeIn");
}

engine::Routine SpeechSystem::SpeechSequence() {
    while (_speechViewerParentPanel && _speechViewerParentPanel->alpha() < 1) co_await engine::NextFrame();
    // Kept for the whole sequence, so that the close at the end still reaches this viewer if the
    // end action has moved the current index.
    SpeechViewer* viewer = GetCurrentSpeechViewer();
    if (!viewer) {
        Debug::Log("[SpeechSystem] SpeechSequence, currentSpeechViewer is null");
        co_return;
    }
    float timer = 0;
    // The keep time is split evenly: 6 seconds over three segments gives 2 seconds each, or about
    // 20 ticks of 0.1.
    const float segmentTime = _speechKeepTime / static_cast<float>(_speechStringList.size());
    int shownOrder = _currentSpeechOrder;
    while (true) {
        timer += UPDATE_TIME_SECOND;
        if (!(segmentTime > timer)) ++_currentSpeechOrder;
        if (_currentSpeechOrder > shownOrder) {
            if (_currentSpeechOrder >= static_cast<int>(_speechStringList.size())) {
                if (_endAction) _endAction();
                viewer->CloseSpeech();
                co_return;
            }
            shownOrder = _currentSpeechOrder;
            viewer->SetSpeechText(_speechStringList[static_cast<size_t>(shownOrder)]);
            timer = 0;
            _currentSpeechState = SpeechState::kSpeeching;
        }
        co_await UPDATE_TIME;
    }
}

// While the text is still typing, a tap just completes it. The next tap marks the speech as
// stopped and raises the counter; SpeechSequence sees this on its next tick, shows the following
// segment and sets the state back to kSpeeching.
void SpeechSystem::EndButtonClickAction() {
    if (_currentSpeechState == SpeechState::kSpeeching) {
        SpeechViewer* viewer = GetCurrentSpeechViewer();
        if (viewer && !viewer->IsTextTypingEffectEnd()) {
            viewer->SetTextTypingEffectEnd();
            return;
        }
        _currentSpeechState = SpeechState::kSpeechStopped;
    }
    if (_currentSpeechState == SpeechState::kSpeechStopped) ++_currentSpeechOrder;
}

// Runs the skip action at most once per speech, since SetSpeech clears the flag. Closing the
// overlay is left to that action.
void SpeechSystem::SkipButtonClickAction() {
    if (_isProcessSkip) return;
    _isProcessSkip = true;
    if (_skipAction) _skipAction();
}

// Clears old viewers and characters before its first wait, which must happen before SetSpeech
// fills the next viewer. At 60 frames a second alpha rises by 0.25 a frame, from 0.05 to 0.30,
// 0.55, 0.80 and then 1, the value that SpeechSequence waits for.
engine::Routine SpeechSystem::FadeIn() {
    if (_isSystemSetUp) co_return;
    _isSystemSetUp = true;
    DeactiveAllSpeechViewer();
    DeactiveAllCharacter();
    float alpha = MAIN_PANEL_MINIMUM_ALPHA;
    SetCharacterAndSpeechPanelAlpha(alpha);
    while (true) {
        co_await engine::NextFrame();
        alpha += 15.0f * engine::Time::deltaTime();
        if (alpha >= 1) {
            SetCharacterAndSpeechPanelAlpha(1);
            co_return;
        }
        SetCharacterAndSpeechPanelAlpha(alpha);
    }
}

// Starts from full alpha and falls by a third per frame at 60 frames a second, so it takes about
// three frames. The object is switched off last, after the viewers and characters have been reset.
engine::Routine SpeechSystem::FadeOut() {
    if (!_isSystemSetUp) co_return;
    float alpha = 1;
    SetCharacterAndSpeechPanelAlpha(alpha);
    while (true) {
        co_await engine::NextFrame();
        alpha -= 20.0f * engine::Time::deltaTime();
        if (alpha <= MAIN_PANEL_MINIMUM_ALPHA) break;
        SetCharacterAndSpeechPanelAlpha(alpha);
    }
    SetCharacterAndSpeechPanelAlpha(MAIN_PANEL_MINIMUM_ALPHA);
    DeactiveAllSpeechViewer();
    DeactiveAllCharacter();
    _isSystemSetUp = false;
    gameObject().SetActive(false);
}

// Stopping the routines also stops SpeechSequence, so closing does not call the end action. A
// hidden overlay has nothing to fade and is reset directly.
void SpeechSystem::CloseSpeech() {
    if (!gameObject().activeInHierarchy()) {
        ResetAtOnce();
        return;
    }
    StopAllRoutines();
    _fadeOutCoroutine = StartRoutine(FadeOut(), "FadeOut");
}

void SpeechSystem::ResetAtOnce() {
    _isSystemSetUp = false;
    SetCharacterAndSpeechPanelAlpha(MAIN_PANEL_MINIMUM_ALPHA);
    DeactiveAllSpeechViewer();
    DeactiveAllCharacter();
}

void SpeechSystem::DeactiveAllSpeechViewer() {
    for (SpeechViewer* viewer : _speechViewerList) viewer->ForceCloseSpeech();
}

void SpeechSystem::DeactiveBackground() {
    if (_backgroundTextureParent) _backgroundTextureParent->SetActive(false);
}

void SpeechSystem::DeactiveAllCharacter() {
    for (auto& [path, characters] : _characterPoolListDictionary)
        for (auto& character : characters) character->SetActive(false);
}

// A copy counts as free when its own active flag is off, whatever the state of its parents. A
// darkened speaker stays active, so asking for the same path meanwhile creates a second copy. The
// result is returned active and becomes free again when a viewer deactivates it.
std::shared_ptr<SpeechCharacter> SpeechSystem::GetCharacter(const std::string& characterPath) {
    if (auto held = _characterPoolListDictionary.find(characterPath); held != _characterPoolListDictionary.end())
        for (auto& character : held->second) {
            engine::GameObject* root = character->rootObject();
            if (root && !root->activeSelf()) {
                character->SetActive(true);
                return character;
            }
        }
    engine::GameObject* parent = _characterParentPanel ? &_characterParentPanel->gameObject() : nullptr;
    engine::GameObject* created = ResourceLoader::CreatePrefab(characterPath, parent, true);
    if (!created) {
        Debug::Log("[SpeechSystem] GetCharacter, Can't create character. characterPath= " + characterPath);
        return nullptr;
    }
    auto character = std::make_shared<SpeechCharacter>(created);
    _characterPoolListDictionary[characterPath].push_back(character);
    character->SetActive(true);
    return character;
}

SpeechViewer* SpeechSystem::GetCurrentSpeechViewer() const {
    if (_currentSpeechViewerOrder < 0 || _currentSpeechViewerOrder >= static_cast<int>(_speechViewerList.size()))
        return nullptr;
    return _speechViewerList[static_cast<size_t>(_currentSpeechViewerOrder)];
}

void SpeechSystem::SetCharacterAndSpeechPanelAlpha(float alpha) {
    if (_characterParentPanel) _characterParentPanel->SetAlpha(alpha);
    if (_speechViewerParentPanel) _speechViewerParentPanel->SetAlpha(alpha);
}

}  // namespace krov
