/*
 * Fills the extra pages of a wave battle's result: ranked damage per card, and trophy changes per
 * wave. Both pages share a base that finds numbered parts once and handles opening and exit. The
 * damage page sorts the deck's cards by score, gives the first ones to fixed large rows and the
 * rest to pooled small rows, and each row animates its own bar when enabled. The trophy page hands
 * one result to each of its panels, which pool their rows the same way.
 */
#include "battleui/ResultPages.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleModeType.h"
#include "modes/LeagueInfoItem.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {
constexpr float kGaugeStartDelay = 0.3f;

// Keeps these messages out of the log unless the reporter is switched on.
void LogWhenReporting(const std::string& message) {
    if (QVConfigHandler::instance().IsReporterOn()) Debug::LogError(message);
}
// std::to_chars ignores the locale, so the separator is always a point: 37.46 gives "37.5". A
// value too long for the buffer gives an empty string.
std::string OneDecimal(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

// --- WaveBattleResultAdditionalPageBase ---

void WaveBattleResultAdditionalPageBase::Initialize() {
    if (_isInitialized) return;
    // Set before OnInitialize runs, so a nested call returns at once and the exit handler is not
    // added twice.
    _isInitialized = true;
    OnInitialize();
}

void WaveBattleResultAdditionalPageBase::OnInitialize() {
    // Derived pages call this version first, because they look up their own widgets through
    // parts().
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (engine::GameObject* exit = PartOf<engine::GameObject>(_parts, static_cast<int>(BaseParts::ExitButton)))
        _exitButton = exit->GetComponentInChildren<engine::UIButton>(true);
    // The handler holds a Ref rather than a bare this, and does nothing if the page is gone when
    // the click arrives.
    if (_exitButton)
        _exitButton->onClick.Add([self = engine::Ref<WaveBattleResultAdditionalPageBase>(this)] {
            if (self) self->Exit();
        });
}

void WaveBattleResultAdditionalPageBase::Open() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void WaveBattleResultAdditionalPageBase::Exit() {
    // A hidden page ignores the call, so the exit action does not run again for a page already
    // closed.
    if (!gameObject().activeSelf()) return;
    // The action runs while the page is still active; hiding comes after it.
    if (_onExitAction) _onExitAction();
    gameObject().SetActive(false);
}

// --- DamageStatisticsItem ---

void DamageStatisticsItem::Initialize() {
    // Unlike the pages, a row sets its flag at the end of OnInitialize, so a row whose card could
    // not be made stays uninitialized and a later call tries again.
    if (_isInitialize) return;
    OnInitialize();
}

void DamageStatisticsItem::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _summonCardParent = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kSummonCardParent));
    if (engine::GameObject* card = ResourceLoader::CreatePrefab(QVConst::SUMMON_CARD_PREFAB, _summonCardParent, false))
        _inGameCard = card->GetComponent<InGameCard>();
    if (!_inGameCard) {
        Debug::LogError("[DamageStatisticsItem] Initialize, _inGameCard is null");
        return;
    }
    _damageLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kDamageLabel));
    // The original size is kept so that ResetUI always starts from it; adding to the current size
    // would make the text grow with each reset.
    if (_damageLabel) _damageOriginFontSize = _damageLabel->fontSize;
    _damageSliderParent = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kDamageSlider));
    _damageSlider = _damageSliderParent ? _damageSliderParent->GetComponent<engine::UIProgressBar>() : nullptr;
    // The percent parent is numbered among the slider's children, not the row's, so it needs a
    // child list of its own.
    _damagePercentParent = _damageSliderParent
                               ? PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(_damageSliderParent),
                                                            static_cast<int>(DamageSliderParts::kDamagePercentParent))
                               : nullptr;
    _damagePercentLabel = _damagePercentParent ? _damagePercentParent->GetComponentInChildren<engine::UILabel>(true) : nullptr;
    if (_damagePercentLabel) _damagePercentOriginFontSize = _damagePercentLabel->fontSize;
    // Reached only with a card in place, which is what lets SetData use _inGameCard without a
    // check.
    _isInitialize = true;
}

void DamageStatisticsItem::SetData(const std::shared_ptr<CardData>& cardData, uint64_t cardDamage,
                                   uint64_t totalDamage, BattleModeType battleModeType, bool isTopItem,
                                   bool isSubDamageStatisticsItem) {
    if (!_isInitialize) {
        Debug::LogError("[DamageStatisticsItem] SetData, Need to initialize.");
        return;
    }
    // Only these two modes choose a style; any other mode leaves the sprites, sizes and colours as
    // they were.
    if (battleModeType == BattleModeType::Wave) {
        _topGraphSpriteName = WAVE_GRAPH_TOP;
        _normalGraphSpriteName = WAVE_GRAPH_NORMAL;
        _topFontSizeUp = WAVE_FONTSIZE_TOP_UP;
        _topColor = WAVE_COLOR_TOP;
        _normalColor = WAVE_COLOR_NORMAL;
    } else if (battleModeType == BattleModeType::WorldRaid) {
        _topGraphSpriteName = RAID_GRAPH_TOP;
        _normalGraphSpriteName = RAID_GRAPH_NORMAL;
        _topFontSizeUp = RAID_FONTSIZE_TOP_UP;
        _topColor = RAID_COLOR_TOP;
        _normalColor = RAID_COLOR_NORMAL;
    }
    _inGameCard->SetData(cardData, nullptr, nullptr);
    _inGameCard->SetCostActive(false);
    _cardDamage = cardDamage;
    _totalDamage = totalDamage;
    _isTopItem = isTopItem;
    _isSubDamageStatisticsItem = isSubDamageStatisticsItem;
    // An empty total gives every card a share of nothing rather than a division by zero.
    _damagePercent = totalDamage == 0 ? 0 : static_cast<float>(static_cast<double>(cardDamage) / totalDamage);
    ResetUI();
}

std::string DamageStatisticsItem::GetPercent(double percent) const {
    const std::string value = OneDecimal(percent);
    // Takes a value on the 0 to 100 scale: 12.3 becomes "12.3%", or "(12.3%)" in a sub item.
    return _isSubDamageStatisticsItem ? "(" + value + "%)" : value + "%";
}

void DamageStatisticsItem::ResetUI() {
    // Only the top item gets the larger text and the top colour; a row reused for a lower rank
    // returns to its original size here.
    const int fontUp = _isTopItem ? _topFontSizeUp : 0;
    const engine::Color color = _isTopItem ? _topColor : _normalColor;
    if (_damageLabel) {
        _damageLabel->SetText("0");
        _damageLabel->fontSize = _damageOriginFontSize + fontUp;
        _damageLabel->color = color;
    }
    if (_damagePercentLabel) {
        _damagePercentLabel->SetText(GetPercent(0));
        _damagePercentLabel->fontSize = _damagePercentOriginFontSize + fontUp;
        _damagePercentLabel->color = color;
    }
    gameObject().SetLocalScale(engine::Vec3::One());
    if (_damageSlider) {
        _damageSlider->SetValue(0);
        engine::GameObject* foreground = _damageSlider->foreground.get();
        engine::UISprite* bar = foreground ? foreground->GetComponent<engine::UISprite>() : nullptr;
        // MiniDamageStatisticsItem turns this switch off, so its bar keeps the sprite it came
        // with.
        if (_changeGaugeSprite && bar) bar->spriteName = _isTopItem ? _topGraphSpriteName : _normalGraphSpriteName;
    }
}

// Each showing replays the bar from nothing.
void DamageStatisticsItem::OnEnable() {
    // Enabling can come before Initialize, when there are no widgets to reset yet.
    if (!_isInitialize) return;
    ResetUI();
    if (_damagePercentParent) _damagePercentParent->SetLocalPosition(engine::Vec3{});
    // A card without damage stays at the zeros that ResetUI wrote.
    if (_cardDamage != 0) StartRoutine(UpdateGauge());
}

engine::Routine DamageStatisticsItem::UpdateGauge() {
    co_await *YieldUtil::GetWaitForSeconds(kGaugeStartDelay);
    // Checked again because SetData may have replaced the damage during the delay.
    if (_cardDamage == 0) co_return;
    float f = 0;
    while (true) {
        // Progress follows elapsed time rather than frames, so the count-up takes about
        // DIRECTION_TIME seconds at any frame rate.
        f += engine::Time::deltaTime() / DIRECTION_TIME;
        const bool done = f >= 1;
        if (done) {
            // Clamped so that a long last frame cannot push the number or the bar past its end.
            // The punch plays once, because the loop returns in this same pass.
            f = 1;
            if (_damageSliderParent) engine::TweenPunch::PunchScale(*_damageSliderParent, engine::Vec3{0.3f, 0.3f, 0.3f}, 0.75f);
        }
        const auto shown = static_cast<uint64_t>(engine::Lerp(0, static_cast<float>(_cardDamage), f));
        if (_damageLabel) _damageLabel->SetText(Util::GetPriceStringFromValue(shown));
        // The percentage comes from the number on screen, so the two rise together: halfway to
        // 1000 out of a total of 2000, it shows 500 and "25.0%". With a total of 0 the label keeps
        // its reset text.
        if (_damagePercentLabel && _totalDamage != 0)
            _damagePercentLabel->SetText(GetPercent(static_cast<double>(shown) / static_cast<double>(_totalDamage) * 100));
        if (_damageSlider) _damageSlider->SetValue(engine::Lerp(0, _damagePercent, f));
        // Leaves only after the final values have been written.
        if (done) co_return;
        co_await engine::NextFrame();
    }
}

// --- MiniDamageStatisticsItem ---

void MiniDamageStatisticsItem::OnInitialize() {
    // The base fills the part list that the next lookup reads.
    DamageStatisticsItem::OnInitialize();
    _dragObject = PartOf<engine::UIWidget>(parts(), static_cast<int>(MiniParts::kDrag));
    _changeGaugeSprite = false;
}

void MiniDamageStatisticsItem::ResetUI() {
    DamageStatisticsItem::ResetUI();
    // The drag area follows _dragable on each reset, on top of the reset shared with the large
    // rows.
    if (_dragObject) _dragObject->gameObject().SetActive(_dragable);
}

// --- WaveResultDamageStatisticsPage ---

void WaveResultDamageStatisticsPage::OnInitialize() {
    WaveBattleResultAdditionalPageBase::OnInitialize();
    _bestDamageStatisticsItemParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::BestDamageUnitsParent));
    // These rows come with the page and none are added later, so their count limits how many cards
    // rank as best.
    for (auto& [no, row] : TREE::GetChildList<DamageStatisticsItem>(_bestDamageStatisticsItemParent))
        _bestDamageStatisticsItemList.push_back(row);
    _allDamageStatisticsItemScrollView = PartOf<engine::UIScrollView>(parts(), static_cast<int>(Parts::AllUnitsScroll));
    if (_allDamageStatisticsItemScrollView)
        _allDamageStatisticsItemParentGrid =
            PartOf<engine::UIGrid>(TREE::GetChildList<engine::GameObject>(&_allDamageStatisticsItemScrollView->gameObject()),
                                   static_cast<int>(AllUnitsScrollParts::ItemGrid));
    // Rows already placed under the grid become the start of the pool; SetUI creates more when
    // they run out.
    if (_allDamageStatisticsItemParentGrid)
        for (auto& [no, row] :
             TREE::GetChildList<MiniDamageStatisticsItem>(&_allDamageStatisticsItemParentGrid->gameObject()))
            _allDamageStatisticsItemList.push_back(row);
}

void WaveResultDamageStatisticsPage::SetData(const std::shared_ptr<UserData>& userData,
                                             const std::map<uint64_t, uint64_t>* battleScoreByUnitNoDictionary,
                                             uint64_t totalScore) {
    // Missing data closes the page rather than showing old rows.
    if (!userData) {
        LogWhenReporting("[WaveResultDamageStatisticsPage] SetData, userData is null.");
        Exit();
        return;
    }
    if (!battleScoreByUnitNoDictionary) {
        LogWhenReporting("[WaveResultDamageStatisticsPage] SetData, inGamePlacementUnitDataList is null.");
        Exit();
        return;
    }
    std::vector<DamageEntry> ranked;
    const auto& inGame = userData->inGameUserData();
    if (inGame && inGame->inGameDeckData()) {
        for (const std::shared_ptr<CardData>& card : inGame->inGameDeckData()->cardDataList()) {
            if (!card) continue;
            auto score = battleScoreByUnitNoDictionary->find(card->cardNo());
            // Only cards that are in the deck and have a score are ranked; a score for a unit
            // outside the deck is passed over.
            if (score == battleScoreByUnitNoDictionary->end()) continue;
            // Inserts before the first lower score, which keeps the list in descending order. The
            // strict comparison leaves ties in deck order: 300, 500, 300 ends as 500, the first
            // 300, then the second.
            auto at = std::find_if(ranked.begin(), ranked.end(),
                                   [&](const DamageEntry& entry) { return entry.first < score->second; });
            ranked.insert(at, DamageEntry{score->second, card});
        }
    }
    // Taking the smaller count keeps the split inside the list. With 8 ranked cards and 3 best
    // rows, 3 go up and 5 go to the scroll list; with 2 cards, both go up and the list is empty.
    const size_t bestCount = std::min(ranked.size(), _bestDamageStatisticsItemList.size());
    _bestDamageDataList.assign(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(bestCount));
    _damageDataList.assign(ranked.begin() + static_cast<std::ptrdiff_t>(bestCount), ranked.end());
    _totalScore = totalScore;
    SetUI();
}

void WaveResultDamageStatisticsPage::SetUI() {
    // All rows are hidden first, so those without a card this time do not keep showing an earlier
    // one.
    for (DamageStatisticsItem* row : _bestDamageStatisticsItemList) row->gameObject().SetActive(false);
    for (size_t i = 0; i < _bestDamageStatisticsItemList.size() && i < _bestDamageDataList.size(); ++i) {
        DamageStatisticsItem* row = _bestDamageStatisticsItemList[i];
        row->Initialize();
        row->SetData(_bestDamageDataList[i].second, _bestDamageDataList[i].first, _totalScore, BattleModeType::Wave,
                     i == 0, false);
        // Shown after its data is set, because OnEnable starts the bar only when the row already
        // has damage.
        row->gameObject().SetActive(true);
    }

    // Being inactive marks a pooled row as free, so all are released here and each one is claimed
    // again by being activated.
    for (MiniDamageStatisticsItem* row : _allDamageStatisticsItemList) row->gameObject().SetActive(false);
    for (const DamageEntry& entry : _damageDataList) {
        MiniDamageStatisticsItem* row = nullptr;
        for (MiniDamageStatisticsItem* pooled : _allDamageStatisticsItemList)
            if (!pooled->gameObject().activeSelf()) {
                row = pooled;
                break;
            }
        if (!row && _allDamageStatisticsItemParentGrid) {
            engine::GameObject* made =
                ResourceLoader::CreatePrefab(MINI_STATISTICS_ITEM_PATH, &_allDamageStatisticsItemParentGrid->gameObject(), false);
            row = made ? made->GetComponent<MiniDamageStatisticsItem>() : nullptr;
            // A created row joins the pool, so the next SetUI can reuse it.
            if (row) _allDamageStatisticsItemList.push_back(row);
        }
        if (!row) {
            Debug::LogError("[WaveResultDamageStatisticsPage] SetUI, no list row for card " +
                            std::to_string(entry.second->cardNo()));
            // Skips only this card; the remaining cards still get their turn.
            continue;
        }
        row->Initialize();
        row->gameObject().SetActive(true);
        row->SetData(entry.second, entry.first, _totalScore, BattleModeType::Wave, false, false);
    }
    // The grid is laid out once, after the loop has settled which rows are active.
    if (_allDamageStatisticsItemParentGrid) _allDamageStatisticsItemParentGrid->Reposition();

    if (!_allDamageStatisticsItemList.empty() && _allDamageStatisticsItemParentGrid) {
        // Dragging is turned on only when the cell height times the number of pooled rows exceeds
        // the view size; an exact fit leaves it off.
        const bool dragable = _allDamageStatisticsItemParentGrid->cellHeight *
                                  static_cast<float>(_allDamageStatisticsItemList.size()) >
                              ALL_DAMAGE_ITEMS_VIEW_SIZE;
        for (MiniDamageStatisticsItem* row : _allDamageStatisticsItemList) row->SetDragable(dragable);
    }
    if (_allDamageStatisticsItemScrollView) _allDamageStatisticsItemScrollView->ResetPosition();
}

// --- WaveResultTrophyResultPage ---

WaveResultTrophyResultPage::WaveTrophyResult::WaveTrophyResult(engine::GameObject* rootGameObject)
    : _rootGameObject(rootGameObject) {
    // A panel without a root still exists, with its widgets null; SetData checks each of them
    // before use.
    if (!rootGameObject) {
        LogWhenReporting("[WaveTrophyResult] Constructor, rootGameObject_ is null.");
        return;
    }
    auto parts = TREE::GetChildList<engine::GameObject>(rootGameObject);
    _waveNoLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kWaveNoLabel));
    _leagueInfoItemScrollView = PartOf<engine::UIScrollView>(parts, static_cast<int>(Parts::kLeagueInfoItemScrollView));
    if (_leagueInfoItemScrollView)
        _leagueInfoGrid =
            PartOf<engine::UIGrid>(TREE::GetChildList<engine::GameObject>(&_leagueInfoItemScrollView->gameObject()),
                                   static_cast<int>(ScrollViewParts::ItemGrid));
}

void WaveResultTrophyResultPage::WaveTrophyResult::SetData(const WaveTrophyResultData& waveTrophyResultData) {
    _waveTrophyResultData = waveTrophyResultData;
    // The same pooling as in the damage list: hidden rows are free, and showing one claims it.
    for (LeagueInfoItem* row : _leagueInfoItemList) row->gameObject().SetActive(false);
    for (const auto& [card, reward] : waveTrophyResultData.cardTrophyRewardDataList) {
        LeagueInfoItem* row = nullptr;
        for (LeagueInfoItem* pooled : _leagueInfoItemList)
            if (!pooled->gameObject().activeSelf()) {
                row = pooled;
                break;
            }
        if (!row && _leagueInfoGrid) {
            engine::GameObject* made =
                ResourceLoader::CreatePrefab(QVConst::ARENA_LEAGUE_INFO_PREFAB, &_leagueInfoGrid->gameObject(), false);
            row = made ? made->GetComponent<LeagueInfoItem>() : nullptr;
            if (row) _leagueInfoItemList.push_back(row);
        }
        if (!row) {
            Debug::LogError("[WaveTrophyResult] SetLeagueInfoList, no row from " + std::string(QVConst::ARENA_LEAGUE_INFO_PREFAB));
            // Ends the loop, unlike the damage list, since another attempt would use the same grid
            // and prefab. The layout and the wave number below are still updated.
            break;
        }
        // Must happen before the next card's search, or that search would find this row free and
        // overwrite it.
        row->gameObject().SetActive(true);
        row->SetData(card, reward.Trophy, reward.AdditionalTrophy, waveTrophyResultData.isWin, true);
    }
    if (_leagueInfoGrid) _leagueInfoGrid->Reposition();
    if (_waveNoLabel) _waveNoLabel->SetText(std::to_string(waveTrophyResultData.waveNo));
    if (_leagueInfoItemScrollView) _leagueInfoItemScrollView->ResetPosition();
}

void WaveResultTrophyResultPage::OnInitialize() {
    WaveBattleResultAdditionalPageBase::OnInitialize();
    _trophyResultListParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::TrophyResultListParent));
    // Builds one panel object per numbered child, so the number of waves that can be shown is set
    // by the scene.
    for (auto& [no, panel] : TREE::GetChildList<engine::GameObject>(_trophyResultListParent))
        _trophyResultList.emplace_back(panel);
}

void WaveResultTrophyResultPage::SetData(const std::vector<WaveTrophyResultData>* waveTrophyResultDataList) {
    // A null list closes the page, whereas an empty one is accepted and simply fills no panel.
    if (!waveTrophyResultDataList) {
        LogWhenReporting("[WaveResultTrophyResultPage] SetData, waveTrophyResultDataList is null.");
        Exit();
        return;
    }
    _waveTrophyResultDataList = *waveTrophyResultDataList;
    SetUI();
}

void WaveResultTrophyResultPage::SetUI() {
    // Panels and results are paired by position up to the shorter list: with 3 panels and 5
    // results, the last 2 results are not shown.
    for (size_t i = 0; i < _trophyResultList.size() && i < _waveTrophyResultDataList.size(); ++i)
        _trophyResultList[i].SetData(_waveTrophyResultDataList[i]);
}

}  // namespace krov
