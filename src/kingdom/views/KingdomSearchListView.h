#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/DateTime.h"
#include "framework/OrderedMap.h"
#include "kingdom/views/KingdomFormParts.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"

namespace krov {

enum class KingdomJoinType : int;
enum class LogoType : int;

class KingdomData;
class TableKingdomFilterData;

// One kingdom of a search list.
struct KingdomSimpleInfoData : DataStructBase {
    explicit KingdomSimpleInfoData(const KingdomData& kingdom);
    uint64_t kingdomNo = 0;
    std::string kingdomName;
    int kingdomLv = 0;
    int kingdomMemberCount = 0;
    int kingdomMaxMemberCount = 0;
    int kingdomScore = 0;
    KingdomJoinType joinType{};
    std::shared_ptr<OrderedMap<LogoType, int>> kingdomMarkDataDictionary;  // none: no full emblem
};

// A search list row: emblem, level and name, members, score, and the mark
// of a kingdom anyone may join.
class KingdomSimpleInfo final : public SimpleInfoBase {
public:
    enum class Parts : int { kMark = 1, kLevelAndName = 2, kMemberCount = 3, kScore = 4, kFree = 5 };
    using SimpleInfoBase::SetSimpleInfoFuncUnit;
    void SetSimpleInfoFuncUnit(std::function<void()> callback) override {
        SimpleInfoBase::SetSimpleInfoFuncUnit(std::move(callback));
    }
    uint64_t kingdomNo() const { return _kingdomNo; }
    // The row tapped last, when it was a kingdom row.
    static KingdomSimpleInfo* current() { return dynamic_cast<KingdomSimpleInfo*>(SimpleInfoBase::current()); }

protected:
    void OnInitialize() override {}
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    uint64_t _kingdomNo = 0;
};

// Looking for a kingdom: the recommended kingdoms (reused for a minute), a
// search by name or nickname, or by filters.
class KingdomSearchListView final : public ListViewerBase {
public:
    enum class Parts : int {
        kSearchType = 1,
        kSearchInput = 2,
        kKingdomNameSearchButton = 3,
        kKingdomLocation = 4,
        kKingdomLocationButton = 5,
        kOptionButtonsParent = 10,
        kJoinableKingdomOptionButton = 11,
        kKingdomFilterSearchButton = 12,
        kBackButton = 99,
    };
    enum class OptionButtons : int { kKingdomLv = 1, kKingdomRequireShow = 2, kKingdomScore = 3, kKingdomMember = 4 };
    enum class OptionButtonParts : int { kLeftButton = 1, kRightButton = 2, kLabel = 10 };
    static constexpr const char* ACTIVATE_BUTTON = "check_icon";
    static constexpr const char* DISABLE_BUTTON = "check_box";
    static constexpr int KINGDOM_LIST_UPDATE_MINUTES = 1;
    static constexpr int LOCATION_DEFAULT_TABLE_NO = 0;

    void OpenView() override;

    void SearchTypeButtonClick();
    void KingdomNameSearchButtonClick();
    void KingdomFilterSearchButtonClick();
    void OptionButtonClick(int key, int step);
    void JoinableKingdomOptionButtonClick();
    void KingdomLocationButtonClick();
    void LocationSelectAction(int tableNo);
    int location() const { return _location; }
    void KingdomListItemClick();
    void BackButtonClick();

    int optionIndex(OptionButtons key) const;
    bool isJoinableOnly() const { return _onlyCanJoin; }

protected:
    void OnInitialize() override;

private:
    void SetData();
    void SetUI();
    void SetAllOptionUI();
    void SetRecommendedKingdomDataList();
    void SetSimpleInfoList(const std::vector<std::shared_ptr<KingdomData>>& kingdoms);
    void RequestSearch(const std::string& text, int level, int tier, int score, int members, bool onlyCanJoin);
    // Steps an option's choice by `step`, wrapping round its choices.
    void SetOptionData(int key, int step);
    void SetOptionUI(int key);
    void SetJoinableKingdomButtonUI();
    void SetKingdomSearchTypeUI();
    void SetLocationLabelUI();

    const TableKingdomFilterData* _searchTypeFilter = nullptr;
    int _searchTypeIndex = 0;
    std::map<int, const TableKingdomFilterData*> _filters;
    std::map<int, int> _optionIndex;
    bool _onlyCanJoin = false;
    int _location = LOCATION_DEFAULT_TABLE_NO;
    std::vector<std::shared_ptr<KingdomData>> _recommended;
    std::optional<DateTime> _recommendedTime;
    // Kingdom row 1 and init row 1, for the search text's length limits.
    kingdom_form::SearchTextLimits _searchTextLimits;
};

}  // namespace krov
