#include "LobbyHomeFixture.h"

#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"

namespace lobbytest {

void StandInBattleMenuPage::OpenArenaPassPage() {
    OpenPageWithSpecifiedBattleMode(krov::BattleModeType::Wave);
    isArenaPassPageOpen = true;
}

std::shared_ptr<krov::UserData> NewHero() {
    return std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                            krov::LadderTier::Prologue, 0);
}

}  // namespace lobbytest
