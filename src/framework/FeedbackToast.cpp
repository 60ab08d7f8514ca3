/*
 * Gives the player one piece of feedback made of a toast and an effect sound; the short overload
 * fills in the times and forwards to the long one.
 */
#include "framework/FeedbackToast.h"

#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"

namespace krov {

void KROVUtil::OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                            const std::string& soundName) {
    OnToastMessageAndEffectSound(message, soundPath, soundName, 0.75f, 0.0f, 0.0f);
}

void KROVUtil::OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                            const std::string& soundName, float messageDurationTime,
                                            float messageDelayTime, float soundDelayTime) {
    UpperServices::ShowToast(message, messageDurationTime, messageDelayTime);
    // The sound has its own delay, so changing the toast's delay or duration does not move it.
    ResourceLoader::PlayEffectSound(soundPath, soundName, false, 1.0f, soundDelayTime, 0, 1.0f);
}

}  // namespace krov
