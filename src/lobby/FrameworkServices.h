#pragma once

#include "framework/UpperServices.h"

namespace krov {

// The framework's UI texts, lobby top bar and loading pictures, from the
// lobby's text and init tables and its top bar.
class LobbyServicesOfFramework : public UITexts, public LobbyTopBar, public LoadingPictures {
public:
    std::string UIString(int no) const override;
    std::string RemainingTimeText(const TimeSpan& remaining) const override;
    void ShowFixedTopBar() override;
    std::vector<LoadingImageEntry> LoadingImages() const override;
    int LoadingImageRotationTime() const override;
};

}  // namespace krov
