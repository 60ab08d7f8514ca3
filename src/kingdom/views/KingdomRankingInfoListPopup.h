/*
 * Declares the kingdom ranking popup, the items that draw its kingdoms and the panel for a
 * season's countdowns. The popup keeps one stored result for each of the two seasons, and
 * _isShowCurrentRanking selects which one Shown() returns for drawing. Replies fill a stored
 * result, and the drawing methods read from it, so a redraw needs no request. Raw pointers here
 * refer to scene objects, components and table rows that these classes do not delete, while
 * records and schedules are held by shared pointers.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"
#include "framework/TimeSpan.h"
#include "kingdom/views/KingdomFormParts.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class ChoiceList;
class DeltaRank;
class KROVTimer;
class TableKingdomFilterData;
class KingdomRankingData;
class KingdomScheduleData;

// One of the top-ranked kingdoms; a tap hands its kingdom number on.
class KingdomTopRankKingdomInfoItem : public engine::Component {
public:
    // Numbers of the item's child objects. The drawing code passes the same numbers as literals,
    // so a change here has to be made there as well.
    enum class Parts : int { kRankLabel = 1, kRankMarkSprite = 2, kKingdomMarkParent = 3, kKingdomLevelLabel = 4,
                             kKingdomNameLabel = 5, kKingNameLabel = 6, kFlagIcon = 7, kKingdomMemberCountLabel = 8, kScoreLabel = 9 };
    // The medal sprite of ranks 1 to 3; none for any other rank.
    static const char* TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank);

    // Once: binds the item's own tap and finds its parts.
    void Initialize();
    // Hidden (logged) without a record.
    void SetData(std::shared_ptr<KingdomRankingData> kingdomRankingData);
    void SetItemClickAction(std::function<void(uint64_t kingdomNo)> action) { _itemClickAction = std::move(action); }
    // Draws the record kept; nothing without one.
    void SetUI();
    // Does nothing until both an action and a record are set.
    void ItemClick();

private:
    // Filled by Initialize and empty before it, in which case drawing changes nothing.
    std::map<int, engine::GameObject*> _parts;
    // Null while the item is hidden.
    std::shared_ptr<KingdomRankingData> _kingdomRankingData;
    std::function<void(uint64_t)> _itemClickAction;
    bool _isInitialize = false;
};

// One kingdom of the ranking list, as a list item.
class KingdomRankingSimpleInfoData : public DataStructBase {
public:
    // A null record is accepted; the row that receives it then has no kingdom to open.
    explicit KingdomRankingSimpleInfoData(std::shared_ptr<KingdomRankingData> kingdomRankingData)
        : _kingdomRankingData(std::move(kingdomRankingData)) {}
    const std::shared_ptr<KingdomRankingData>& kingdomRankingData() const { return _kingdomRankingData; }
    // Only exchanges the record. A row already drawn from the old one does not change until it is
    // given its data again.
    void SetKingdomRankingData(std::shared_ptr<KingdomRankingData> kingdomRankingData) {
        _kingdomRankingData = std::move(kingdomRankingData);
    }

private:
    std::shared_ptr<KingdomRankingData> _kingdomRankingData;
};

// A row of the kingdom ranking list.
class KingdomRankingSimpleInfo final : public SimpleInfoBase {
public:
    // The rank change part takes number 3, so from the kingdom mark on the numbers are one higher
    // than those of the top item.
    enum class Parts : int { kRankLabel = 1, kRankMarkSprite = 2, kDeltaRankParent = 3, kKingdomMarkItemParent = 4,
                             kKingdomLevelLabel = 5, kKingdomNameLabel = 6, kKingNameLabel = 7, kFlagIcon = 8,
                             kKingdomMemberCountLabel = 9, kScoreLabel = 10 };
    // Zero when the row's last data held no kingdom.
    uint64_t kingdomNo() const { return _kingdomNo; }
    // Null when the list's current item is of another type, so callers have to test it.
    static KingdomRankingSimpleInfo* current() { return dynamic_cast<KingdomRankingSimpleInfo*>(SimpleInfoBase::current()); }

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    DeltaRank* _deltaRank = nullptr;
    uint64_t _kingdomNo = 0;
};

// The kingdoms ranked in the current season or the previous one, with a
// text search, a location and a sort choice and the season's countdowns;
// any kingdom tapped opens its page.
class KingdomRankingInfoListPopup final : public PopupListViewerBase {
public:
    enum class Parts : int { kTopRankingKingdomInfoItemListParent = 10, kMyKingdomRankingInfoItemParent = 11, kSearchType = 21,
                             kSearchInput = 22, kSearchButton = 23, kKingdomRankingLocationChoiceListParent = 24,
                             kKingdomRankingSortChoiceListParent = 25, kCurrentSeasonInfo = 50, kPreviousSeasonInfo = 51 };
    using Records = std::vector<std::shared_ptr<KingdomRankingData>>;
    using Schedules = std::vector<std::shared_ptr<KingdomScheduleData>>;

    // The season and round of one ranking, with their countdowns.
    class SeasonInfo {
    public:
        enum class Parts : int { kSeasonNameLabel = 1, kSeasonTimeLabel = 2, kRoundNameLabel = 3, kRoundTimeLabel = 4, kChangeButton = 5 };
        // Has to run before SetData for the texts and countdowns to appear. It binds callbacks to
        // this object's address, so the panel must not be moved or copied afterwards.
        void Initialize(engine::GameObject* root);
        void SetData(const Schedules& schedules, int roundCount);
        void SetActive(bool active);
        void SetButtonAction(std::function<void()> action) { _buttonAction = std::move(action); }
        // Tells whether the last SetData found a season schedule. It stays true for a season that
        // has already ended.
        bool hasKingdomScheduleData() const { return _hasKingdomScheduleData; }
        void SeasonTimerAction(TimeSpan remainingTime);
        void SeasonTimeEndAction();
        void RoundTimerAction(TimeSpan remainingTime);
        void RoundTImeEndAction();
        void ButtonClick();

    private:
        void SetLabel(Parts part, const std::string& text) const;

        // Null if the popup has no such part; both timers are then null too.
        engine::GameObject* _root = nullptr;
        std::map<int, engine::GameObject*> _parts;
        KROVTimer* _seasonTimer = nullptr;
        KROVTimer* _roundTimer = nullptr;
        // The season and round picked by the last SetData, each null if the schedules held none.
        std::shared_ptr<KingdomScheduleData> _kingdomSeasonScheduleData;
        std::shared_ptr<KingdomScheduleData> _kingdomRoundScheduleData;
        bool _hasKingdomScheduleData = false;
        std::function<void()> _buttonAction;
    };

    // Resets the choices, fetches the current ranking and opens on it.
    void OpenViewWithSetData(std::function<void()> callback = {});
    // Redraws from the stored results after the base class has opened the popup.
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SearchTypeButtonClick();
    void SearchButtonClick();
    void RankingLocationTypeChoiceItemClick(int index);
    void RankingKingdomSortTypeChoiceItemClick(int index);
    // Switches between the current and the previous season, resets the choices and requests the
    // ranking now selected.
    void ChangeKingdomRanking();
    void KingdomRankingSimpleInfoItemClick();
    void RequestKingdomInfo(uint64_t kingdomNo);

    bool isShowCurrentRanking() const { return _isShowCurrentRanking; }
    const std::vector<KingdomTopRankKingdomInfoItem*>& topRankItems() const { return _topRankItems; }

protected:
    void OnInitialize() override;

private:
    // One reply, stored whole. Replies are assigned by brace list, so the order of these fields
    // has to match the lists in both request methods.
    struct Ranking {
        Schedules schedules;
        Records topRanks;
        Records rankings;
        // Null hides the player's own item.
        std::shared_ptr<KingdomRankingData> playerKingdom;
        // Shown only when the season has no round schedule. It stays 0 for the current season.
        int roundCount = 0;
    };
    void SetRankingOptionToDefault();
    void RequestKingdomRanking(const std::string& text, int searchType, int sortType, int locationType,
                               std::function<void()> callback);
    void RequestPrevKingdomRanking(const std::string& text, int searchType, int locationType, std::function<void()> callback);
    // Sends the stored choices with the text to whichever season is selected. The callback runs
    // after the reply has been stored.
    void RequestShownRanking(const std::string& text, std::function<void()> callback);
    // Shows the current ranking's stored results.
    void SetData();
    // Redraws the list and everything around it for the selected season, without changing the
    // selection.
    void RefreshView();
    void SetSimpleInfoList(const Records* records);
    void SetUI();
    void SetKingdomSearchTypeUI();
    void SetKingdomRankingSeasonInfo();
    // Refers to the member itself, so a later reply changes what the reference shows.
    const Ranking& Shown() const { return _isShowCurrentRanking ? _current : _previous; }

    // All three are null until the first reset of the choices, and are then kept for the popup's
    // lifetime.
    const TableKingdomFilterData* _searchTypeFilter = nullptr;
    const TableKingdomFilterData* _locationFilter = nullptr;
    const TableKingdomFilterData* _sortFilter = nullptr;
    // These three are positions in the filters' value lists, starting at 0, not the values found
    // there.
    int _kingdomSearchTypeValue = 0;
    int _kingdomRankingLocationTypeValue = 0;
    int _kingdomRankingSortTypeValue = 0;
    // Held as members because the choice lists are given their addresses.
    OrderedMap<int, std::string> _locationChoices;
    OrderedMap<int, std::string> _sortChoices;
    bool _isShowCurrentRanking = true;
    Ranking _current;
    Ranking _previous;
    SeasonInfo _currentSeason;
    SeasonInfo _previousSeason;
    // Position in this list decides the record an item shows: the first item gets the first top
    // rank.
    std::vector<KingdomTopRankKingdomInfoItem*> _topRankItems;
    KingdomTopRankKingdomInfoItem* _myKingdomItem = nullptr;
    ChoiceList* _locationChoiceList = nullptr;
    ChoiceList* _sortChoiceList = nullptr;
    // Rebuilt for each refresh of the list, which is handed this vector's address.
    std::vector<std::shared_ptr<KingdomRankingSimpleInfoData>> _rows;
    // The name and nickname limits, read once when the popup initialises.
    kingdom_form::SearchTextLimits _searchTextLimits;
};

}  // namespace krov
