#pragma once

#include <functional>
#include <string>

#include "lobby/topbar/FixedUI.h"

namespace krov {

enum class BattleModeType : int;
class BattleMenuPageCenterAddonBase;
class PageBase;

// The centre add-ons of the battle menu page, by the number of their child.
enum class CenterAddonParts : int {
    kMapInformation = 1, kGoldRushRanking = 2, kWorldRaidInformation = 3, kWorldRaidSimpleRanking = 4,
    kArenaPassInformation = 5, kCrystalPack = 6, kUpdateImage = 7, kUserInfo = 8, kRaidReward = 9
};

// The sub-pages of the battle menu page, by the number of their child.
enum class OtherPageParts : int { kPackPage = 1, kArenaPassPage = 2, kWorldRaidTradingPage = 3, kWorldRewardInfoPage = 4 };

// What the page reads again from the server before it redraws.
enum class RefreshUIType : int { kNormal = 1, kEvent = 2, kWave = 3, kWorldRaid = 4, kTrophy = 5 };

// Whether the panel of a mode has news for the new mark; the page hands it
// to the mode selection.
using HasNewMarkActivatedReasonOnlyOneDelegate = std::function<bool(BattleModeType)>;

// The page operations every mode panel receives at set-up.
struct BattleMenuPageDelegateData {
    std::function<PageBase*(OtherPageParts)> getOtherPageBaseDelegate;
    std::function<BattleMenuPageCenterAddonBase*(CenterAddonParts)> getBattleMenuPageCenterAddonBaseDelegate;
    std::function<void(const std::string& text, bool isActive)> battleMenuPageSetPlayButtonLabelDelegate;
    std::function<void(std::function<void()> battleAction)> battleMenuPageCheckForStartBattle;
    std::function<void(RefreshUIType)> battleMenuPageRefreshUI;
    std::function<void(FixedUI::FixedUIDisplayMode)> setFixedUIDisplayModeDelegate;
};

}  // namespace krov
