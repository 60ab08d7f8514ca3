/*
 * Shows what one battle mode pays in one world and lets the player step to the neighbouring
 * worlds. Initialize looks up the parts, builds the pack slots and reads the highest world.
 * SetData then turns a tier and a mode into stored gold values and a lowest world, and hands over
 * to SetUI, which draws from those fields alone. The arrow handlers go back through SetData with
 * the next or previous tier and the same mode, so a step redraws the whole page. Showing and
 * hiding are scale tweens on the page's own object.
 */
#include "modes/rewards/WorldRewardInfoPage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/LadderTier.h"
#include "rules/DisplayNames.h"
#include "rules/SpriteNames.h"
#include "shop/BoosterPackWidgets.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableTierPack.h"
#include "tables/indexes/StoryIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

constexpr int kVictoryGoldLimitUIString = 1395;

}  // namespace

bool WorldRewardInfoPage::Initialize() {
    if (!PageBase::Initialize()) return false;
    const auto children = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&children](Parts p) { return PartOf<engine::GameObject>(children, static_cast<int>(p)); };
    _worldName = PartOf<engine::UILabel>(children, static_cast<int>(Parts::kWorldName));
    _worldNameShadow = PartOf<engine::UILabel>(children, static_cast<int>(Parts::kWorldNameShadow));
    _victoryGold = PartOf<engine::UILabel>(children, static_cast<int>(Parts::kVictoryGold));
    _victoryGoldLimit = PartOf<engine::UILabel>(children, static_cast<int>(Parts::kVictoryGoldLimit));
    BindClick((_prevWorldButton = part(Parts::kPrevWorldButton)).get(), this, &WorldRewardInfoPage::OnPrevWorldButtonClick);
    BindClick((_nextWorldButton = part(Parts::kNextWorldButton)).get(), this, &WorldRewardInfoPage::OnNextWorldButtonClick);
    _worldDioramaTexture = PartOf<engine::UITexture>(children, static_cast<int>(Parts::kWorldDiorama));
    _worldLogo = PartOf<engine::UISprite>(children, static_cast<int>(Parts::kWorldLogo));
    BindClick(part(Parts::kClose), this, &WorldRewardInfoPage::CloseButtonClick);
    _packSlots = std::make_unique<WorldPackSlots>(part(Parts::kRewardListParent),
                                                  part(Parts::kBoosterPackDetailInfoTooltipParent), TOOLTIP_ADDITIONAL_POSITION);
    // The highest world is read once here and is the same for each mode, while SetData works out
    // the lowest one again from the mode it is given.
    _maxTier = TableInitTable::GetLadderTierLimit(1);
    _customStoryTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(
        TableCustomDataManager::kStoryData);
    return true;
}

bool WorldRewardInfoPage::ClosePage() {
    // The tooltip goes first, so it is not left open on a page that has closed.
    ClosePackDetailTooltip();
    return PageBase::ClosePage();
}

void WorldRewardInfoPage::Activate() {
    PageBase::Activate();
    // A shrink left over from Deactivate would go on writing the same scale as the growth started
    // below, so running tweens are switched off first.
    StopTweens();
    gameObject().SetLocalScale({0.01f, 0.01f, 0.01f});
    if (auto* grow = engine::TweenScale::Begin(gameObject(), 0.5f, engine::Vec3::One())) grow->method = engine::Ease::EaseOutSine;
}

void WorldRewardInfoPage::Deactivate() {
    StopTweens();
    gameObject().SetLocalScale({0.8f, 0.8f, 0.8f});
    auto* shrink = engine::TweenScale::Begin(gameObject(), 0.25f, {0.01f, 0.01f, 0.01f});
    // Hiding normally waits for the end of the tween. With no tween there is no end to wait for,
    // so the page is hidden at once.
    if (!shrink) return SetActiveFalse();
    shrink->method = engine::Ease::EaseOutSine;
    // The callback runs about a quarter of a second later, so it holds a reference it can test
    // instead of a bare this.
    engine::Ref<WorldRewardInfoPage> self(this);
    shrink->onFinished.Add(engine::EventDelegate(
        [self] {
            if (self) self->SetActiveFalse();
        },
        {}, true));
}

void WorldRewardInfoPage::SetActiveFalse() { gameObject().SetActive(false); }

// Switches off the tweeners on the page object itself; tweens on its child objects are not
// touched.
void WorldRewardInfoPage::StopTweens() {
    for (engine::UITweener* tween : gameObject().GetComponents<engine::UITweener>()) tween->SetEnabled(false);
}

void WorldRewardInfoPage::SetData(LadderTier tier, BattleModeType modeType) {
    _currentTier = tier;
    _currentBattleModeType = modeType;
    const TableBattleModeData* mode = TableBattleMode::GetDataByType(modeType);
    // An unknown mode is logged and ends here, before the gold values and the drawn page are
    // touched.
    if (!mode) {
        Debug::Log("[WorldRewardInfoPage] SetData, battleModeTableData is null");
        return;
    }
    // The lowest world is the tier that holds the sub-story the mode is tied to. Without the story
    // table it falls back to NONE.
    _minTier = _customStoryTableData ? _customStoryTableData->GetLadderTierBySubStoryNo(mode->battleModeTierLimit())
                                     : LadderTier::NONE;
    // A mode without its victory gold, or gold the shop table lacks, fails
    // here with the table's error, before anything is drawn.
    const int gold = TableBattleMode::GetVictoryWealthRewardLinkByOrder(mode->no(), 0);
    _victoryGoldValue = TableShopItem::GetTierLinkByTier(gold, tier);
    _victoryGoldLimitValue = TableShopItem::GetAbleToGainCount(gold);
    SetUI();
}

void WorldRewardInfoPage::SetUI() {
    if (!isInitialized()) Initialize();
    const std::string name = KROVUtil::GetTierName(_currentTier);
    if (_worldName) _worldName->SetText(name);
    if (_worldNameShadow) _worldNameShadow->SetText(name);
    // A tier without a table row leaves the picture as it was; the rest of the page is still
    // drawn.
    if (const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(_currentTier)); row && _worldDioramaTexture)
        _worldDioramaTexture->mainTexture =
            ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
    if (_worldLogo) _worldLogo->spriteName = KROVUtil::GetIPLogoSpriteNameByTier(_currentTier);
    if (_victoryGold) _victoryGold->SetText(TextFormat::Format("{0:#,###0}", {_victoryGoldValue}));
    if (_victoryGoldLimit)
        _victoryGoldLimit->SetText(TextFormat::Format(TableUIString::GetUIString(kVictoryGoldLimitUIString), {_victoryGoldLimitValue}));
    SetPackItemListUI();
    SetDirectionButtonUIActive();
}

void WorldRewardInfoPage::SetPackItemListUI() {
    // The filter turns down packs that hold no cards in their table row, so a number in the list
    // does not by itself earn a place.
    if (_packSlots)
        _packSlots->Show(_packItemNoList, _currentTier, [](const TableTierPackData& pack) { return pack.totalCardCount() >= 1; });
}

// Both comparisons are strict, so an arrow disappears at its own end of the range. With worlds 2
// to 5 open, world 2 shows only the next arrow, world 3 shows both and world 5 only the previous
// one. A mode open in a single world shows neither.
void WorldRewardInfoPage::SetDirectionButtonUIActive() {
    if (_prevWorldButton) _prevWorldButton->SetActive(static_cast<int>(_minTier) < static_cast<int>(_currentTier));
    if (_nextWorldButton) _nextWorldButton->SetActive(static_cast<int>(_currentTier) < static_cast<int>(_maxTier));
}

// The limit is tested here as well as in the arrow's visibility, so a call at the last world does
// nothing. With 5 as the highest, a step from 4 loads 5 and a step from 5 is dropped.
void WorldRewardInfoPage::OnNextWorldButtonClick() {
    const int next = static_cast<int>(_currentTier) + 1;
    if (next <= static_cast<int>(_maxTier)) SetData(static_cast<LadderTier>(next), _currentBattleModeType);
}

void WorldRewardInfoPage::OnPrevWorldButtonClick() {
    const int previous = static_cast<int>(_currentTier) - 1;
    if (previous >= static_cast<int>(_minTier)) SetData(static_cast<LadderTier>(previous), _currentBattleModeType);
}

// The result is a reference, so the empty list has to be static to outlive the call. It answers
// for the time before Initialize has made the slots.
const std::vector<engine::Ref<MinimalizePackItem>>& WorldRewardInfoPage::packItemList() const {
    static const std::vector<engine::Ref<MinimalizePackItem>> none;
    return _packSlots ? _packSlots->packItemList() : none;
}

void WorldRewardInfoPage::OpenBoosterPackDetailTooltip() {
    if (_packSlots) _packSlots->OpenTooltip();
}

void WorldRewardInfoPage::ClosePackDetailTooltip() {
    if (_packSlots) _packSlots->CloseTooltip();
}

}  // namespace krov
