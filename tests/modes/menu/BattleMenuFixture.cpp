#include "BattleMenuFixture.h"

#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"

namespace modestest {

std::shared_ptr<krov::UserData> NewHero() {
    return std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                            krov::LadderTier::Prologue, 0);
}

void BattleMenuFixture::ForgetTheRememberedMode() {
    page->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::NONE);
    krov::QVPlayerPrefs::SetInt(SavedModeKey(), 0);
    page->ClosePage();
}

}  // namespace modestest
