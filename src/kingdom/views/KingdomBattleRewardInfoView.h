/*
 * Declares a view that lists what a season and a round pay, with the two shown as tabs. The rows
 * of both are kept as ready texts in two separate lists, while a single list of item objects
 * serves for drawing. SetRewardTab takes the choice of tab, and isSeasonReward reports the current
 * one.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/ContentsUIBase.h"

namespace engine {
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

enum class RankCalculateType : int;

class UIMultiPurposeObject;

// What each rank range of a season or a round pays, one tab each.
class KingdomBattleRewardInfoView final : public ContentsUIBase {
public:
    // The values are written out, so reordering the names or adding one between them leaves the
    // existing numbers as they are.
    enum class Parts : int { kSeasonTab = 1, kRoundTab = 2, kScrollView = 10, kBackButton = 99 };
    enum class TabParts : int { kOnButton = 1, kOffButton = 2 };
    enum class ScrollViewParts : int { kGrid = 1 };
    static constexpr const char* REWARD_INFO_LIST_ITEM = "ListItem/KingdomBattleRewardInfoListItem";
    static constexpr const char* REWARD_DETAIL_BACKGROUND = "kingdom_reward_detail_bg_1";
    static constexpr const char* REWARD_DETAIL_PERCENTAGE_BACKGROUND = "kingdom_reward_detail_bg_2";

    void OpenView() override;
    void SetRewardTab(bool isSeasonReward);
    void BackButtonClick();
    void ReadFields(const engine::Fields& fields) override;

    bool isSeasonReward() const { return _isSeasonReward; }
    // The rows drawn now; surplus items are hidden.
    const std::vector<UIMultiPurposeObject*>& listItems() const { return _listItems; }

protected:
    void OnInitialize() override;

private:
    // Holds its own strings, so a prepared row stays valid without the table row it came from. The
    // calculate type is kept beside the texts, as they are plain strings.
    struct PreparedRow {
        RankCalculateType calculateType{};
        std::vector<std::string> texts;
    };
    template <class Row>
    static std::vector<PreparedRow> PrepareRows(const std::vector<const Row*>& rows);
    void SetUI();
    UIMultiPurposeObject* ListItem(size_t index);
    void ShowTabButtons(Parts tab, bool isCurrent);

    std::vector<PreparedRow> _seasonRows;
    std::vector<PreparedRow> _roundRows;
    // Plain pointers: the vector does not own the items, and clearing it destroys none of them.
    std::vector<UIMultiPurposeObject*> _listItems;
    engine::GameObject* _scrollView = nullptr;
    engine::Vec3 _scrollViewFirstPosition;
    engine::UIGrid* _grid = nullptr;
    // How the first label of a row looks: rank places stand out from fractions.
    engine::Color _rankerLabelColor = engine::Color::White();
    engine::Color _rankerOutlineColor = engine::Color::White();
    float _rankerOutlineSize = 1;
    engine::Color _dafaultLabelColor = engine::Color::White();
    engine::Color _dafaultOutlineColor = engine::Color::White();
    float _defaultOutlineSize = 1;
    bool _isSeasonReward = true;
};

}  // namespace krov
