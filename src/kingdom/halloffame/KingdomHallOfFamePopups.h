#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "framework/OrderedMap.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class UIMultiPurposeObject;
class KingdomSeasonTopRankData;
class KingdomSeasonTopRankDetailData;
class KingdomTopRankCountData;

// A podium slot of the hall of fame: a kingdom with its medal and how often
// it finished first, second and third. A tap hands its kingdom number on.
class HallOfFameTopRankKingdomInfoListItem : public engine::Component {
public:
    enum class Parts : int { kRankMark = 1, kRankLabel = 2, kKingdomMarkParent = 3, kKingdomName = 4, kCountry = 5,
                             kFirstCount = 6, kSecondCount = 7, kThirdCount = 8 };

    // The medal sprite of a place, shared by all slots; none past the third.
    static const char* TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank);

    // Place `currentIndex` + 1; hidden (logged) without a record.
    void SetData(std::shared_ptr<KingdomTopRankCountData> kingdomTopRankCountData, int currentIndex);
    void SetListItemClickAction(std::function<void(uint64_t kingdomNo)> action) { _listItemClickAction = std::move(action); }
    void ListItemClick();

private:
    void Initialize();

    std::map<int, engine::GameObject*> _parts;
    std::shared_ptr<KingdomTopRankCountData> _kingdomTopRankCountData;
    int _currentIndex = 0;
    std::function<void(uint64_t)> _listItemClickAction;
    bool _isInitialize = false;
};

struct KingdomHallOfFameSimpleInfoData : DataStructBase {
    explicit KingdomHallOfFameSimpleInfoData(std::shared_ptr<KingdomSeasonTopRankData> record)
        : kingdomSeasonTopRankData(std::move(record)) {}
    std::shared_ptr<KingdomSeasonTopRankData> kingdomSeasonTopRankData;
};

struct KingdomHallOfFameDetailSimpleInfoData : DataStructBase {
    explicit KingdomHallOfFameDetailSimpleInfoData(std::shared_ptr<KingdomSeasonTopRankDetailData> record)
        : kingdomSeasonTopRankDetailData(std::move(record)) {}
    std::shared_ptr<KingdomSeasonTopRankDetailData> kingdomSeasonTopRankDetailData;
};

// A season's winner in the hall of fame list.
class KingdomHallOfFameSimpleInfo final : public SimpleInfoBase {
public:
    enum class Parts : int { kSeasonLabel = 1, kSeasonDutaionLabel = 2, kKingdomMarkItemParent = 3, kKingdomNameLabel = 4,
                             kKingNameLabel = 5, kKingdomLocationLabel = 6, kKingdomScoreLabel = 7 };
    uint64_t seasonNo() const;
    static KingdomHallOfFameSimpleInfo* current() { return dynamic_cast<KingdomHallOfFameSimpleInfo*>(SimpleInfoBase::current()); }

protected:
    void OnInitialize() override {}
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    std::shared_ptr<KingdomHallOfFameSimpleInfoData> _kingdomHallOfFameSimpleInfoData;
};

// A kingdom's place in one season, as a list row and as the summary above the rounds.
class KingdomHallOfFameDetailSimpleInfo final : public SimpleInfoBase {
public:
    enum class Parts : int { kRankLabel = 1, kKingdomMarkItemParent = 2, kLevelLabel = 3, kKingdomNameLabel = 4,
                             kKingNameLabel = 5, kKingdomLocationLabel = 6, kScroeLabel = 7 };
    std::shared_ptr<KingdomSeasonTopRankDetailData> kingdomSeasonTopRankDetailData() const;
    static KingdomHallOfFameDetailSimpleInfo* current() {
        return dynamic_cast<KingdomHallOfFameDetailSimpleInfo*>(SimpleInfoBase::current());
    }

protected:
    void OnInitialize() override {}
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    std::shared_ptr<KingdomHallOfFameDetailSimpleInfoData> _kingdomHallOfFameDetailSimpleInfoData;
};

// The winners of past kingdom-battle seasons and the kingdoms with the most
// podium places; a season opens its ranking, a podium kingdom its page.
class KingdomHallOfFameListPopup final : public PopupListViewerBase {
public:
    enum class Parts : int { kTopRankingParent = 1, kNoTopRankingObject = 2 };

    // Asks for the hall of fame and opens on the reply.
    void OpenPopupWithSetData();
    void HallOfFameSimpleInfoSelect();
    void RequestKingdomInfoView(uint64_t kingdomNo);

    const std::vector<HallOfFameTopRankKingdomInfoListItem*>& topRankItems() const { return _hallofFameTopRankKingdomInfoItemList; }

protected:
    void OnInitialize() override;

private:
    void SetSimpleInfoList();
    void SetUI();

    engine::Ref<engine::GameObject> _topRankingParent;
    std::vector<HallOfFameTopRankKingdomInfoListItem*> _hallofFameTopRankKingdomInfoItemList;
    engine::Ref<engine::GameObject> _noTopRankingObject;
    std::vector<std::shared_ptr<KingdomSeasonTopRankData>> _seasonTopKingdomRankDataList;
    bool _hasSeasonTopKingdomRankDataList = false;
    std::vector<std::shared_ptr<KingdomTopRankCountData>> _seasonTopKingdomRankCountDataList;
    std::vector<std::shared_ptr<KingdomHallOfFameSimpleInfoData>> _rows;
};

// One season's ranking: the kingdoms in a list and the chosen one's rounds.
class KingdomHallOfFameDetailListPopup final : public PopupListViewerBase {
public:
    enum class Parts : int { kSeasonLabel = 1, kSeasonDetailInfoKingdomParent = 10, kSeasonDetailInfoListItemParent = 11 };
    static constexpr const char* SEASON_ROUND_INFO_LIST_ITEM_PATH = "ListItem/KingdomHallOfFameDetailListItem";

    void SetDataWithOpen(uint64_t seasonNo, const std::vector<std::shared_ptr<KingdomSeasonTopRankDetailData>>& records);
    void HallOfFameDetailSimpleInfoSelect();
    void KingdomDetailInfoClick();

    const std::shared_ptr<KingdomSeasonTopRankDetailData>& currentSelectedKingdomDetailData() const {
        return _currentSelectedKingdomDetailData;
    }
    const std::vector<UIMultiPurposeObject*>& seasonRoundInfoListItems() const { return _seasonRoundInfoListItem; }

protected:
    void OnInitialize() override;

private:
    void SetSimpleInfoList();
    void SetUI();
    UIMultiPurposeObject* GetSeasonRoundInfoListItem();

    engine::Ref<engine::UILabel> _seasonLabel;
    engine::Ref<KingdomHallOfFameDetailSimpleInfo> _currentKingdomHallOfFameDetailSimpleInfo;
    engine::Ref<engine::GameObject> _roundList;
    engine::Ref<engine::UIGrid> _seasonRoundInfoListItemGrid;
    std::vector<UIMultiPurposeObject*> _seasonRoundInfoListItem;
    engine::Vec3 _firstLinePos;
    uint64_t _seasonNo = 0;
    OrderedMap<uint64_t, std::shared_ptr<KingdomSeasonTopRankDetailData>> _kingdomSeasonTopRankDetailDataDictionary;
    std::shared_ptr<KingdomSeasonTopRankDetailData> _currentSelectedKingdomDetailData;
    std::vector<std::shared_ptr<KingdomHallOfFameDetailSimpleInfoData>> _rows;
};

}  // namespace krov
