/*
 * Forwards the display mode and info types to the shared FixedUI bar, and does nothing while
 * FixedUI::instance() gives null.
 */
#include "minigames/ZorpGameTopBar.h"

namespace krov {

void ZorpGameTopBar::SetDisplayMode(FixedUI::FixedUIDisplayMode mode) {
    if (FixedUI* topBar = FixedUI::instance()) topBar->SetDisplayMode(mode, FixedUI::FixedUIUserInfoType::kUserArenaInfo);
}

void ZorpGameTopBar::UpdateWithDirection(const std::vector<FixedUI::InfoType>& types) {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIDataWithDirection(engine::Vec3{}, types);
}

}  // namespace krov
