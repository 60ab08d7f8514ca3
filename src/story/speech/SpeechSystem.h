#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UIPanel;
class UITexture;
}  // namespace engine

namespace krov {

class SpeechCharacter;
class SpeechViewer;
class TableTutorialData;

// The dialogue overlay of the tutorial and of story battles, one shared
// instance under the first UI root. A speech is a tutorial row whose first
// text holds segments separated by ";"; they advance on a timer (the row's
// keep time spread over the segments) or on taps, and two viewers take
// turns so that a speaker may stay darkened while the next one speaks.
// Children: 1 background, 2 end button, 3 skip holder, 10 characters, 100 viewers.
class SpeechSystem : public engine::Component {
public:
    enum class SpeechState : int { kNone = 0, kSpeeching = 1, kSpeechStopped = 2 };
    static constexpr const char* SPEECH_SYSTEM_PREFAB_PATH = "UIPrefab/SpeechSystem";
    static constexpr const char* SPEECH_VIEWER_PREFAB_PATH = "UIPrefab/SpeechViewer";
    static constexpr int SPEECH_VIEWER_COUNT = 2;
    static constexpr float MAIN_PANEL_MINIMUM_ALPHA = 0.05f;
    static constexpr float UPDATE_TIME_SECOND = 0.1f;
    static constexpr engine::SecondsWait UPDATE_TIME{UPDATE_TIME_SECOND};

    // Created on first use; none when the scene has no UI root.
    static SpeechSystem* instance();
    static SpeechSystem* CreateInstance();
    // Destroys the shared instance; the next use creates another.
    static void Clear();

    void SetSpeech(std::shared_ptr<const TableTutorialData> tutorialTableData, std::function<void()> endAction,
                   std::function<void()> skipAction);
    void CloseSpeech();
    void DeactiveAllSpeechViewer();
    void DeactiveBackground();
    void DeactiveAllCharacter();
    void EndButtonClickAction();
    void SkipButtonClickAction();
    std::shared_ptr<SpeechCharacter> GetCharacter(const std::string& characterPath);
    SpeechViewer* GetCurrentSpeechViewer() const;
    void SetCharacterAndSpeechPanelAlpha(float alpha);

    SpeechState currentSpeechState() const { return _currentSpeechState; }
    int currentSpeechOrder() const { return _currentSpeechOrder; }
    bool isSystemSetUp() const { return _isSystemSetUp; }
    const std::vector<SpeechViewer*>& speechViewers() const { return _speechViewerList; }
    engine::UIPanel* speechViewerParentPanel() const { return _speechViewerParentPanel.get(); }
    engine::GameObject* backgroundTextureParent() const { return _backgroundTextureParent.get(); }
    engine::UITexture* backgroundTexture() const { return _backgroundTexture.get(); }
    engine::UIButton* skipButton() const { return _skipButton.get(); }

protected:
    void OnDestroy() override;

private:
    void Initialize();
    SpeechViewer* CreateSpeechViewer(engine::GameObject* parent);
    void SetUpSystem();
    void ResetAtOnce();
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    engine::Routine SpeechSequence();

    engine::Ref<engine::GameObject> _backgroundTextureParent;
    engine::Ref<engine::UITexture> _backgroundTexture;
    engine::Ref<engine::UIButton> _endButton;
    engine::Ref<engine::UIButton> _skipButton;
    engine::Ref<engine::UIPanel> _characterParentPanel;
    std::map<std::string, std::vector<std::shared_ptr<SpeechCharacter>>> _characterPoolListDictionary;
    engine::Ref<engine::UIPanel> _speechViewerParentPanel;
    std::vector<SpeechViewer*> _speechViewerList;
    int _currentSpeechViewerOrder = 0;
    std::function<void()> _endAction;
    std::function<void()> _skipAction;
    SpeechState _currentSpeechState = SpeechState::kNone;
    int _currentSpeechOrder = 0;
    bool _isProcessSkip = false;
    float _speechKeepTime = 0;
    std::vector<std::string> _speechStringList;
    bool _isSystemSetUp = false;
    engine::RoutineHandle _fadeOutCoroutine;
};

}  // namespace krov
