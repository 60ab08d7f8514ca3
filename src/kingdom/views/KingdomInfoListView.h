#pragma once

#include <cstdint>
#include <memory>

#include "framework/ContentsUIBase.h"
#include "kingdom/views/KingdomApplicants.h"
#include "kingdom/views/KingdomMemberList.h"

namespace krov {

enum class KingdomMemberType : int;

class KingdomData;
class UIMultiPurposeObject;

// The page of one kingdom: emblem, name, level and experience, description,
// tag and figures, its members, with joining for a player without a kingdom
// and, for a member, leaving or disbanding, levelling up, settings, the
// applicants and managing members through their profiles.
class KingdomInfoListView final : public ContentsUIBase, public ContentsSetDataView {
public:
    enum class Parts : int {
        kKingdomMarkItemParent = 1,
        kKingdomName = 2,
        kKingdomLv = 3,
        kKingdomExpGauge = 4,
        kKingdomDescription = 5,
        kKingdomButtons = 6,
        kKingdomTag = 7,
        kKingdomTagCopyButton = 8,
        kKingdomStats = 10,
        kKingdomInfoToolTipButton = 20,
        kKingdomSettingButton = 21,
        kKingdomUpgradeButton = 22,
        kKingdomSearchButton = 23,
        kMemberList = 30,
        kKingdomDetailInfoButton = 31,
        kWaitingApproveUser = 41,
        kKingdomToolTip = 90,
        kBackButton = 99,
    };
    enum class ExpGaugeParts : int { kSlider = 1, kValue = 2, kUpgradeFX = 3 };
    enum class KingdomButtons : int { kJoin = 1, kRequestJoin = 2, kLeave = 3, kDisband = 4 };
    enum class KingdomStats : int {
        kKingdomScore = 1, kKingdomBattleVictoryCount = 2, kMember = 3, kType = 4, kLocation = 5, kRequiredLv = 6,
        kRequiredShow = 7,
    };
    static constexpr const char* UPGRADE_DEACTIVATE_SLIDER = "kingdom_exp_in_gauge";
    static constexpr const char* UPGRADE_ACTIVATE_SLIDER = "kingdom_exp_in_gauge_full";
    static constexpr const char* MAX_LEVEL_SLIDER = "kingdom_exp_in_gauge_max";

    KingdomInfoListView();

    // Shows the kingdom of that number, asking the server unless it is pooled and fresh.
    void OpenViewWithSetData(int64_t kingdomNo) override;
    void OpenView() override;
    void CloseView() override;
    void SetData();
    void SetUI();
    // The applicants button; `userNo` was just answered.
    void UpdateWaitMemberState(uint64_t userNo);

    void JoinButtonClick();
    void LeaveButtonClick();
    void DisbandButtonClick();
    void KingdomTagCopyButtonClick();
    void KingdomInfoToolTipButtonClick();
    void KingdomToolTipButtonClick();
    void KingdomSettingButtonClick();
    void KingdomUpgradeButtonClick();
    void KingdomDetailButtonClick();
    void SeachButtonClick();
    void OpenApproveUserPopup();
    void BackButtonClick();
    void KingdomUserListItemClick();
    void KingdomMemberSetTypeAction(uint64_t userNo, KingdomMemberType memberType);
    void KingdomMemberBanishAction(uint64_t userNo);

    bool IsUserKingdom() const;
    const std::shared_ptr<KingdomData>& kingdomData() const { return _kingdomData; }
    const KingdomMemberList& memberList() const { return _memberList; }
    const KingdomApplicantsButton& applicants() const { return _applicants; }
    bool isKingdomMaxLevel() const { return _isKingdomMaxLevel; }

protected:
    void OnInitialize() override;

private:
    void SetButtons();
    void SetGauge();
    void SetStats();
    void SetToolTip();
    bool HasRight(int authorityType) const;
    void AfterLeaving();

    std::shared_ptr<KingdomData> _kingdomData;
    bool _isKingdomMaxLevel = false;
    int _currentKingdomMaxExp = 0;
    bool _isKingdomToolTipActive = false;
    uint64_t _applyKingdomNo = 0;
    KingdomMemberList _memberList;
    KingdomApplicantsButton _applicants;
    UIMultiPurposeObject* _toolTip = nullptr;
};

}  // namespace krov
