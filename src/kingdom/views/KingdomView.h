#pragma once

#include "framework/ContentsUIBase.h"

namespace krov {

// The kingdom screen of a player who belongs to no kingdom: found one or
// look for one.
class KingdomView final : public ContentsUIBase {
public:
    enum class Parts : int { kCreateButton = 1, kSearchButton = 2, kBackButton = 99 };
    // The guide shown once on the first visit.
    static constexpr int SOFT_TUTORIAL_NO = 100;

    void OpenView() override;
    void CloseView() override;

    void CreateButtonClick();
    void SearchButtonClick();
    void BackButtonClick();

protected:
    void OnInitialize() override;
};

}  // namespace krov
