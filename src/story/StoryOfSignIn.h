#pragma once

#include "lobby/login/LoginServices.h"

namespace krov {

// The story's part of a sign-in: its dialogue system, its tutorial and its synopsis.
class StoryOfSignIn : public SignInStory {
public:
    void ClearStoryState() override;
    void RestoreTutorial(std::optional<int> completedTutorial) override;
    void SetSynopsisNextScene(SceneList nextScene) override;
    void SetNormalTutorialStep(int tutorialTableNo) override;
};

}  // namespace krov
