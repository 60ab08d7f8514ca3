/*
 * Carries a tutorial step from stage to stage through callbacks. StartTutorial picks the track and
 * row, SetTutorialData shows the speech, SetFinger the pointer, TutorialFinish hands over to the
 * screen, and EndCurrentTutorial starts the next row or closes the section. The stages take no row
 * as an argument: they read it from the current track, so that track and its row have to stay in
 * place until the step is over. The playing flag turns away a second start until the step ends or
 * is skipped. The event blocker is up while a step waits for its delay, a save or the screen, and
 * down while speech or finger needs the player.
 */
#include "story/tutorial/TutorialProcessInfo.h"

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "engine/Engine.h"
#include "engine/ui/Widgets.h"
#include "framework/AnalyticsManager.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/TableText.h"
#include "framework/UpperServices.h"
#include "framework/YieldUtil.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GuideEnums.h"
#include "net/http/BattleRequests.h"
#include "rules/BattleUsers.h"
#include "state/StorageUser.h"
#include "story/speech/SpeechSystem.h"
#include "story/tutorial/TutorialFinger.h"
#include "story/tutorial/TutorialLinks.h"
#include "tables/content/TutorialTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/GuideIndexes.h"

namespace krov {

namespace {

// StartRoutine and StopRoutine find the pause routine by this name, so both have to use the same
// one; otherwise an old routine would keep setting the battle clock next to the new one.
constexpr const char* kPauseRoutine = "SetPauseWhileTutorial";

std::shared_ptr<const TableTutorialData> Row(int tableNo) { return TableTutorial::GetDataShared(tableNo); }

void CloseSpeech() {
    if (SpeechSystem* speech = SpeechSystem::instance()) speech->CloseSpeech();
}

// A row that asks for a save has it done at one of two moments. With no save condition it is saved
// here, before the screen gets its turn; with a condition it is saved in
// TutorialAdditionalActionEnd, once the screen is done and the condition holds.
bool SavesBeforeTheScreen(const TableTutorialData& row) {
    return row.tutorialSaveCondition() == QuestTargetType::NONE && row.tutorialSave() >= 1;
}

}  // namespace

// Sets number and row together, so that they agree. A null row changes nothing.
// SetCurrentTutorialTableNo moves the number alone and leaves the row of the step played last.
void TutorialProcessInfo::TutorialProcessComponent::SetCurrentTutorialTableNoByTableData(
    std::shared_ptr<const TableTutorialData> row) {
    if (!row) return;
    _currentTutorialTableNo = row->no();
    _currentTutorialTableData = std::move(row);
}

// Saves the track's number as it stands at the call, so the track may move on only after the save.
// The end action is handed to the save routine, which decides when it runs.
void TutorialProcessInfo::TutorialProcessComponent::SaveTutorial(std::function<void()> saveEndAction) const {
    if (_tutorialSavingAction) _tutorialSavingAction(_currentTutorialTableNo, std::move(saveEndAction));
}

void TutorialProcessInfo::TutorialProcessComponent::ClearData() {
    _currentTutorialTableNo = 0;
    _currentTutorialTableData.reset();
}

TutorialProcessInfo::~TutorialProcessInfo() = default;

// Without a process this answers true, so a reader sees the tutorial as running, while
// NormalTutorialStep answers 0.
bool TutorialStateOfStory::IsPlayTutorial() const {
    const TutorialProcessInfo* process = TutorialProcessInfo::instance();
    return !process || process->isPlayTutorial();
}

int TutorialStateOfStory::NormalTutorialStep() const {
    const TutorialProcessInfo* process = TutorialProcessInfo::instance();
    return process ? process->GetNormalTypeCurrentTutorialTableNo() : 0;
}

void TutorialProcessInfo::OnInitialize() { SetTutorialBaseData(); }

// Captures a Ref instead of a bare this, because speech, finger, popup or save may call back after
// the process is destroyed; the call then does nothing.
std::function<void()> TutorialProcessInfo::Later(void (TutorialProcessInfo::*action)()) {
    engine::Ref<TutorialProcessInfo> self(this);
    return [self, action] {
        if (TutorialProcessInfo* process = self.get()) (process->*action)();
    };
}

// Gives -1 when the section table is not there. EndCurrentTutorial and SkipTutorial take any
// result below 1 as "no such section" and stop.
int TutorialProcessInfo::SectionStart(int skipType) const {
    auto sections = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::TutorialSectionTableNoData>(
        TableCustomDataManager::kTutorialSectionTableNoData);
    return sections ? sections->GetTutorialStartTableNo(static_cast<TutorialSkipType>(skipType)) : -1;
}

// Builds both tracks at number 0, once; later calls return at the flag until ClearData lowers it.
// The normal track ends at the start of the EndPoint section, while the story track gets
// NO_TUTORIAL and so has no end of its own.
void TutorialProcessInfo::SetTutorialBaseData() {
    if (_isTableDataSetting) return;
    _storyTutorialPlayReferenceTableNo = SectionStart(static_cast<int>(TutorialSkipType::StorySection));
    _tutorialProcessComponentDictionary.clear();
    engine::Ref<TutorialProcessInfo> self(this);
    _tutorialProcessComponentDictionary[TutorialPlayType::kNormal] = std::make_unique<TutorialProcessComponent>(
        0, SectionStart(static_cast<int>(TutorialSkipType::EndPoint)), [self](int no, std::function<void()> done) {
            if (self) self->NormalTypeTutorialSave(no, std::move(done));
        });
    _tutorialProcessComponentDictionary[TutorialPlayType::kStory] = std::make_unique<TutorialProcessComponent>(
        0, NO_TUTORIAL, [self](int no, std::function<void()> done) {
            if (self) self->StoryTypeTutorialSave(no, std::move(done));
        });
    _isTableDataSetting = true;
}

void TutorialProcessInfo::ClearData() {
    // The current track is a bare pointer into the dictionary, which the rebuild below empties, so
    // it has to be dropped first. The flag has to go down too, or SetTutorialBaseData would return
    // without rebuilding.
    _currentTutorialProcessComponent = nullptr;
    _isPlayTutorial = false;
    _isTableDataSetting = false;
    SetTutorialBaseData();
}

void TutorialProcessInfo::SetNormalTypeTutorialCompleteTableNo(int completeTutorialTableNo) {
    SetTutorialCompleteTableNo(TutorialPlayType::kNormal, completeTutorialTableNo);
}

void TutorialProcessInfo::RestoreStoryTypeTutorialCompleteTableNo() {
    SetTutorialCompleteTableNo(TutorialPlayType::kStory, QVPlayerPrefs::GetInt(GetStoryTypeTutorialKey(), 0));
}

// Turns the last completed row into the step to play next. If row 12 links to 13 and can be
// played, the track goes to 13; a negative link becomes NO_TUTORIAL, which lies past every step.
// If the row cannot be played, the track stays at 12.
void TutorialProcessInfo::SetTutorialCompleteTableNo(TutorialPlayType tutorialPlayType, int completeTutorialTableNo) {
    auto row = Row(completeTutorialTableNo);
    if (!row) {
        // Number 0 means nothing has been completed yet, as for a user without a stored story
        // step, so only other unknown numbers are logged. The track keeps its number in both
        // cases.
        if (completeTutorialTableNo != 0)
            Debug::LogError(
                "[TutorialProcessInfo] SetTutorialCompleteTableNo, tutorialTableData is null. tutorialNo= " +
                std::to_string(completeTutorialTableNo));
        return;
    }
    TutorialProcessComponent* track = GetTutorialProcessComponent(tutorialPlayType);
    if (!track) {
        Debug::Log("[TutorialProcessInfo] SetTutorialCompleteTableNo, tutorialProcessComponent is null");
        return;
    }
    if (IsTutorialAble(*row))
        track->SetCurrentTutorialTableNo(row->nextTutorialLink() < 0 ? NO_TUTORIAL : row->nextTutorialLink());
    else
        track->SetCurrentTutorialTableNo(completeTutorialTableNo);
}

void TutorialProcessInfo::SetNormalTypeCurrentTutorialTableNo(int tutorialTableNo) {
    if (TutorialProcessComponent* track = GetTutorialProcessComponent(TutorialPlayType::kNormal))
        track->SetCurrentTutorialTableNo(tutorialTableNo);
}

// A missing track reads as NO_TUTORIAL, the largest int, so comparisons take the tutorial as
// finished and not as barely begun.
int TutorialProcessInfo::GetNormalTypeCurrentTutorialTableNo() const {
    auto it = _tutorialProcessComponentDictionary.find(TutorialPlayType::kNormal);
    if (it == _tutorialProcessComponentDictionary.end()) {
        Debug::LogError("[TutorialProcessInfo] GetNormalTypeCurrentTutorialTableNo, tutorialProcessComponent is null.");
        return NO_TUTORIAL;
    }
    return it->second->currentTutorialTableNo();
}

int TutorialProcessInfo::GetStoryTypeCurrentTutorialTableNo() const {
    auto it = _tutorialProcessComponentDictionary.find(TutorialPlayType::kStory);
    if (it == _tutorialProcessComponentDictionary.end()) {
        Debug::LogError("[TutorialProcessInfo] GetStoryTypeCurrentTutorialTableNo, tutorialProcessComponent is null.");
        return NO_TUTORIAL;
    }
    return it->second->currentTutorialTableNo();
}

// The upper bound comes first in the parameters and is excluded: with (20, 10) steps 10 to 19
// match and 20 does not. NO_TUTORIAL never matches, since no int is above it.
bool TutorialProcessInfo::IsNormalTypeTutorialInclusiveValue(int maxValue, int minValue) const {
    const int current = GetNormalTypeCurrentTutorialTableNo();
    return minValue <= current && current < maxValue;
}

// The dictionary keeps ownership of the track; the pointer is good only until ClearData rebuilds
// the dictionary.
TutorialProcessInfo::TutorialProcessComponent* TutorialProcessInfo::GetTutorialProcessComponent(
    TutorialPlayType tutorialPlayType) const {
    auto it = _tutorialProcessComponentDictionary.find(tutorialPlayType);
    if (it == _tutorialProcessComponentDictionary.end()) {
        Debug::LogError(
            "[TutorialProcessInfo] GetTutorialProcessComponent, _tutorialProcessComponentDictionary not contain "
            "tutorialPlayType. type= " +
            EnumName(tutorialPlayType));
        return nullptr;
    }
    return it->second.get();
}

// The first number of the story section divides the tracks: if it were 5000, row 4999 would be
// normal and row 5000 story.
TutorialProcessInfo::TutorialProcessComponent* TutorialProcessInfo::GetTutorialProcessComponentWithTutorialTableNo(
    int tutorialTableNo) const {
    return GetTutorialProcessComponent(tutorialTableNo >= _storyTutorialPlayReferenceTableNo ? TutorialPlayType::kStory
                                                                                            : TutorialPlayType::kNormal);
}

// The row belongs to the track and is the one StartTutorial set last; it is null before a first
// start and after ClearData. Read what you need from it before starting another step, which
// replaces it.
const TableTutorialData* TutorialProcessInfo::CurrentRow() const {
    return _currentTutorialProcessComponent ? _currentTutorialProcessComponent->currentTutorialData().get() : nullptr;
}

// Puts a track on the given row and plays it. A refused start, whether for a running step, an
// unknown row or a number past the end, returns without calling either callback.
void TutorialProcessInfo::StartTutorial(int tutorialTableNo, ProcessTutorialAddtionalAction tutorialAdditionalAction,
                                        TutorialSectionEndAction tutorialSectionEndAction) {
    if (_isPlayTutorial) {
        const int current =
            _currentTutorialProcessComponent ? _currentTutorialProcessComponent->currentTutorialTableNo() : 0;
        Debug::LogError("[TutorialProcessInfo] StartTutorial, Already start another tutorial. currentTutorial= " +
                        std::to_string(current));
        return;
    }
    TutorialProcessComponent* track = GetTutorialProcessComponentWithTutorialTableNo(tutorialTableNo);
    if (!track) {
        Debug::LogError("[TutorialProcessInfo] StartTutorial, tutorialProcessComponent is null. tableNo= " +
                        std::to_string(tutorialTableNo));
        return;
    }
    // The end number itself is already refused. On the story track the end is NO_TUTORIAL, so this
    // turns away just that value.
    if (tutorialTableNo >= track->endTutorialTableNo()) return;
    auto row = Row(tutorialTableNo);
    if (!row) {
        Debug::LogError("[TutorialProcessInfo] StartTutorial, tutorialTableData is null. tableNo= " +
                        std::to_string(tutorialTableNo));
        return;
    }
    // The track moves to the row before the check below, so a step that cannot be played now still
    // counts as the track's current one. The callbacks of an earlier start stay in place in that
    // case.
    track->SetCurrentTutorialTableNoByTableData(row);
    _currentTutorialProcessComponent = track;
    if (!IsTutorialAble(*row)) return;

    // Both callbacks have to be stored before the step can finish, because the shortcut below may
    // reach the screen's callback within this same call.
    _processTutorialAdditionalAction = std::move(tutorialAdditionalAction);
    _tutorialSectionEndAction = std::move(tutorialSectionEndAction);
    if (!_tutorialFinger) CreateFinger();
    _isPlayTutorial = true;
    SetBlockerActive(true);
    // When the goal of the step is already met, there is nothing to teach: delay, speech and
    // finger are left out and the step goes straight to its finish, where saving and the screen's
    // part still take place.
    if (IsTutorialSaveConditionSatisfy(*row)) {
        SetBlockerActive(false);
        TutorialFinish();
        return;
    }
    if (row->delayTime() > 0)
        StartRoutine(SetTutorialDataAfter(row->delayTime()), "SetTutorialData");
    else
        SetTutorialData();
}

// The blocker raised by StartTutorial stays up through the wait; SetTutorialData lowers it.
engine::Routine TutorialProcessInfo::SetTutorialDataAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    SetTutorialData();
}

void TutorialProcessInfo::SetTutorialData() {
    const TableTutorialData* row = CurrentRow();
    if (!row) return;
    Debug::Log("[TutorialProcessInfo] SetTutorialData, currentTutorialNo = " + std::to_string(row->no()));
    // The routine of the step before may still be running with another pause setting, so it is
    // stopped before this step's own one starts.
    StopRoutine(kPauseRoutine);
    StartRoutine(SetPauseWhileTutorial(row->pauseType() == PauseType::Pause), kPauseRoutine);
    SetBlockerActive(false);

    // The end action decides what follows the speech: the finger if the row has one, otherwise the
    // finish. A step without speech runs the same action at once.
    const bool hasFinger = row->fingerType() == FingerType::Finger;
    auto endAction = Later(hasFinger ? &TutorialProcessInfo::SetFinger : &TutorialProcessInfo::TutorialFinish);
    const auto& texts = row->tutorialTextTextList();
    const std::string text = texts.empty() ? std::string() : texts.front();
    // The text "#" marks a step that is silent on purpose: it skips the speech and, unlike an
    // empty text without a finger, logs no error.
    if (KROVUtil::HasStringValue(text) && text != NOT_READ_TUTORIAL) {
        if (SpeechSystem* speech = SpeechSystem::instance()) {
            // The speech takes over here and has two ways on: its end leads to the stage chosen
            // above, a skip leaves for the next section.
            speech->SetSpeech(_currentTutorialProcessComponent->currentTutorialData(), endAction,
                              Later(&TutorialProcessInfo::SkipTutorial));
            return;
        }
        // Without an overlay to speak on, the step goes on as if it had no speech.
    } else if (!KROVUtil::HasStringValue(text) && !hasFinger) {
        Debug::LogErrorOnLocal("[TutorialProcessInfo] SetTutorialData, Text is empty.");
    }
    endAction();
}

void TutorialProcessInfo::SetFinger() {
    const TableTutorialData* row = CurrentRow();
    if (!row) return;
    if (SpeechSystem* speech = SpeechSystem::instance()) {
        speech->DeactiveBackground();
        speech->DeactiveAllSpeechViewer();
    }
    engine::Vec3 position{row->xLocation(), row->yLocation(), 0};
    // Without an anchor the location is given for a 1280 x 720 screen and is scaled to the real
    // root: x 320 on a root 1600 wide becomes 400, y 180 on one 900 high becomes 225. With an
    // anchor the location is passed on unscaled.
    if (row->fingerAnchorType() == FingerAnchorType::NONE) {
        engine::UIRoot* root = GetUIRoot() ? GetUIRoot()->GetComponent<engine::UIRoot>() : nullptr;
        const float width = root ? static_cast<float>(root->manualWidth) : DEFAULT_WIDTH;
        const float height = root ? static_cast<float>(root->activeHeight()) : DEFAULT_HEIGHT;
        position = {row->xLocation() * width / DEFAULT_WIDTH, row->yLocation() * height / DEFAULT_HEIGHT, 0};
    }
    // The finger can be missing if it could not be made at the start or has been destroyed since,
    // so it is tried once more before the step does without it.
    if (!_tutorialFinger) CreateFinger();
    if (TutorialFinger* finger = _tutorialFinger.get())
        finger->SetFinger(row->tutorialHandUIRoute() + row->tutorialHandIMG(), row->fingerAnchorType(), position,
                          {0, 0, static_cast<float>(row->fingerAngle())}, Later(&TutorialProcessInfo::TutorialFinish), 0,
                          1, 0.5f);
    else
        TutorialFinish();  // no finger to tap: the step must not hang
}

// Stops the pause routine and raises the blocker, so the player cannot act while a save is
// pending. With a save due, the screen's part waits for its end action; otherwise it follows at
// once.
void TutorialProcessInfo::TutorialFinish() {
    const TableTutorialData* row = CurrentRow();
    StopRoutine(kPauseRoutine);
    SetBlockerActive(true);
    if (row && SavesBeforeTheScreen(*row) && _currentTutorialProcessComponent)
        _currentTutorialProcessComponent->SaveTutorial(Later(&TutorialProcessInfo::TutorialAddtionalAction));
    else
        TutorialAddtionalAction();
}

void TutorialProcessInfo::TutorialAddtionalAction() {
    const TableTutorialData* row = CurrentRow();
    if (!_processTutorialAdditionalAction || !row) {
        TutorialAdditionalActionEnd(true);
        return;
    }
    engine::Ref<TutorialProcessInfo> self(this);
    // The screen may start the next step from inside its callback, which
    // replaces the callbacks held here; the call keeps its own copy.
    auto action = _processTutorialAdditionalAction;
    // The blocker is still up here. The first callback lets the screen lower it while it needs the
    // player, and the second brings the step to its end. Both hold a Ref, as the screen may keep
    // them for long.
    action(row->no(), IsTutorialSaveConditionSatisfy(*row),
           [self](bool isActive) {
               if (self) self->SetBlockerActive(isActive);
           },
           [self](bool isContinue) {
               if (self) self->TutorialAdditionalActionEnd(isContinue);
           });
}

// Settles the save that depends on a condition. Rows without a condition were saved in
// TutorialFinish if they asked for it, so they end right away, as do rows that ask for no save.
void TutorialProcessInfo::TutorialAdditionalActionEnd(bool isContinue) {
    const TableTutorialData* row = CurrentRow();
    if (!row || row->tutorialSaveCondition() == QuestTargetType::NONE || row->tutorialSave() < 1) {
        EndCurrentTutorial(isContinue);
        return;
    }
    if (IsTutorialSaveConditionSatisfy(*row)) {
        engine::Ref<TutorialProcessInfo> self(this);
        _currentTutorialProcessComponent->SaveTutorial([self, isContinue] {
            if (self) self->EndCurrentTutorial(isContinue);
        });
        return;
    }
    // The screen has finished but the condition does not hold: the step is neither saved nor
    // ended, and the popup's answer leads back to the login scene.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(405),
                                             TableMainServerError::GetMessage(5004), std::string(),
                                             Later(&TutorialProcessInfo::ChangeToLoginScene));
}

void TutorialProcessInfo::ChangeToLoginScene() {
    KROVUtil::ResetInGameData();
    BackButton::CloseAllOpenView();
    SceneChanger::ChangeScene(SceneList::Login, true);
}

// Closes the step and chooses what comes next: nothing without a link, just a moved number if the
// screen does not want to go on, the section's end, or the next row.
void TutorialProcessInfo::EndCurrentTutorial(bool isContinue) {
    // Has to go down before the StartTutorial call below, which refuses to run while a step is
    // playing.
    _isPlayTutorial = false;
    // Stopping the pause routine does not start the battle clock again, so the pause is lifted
    // here explicitly.
    SetPauseState(false);
    SetBlockerActive(false);
    if (!_currentTutorialProcessComponent) {
        Debug::Log("[TutorialProcessInfo] EndCurrentTutorial, _currentTutorialProcessComponent is null");
        return;
    }
    const TableTutorialData* row = CurrentRow();
    const int next = row ? row->nextTutorialLink() : 0;
    if (next < 1) return;
    if (!isContinue) {
        _currentTutorialProcessComponent->SetCurrentTutorialTableNo(next);
        CloseSpeech();
        return;
    }
    if (row->skipSection() == TutorialSkipType::NONE) return;
    const int sectionStart = SectionStart(static_cast<int>(row->skipSection()));
    if (sectionStart < 1) return;
    // The link reaches the number where the following section starts, so this row was the last of
    // its own. If that section starts at 30, row 29 linking to 30 ends here, while row 28 linking
    // to 29 plays on.
    if (next == sectionStart) {
        TutorialSectionEnd(next);
        return;
    }
    // The parameters are taken by value, so the callbacks are copied before StartTutorial moves
    // them back into the same members.
    StartTutorial(next, _processTutorialAdditionalAction, _tutorialSectionEndAction);
}

// Leaves the rest of the section and goes to the start that the row's skipSection names. The
// screen's own part of the step is not called, only its section end callback.
void TutorialProcessInfo::SkipTutorial() {
    _isPlayTutorial = false;
    StopRoutine(kPauseRoutine);
    SetPauseState(false);
    SetBlockerActive(false);
    const TableTutorialData* row = CurrentRow();
    if (!row || row->skipSection() == TutorialSkipType::NONE) return;
    const int start = SectionStart(static_cast<int>(row->skipSection()));
    if (start < 1) return;
    if (SavesBeforeTheScreen(*row)) {
        engine::Ref<TutorialProcessInfo> self(this);
        // The save takes the track's current number, so the track moves to the next section only
        // in the end action; moved earlier, it would record a step not yet played.
        _currentTutorialProcessComponent->SaveTutorial([self, start] {
            if (self) self->TutorialSectionEnd(start);
        });
        return;
    }
    TutorialSectionEnd(start);
}

void TutorialProcessInfo::TutorialSectionEnd(int nextSectionTutorialTableNo) {
    if (_currentTutorialProcessComponent)
        _currentTutorialProcessComponent->SetCurrentTutorialTableNo(nextSectionTutorialTableNo);
    CloseSpeech();
    // The track has already moved, so the callback reads the new number. It runs from a copy
    // because it may start another tutorial, which replaces the member.
    if (auto sectionEnd = _tutorialSectionEndAction) sectionEnd(nextSectionTutorialTableNo);
}

void TutorialProcessInfo::SetFingerWorldPosition(engine::Vec3 worldPosition) {
    if (TutorialFinger* finger = _tutorialFinger.get()) finger->SetFingerWorldPosition(worldPosition);
}

// Stops or restarts the battle clock in the battle scenes. The result tells the pause routine
// whether to keep going: only login and lobby end it, while a battle whose manager does not exist
// yet still gives true.
bool TutorialProcessInfo::SetPauseState(bool isPause) {
    switch (SceneChanger::curScene()) {
        case SceneList::MultiInGame:
        case SceneList::SingleInGame:
        case SceneList::ReplayInGame:
            if (BattleController* controller = BattleController::instance())
                if (BattleManagerBase* manager = controller->battleManager()) {
                    BattleTimer& timer = manager->battleTimer();
                    isPause ? timer.StopTimer() : timer.RestartTimer();
                }
            return true;
        case SceneList::Login:
        case SceneList::Lobby:
            return false;
        default:
            return true;
    }
}

// Sets the state again every tenth of a second, so a battle that comes up after the step began
// gets it too.
engine::Routine TutorialProcessInfo::SetPauseWhileTutorial(bool isPause) {
    const auto wait = YieldUtil::GetWaitForSeconds(0.1f);
    while (SetPauseState(isPause)) co_await *wait;
}

void TutorialProcessInfo::SetBlockerActive(bool isActive) {
    if (auto* blocker = GlobalUIEventBlocker::instance()) blocker->SetEventBlocker(isActive, TUTORIAL_EVENT_BLOCKER_KEY);
}

// Keeps the first root found and looks again once that object is gone; the result is null while
// there is no root.
engine::GameObject* TutorialProcessInfo::GetUIRoot() {
    if (!_uiRoot) {
        auto roots = engine::UIRoot::list();
        if (!roots.empty()) _uiRoot = &roots.front()->gameObject();
    }
    return _uiRoot.get();
}

// Leaves the finger null on failure, so callers have to check it after the call.
void TutorialProcessInfo::CreateFinger() {
    engine::GameObject* root = GetUIRoot();
    engine::GameObject* created = root ? ResourceLoader::CreatePrefab(TUTORIAL_FINGER_PREFAB_PATH, root, false) : nullptr;
    _tutorialFinger = created ? created->GetComponent<TutorialFinger>() : nullptr;
    if (!_tutorialFinger) {
        // A template without its finger would sit on screen doing nothing.
        if (created) engine::Engine::Current().Destroy(created);
        Debug::LogError(std::string("[TutorialProcessInfo] CreateFinger, Can't create finger. path= ") +
                        TUTORIAL_FINGER_PREFAB_PATH);
        return;
    }
    _tutorialFinger->Initialize();
}

void TutorialProcessInfo::NormalTypeTutorialSave(int tutorialTableNo, std::function<void()> saveEndAction) {
    // A save that ends without a reply leaves the step where it is; its blocker goes down so that the game
    // handler's popup, the only way on, can be answered.
    engine::Ref<TutorialProcessInfo> self(this);
    BattleRequests::instance().RequestTutorialComplete(tutorialTableNo, std::move(saveEndAction), [self] {
        if (self) self->SetBlockerActive(false);
    });
    // Logged with the request, not on its reply, so the log does not prove that the step was
    // saved.
    AnalyticsManager::instance().SendTutorialCompleteLog(tutorialTableNo);
}

// The preference is written on the spot, so the end action, and with it the next stage, runs
// inside this call.
void TutorialProcessInfo::StoryTypeTutorialSave(int tutorialTableNo, std::function<void()> saveEndAction) {
    QVPlayerPrefs::SetInt(GetStoryTypeTutorialKey(), tutorialTableNo);
    if (saveEndAction) saveEndAction();
}

// The user number is part of the key, so accounts sharing a device keep separate story progress;
// user 42 gets the constant followed by 42.
std::string TutorialProcessInfo::GetStoryTypeTutorialKey() {
    return std::string(QVConst::STORY_TYPE_TUTORIAL_KEY) + std::to_string(StorageUser::instance().userNo());
}

}  // namespace krov
