#pragma once

#include "framework/UpperServices.h"

namespace krov {

// The framework's UI texts, lobby top bar, loading pictures and effect-sound
// volume, from the lobby's text and init tables, its top bar and the options.
class LobbyServicesOfFramework : public UITexts, public LobbyTopBar, public LoadingPictures, public EffectSoundVolume {
public:
    std::string UIString(int no) const override;
    std::string RemainingTimeText(const TimeSpan& remaining) const override;
    void ShowFixedTopBar() override;
    std::vector<LoadingImageEntry> LoadingImages() const override;
    int LoadingImageRotationTime() const override;
    float EffectSoundSetting() const override;
};

}  // namespace krov
