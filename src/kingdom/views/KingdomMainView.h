#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Link.h"
#include "framework/ContentsUIBase.h"
#include "kingdom/views/KingdomApplicants.h"
#include "framework/DateTime.h"

namespace krov {

class KingdomData;
class KROVTimer;
class ProductDirectingComponent;
class TableKingdomDailyRewardData;
class TableKingdomData;
class KingdomScheduleData;
class KingdomBattleModeButtonBase;

// The kingdom home of a member: the way to the member list, the battle
// information, search, the card shop and the donations, and the kingdom
// battle entry with its checks before matchmaking.
class KingdomMainView final : public ContentsUIBase {
public:
    enum class Parts : int {
        kKingdomBattleModeButtonParent = 1,
        kMyKingdomButton = 10,
        kKingdomCenterButtons = 11,
        kKingdomBattle = 21,
        kKingdomDailyRewardButton = 22,
        kKingdomBattleResultProcessingButton = 23,
        kKingdomBattleRewardInfoButton = 24,
        kWaitingApproveUser = 31,
        kBackButton = 99,
    };
    enum class WaitMemberParts : int { kNewMark = 1 };
    enum class KingdomButtons : int {
        kMyKingdom = 1,
        kManagement = 2,
        KSearch = 3,
        kHallOfFame = 4,
        kKingdomShop = 5,
        kDonationView = 6,
    };
    static constexpr const char* FAILURE_SOUND = "failure_sound";
    static constexpr const char* SOUND_PATH = "Sound/Se/";
    // Shows or hides the chat interface, which lives above this area.
    using ChatInterface = engine::RequiredFunctionLink<void(bool isActive), "KingdomMainView::ChatInterface">;

    // Opens on the player's kingdom, asking the server unless it is pooled and fresh.
    void OpenViewWithSetData();
    // Opens on the kingdom given, after the kingdom battle calendar.
    void OpenViewWithSetData(std::shared_ptr<KingdomData> kingdomData);
    void OpenView() override;
    void CloseView() override;
    void SetData();
    void RefreshView() { SetData(); }
    // The applicants button and its "new" mark for members who may accept
    // applicants; `userNo` leaves the list of applicants already shown.
    void UpdateWaitMemberState(uint64_t userNo);
    void OpenApproveUserPopup();
    // Asks for the kingdom battle calendar again, then redraws.
    void RefreshViewWithUpdateSchdule();

    void MemberButtonClick();
    void SettingButtonClick();
    void SeachButtonClick();
    void HallOfFameButtonClick();
    void ShopButtonClick();
    void OpenDonationView();
    void BackButtonClick();
    void KingdomBattleModeButtonClick(KingdomBattleModeButtonBase& button);
    void KingdomBattleButtonClick();
    void KingdomBattleResultProcessingButtonClick();
    void RewardInfoButtonClick();
    void KingdomDailyRewardButtonClick();
    void KingdomBattleDailyRewardOpenButtonClick(int shopTableNo);

    // The daily-reward rows that grant kingdom points, by ticket use count.
    const std::vector<const TableKingdomDailyRewardData*>& dailyRewardList() const { return _kingdomBattleDailyRewardTableDataList; }
    int kingdomBattleDailyRewardIndex() const { return _kingdomBattleDailyRewardIndex; }
    const std::shared_ptr<KingdomScheduleData>& currentRoundSchedule() const { return _kingdomBattleCurrentRoundScheduleData; }

protected:
    void OnInitialize() override;

private:
    void HandOutRankingReward();
    void ChooseCurrentRound(DateTime lobbyTime);
    // Redraws when the season starts or ends, or a round begins or ends.
    void StartCountdowns();

    std::shared_ptr<KingdomData> _kingdomData;
    std::vector<const TableKingdomDailyRewardData*> _kingdomBattleDailyRewardTableDataList;
    int _kingdomBattleDailyRewardIndex = -1;
    int _kingdomBattleRoundResultProcessingTimeSeconds = 0;
    const TableKingdomData* _kingdomTableData = nullptr;
    // Which member types hold which rights.
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> _customTableKingdomPositionData;
    std::shared_ptr<KingdomScheduleData> _kingdomBattleSeasonScheduleData;
    std::vector<std::shared_ptr<KingdomScheduleData>> _kingdomBattleRoundScheduleDataList;
    std::optional<DateTime> _kingdomBattleSeasonStartTime;
    std::optional<DateTime> _kingdomBattleSeasonEndTime;
    std::shared_ptr<KingdomScheduleData> _kingdomBattleCurrentRoundScheduleData;
    DateTime _kingdomBattleCurrentRoundEndTime;
    DateTime _kingdomBattleRoundResultProcessingStartTime;
    std::optional<DateTime> _nextRoundStartTime;  // between rounds: when the next one begins
    DateTime _firstKingdomBattleLimitTime;
    KROVTimer* _seasonStartTimer = nullptr;
    KROVTimer* _seasonEndTimer = nullptr;
    KROVTimer* _roundEndTimer = nullptr;
    KROVTimer* _resultProcessingTimer = nullptr;
    KingdomApplicantsButton _applicants;
    std::vector<uint64_t> _waitUserList;  // the applicants the member has been shown
    ProductDirectingComponent* _productDirectingComponent = nullptr;
};

}  // namespace krov
