#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"
#include "modes/menu/PlayerRankingOpening.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"
#include "widgets/RankingWidgets.h"

namespace engine {
class UIInput;
}  // namespace engine

namespace krov {

class ChoiceList;
class TableKingdomFilterData;
class PlayerRankingData;
enum class TrophyScoreType : int;

// The players of one ranking with the player's own rank, a location filter,
// a nickname search and profiles on a tap.
class MiniRankingInfoListPopup : public PopupListViewerBase {
public:
    enum class Parts : int {
        kTitle = 1, kMyRankingInfoItemParent = 11, kSearchType = 21, kSearchInput = 22, kSearchButton = 23,
        kRankingLocationChoiceListParent = 24, kCloseButton = 99
    };
    static constexpr int kRowGap = 85;

    // The registered popup of that number opened with no end action; nothing when the scene has none.
    static void OpenRanking(UIPopupNo popup);
    void OpenWithSetData(std::function<void()> openEndAction);
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SearchButtonClick();
    void RankingLocationTypeChoiceItemClick(int selectedValue);
    void PlayerRankingSimpleInfoItemClick();
    void RequestPlayerProfile(uint64_t userNo);
    // Fills the list from the last reply (the popup itself does not call it).
    void SetData() { SetSimpleInfoList(); }
    void ReadFields(const engine::Fields& fields) override;

    TrophyScoreType trophyScoreType() const { return _trophyScoreType; }
    int rankingLocationTypeValue() const { return _rankingLocationTypeValue; }
    const std::vector<std::shared_ptr<NormalRankingSimpleInfoData>>& rows() const { return _rows; }

protected:
    void OnInitialize() override;

private:
    void SetUI();
    void SetSimpleInfoList();
    void SetRankingOptionToDefault();
    void RequestPlayerRanking(const std::string& searchText, int locationType, std::function<void()> responseAction);

    TrophyScoreType _trophyScoreType{1};
    RankingTopRankPlayerInfoListItem* _myRankingInfoItem = nullptr;
    engine::UIInput* _searchInput = nullptr;
    ChoiceList* _rankingLocationTypeChoiceList = nullptr;
    const TableKingdomFilterData* _rankingLocationTypeFilterData = nullptr;
    int _rankingLocationTypeValue = 0;
    OrderedMap<int, std::string> _kingdomRankingLocationTypeChoiceListValueDictionary;
    std::vector<std::shared_ptr<PlayerRankingData>> _playerRankingDataList;
    bool _hasRankingList = false;
    std::shared_ptr<PlayerRankingData> _userPlayerRankingData;
    std::vector<std::shared_ptr<NormalRankingSimpleInfoData>> _rows;
    int _userNickNameMinLength = 0;
    int _userNickNameMaxLength = 0;
};

class PlayerRankingOpeningOfPopups : public PlayerRankingOpening {
public:
    void OpenPlayerRanking(UIPopupNo popup) override { MiniRankingInfoListPopup::OpenRanking(popup); }
};

void RegisterPlayerRankingComponents();

}  // namespace krov
