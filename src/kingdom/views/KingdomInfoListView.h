#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ContentsUIBase.h"
#include "kingdom/views/KingdomApplicants.h"
#include "kingdom/views/KingdomMemberList.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace krov {

enum class KingdomJoinType : int;
enum class KingdomMemberType : int;

class KingdomData;
class TableKingdomData;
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
    // The members from the top, then the applicants button.
    void SetSimpleInfoList();
    // The applicants button; `userNo` was just answered.
    void UpdateWaitMemberState(uint64_t userNo);
    // After a member change, the cells on screen keep their ranks.
    void RefreshCurrnetDisplayingSimpleInfo(int previousKingdomMemeberCount);
    KingdomMemberList::Items GetKingdomUserSimpleInfoDataList() const;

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
    bool isKingdomMaxLevel() const { return _isKingdomMaxLevel; }

protected:
    void OnInitialize() override;
    // The layout's own controls for the information tooltip and the detailed
    // member list, whose buttons of the view stay hidden.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

private:
    void SetButtons();
    void SetGauge();
    void SetStats();
    static std::string JoinTypeName(KingdomJoinType joinType);
    void SetToolTip();
    engine::UIButton* RequestJoinButton();
    bool HasRight(int authorityType) const;
    void AfterLeaving();

    std::shared_ptr<KingdomData> _kingdomData;
    const TableKingdomData* _kingdomTableData = nullptr;
    // Which member types hold which rights.
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> _customTableKingdomPositionData;
    bool _isKingdomMaxLevel = false;
    int _currentKingdomMaxExp = 0;
    bool _isKingdomToolTipActive = false;
    uint64_t _applyKingdomNo = 0;
    std::vector<uint64_t> _waitUserList;  // the applicants the member has been shown
    KingdomMemberList _memberList;
    KingdomApplicantsButton _applicants;
    UIMultiPurposeObject* _toolTip = nullptr;
};

}  // namespace krov
