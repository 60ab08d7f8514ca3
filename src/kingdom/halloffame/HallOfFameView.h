#pragma once

#include <map>
#include <string>

#include "engine/Object.h"
#include "framework/ContentsUIBase.h"
#include "wire/http/HTTPResponse.h"

namespace engine {
class Camera;
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

class KingdomMarkItem;

// The hall-of-fame page: shown once the top-rank summary answers, with its
// way to the kingdoms' hall of fame. Its back leads to the ranking hub.
class HallOfFameView final : public ContentsUIBase {
public:
    enum class Parts : int {
        kLeagueHallOfFameButton = 1, kKingdomHallOfFameButton = 2, kNormalRate = 11, kNormalLP = 12, kGatheredCards = 21,
        kLeagueGoldCount = 31, kLeagueSilverCount = 32, kLeagueBronzeCount = 33, kKingdomGoldCount = 41,
        kKingdomSilverCount = 42, kKingdomBronzeCount = 43, kUnitCamera = 50, kNormalUnitParent = 51,
        kWinCardUnitParent = 52, kLeagueUnitParent = 53, kKingdomMark = 54, kBackButton = 99
    };
    enum class RankingType : int { kNormal = 1, kLeague = 2, kWinGame = 3, kKingdom = 4, kCount = 5 };

    // Asks for the summary; the reply shows the page.
    void OpenView() override;
    void RequestHallOfFameInfo();
    void ResponseHallOfFameInfo(const HTTPResponse& reply);
    void OpenKingdomHallOfFame();
    // The league's hall of fame has no page: its button does nothing.
    void OpenLeagueHallOfFame() {}
    void BackButtonClick();
    void CloseView() override { ContentsUIBase::CloseView(); }

    // The league button is found with the rest but has nothing to open.
    const engine::UIButton* leagueHallOfFameButton() const { return _leagueHallOfFameButton.get(); }
    // The summary parts: found at start, drawn as the layout has them.
    const engine::UILabel* normalRate() const { return _normalRate.get(); }
    const engine::Camera* unitCamera() const { return _unitCamera.get(); }
    const KingdomMarkItem* kingdomMark() const { return _kingdomMark.get(); }
    // The summary's league and kingdom parts by text; nothing fills them yet.
    const std::map<std::string, HTTPResponse>& leagueHallOfFameDictionary() const { return _leagueHallOfFameDictionary; }
    const std::map<std::string, HTTPResponse>& kingdomHallOfFameDictionary() const { return _kingdomHallOfFameDictionary; }

protected:
    void OnInitialize() override;

private:
    engine::Ref<engine::UIButton> _leagueHallOfFameButton;
    engine::Ref<engine::UIButton> _kingdomHallOfFameButton;
    engine::Ref<engine::UILabel> _normalRate;
    engine::Ref<engine::UILabel> _normalLP;
    engine::Ref<engine::UILabel> _gatheredCards;
    engine::Ref<engine::UILabel> _leagueMedalCounts[3];
    engine::Ref<engine::UILabel> _kingdomMedalCounts[3];
    engine::Ref<engine::Camera> _unitCamera;
    engine::Ref<engine::GameObject> _normalUnitParent;
    engine::Ref<engine::GameObject> _winCardUnitParent;
    engine::Ref<engine::GameObject> _leagueUnitParent;
    engine::Ref<KingdomMarkItem> _kingdomMark;
    std::map<std::string, HTTPResponse> _leagueHallOfFameDictionary;
    std::map<std::string, HTTPResponse> _kingdomHallOfFameDictionary;
};

}  // namespace krov
