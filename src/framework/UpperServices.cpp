/*
 * Passes the framework's requests to interfaces that the areas above it install. Each function
 * looks its interface up anew on every call and keeps no pointer, so it follows whatever is
 * installed at that moment. When none is, functions with a result return a neutral value and the
 * others do nothing, so callers need no check of their own.
 */
#include "framework/UpperServices.h"

namespace krov {

std::string UpperServices::UIString(int no) {
    const UITexts* texts = UITexts::Installed();
    return texts ? texts->UIString(no) : std::string();
}

std::string UpperServices::RemainingTimeText(const TimeSpan& remaining) {
    const UITexts* texts = UITexts::Installed();
    return texts ? texts->RemainingTimeText(remaining) : std::string();
}

void UpperServices::ShowToast(const std::string& message, float time, float delay) {
    if (ToastDisplay* toast = ToastDisplay::Installed()) toast->ShowToast(message, time, delay);
}

float UpperServices::EffectSoundSetting() {
    const EffectSoundVolume* volume = EffectSoundVolume::Installed();
    // Zero means silence, so effects stay mute rather than play at an unchosen volume.
    return volume ? volume->EffectSoundSetting() : 0.0f;
}

bool UpperServices::IsBattleLinkConnecting() {
    const BattleLinkState* link = BattleLinkState::Installed();
    // The null test comes first and short-circuits, so no link reads as not connecting.
    return link && link->IsBattleLinkConnecting();
}

void UpperServices::ShowFixedTopBar() {
    if (LobbyTopBar* topBar = LobbyTopBar::Installed()) topBar->ShowFixedTopBar();
}

std::vector<LoadingImageEntry> UpperServices::LoadingImages() {
    const LoadingPictures* pictures = LoadingPictures::Installed();
    return pictures ? pictures->LoadingImages() : std::vector<LoadingImageEntry>{};
}

int UpperServices::LoadingImageRotationTime() {
    const LoadingPictures* pictures = LoadingPictures::Installed();
    // Zero goes with the empty list from LoadingImages; a caller should not take it for a usable
    // interval.
    return pictures ? pictures->LoadingImageRotationTime() : 0;
}

void UpperServices::ReleaseBattleField() {
    if (BattleFieldRelease* field = BattleFieldRelease::Installed()) field->ReleaseBattleField();
}

}  // namespace krov
