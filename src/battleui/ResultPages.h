/*
 * Holds the state and entry points of two pages laid over a battle result, one ranking cards by
 * score and one listing trophies per wave, together with the rows and panels they are built from.
 * Both pages share the base's numbered parts, exit button and exit action, and add their own share
 * by overriding OnInitialize and SetUI. Data comes in through SetData and has its place in vectors
 * the page owns, next to raw pointers to the row components. The damage rows follow the same
 * pattern, with virtual hooks for the smaller list row.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "wire/protocol/BattleRecords.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UIProgressBar;
class UIScrollView;
class UIWidget;
}  // namespace engine

namespace krov {

// The fixed underlying type lets this enum be passed by value here without its enumerators being
// known.
enum class BattleModeType : int;

class CardData;
class InGameCard;
class LeagueInfoItem;
class UserData;

// A page opened over a result screen, closed by its exit button; closing
// runs the screen's exit action first.
class WaveBattleResultAdditionalPageBase : public engine::Component {
public:
    // The derived pages number their own parts from 1, and parts of either kind are keyed by plain
    // int in `_parts`. The high number keeps the exit button clear of them; a page part numbered
    // 99 would clash with it.
    enum class BaseParts : int { ExitButton = 99 };

    // Not virtual: derived pages add their set-up through OnInitialize, and a method of this name
    // in a derived page would hide this one, not override it.
    void Initialize();
    virtual void Open();
    virtual void Exit();
    // Holds one action at a time: a second call replaces the first, and an empty function clears
    // it. Whatever the action captures must live as long as the page can still run it.
    void SetOnExit(std::function<void()> onExitAction) { _onExitAction = std::move(onExitAction); }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    engine::UIButton* exitButton() const { return _exitButton; }

protected:
    virtual void OnInitialize();
    // Does nothing by default, so a page without content to fill need not override it.
    virtual void SetUI() {}

    engine::UIButton* _exitButton = nullptr;
    std::map<int, engine::GameObject*> _parts;
    std::function<void()> _onExitAction;
    bool _isInitialized = false;
};

// One card's share of a battle's damage score, with a bar that fills when the
// row is shown.
class DamageStatisticsItem : public engine::Component {
public:
    enum class Parts : int { kSummonCardParent = 1, kDamageLabel = 2, kDamageSlider = 10 };
    enum class DamageSliderParts : int { kDamagePercentParent = 1 };
    static constexpr const char* WAVE_GRAPH_TOP = "auto_arena_graph_blue";
    static constexpr const char* WAVE_GRAPH_NORMAL = "auto_arena_graph_yellow";
    static constexpr int WAVE_FONTSIZE_TOP_UP = 0;
    // Channels run from 0 to 1, so 248, 241 and 46 become about 0.97, 0.95 and 0.18. The float
    // divisor matters: 248 / 255 in integers would be 0.
    static constexpr engine::Color WAVE_COLOR_TOP{248 / 255.0f, 241 / 255.0f, 46 / 255.0f, 1};
    static constexpr engine::Color WAVE_COLOR_NORMAL{1, 1, 1, 1};
    static constexpr const char* RAID_GRAPH_TOP = "raid_graph_orange";
    static constexpr const char* RAID_GRAPH_NORMAL = "raid_graph_violet";
    static constexpr int RAID_FONTSIZE_TOP_UP = 10;
    static constexpr engine::Color RAID_COLOR_TOP{248 / 255.0f, 241 / 255.0f, 46 / 255.0f, 1};
    static constexpr engine::Color RAID_COLOR_NORMAL{1, 1, 1, 1};
    static constexpr float DIRECTION_TIME = 0.5f;

    void Initialize();
    // Both kinds of row take their data through this one non-virtual method; a derived row can
    // differ only through the virtual ResetUI and OnInitialize.
    void SetData(const std::shared_ptr<CardData>& cardData, uint64_t cardDamage, uint64_t totalDamage,
                 BattleModeType battleModeType, bool isTopItem, bool isSubDamageStatisticsItem);
    std::string GetPercent(double percent) const;
    virtual void ResetUI();

    bool isInitialize() const { return _isInitialize; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    InGameCard* inGameCard() const { return _inGameCard; }
    const engine::UILabel* damageLabel() const { return _damageLabel; }
    const engine::UILabel* damagePercentLabel() const { return _damagePercentLabel; }
    const engine::UIProgressBar* damageSlider() const { return _damageSlider; }

protected:
    virtual void OnInitialize();
    void OnEnable() override;

    bool _changeGaugeSprite = true;

private:
    engine::Routine UpdateGauge();

    std::map<int, engine::GameObject*> _parts;
    engine::GameObject* _summonCardParent = nullptr;
    InGameCard* _inGameCard = nullptr;
    engine::UILabel* _damageLabel = nullptr;
    engine::GameObject* _damageSliderParent = nullptr;
    engine::UIProgressBar* _damageSlider = nullptr;
    engine::GameObject* _damagePercentParent = nullptr;
    engine::UILabel* _damagePercentLabel = nullptr;
    int _damageOriginFontSize = 0;
    int _damagePercentOriginFontSize = 0;
    // Both amounts are integers, so a share of them has to be worked out in floating point: 1 / 4
    // in integers is 0, not 0.25.
    uint64_t _cardDamage = 0;
    uint64_t _totalDamage = 0;
    float _damagePercent = 0;
    engine::Color _topColor = engine::Color::White();
    engine::Color _normalColor = engine::Color::White();
    std::string _topGraphSpriteName;
    std::string _normalGraphSpriteName;
    // Starts at the value of RAID_FONTSIZE_TOP_UP; the wave style's is 0, so a wave row relies on
    // this being overwritten.
    int _topFontSizeUp = 10;
    bool _isTopItem = false;
    bool _isSubDamageStatisticsItem = false;
    bool _isInitialize = false;
};

// A row of the scrolling list of the damage page, with a drag handle shown
// when the list is long enough to scroll.
class MiniDamageStatisticsItem : public DamageStatisticsItem {
public:
    // Continues the numbering of the base row's Parts, which uses 1, 2 and 10, so both enums can
    // index the same map.
    enum class MiniParts : int { kDrag = 20 };

    // Only stores the flag and leaves the drag widget alone, so a change shows once something
    // applies the flag to the widget.
    void SetDragable(bool drag) { _dragable = drag; }
    void ResetUI() override;
    const engine::UIWidget* dragObject() const { return _dragObject; }

protected:
    void OnInitialize() override;

private:
    engine::UIWidget* _dragObject = nullptr;
    bool _dragable = false;
};

// The player's cards ranked by the score their damage earned: the best in
// large rows, the others in a scrolling list.
class WaveResultDamageStatisticsPage : public WaveBattleResultAdditionalPageBase {
public:
    enum class Parts : int { BestDamageUnitsParent = 1, AllUnitsScroll = 2 };
    enum class AllUnitsScrollParts : int { ItemGrid = 1 };
    static constexpr const char* MINI_STATISTICS_ITEM_PATH = "ListItem/MiniDamageStatisticsItem";
    static constexpr float ALL_DAMAGE_ITEMS_VIEW_SIZE = 460.0f;
    using DamageEntry = std::pair<uint64_t, std::shared_ptr<CardData>>;

    void SetData(const std::shared_ptr<UserData>& userData,
                 const std::map<uint64_t, uint64_t>* battleScoreByUnitNoDictionary, uint64_t totalScore);

    const std::vector<DamageStatisticsItem*>& bestDamageStatisticsItemList() const {
        return _bestDamageStatisticsItemList;
    }
    const std::vector<MiniDamageStatisticsItem*>& allDamageStatisticsItemList() const {
        return _allDamageStatisticsItemList;
    }

protected:
    void OnInitialize() override;
    void SetUI() override;

private:
    engine::GameObject* _bestDamageStatisticsItemParent = nullptr;
    engine::UIScrollView* _allDamageStatisticsItemScrollView = nullptr;
    engine::UIGrid* _allDamageStatisticsItemParentGrid = nullptr;
    // These lists do not own the rows: clearing one destroys no component.
    std::vector<DamageStatisticsItem*> _bestDamageStatisticsItemList;
    std::vector<MiniDamageStatisticsItem*> _allDamageStatisticsItemList;
    // The score comes first in each entry, so the default pair comparison orders by score and
    // compares card pointers only for equal scores. The shared pointers keep the cards alive while
    // an entry holds them.
    std::vector<DamageEntry> _damageDataList;
    std::vector<DamageEntry> _bestDamageDataList;
    uint64_t _totalScore = 0;
};

// The trophies each card earned, wave by wave: one panel per wave.
class WaveResultTrophyResultPage : public WaveBattleResultAdditionalPageBase {
public:
    enum class Parts : int { TrophyResultListParent = 1 };

    // Rewards are held by value and cards are shared, so a copy of this struct refers to the same
    // card objects.
    struct WaveTrophyResultData {
        int waveNo = 0;
        std::vector<std::pair<std::shared_ptr<CardData>, Protocol::CardTrophyReward>> cardTrophyRewardDataList;
        bool isWin = false;
    };

    // One wave's panel: its number and the rows of its rewarded cards.
    class WaveTrophyResult {
    public:
        enum class Parts : int { kWaveNoLabel = 1, kLeagueInfoItemScrollView = 2 };
        enum class ScrollViewParts : int { ItemGrid = 1 };

        // Explicit, so that a bare object pointer never turns into a panel by itself. The panel is
        // a plain class, not a component, and does not own the object it wraps.
        explicit WaveTrophyResult(engine::GameObject* rootGameObject);
        void SetData(const WaveTrophyResultData& waveTrophyResultData);
        const std::vector<LeagueInfoItem*>& leagueInfoItemList() const { return _leagueInfoItemList; }
        const engine::UILabel* waveNoLabel() const { return _waveNoLabel; }

    private:
        engine::GameObject* _rootGameObject = nullptr;
        engine::UILabel* _waveNoLabel = nullptr;
        engine::UIScrollView* _leagueInfoItemScrollView = nullptr;
        engine::UIGrid* _leagueInfoGrid = nullptr;
        std::vector<LeagueInfoItem*> _leagueInfoItemList;
        WaveTrophyResultData _waveTrophyResultData;
    };

    void SetData(const std::vector<WaveTrophyResultData>* waveTrophyResultDataList);
    // The panels sit in the vector by value, so a reference to one becomes invalid when the vector
    // reallocates.
    const std::vector<WaveTrophyResult>& trophyResultList() const { return _trophyResultList; }

protected:
    void OnInitialize() override;
    void SetUI() override;

private:
    engine::GameObject* _trophyResultListParent = nullptr;
    std::vector<WaveTrophyResult> _trophyResultList;
    std::vector<WaveTrophyResultData> _waveTrophyResultDataList;
};

}  // namespace krov
