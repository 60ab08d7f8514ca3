#pragma once

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "framework/Enum.h"
#include "framework/MonoSingleton.h"
#include "framework/TutorialState.h"

namespace krov {

enum class QuestTargetType : int;
class TableTutorialData;
class TutorialFinger;

#define KROV_ENUM_TutorialProcessInfoTutorialPlayType(X) X(kNormal, 0) X(kStory, 1)

// Plays the tutorial: a chain of steps, each a tutorial row that may speak,
// point with a finger, pause the battle clock, hand control to the screen
// that started it, save its completion and chain to the next row of its
// section. Two tracks: the normal one, saved on the game server, and the
// story one, saved in the preference file per user. Also decides and shows
// the one-time guide popups (soft tutorials).
class TutorialProcessInfo : public MonoSingleton<TutorialProcessInfo> {
public:
    enum class TutorialPlayType : int { KROV_ENUM_TutorialProcessInfoTutorialPlayType(KROV_ENUM_MEMBER_) };
    static constexpr const char* TUTORIAL_FINGER_PREFAB_PATH = "TutorialRelated/TutorialFinger";
    static constexpr const char* NOT_READ_TUTORIAL = "#";
    static constexpr int TUTORIAL_EVENT_BLOCKER_KEY = 1987465;
    static constexpr float DEFAULT_WIDTH = 1280.0f;
    static constexpr float DEFAULT_HEIGHT = 720.0f;
    static constexpr int NO_TUTORIAL = INT_MAX;

    // The screen's part of a step: it calls processFinishAction exactly once
    // (true: go on to the next step of the section).
    using ProcessTutorialAddtionalAction =
        std::function<void(int tableNo, bool isSaveConditionSatisfy, std::function<void(bool)> blockerSettingAction,
                           std::function<void(bool isContinue)> processFinishAction)>;
    using TutorialSectionEndAction = std::function<void(int nextSectionTutorialTableNo)>;
    using SaveRoutine = std::function<void(int tableNo, std::function<void()> saveEndAction)>;

    // The progress of one track.
    class TutorialProcessComponent {
    public:
        TutorialProcessComponent(int currentTutorialTableNo, int endTutorialTableNo, SaveRoutine tutorialSavingAction)
            : _currentTutorialTableNo(currentTutorialTableNo),
              _endTutorialTableNo(endTutorialTableNo),
              _tutorialSavingAction(std::move(tutorialSavingAction)) {}
        void SetCurrentTutorialTableNo(int no) { _currentTutorialTableNo = no; }
        void SetCurrentTutorialTableNoByTableData(std::shared_ptr<const TableTutorialData> row);
        void SaveTutorial(std::function<void()> saveEndAction) const;
        void ClearData();
        int currentTutorialTableNo() const { return _currentTutorialTableNo; }
        int endTutorialTableNo() const { return _endTutorialTableNo; }
        const std::shared_ptr<const TableTutorialData>& currentTutorialData() const { return _currentTutorialTableData; }

    private:
        int _currentTutorialTableNo;
        int _endTutorialTableNo;
        std::shared_ptr<const TableTutorialData> _currentTutorialTableData;
        SaveRoutine _tutorialSavingAction;
    };

    ~TutorialProcessInfo() override;

    // Progress of the tracks.
    void SetTutorialBaseData();
    void ClearData();
    void SetNormalTypeTutorialCompleteTableNo(int completeTutorialTableNo);
    void RestoreStoryTypeTutorialCompleteTableNo();
    void SetTutorialCompleteTableNo(TutorialPlayType tutorialPlayType, int completeTutorialTableNo);
    void SetNormalTypeCurrentTutorialTableNo(int tutorialTableNo);
    int GetNormalTypeCurrentTutorialTableNo() const;
    int GetStoryTypeCurrentTutorialTableNo() const;
    // minValue <= the normal track's current row < maxValue.
    bool IsNormalTypeTutorialInclusiveValue(int maxValue, int minValue) const;
    TutorialProcessComponent* GetTutorialProcessComponent(TutorialPlayType tutorialPlayType) const;
    TutorialProcessComponent* GetTutorialProcessComponentWithTutorialTableNo(int tutorialTableNo) const;
    int GetTutorialBattleCompleteCount() const;
    int storyTutorialPlayReferenceTableNo() const { return _storyTutorialPlayReferenceTableNo; }

    // Playing steps.
    bool isPlayTutorial() const { return _isPlayTutorial; }
    void StartTutorial(int tutorialTableNo, ProcessTutorialAddtionalAction tutorialAdditionalAction,
                       TutorialSectionEndAction tutorialSectionEndAction);
    void SetFingerWorldPosition(engine::Vec3 worldPosition);
    bool IsTutorialAble(const TableTutorialData& tutorialTableData) const;
    bool IsTutorialSaveConditionSatisfy(const TableTutorialData& tutorialTableData) const;
    std::optional<bool> IsConditionSatisfying(QuestTargetType questTargetType) const;
    bool SetPauseState(bool isPause);
    void SetBlockerActive(bool isActive);

    // Step stages, reached from the process itself, the speech and the finger.
    void SetTutorialData();
    void SetFinger();
    void TutorialFinish();
    void TutorialAddtionalAction();
    void TutorialAdditionalActionEnd(bool isContinue);
    void EndCurrentTutorial(bool isContinue);
    void SkipTutorial();
    void TutorialSectionEnd(int nextSectionTutorialTableNo);
    void ChangeToLoginScene();
    void CreateFinger();
    engine::GameObject* GetUIRoot();
    TutorialFinger* tutorialFinger() const { return _tutorialFinger.get(); }

    // Save routines of the tracks.
    void NormalTypeTutorialSave(int tutorialTableNo, std::function<void()> saveEndAction);
    void StoryTypeTutorialSave(int tutorialTableNo, std::function<void()> saveEndAction);
    static std::string GetStoryTypeTutorialKey();

    // Soft tutorials: guide popups shown once per device.
    bool IsShowAbleSoftTutorial(int tableNo) const;
    bool ShowSoftTutorial(int tableNo, std::function<void()> endAction);

protected:
    void OnInitialize() override;

private:
    engine::Routine SetPauseWhileTutorial(bool isPause);
    engine::Routine SetTutorialDataAfter(float seconds);
    const TableTutorialData* CurrentRow() const;
    int SectionStart(int skipType) const;
    // Runs `action` on this process later, unless the process is gone by then.
    std::function<void()> Later(void (TutorialProcessInfo::*action)());

    engine::Ref<engine::GameObject> _uiRoot;
    engine::Ref<TutorialFinger> _tutorialFinger;
    int _storyTutorialPlayReferenceTableNo = NO_TUTORIAL;
    std::map<TutorialPlayType, std::unique_ptr<TutorialProcessComponent>> _tutorialProcessComponentDictionary;
    ProcessTutorialAddtionalAction _processTutorialAdditionalAction;
    TutorialSectionEndAction _tutorialSectionEndAction;
    TutorialProcessComponent* _currentTutorialProcessComponent = nullptr;
    bool _isPlayTutorial = false;
    bool _isTableDataSetting = false;
};

// The tutorial's progress as the areas below the story read it.
class TutorialStateOfStory : public TutorialState {
public:
    bool IsPlayTutorial() const override;
    int NormalTutorialStep() const override;
};

KROV_ENUM_TRAITS_(TutorialProcessInfo::TutorialPlayType, KROV_ENUM_TutorialProcessInfoTutorialPlayType)

}  // namespace krov
