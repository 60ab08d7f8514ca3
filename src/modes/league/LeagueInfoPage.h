/*
 * Declares the state of a league info page: a shared season record, three tier values and Refs to
 * the widgets that show them. SetData takes the season, and the current tier with its start and
 * limit says which part of that season is meant. Other code sees the page's state through the
 * const getters.
 */
#pragma once

#include <memory>

#include "engine/Object.h"

namespace engine {
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class LeagueRewardDetailInfoTooltip;
class LeagueScheduleData;
class PackUIComponent;
class TableItemBoxData;
class TrophyUIComponent;
// Naming the enum with its underlying type is enough to hold tiers by value below, so this header
// needs no include for it.
enum class LadderTier : int;

// One league tier of a season at a time: its name, the trophies it needs,
// its season reward and its map; the arrows walk the league tiers round.
class LeagueInfoPage : public engine::Component {
public:
    // The numbers are written out and have gaps, so moving an entry keeps its number; a new part
    // needs an unused one.
    enum class Parts : int {
        kLeftInfoButton = 1, kRightInfoButton = 2, kWorldNameLabel = 10, kTrophyUIComponent = 11, kMapDioramaTexture = 13,
        kRewardPackUIComponent = 14, kInitializeTrophyUIComponent = 15, kRewardTooltipParent = 16, kOpenCardListParent = 20,
        kMapInformationPopupButton = 30, kSeasonNameLabel = 40, kIpTypeIconParent = 50, kCloseButton = 98,
        kCloseBackground = 99
    };
    static constexpr const char* REWARD_TOOLTIP_PREFAB_PATH = "UIPrefab/LeagueRewardInfoTooltip";

    void Initialize();
    void OpenPage();
    void ClosePage();
    void SetData(std::shared_ptr<LeagueScheduleData> season);
    void SetUI();
    void ChangeToPrevInfo();
    void ChangeToNextInfo();
    // What the player's own world offers.
    void OpenMapInformationPopup();
    void OpenRewardInfo();
    void ClosePackDetailTooltip();
    void SetTypeIconListUI(const TableItemBoxData*, int) {}

    bool isOpen() const { return _isOpen; }
    // The bare pointer is borrowed from the page's Ref; callers don't own it.
    LeagueRewardDetailInfoTooltip* rewardDetailInfoTooltip() const { return _rewardDetailInfoTooltip.get(); }
    LadderTier currentInfoTier() const { return _currentInfoTier; }

private:
    void SetActiveFalse();

    engine::Ref<engine::UILabel> _worldNameLabel;
    engine::Ref<TrophyUIComponent> _trophyUIComponent;
    engine::Ref<PackUIComponent> _rewardPackUIComponent;
    engine::Ref<engine::UITexture> _mapDioramaTexture;
    engine::Ref<LeagueRewardDetailInfoTooltip> _rewardDetailInfoTooltip;
    engine::Ref<engine::GameObject> _rewardDetailInfoTooltipParent;
    // The braces start all three tiers at value 0, before any season has been set.
    LadderTier _startTier{};
    LadderTier _limitTier{};
    LadderTier _currentInfoTier{};
    // Shared ownership keeps this season record alive while the page holds it, even if its source
    // moves on to another.
    std::shared_ptr<LeagueScheduleData> _infoLeagueScheduleData;
    bool _isOpen = false;
    bool _isInitialize = false;
};

}  // namespace krov
