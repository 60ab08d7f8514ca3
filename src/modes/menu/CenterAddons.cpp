/*
 * Fills four panels of the battle menu page: the player's standing, a promotional picture, the
 * arena pass rewards, and the daily reward count with the crystal pack. Initialize runs the base
 * step first, gives up if that answers false, and then finds the panel's widgets by their numbers
 * in the layout. Later calls to SetData or Active read user records and table rows and write them
 * into those widgets. Widgets are tested before they are written to, so a layout without one of
 * them loses that piece and the rest still shows. Click handlers are attached in Initialize, or as
 * a reward item is filled.
 */
#include "modes/menu/CenterAddons.h"

#include "cards/info/UserCardInfoPopup.h"
#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/UserArenaLevelInfoGauge.h"
#include "rules/BattleModeRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/CrystalPackButton.h"
#include "shop/ProductDirecting.h"
#include "shop/ProductItemInfo.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/shop/PackRecords.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableArenaPass.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {

// The string is used as a format whose single argument is the season number.
constexpr int kSeasonNumberUIString = 387;

engine::GameObject* Part(const std::map<int, engine::GameObject*>& parts, int no) {
    return PartOf<engine::GameObject>(parts, no);
}

std::shared_ptr<engine::Texture> TextureAt(const std::string& path) {
    return ResourceLoader::LoadResource<engine::Texture>(path, true);
}

}  // namespace

// Numbers are local to their parent, so each parent gets its own child map: 1 is DefaultModeParent
// in parts(), TierImage under that parent and ArenaLevelInfoParent under the arena one. Looking a
// number up in the wrong map would fetch another widget.
bool BattleMenuPageCenterAddonUserInfo::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    _defaultModeParent = Part(parts(), static_cast<int>(Parts::DefaultModeParent));
    _arenaModeParent = Part(parts(), static_cast<int>(Parts::ArenaModeParent));
    _winningStreakUIComponent = PartOf<WinningStreakUIComponent>(parts(), static_cast<int>(Parts::WinningStreakUI));
    const auto defaults = TREE::GetChildList<engine::GameObject>(_defaultModeParent.get());
    _userTierTexture = PartOf<engine::UITexture>(defaults, static_cast<int>(DefaultModeParts::TierImage));
    _userTierName = PartOf<engine::UILabel>(defaults, static_cast<int>(DefaultModeParts::TierName));
    _trophyScoreLabel = PartOf<engine::UILabel>(defaults, static_cast<int>(DefaultModeParts::TrophyScore));
    const auto arena = TREE::GetChildList<engine::GameObject>(_arenaModeParent.get());
    // The number names the gauge's parent object, so the gauge itself is searched for below it.
    if (engine::GameObject* gauge = Part(arena, static_cast<int>(ArenaModeParts::ArenaLevelInfoParent)))
        _arenaLevelInfoGauge = gauge->GetComponentInChildren<UserArenaLevelInfoGauge>(true);
    if ((_arenaLevelGuideButton = PartOf<engine::UIButton>(arena, static_cast<int>(ArenaModeParts::ArenaLevelGuidButton)))) {
        // The handler holds a Ref and tests it at the click, so a click does nothing once that
        // reference is empty. Handlers are added, not replaced: running this part twice would make
        // one click call the action twice.
        engine::Ref<BattleMenuPageCenterAddonUserInfo> self(this);
        _arenaLevelGuideButton->onClick.Add([self] {
            if (self) self->ArenaLevelGuideButtonClick();
        });
    }
    return true;
}

void BattleMenuPageCenterAddonUserInfo::SetData(BattleModeType battleModeType) {
    // Stored before the switch because SetDefault reads it to decide whether to draw. It keeps the
    // mode as passed, while the switch works on the converted one.
    _currentBattleModeType = battleModeType;
    const auto me = StorageUser::instance().userData();
    switch (KROVUtil::ConvertToPlunderBattleModeType(battleModeType)) {
        case BattleModeType::Plunder: {
            const auto record = me ? me->winCardUserData() : nullptr;
            // Without a win-card record the method leaves here with both parents as they were; the
            // other branches fall back to zeros instead.
            if (!record) return;
            if (_arenaModeParent) _arenaModeParent->SetActive(true);
            if (_defaultModeParent) _defaultModeParent->SetActive(false);
            if (_arenaLevelInfoGauge) _arenaLevelInfoGauge->SetData(record->exp(), record->lv());
            return;
        }
        // Tier, score and streak come from the same league record, so without it the three fall
        // back together.
        case BattleModeType::Wave: {
            const auto league = me ? me->leagueUserData() : nullptr;
            return league ? SetDefault(league->tier(), league->seasonScore(), league->winningStreakCount())
                          : SetDefault(LadderTier::NONE, 0, 0);
        }
        // The tier comes from the user and the rest from the trophy record. A user without that
        // record therefore still shows their own tier, with score 0 and streak 0.
        case BattleModeType::Trophy: {
            const auto trophy = me ? me->trophyUserData() : nullptr;
            return SetDefault(me ? me->tier() : LadderTier::NONE, trophy ? trophy->point() : 0,
                              trophy ? trophy->winningStreakCount() : 0);
        }
        default: return SetDefault(LadderTier::NONE, 0, 0);
    }
}

// Draws the tier view and hides the arena one. When the stored mode is NONE it returns first, so
// the panel keeps whatever it showed before.
void BattleMenuPageCenterAddonUserInfo::SetDefault(LadderTier tier, int score, int winningStreak) {
    if (_currentBattleModeType == BattleModeType::NONE) return;
    if (_defaultModeParent) _defaultModeParent->SetActive(true);
    if (_arenaModeParent) _arenaModeParent->SetActive(false);
    // Tier numbers below 1 are drawn as UnrankedLeague, for example 0 or -1, while 1 stays as it
    // is. The table row and the name colour both use this adjusted tier.
    const LadderTier shown = static_cast<int>(tier) < 1 ? LadderTier::UnrankedLeague : tier;
    // Without a row the former picture and name remain, but the score and streak below are still
    // updated.
    if (const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(shown))) {
        if (_userTierTexture) _userTierTexture->mainTexture = TextureAt(row->dioramaMapResourceRoute() + row->dioramaMapResourceName());
        if (_userTierName) {
            // The colour code is text put in front of the name. A tier missing from the colour map
            // gets an empty prefix, so its name still appears.
            auto color = QVConst::WINCARD_TIER_NAME_COLOR_CODE.find(shown);
            _userTierName->SetText((color == QVConst::WINCARD_TIER_NAME_COLOR_CODE.end() ? std::string()
                                                                                          : std::string(color->second)) +
                                   row->tierNameStringText());
        }
    }
    if (_trophyScoreLabel) _trophyScoreLabel->SetText(std::to_string(score));
    if (_winningStreakUIComponent) _winningStreakUIComponent->SetData(winningStreak);
}

// Child numbers are cast to modes unchecked, so the layout must number its icons by the values of
// BattleModeType. The dictionary holds plain pointers and does not keep the icons alive.
void BattleMenuPageCenterAddonUserInfo::InitializeIconDictionary(engine::GameObject* dest, IconDictionary* target) {
    if (!dest || !target) return;
    for (const auto& [no, child] : TREE::GetChildList<engine::GameObject>(dest))
        target->try_emplace(static_cast<BattleModeType>(no), child);
}

// A mode that is not in the dictionary matches no entry, so the icons in it are all hidden. Null
// entries are skipped.
void BattleMenuPageCenterAddonUserInfo::SetIconActiveMatchingBattleModeType(BattleModeType battleModeType,
                                                                            const IconDictionary* target) {
    if (!target) return;
    for (const auto& [mode, icon] : *target)
        if (icon) icon->SetActive(mode == battleModeType);
}

void BattleMenuPageCenterAddonUserInfo::ArenaLevelGuideButtonClick() {
    if (PopupBase* popup = PopupBase::GetPopup(UIPopupNo::kArenaTierGuidePopup)) popup->OpenDefaultPopup();
}

bool BattleMenuPageCenterAddonUpdateImage::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    _title = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kTitle));
    _imageTexture = PartOf<engine::UITexture>(parts(), static_cast<int>(Parts::kImage));
    return true;
}

// The base step runs first, so that switching the panel off for a missing row has the last word.
void BattleMenuPageCenterAddonUpdateImage::Active() {
    BattleMenuPageCenterAddonBase::Active();
    // The init table supplies a shop item number, and that item's row supplies the picture.
    const TableShopItemData* row = TableShopItem::GetData(TableInitTable::GetUpdateImage(1));
    if (!row) {
        gameObject().SetActive(false);
        return;
    }
    // Route and name are joined with nothing between them, so the route must already end in its
    // separator.
    if (_imageTexture) _imageTexture->mainTexture = TextureAt(row->imageRoute() + row->imageName());
}

bool BattleMenuPageCenterAddonArenaPassPreview::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    _seasonNumber = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::SeasonNumber));
    _title = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::Title));
    if (engine::GameObject* grid = Part(parts(), static_cast<int>(Parts::ItemGrid)))
        _productItemGrid = grid->GetComponentInChildren<engine::UIGrid>(true);
    return true;
}

// Without a schedule the panel is switched off, and a later call with one does not switch it on
// again here. An unknown pass number is logged and returns before SetUI, so the season text and
// items drawn earlier stay on screen.
void BattleMenuPageCenterAddonArenaPassPreview::SetData(const std::shared_ptr<LeagueScheduleData>& schedule,
                                                        int arenaPassTableDataNo) {
    if (!schedule) {
        gameObject().SetActive(false);
        return;
    }
    // Number and pass row are stored before the row is checked. After a failed lookup, calling
    // SetUI directly would show the new season number and hide the old items.
    _seasonNo = schedule->no();
    _arenaPassTableData = TableArenaPass::GetData(arenaPassTableDataNo);
    if (!_arenaPassTableData) {
        Debug::Log("[BattleMenuPageCenterAddonArenaPassPreview] SetData, _arenaPassTableData is null... tableNo=  " +
                   std::to_string(arenaPassTableDataNo));
        return;
    }
    SetUI();
}

// Redraws from the stored season number and pass row, reusing item widgets from earlier draws.
void BattleMenuPageCenterAddonArenaPassPreview::SetUI() {
    if (_seasonNumber) {
        // A failure while fetching or formatting the text is logged and leaves the label as it
        // was, so the reward list below is still built.
        try {
            _seasonNumber->SetText(TextFormat::Format(TableUIString::GetUIString(kSeasonNumberUIString), {_seasonNo}));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[BattleMenuPageCenterAddonArenaPassPreview] season text, ") + e.what());
        }
    }
    // Hiding the items also marks them as free, since GetFreeItem hands out inactive ones. With
    // five held and three rewards to show, three are reused and two stay hidden; with seven
    // rewards, two more are created.
    for (auto& item : _productItemInfoList)
        if (item) item->gameObject().SetActive(false);
    if (!_arenaPassTableData) return;
    for (int shopItemNo : _arenaPassTableData->arenaPassItemList()) {
        // The row is checked before an item is taken, so an unknown number is skipped without
        // using up a widget or stopping the rewards after it.
        const TableShopItemData* row = TableShopItem::GetData(shopItemNo);
        if (!row) {
            Debug::Log("[BattleMenuPageCenterAddonArenaPassPreview] SetProductItemListUI, ShopItemData is null... tableNo=  " +
                       std::to_string(shopItemNo));
            continue;
        }
        if (ProductItemInfo* item = GetFreeItem()) {
            item->SetData(row, 0, LadderTier::League1, ProductItemInfo::DisplayType::ArenaPassInfo, true);
            engine::Ref<BattleMenuPageCenterAddonArenaPassPreview> self(this);
            item->SetOnClick([self](ProductItemInfo* clicked) {
                if (self) self->OnRewardClickAction(clicked);
            });
        }
    }
    // Runs after the loop, when the set of active items is final, so the grid is laid out once.
    if (_productItemGrid) _productItemGrid->Reposition();
}

// The row is tested first because the later conditions read through it. A Card or Special reward
// also needs card data; without it the click does nothing.
void BattleMenuPageCenterAddonArenaPassPreview::OnRewardClickAction(ProductItemInfo* item) {
    const TableShopItemData* row = item ? item->shopItemTableData() : nullptr;
    if (!row || (row->wealthType() != WealthType::Card && row->wealthType() != WealthType::Special) || !item->cardData())
        return;
    // The cast gives null both for a missing popup and for one of another type, and either way
    // nothing opens.
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::GetPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenDefaultPopup();
        popup->SetData(item->cardData(), nullptr, DeckInfoItem::CardInfoItemType::kInfo);
    }
}

// Returns the first inactive item, or creates one when none is free. The result is null if the
// prefab can't be created or carries no ProductItemInfo, so the caller must test it.
ProductItemInfo* BattleMenuPageCenterAddonArenaPassPreview::GetFreeItem() {
    for (auto& item : _productItemInfoList)
        if (item && !item->gameObject().activeSelf()) {
            // Switched on before returning; otherwise the next call in the same draw would return
            // this item again and overwrite its reward.
            item->gameObject().SetActive(true);
            return item.get();
        }
    engine::GameObject* created = ResourceLoader::CreatePrefab(
        std::string(QVConst::PRODUCT_ITEM_INFO_PREFAB_PATH), _productItemGrid ? &_productItemGrid->gameObject() : nullptr,
        false);
    auto* item = created ? created->GetComponent<ProductItemInfo>() : nullptr;
    if (!item) return nullptr;
    // Done once, at creation; reused items skip it. Adding the item to the list is what makes it
    // available to later draws.
    item->Initialize();
    _productItemInfoList.emplace_back(item);
    item->gameObject().SetActive(true);
    return item;
}

// Prepares the daily count and the crystal pack separately, so either block may be absent from the
// layout. The tooltip is built here once and filled later in Active.
bool BattleMenuPageCenterAddonBattleReward::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    if ((_dailyRewardParent = Part(parts(), static_cast<int>(Parts::DailyRewardInfo)))) {
        const auto daily = TREE::GetChildList<engine::GameObject>(_dailyRewardParent.get());
        _dailyRewardCountLabel = PartOf<engine::UILabel>(daily, static_cast<int>(DailyRewardParts::RewardCountLabel));
        _dailyRewardDisableObj = Part(daily, static_cast<int>(DailyRewardParts::DisableObject));
    }
    engine::Ref<BattleMenuPageCenterAddonBattleReward> self(this);
    if ((_crystalPackParent = Part(parts(), static_cast<int>(Parts::CrystalPackInfo)))) {
        const auto pack = TREE::GetChildList<engine::GameObject>(_crystalPackParent.get());
        _crystalPackButton = PartOf<CrystalPackButton>(pack, static_cast<int>(CrystalPackParts::CrystalPakButton));
        if ((_infoButton = PartOf<engine::UIButton>(pack, static_cast<int>(CrystalPackParts::InfoButton))))
            _infoButton->onClick.Add([self] {
                if (self) self->OpenToolTipUI();
            });
        if ((_packToolTipParent = Part(pack, static_cast<int>(CrystalPackParts::ToolTipParent)))) {
            // The tooltip itself is switched on once and left so; showing and hiding it is done
            // through its parent.
            if (engine::GameObject* tooltip = ResourceLoader::CreatePrefab(TOOLTIP_PREFAB_PATH, _packToolTipParent.get(), false)) {
                tooltip->SetActive(true);
                _packToolTip = tooltip->GetComponent<BoosterPackDetailInfoTooltip>();
            }
            // The button is looked for on the tooltip's parent itself, so pressing that area
            // closes the tooltip.
            if (auto* press = _packToolTipParent->GetComponent<engine::UIButton>())
                press->onClick.Add([self] {
                    if (self) self->CloseToolTipUI();
                });
        }
    }
    // Last, the grant directing the crystal pack's opening shows its goods with.
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    // Must follow AddComponent, because the button is given the pointer to the component created
    // there.
    if (_crystalPackButton) _crystalPackButton->Initialize(_productDirectingComponent.get());
    return true;
}

// Refreshes the count, the pack button and the tooltip whenever the panel is activated.
void BattleMenuPageCenterAddonBattleReward::Active() {
    BattleMenuPageCenterAddonBase::Active();
    // A missing record counts as 0 rewards gained.
    const auto record = StorageUser::instance().GetShopItemLimitData(QVConst::DAILY_PACK_REWARD_DATA);
    const int count = record ? record->count() : 0;
    const int maximum = TableShopItem::GetAbleToGainCount(QVConst::DAILY_PACK_REWARD_DATA);
    if (_dailyRewardCountLabel) _dailyRewardCountLabel->SetText(std::to_string(count) + "/" + std::to_string(maximum));
    // Reaching the maximum is enough: 2/3 leaves the object hidden and 3/3 shows it. A maximum of
    // 0 shows it at once.
    if (_dailyRewardDisableObj) _dailyRewardDisableObj->SetActive(count >= maximum);
    if (_crystalPackButton) {
        // The button is refreshed before its pack row is read, so the tooltip describes the pack
        // the button now holds. Without a row the tooltip keeps its former contents.
        _crystalPackButton->SetData();
        _crystalPackButton->StartTimer();
        if (_packToolTip && _crystalPackButton->packShopItemTableData()) {
            const auto me = StorageUser::instance().userData();
            _packToolTip->SetData(_crystalPackButton->packShopItemTableData()->no(), me ? me->tier() : LadderTier::NONE);
        }
    }
    // Closes a tooltip left open from an earlier visit, and hides the newly built one on the
    // first.
    CloseToolTipUI();
}

// Opens only while the button holds a pack row, the same condition under which Active fills the
// tooltip.
void BattleMenuPageCenterAddonBattleReward::OpenToolTipUI() {
    if (_packToolTipParent && _crystalPackButton && _crystalPackButton->packShopItemTableData())
        _packToolTipParent->SetActive(true);
}

void BattleMenuPageCenterAddonBattleReward::CloseToolTipUI() {
    if (_packToolTipParent) _packToolTipParent->SetActive(false);
}

}  // namespace krov
