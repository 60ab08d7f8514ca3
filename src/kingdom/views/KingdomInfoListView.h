#pragma once

#include <cstdint>
#include <memory>

#include "framework/ContentsUIBase.h"

namespace krov {

class KingdomData;

// The page of one kingdom: emblem, name, level, description, tag and
// figures, with joining for a player without a kingdom and leaving or
// disbanding for a member.
class KingdomInfoListView final : public ContentsUIBase, public ContentsSetDataView {
public:
    enum class Parts : int {
        kKingdomMarkItemParent = 1,
        kKingdomName = 2,
        kKingdomLv = 3,
        kKingdomDescription = 5,
        kKingdomButtons = 6,
        kKingdomTag = 7,
        kKingdomStats = 10,
        kKingdomSettingButton = 21,
        kKingdomSearchButton = 23,
        kBackButton = 99,
    };
    enum class KingdomButtons : int { kJoin = 1, kRequestJoin = 2, kLeave = 3, kDisband = 4 };
    enum class KingdomStats : int { kKingdomScore = 1, kKingdomBattleVictoryCount = 2, kMember = 3 };

    // Shows the kingdom of that number, asking the server unless it is pooled and fresh.
    void OpenViewWithSetData(int64_t kingdomNo) override;
    void OpenView() override;
    void CloseView() override;
    void SetUI();

    void JoinButtonClick();
    void LeaveButtonClick();
    void DisbandButtonClick();
    void SeachButtonClick();
    void KingdomSettingButtonClick();
    void BackButtonClick();

    bool IsUserKingdom() const;
    const std::shared_ptr<KingdomData>& kingdomData() const { return _kingdomData; }

protected:
    void OnInitialize() override;

private:
    void SetButtons();
    bool HasRight(int authorityType) const;
    void AfterLeaving();

    std::shared_ptr<KingdomData> _kingdomData;
    uint64_t _applyKingdomNo = 0;
};

}  // namespace krov
