/*
 * Fills four small display widgets: a score with its icon, a country flag, a wealth amount and a
 * winning-streak badge. Each gets hold of its labels and sprites through layout fields, numbered
 * child objects or its own object, and its setters then write text and sprite names into them. The
 * SetData overloads of the score widget end in SetTrophyType, which picks the icon; the trophy
 * setters first add up card trophies and pass the sum on. A part that was not found is skipped, so
 * a widget can work with only some of them.
 */
#include "widgets/DisplayWidgets.h"

#include "engine/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/ScreenEnums.h"
#include "framework/enums/WealthType.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/records/modes/WaveDeckData.h"
#include "tables/core/LocationTables.h"
#include "widgets/LinkedParts.h"
#include "widgets/ListViewer.h"

namespace krov {

namespace {
const char* const kNoScoreText = "-";

// The sum of the cards' trophies; negative trophies count as none.
int SumTrophies(const std::vector<std::shared_ptr<CardData>>& cards) {
    int sum = 0;
    // A null entry adds nothing: trophies of 30 and -5 next to a missing card sum to 30.
    for (const auto& card : cards)
        if (card && card->arenaTrophy() > 0) sum += card->arenaTrophy();
    return sum;
}

// Keeps the order and length of cardNos; if a lookup yields null, the null stays in the list and
// SumTrophies passes over it.
std::vector<std::shared_ptr<CardData>> UserCards(const std::vector<uint64_t>& cardNos) {
    std::vector<std::shared_ptr<CardData>> cards;
    for (uint64_t cardNo : cardNos) cards.push_back(StorageUser::instance().GetCardData(cardNo));
    return cards;
}
}  // namespace

// ---- TrophyUIComponent

void TrophyUIComponent::ReadFields(const engine::Fields& fields) {
    _scoreLabel = LinkedComponent<engine::UILabel>(fields, "scoreLabel");
    _trophySprite = LinkedComponent<engine::UISprite>(fields, "trophySprite");
    // Without the field the type keeps the value it has, kNormalTrophy by default.
    if (fields.Has("scoreType")) _scoreType = static_cast<TrophyScoreType>(fields.GetInt("scoreType"));
}

// A link added to ReadFields has to be mapped here too, or it would go on pointing at the object
// it was first linked to.
void TrophyUIComponent::RemapReferences(const engine::ReferenceMap& map) {
    _scoreLabel = map.Map(_scoreLabel);
    _trophySprite = map.Map(_trophySprite);
}

// Needs the links from ReadFields. One linked part is enough, which is why the setters still test
// each part before use. With neither, the flag stays false and a later call checks again.
void TrophyUIComponent::Initialize() {
    if (_isInitialize) return;
    if (!_scoreLabel && !_trophySprite) {
        Debug::LogError("[TrophyUIComponent] Initialize, _scoreLabel and _trophySprite is null. Need to link object.",
                        this);
        gameObject().SetActive(false);
        return;
    }
    _isInitialize = true;
}

bool TrophyUIComponent::CheckInitialized() const {
    if (!_isInitialize) Debug::LogError("[TrophyUIComponent] SetData, Need to Initialize");
    return _isInitialize;
}

// Records the type even without a sprite, so that SetData(score, additionalText) can use it later.
// A type without a case switches the icon's object off, and the next known type switches it on
// again.
void TrophyUIComponent::SetTrophyType(TrophyScoreType scoreType) {
    _scoreType = scoreType;
    if (!_trophySprite) return;
    const char* name = nullptr;
    switch (scoreType) {
        case TrophyScoreType::kNormalTrophy: name = NORMAL_TROPHY; break;
        case TrophyScoreType::kLeagueTrophy: name = LEAGUE_TROPHY; break;
        case TrophyScoreType::kWaveTrophy: name = WAVE_TROPHY; break;
        case TrophyScoreType::kWinGameCard: name = CARD_ICON; break;
        case TrophyScoreType::kGoldRushTimeRecord: name = GOLDRUSH_RECORD; break;
        case TrophyScoreType::kKingdomScore: name = KINGDOM_SCORE; break;
        case TrophyScoreType::kWaveScore: name = WAVE_SCORE; break;
        case TrophyScoreType::kWaveDeckTrophy: name = WAVE_DECK_TROPHY; break;
        case TrophyScoreType::kWorldTourIcon: name = WORLD_TOUR_ICON; break;
        default: break;
    }
    _trophySprite->gameObject().SetActive(name != nullptr);
    if (name) _trophySprite->spriteName = name;
}

// A negative score stands for no score and drops the suffix: with the suffix "%", -1 shows "-"
// while 0 shows "0%".
void TrophyUIComponent::ShowScore(int score, const std::string& suffix) {
    if (_scoreLabel) _scoreLabel->SetText(score < 0 ? kNoScoreText : std::to_string(score) + suffix);
}

void TrophyUIComponent::SetData(TrophyScoreType scoreType, int score) {
    if (!CheckInitialized()) return;
    ShowScore(score, "");
    SetTrophyType(scoreType);
}

void TrophyUIComponent::SetData(int score, const std::string& additionalText) {
    if (!CheckInitialized()) return;
    ShowScore(score, additionalText);
    // Passing the current type again brings the icon in line with a type that was only read from
    // the layout.
    SetTrophyType(_scoreType);
}

void TrophyUIComponent::SetData(TrophyScoreType scoreType, const std::string& text) {
    if (!CheckInitialized()) return;
    if (_scoreLabel) _scoreLabel->SetText(text);
    SetTrophyType(scoreType);
}

void TrophyUIComponent::SetString(const std::string& contents) {
    if (!CheckInitialized()) return;
    if (_scoreLabel) _scoreLabel->SetText(contents);
}

int TrophyUIComponent::SetLeagueTrophy(const OutGameDeckData& cardsData) {
    return SetLeagueTrophy(UserCards(cardsData.cardUnitNoList()));
}

// The sum is returned even when SetData refuses to show it because Initialize has not succeeded.
int TrophyUIComponent::SetLeagueTrophy(const std::vector<std::shared_ptr<CardData>>& cardDataList) {
    const int sum = SumTrophies(cardDataList);
    SetData(TrophyScoreType::kLeagueTrophy, sum);
    return sum;
}

int TrophyUIComponent::SetWaveTrophy(const OrderedMap<uint64_t, std::shared_ptr<WaveDeckData>>* waveDeckDataDictionary) {
    // Without a dictionary the display stays as it was, whereas an empty one shows 0.
    if (!waveDeckDataDictionary) return 0;
    std::vector<uint64_t> cardNos;
    // The placement's own card number wins over the key, which serves only when the placement is
    // null.
    for (const auto& [cardNo, placement] : *waveDeckDataDictionary)
        cardNos.push_back(placement ? placement->cardNo() : cardNo);
    const int sum = SumTrophies(UserCards(cardNos));
    SetData(TrophyScoreType::kWaveTrophy, sum);
    return sum;
}

// ---- CountryFlagDisplayer

void CountryFlagDisplayer::Initialize() {
    if (_isInitialized) return;
    // Set before the lookup, so the sprite is looked for once, even if the object has none.
    _isInitialized = true;
    _flagSprite = gameObject().GetComponent<engine::UISprite>();
}

void CountryFlagDisplayer::SetData(int tableNo, int displayFlag) {
    Initialize();
    if (tableNo == -1) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // With tableNo 82, a displayFlag of 3 has bit 0 set and picks row 82, while a displayFlag of 2
    // picks row 0.
    _countryCodeStringTableData = TableCounntyCodeString::GetDataShared((displayFlag & 1) != 0 ? tableNo : 0);
    SetUI();
}

void CountryFlagDisplayer::SetUI() {
    if (!_flagSprite) return;
    // The sprite sits on the displayer's own object: hiding means switching the widget off.
    if (!_countryCodeStringTableData) {
        _flagSprite->SetEnabled(false);
        return;
    }
    _flagSprite->spriteName = _countryCodeStringTableData->spriteName();
    // Tested after the name is set, so that the check applies to the new picture and not to the
    // one before.
    _flagSprite->SetEnabled(_flagSprite->isValid());
}

void CountryFlagDisplayer::SetSize(int size) {
    Initialize();
    if (_flagSprite) _flagSprite->SetDimensions(size, size);
}

// Being const, it cannot run Initialize itself: the width is 0 until the sprite has been found.
int CountryFlagDisplayer::minWidth() const { return _flagSprite ? _flagSprite->minWidth() : 0; }

// ---- SimpleWealthItem

void SimpleWealthItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _iconSprite = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kIconSprite));
    _label = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kLabel));
}

// Initialize has to run first, since this method does not call it and both parts are null until
// then.
void SimpleWealthItem::SetData(WealthType wealthType, int64_t quantity) {
    const auto& names = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME;
    auto it = names.find(wealthType);
    if (it == names.end()) {
        Debug::LogErrorWithAdditionalData(
            "[SimpleWealthItem] SetData, QVConst.WEALTH_TYPE_SPRITE_IMAGE_NAME not contain wealthType. type= ",
            EnumName(wealthType));
        gameObject().SetActive(false);
        return;
    }
    if (_iconSprite) _iconSprite->spriteName = std::string(it->second);
    if (_label) _label->SetText(Util::GetPriceStringFromValue(quantity));
}

// ---- WinningStreakUIComponent

const std::vector<std::pair<int, std::string>> WinningStreakUIComponent::CONSECUTIVE_WIN_COUNT_IMAGE_NAME = {
    {1, "consecutive_ victories_01"},  {5, "consecutive_ victories_02"},  {10, "consecutive_ victories_03"},
    {20, "consecutive_ victories_04"}, {30, "consecutive_ victories_05"}, {50, "consecutive_ victories_06"},
};

void WinningStreakUIComponent::ReadFields(const engine::Fields& fields) {
    _winningStreakCount = LinkedComponent<engine::UILabel>(fields, "winningStreakCount");
    _winningStreakImage = LinkedComponent<engine::UISprite>(fields, "winningStreakImage");
}

void WinningStreakUIComponent::RemapReferences(const engine::ReferenceMap& map) {
    _winningStreakCount = map.Map(_winningStreakCount);
    _winningStreakImage = map.Map(_winningStreakImage);
}

void WinningStreakUIComponent::SetActive(bool isActive) { gameObject().SetActive(isActive); }

void WinningStreakUIComponent::SetData(int winningStreakCount) {
    if (winningStreakCount < 1) {
        SetActive(false);
        return;
    }
    SetActive(true);
    if (_winningStreakCount) _winningStreakCount->SetText(std::to_string(winningStreakCount));
    if (_winningStreakImage) _winningStreakImage->spriteName = GetConsecutiveWinCountSpriteName(winningStreakCount);
}

// Keeps the last threshold that count reaches, which relies on the table's rising order: 12
// reaches 1, 5 and 10 but not 20, so it gets the third name. Below 1 the result is empty, a case
// SetData rules out by hiding the badge first.
std::string WinningStreakUIComponent::GetConsecutiveWinCountSpriteName(int count) {
    std::string name;
    for (const auto& [threshold, spriteName] : CONSECUTIVE_WIN_COUNT_IMAGE_NAME)
        if (threshold <= count) name = spriteName;
    return name;
}

}  // namespace krov
