#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"
#include "widgets/ListViewerViews.h"
#include "widgets/RankingWidgets.h"

namespace engine {
class UIButton;
class UIInput;
class UILabel;
}  // namespace engine

namespace krov {

class ChoiceList;
class KROVTimer;
class LeagueScheduleData;
class TableKingdomFilterData;
class PlayerRankingData;
struct TimeSpan;

// The league ranking of the current or the previous season: the top block,
// the player's own rank, the whole list, the season's name and time, a
// nickname search and a location filter. Each change of side, search or
// filter asks the server again; nothing is paged.
class LeagueRankingInfoListPopup : public PopupListViewerBase {
public:
    enum class Parts : int {
        kTopRankPlayerInfoListParent = 10, kMyRankingInfoItemParent = 11, kSearchType = 21, kSearchInput = 22,
        kSearchButton = 23, kRankingLocationChoiceListParent = 24, kCurrentSeasonInfo = 50, kPreviousSeasonInfo = 51,
        kCloseButton = 99
    };
    using ScheduleList = std::vector<std::shared_ptr<LeagueScheduleData>>;

    // One side's season: its number, and the countdown to its end or its
    // dates once over; the change button switches sides.
    class SeasonInfo {
    public:
        enum class Parts : int { kSeasonNameLabel = 1, kSeasonTimeLabel = 2, kChangeButton = 3 };

        void Initialize(engine::GameObject* root);
        // The last season of the list is the one shown.
        void SetData(const std::shared_ptr<ScheduleList>& scheduleList);
        void SetActive(bool isActive);
        void SetButtonAction(std::function<void()> action) { _buttonAction = std::move(action); }
        void SeasonTimerAction(TimeSpan remaining);
        void SeasonTimeEndAction();
        void ButtonClick();

    private:
        engine::Ref<engine::GameObject> _rootObject;
        engine::Ref<engine::UILabel> _seasonNameLabel;
        engine::Ref<engine::UILabel> _seasonTimeLabel;
        engine::Ref<engine::UIButton> _changeButton;
        engine::Ref<KROVTimer> _seasonTimer;
        std::function<void()> _buttonAction;
        std::shared_ptr<LeagueScheduleData> _leagueSeasonScheduleData;
        bool _hasScheduleData = false;
    };
    using PlayerRankingList = std::vector<std::shared_ptr<PlayerRankingData>>;

    // Asks for the current season with the default filter and opens once the
    // reply is there; a failed request leaves the popup closed.
    void OpenWithSetData(std::function<void()> openEndAction);
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    // The list of the shown side's players.
    void SetData();
    void RefreshView();
    // Everything but the list: the top block, the own rank, the location
    // choice and the shown side's season.
    void SetUI();
    // The records as rows of the list, scrolled back to the start; a missing
    // list leaves the rows as they were.
    void SetSimpleInfoList(const std::shared_ptr<PlayerRankingList>& playerRankingDataList);
    void SearchButtonClick();
    void ChangeKingdomRanking();
    void RankingLocationTypeChoiceItemClick(int selectedValue);
    void PlayerRankingSimpleInfoItemClick();
    // Opens the player's profile; closing it brings the ranking back.
    void RequestPlayerProfile(uint64_t userNo);
    void RemoveView() {}

    bool isShowCurrentRanking() const { return _isShowCurrentRanking; }
    int rankingLocationTypeValue() const { return _rankingLocationTypeValue; }
    const std::vector<engine::Ref<ArenaRankingTopRankPlayerInfoListItem>>& topRankItems() const { return _rankingTopRankPlayerInfoListItem; }

protected:
    void OnInitialize() override;

private:
    // One season side's fields, so that both sides share the reading.
    struct Side {
        std::shared_ptr<ScheduleList>& scheduleList;
        std::shared_ptr<PlayerRankingList>& playerRankingDataList;
        PlayerRankingList& topPlayerRankingDataList;
        std::shared_ptr<PlayerRankingData>& userPlayerRankingData;
    };

    Side SideOf(bool isCurrent);
    Side shownSide() { return SideOf(_isShowCurrentRanking); }
    void SetRankingOptionToDefault();
    // One side's ranking with these options; the reply fills that side and
    // runs `responseAction`.
    void RequestPlayerRanking(const std::string& searchText, int locationType, std::function<void()> responseAction);
    void RequestPrevRanking(const std::string& searchText, int locationType, std::function<void()> responseAction);
    void RequestShownSide(const std::string& searchText, std::function<void()> responseAction);
    void RequestSide(bool isCurrent, const std::string& searchText, int locationType, std::function<void()> responseAction);

    std::vector<engine::Ref<ArenaRankingTopRankPlayerInfoListItem>> _rankingTopRankPlayerInfoListItem;
    engine::Ref<ArenaRankingTopRankPlayerInfoListItem> _myRankingInfoItem;
    engine::Ref<engine::UIInput> _searchInput;
    engine::Ref<ChoiceList> _rankingLocationTypeChoiceList;
    const TableKingdomFilterData* _rankingLocationTypeFilterData = nullptr;
    int _rankingLocationTypeValue = 0;
    OrderedMap<int, std::string> _leagueRankingLocationTypeChoiceListValueDictionary;
    SeasonInfo _currentLeagueRankingSeasonInfo;
    std::shared_ptr<ScheduleList> _currentLeagueRankingScheduleDataList;
    std::shared_ptr<PlayerRankingList> _currentPlayerRankingDataList;
    PlayerRankingList _currentTopPlayerRankingDataList;
    std::shared_ptr<PlayerRankingData> _currentUserPlayerRankingData;
    SeasonInfo _prevLeagueRankingSeasonInfo;
    std::shared_ptr<ScheduleList> _prevLeagueRankingScheduleDataList;
    std::shared_ptr<PlayerRankingList> _prevPlayerRankingDataList;
    PlayerRankingList _prevTopPlayerRankingDataList;
    std::shared_ptr<PlayerRankingData> _prevUserPlayerRankingData;
    NormalRankingSimpleInfoDataList _rows;
    bool _isShowCurrentRanking = true;
    int _userNickNameMinLength = 0;
    int _userNickNameMaxLength = 0;
};

}  // namespace krov
