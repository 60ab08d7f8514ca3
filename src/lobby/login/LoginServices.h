#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Link.h"
#include "framework/SceneChanger.h"
#include "tables/core/LocalizingNations.h"
#include "tables/indexes/SettingsIndexes.h"

namespace krov {

// The device's browser, opened on a page of the settings index or any address.
class SystemBrowser {
public:
    static void Open(const std::string& url);
    // The language's web page of that kind, through the settings index.
    static void OpenPage(TableCustomDataManager::SettingLanguageData::PAGE_LINK_TYPE kind);
};

// What the login and start-up scenes ask of the story area above the lobby:
// its dialogue system, its tutorial and its synopsis view. Required.
class SignInStory : public engine::RequiredLink<SignInStory, "SignInStory"> {
public:
    // Clears the dialogue system and the tutorial's state before "get_user".
    virtual void ClearStoryState() = 0;
    // Applies the tutorial part of the "get_user" reply; `completedTutorial`
    // is none when the reply does not carry it.
    virtual void RestoreTutorial(std::optional<int> completedTutorial) = 0;
    // Tells the synopsis view which scene follows it.
    virtual void SetSynopsisNextScene(SceneList nextScene) = 0;
    // Makes `tutorialTableNo` the normal tutorial's current step.
    virtual void SetNormalTutorialStep(int tutorialTableNo) = 0;
};

}  // namespace krov
