/*
 * Declares four display components that are filled through their SetData methods and keep little
 * beyond links to the parts they write to. The score and streak widgets receive those links from
 * layout fields in ReadFields, while the flag and wealth widgets look theirs up in Initialize.
 * Initialize can be called repeatedly, as a flag makes further calls return at once after the
 * first success.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/OrderedMap.h"
#include "framework/enums/ScreenEnums.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// The fixed underlying type makes the enum usable by value here without the header that lists its
// members.
enum class WealthType : int;

// Used below only through references and shared pointers, so a declaration is enough; code that
// reads their members needs the full headers.
class CardData;
class OutGameDeckData;
class TableCounntyCodeStringData;
class WaveDeckData;

// A score with the icon of its kind (trophies, records, kingdom scores ...).
class TrophyUIComponent : public engine::Component {
public:
    static constexpr const char* NORMAL_TROPHY = "trophy_1";
    static constexpr const char* LEAGUE_TROPHY = "trophy_2";
    static constexpr const char* CARD_ICON = "card_icon";
    static constexpr const char* GOLDRUSH_RECORD = "time_attack_icon";
    static constexpr const char* KINGDOM_SCORE = "kingdom_emblem_deco";
    // The same picture as LEAGUE_TROPHY: the two types differ in trophyType() but not in their
    // icon.
    static constexpr const char* WAVE_TROPHY = "trophy_2";
    static constexpr const char* WAVE_SCORE = "raid_attack_point_icon";
    static constexpr const char* WAVE_DECK_TROPHY = "trophy_auto_arena_icon";
    static constexpr const char* WORLD_TOUR_ICON = "world_tour_star";

    void Initialize();
    void SetTrophyType(TrophyScoreType scoreType);
    void SetData(TrophyScoreType scoreType, int score);
    // The text follows the number directly, so 15 with "/20" reads "15/20"; the icon keeps the
    // current type.
    void SetData(int score, const std::string& additionalText);
    void SetData(TrophyScoreType scoreType, const std::string& text);
    // Changes the label alone and leaves type and icon as they are.
    void SetString(const std::string& contents);
    int SetLeagueTrophy(const OutGameDeckData& cardsData);
    int SetLeagueTrophy(const std::vector<std::shared_ptr<CardData>>& cardDataList);
    int SetWaveTrophy(const OrderedMap<uint64_t, std::shared_ptr<WaveDeckData>>* waveDeckDataDictionary);

    TrophyScoreType trophyType() const { return _scoreType; }
    // Null when the layout links no label, which Initialize accepts as long as there is a sprite;
    // callers have to test it.
    engine::UILabel* scoreLabel() const { return _scoreLabel.get(); }
    engine::UISprite* trophySprite() const { return _trophySprite.get(); }

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override { Initialize(); }

private:
    bool CheckInitialized() const;
    void ShowScore(int score, const std::string& suffix);

    TrophyScoreType _scoreType = TrophyScoreType::kNormalTrophy;
    engine::Ref<engine::UILabel> _scoreLabel;
    engine::Ref<engine::UISprite> _trophySprite;
    bool _isInitialize = false;
};

// The flag of a country-code row on the sprite of its own object.
class CountryFlagDisplayer : public engine::Component {
public:
    void Initialize();
    // tableNo -1 hides the displayer; bit 0 of displayFlag clear shows row 0.
    void SetData(int tableNo, int displayFlag);
    // Redraws from the row that the last SetData picked.
    void SetUI();
    void SetSize(int size);
    int minWidth() const;

private:
    engine::Ref<engine::UISprite> _flagSprite;
    // Holding a share keeps the row alive between SetData and a later SetUI.
    std::shared_ptr<const TableCounntyCodeStringData> _countryCodeStringTableData;
    bool _isInitialized = false;
};

// A wealth icon with a grouped quantity.
class SimpleWealthItem : public engine::Component {
public:
    // The values are the numbers by which Initialize finds the child objects, so they have to
    // change together with the layout.
    enum class Parts : int { kIconSprite = 1, kLabel = 2 };
    void Initialize();
    void SetData(WealthType wealthType, int64_t quantity);

private:
    engine::Ref<engine::UISprite> _iconSprite;
    engine::Ref<engine::UILabel> _label;
    bool _isInitialize = false;
};

// A winning-streak badge whose picture grows with the streak.
class WinningStreakUIComponent : public engine::Component {
public:
    enum class Parts : int { kWinningStreakCount = 1, kWinningStreakImage = 2 };
    // Threshold -> sprite name, in rising order.
    static const std::vector<std::pair<int, std::string>> CONSECUTIVE_WIN_COUNT_IMAGE_NAME;

    void SetActive(bool isActive);
    void SetData(int winningStreakCount);
    // Empty for a count below the first threshold.
    static std::string GetConsecutiveWinCountSpriteName(int count);

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::UILabel> _winningStreakCount;
    engine::Ref<engine::UISprite> _winningStreakImage;
};

}  // namespace krov
