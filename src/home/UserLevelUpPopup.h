#pragma once

#include <map>
#include <string>

#include "lobby/topbar/UserLevelInfoGauge.h"

namespace krov {

class CardInfoSingleStatItem;
class TableCardData;

// Plays a jingle over the lobby music and shows the level reached with the
// stats that the castle and the chosen guardian gain with it.
class UserLevelUpPopup final : public UserLevelUpPopupBase {
public:
    enum class Parts : int { UserLevel = 1, CastleStatInfo = 2, GuardianStatInfo = 3 };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetData(int prevLevel, int currLevel, int tier) override;

    int prevLevel() const { return _prevLevel; }
    int currLevel() const { return _currLevel; }
    // The guardian whose stats are shown: the one with an additional stat,
    // the top one when both have one and the bottom one's is smaller, else the bottom one.
    static const TableCardData* ChooseGuardian(const TableCardData* bottom, const TableCardData* top);

protected:
    void OnInitialize() override;

private:
    using StatLines = std::map<int, CardInfoSingleStatItem*>;
    void SetUI();
    // A card missing from its slot leaves the block hidden.
    void FillStatLines(Parts block, const StatLines& lines, const TableCardData* card);

    engine::UILabel* _userLevel = nullptr;
    StatLines _castleStatInfoDic;
    StatLines _guardianStatInfoDic;
    int _prevLevel = 0;
    int _currLevel = 0;
    std::string _soundName = "up_bgm";
    std::string _previousBGMName;
};

}  // namespace krov
