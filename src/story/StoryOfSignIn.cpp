/*
 * Carries the story's share of a sign-in to the speech system, the tutorial singleton and the
 * synopsis view. The class keeps no state of its own, and the tutorial calls are skipped when the
 * singleton's instance is null.
 */
#include "story/StoryOfSignIn.h"

#include "story/speech/SpeechSystem.h"
#include "story/synopsis/SynopsisView.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

void StoryOfSignIn::ClearStoryState() {
    SpeechSystem::Clear();
    if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance()) tutorial->ClearData();
}

void StoryOfSignIn::RestoreTutorial(std::optional<int> completedTutorial) {
    TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
    if (!tutorial) return;
    // Without a completed number the normal-type value stays untouched; the story-type restore
    // below still runs.
    if (completedTutorial) tutorial->SetNormalTypeTutorialCompleteTableNo(*completedTutorial);
    tutorial->RestoreStoryTypeTutorialCompleteTableNo();
}

void StoryOfSignIn::SetSynopsisNextScene(SceneList nextScene) { SynopsisView::SetNextScene(nextScene); }

void StoryOfSignIn::SetNormalTutorialStep(int tutorialTableNo) {
    if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance())
        tutorial->SetNormalTypeCurrentTutorialTableNo(tutorialTableNo);
}

}  // namespace krov
