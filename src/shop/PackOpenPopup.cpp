/*
 * Turns the products granted by opened shop packs into a tap-driven reveal, one item per step,
 * followed by pages of results. PackReveal::Build does the arithmetic without touching the screen:
 * it orders the steps, works out what is still to come after each and folds them into a results
 * list. The popup takes both lists in SetInfo, and from there BackgroundButtonClick drives
 * everything, through SetPackOpenItem while steps remain and SetPackOpenResult after them. The
 * remaining-step counter and the shrinking results list are the state that decides what a tap
 * does. OpenPopup has to come before SetInfo, because it clears the pack image path and sound name
 * that SetInfo uses.
 */
#include "shop/PackOpenPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/SaturatingTruncate.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/GetCardAnimationDirecting.h"
#include "shop/GrantViewParts.h"
#include "shop/PackDirectionData.h"
#include "shop/PackOpenItem.h"
#include "shop/PackOpenResult.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopText.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

namespace {

using Totals = std::map<WealthType, std::map<uint64_t, int64_t>>;
using RarityCopies = std::map<CardRarity, std::map<uint64_t, int>>;

// Gives NONE both for a step without a card and for a card without a table row, so it can be asked
// of gold or candy steps too.
CardRarity RarityOf(const PackDirectionData& step) {
    const CardData* card = step.cardData().get();
    const TableCardData* row = card ? card->cardTableData() : nullptr;
    return row ? row->rarity() : CardRarity::NONE;
}

bool IsCardWealth(WealthType type) { return type == WealthType::Card || type == WealthType::KingdomCard; }

// True for wealth that a card was turned into. The step then carries that card beside its own
// wealth type, and Build places it behind the card's step.
bool IsFromCardDirection(DirectionType type) {
    return type == DirectionType::Card || type == DirectionType::KingdomCard;
}

// The sort is stable, so steps of equal priority stay in the order they were granted.
void SortByPriority(PackDirectionList& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return GetPackDirectionDataPriority(a.get()) < GetPackDirectionDataPriority(b.get());
    });
}

// Appends `step`, or merges it into the first of the list with the same wealth type and the match key.
void AddStep(PackDirectionList& list, std::shared_ptr<PackDirectionData> step, uint64_t matchKey, bool isCombine) {
    // Without combining, repeated grants of one thing stay separate steps, each with its own
    // reveal.
    if (isCombine) {
        for (auto& held : list)
            if (held->wealthType() == step->wealthType() && held->key() == matchKey) {
                held->UpdateData(*step);
                return;
            }
    }
    list.push_back(std::move(step));
}

// Sums the granted amounts by wealth type and key. The additional products count here although
// they never become steps, so Build's running totals still hold them after the last step.
Totals CalculateTotalDeltaQuauntity(const std::vector<ProductData>& fromPack, const std::vector<ProductData>* additional) {
    Totals totals;
    auto add = [&](const std::vector<ProductData>& list) {
        for (const ProductData& product : list)
            totals[product.wealthType()][ProductData::GetKeyValue(product)] += product.deltaQuantity();
    };
    add(fromPack);
    if (additional) add(*additional);
    return totals;
}

// Zero-based index into a pack's tier links: tier 3 gives 2. For a kingdom pack the kingdom's
// level takes the tier's place, but only when its data is in the pool; otherwise the user's tier
// stands. Without a user the result is -1, which UsableCopies rejects as out of range.
int TierOrder(bool isKingdom) {
    const auto user = StorageUser::instance().userData();
    int order = user ? static_cast<int>(user->tier()) - 1 : -1;
    if (isKingdom && user && user->kingdomBaseData()) {
        if (auto kingdom = KingdomDataPoolManager::instance().GetKingdomData(user->GetUserKingdomNo()))
            order = kingdom->kingdomLevel() - 1;
    }
    return order;
}

// Counts, by rarity, the card copies the opened packs contain at the player's tier. Build uses
// this as the budget from which it makes up copy counts for converted cards.
KROVUtil::RarityCountDictionary UsableCopies(const std::vector<int>& shopItemTableNoList, bool isKingdom) {
    const int tierOrder = TierOrder(isKingdom);
    std::vector<int> tierPacks;
    for (int no : shopItemTableNoList) {
        const TableShopItemData* row = TableShopItem::GetData(no);
        // Unknown numbers and rows that are not packs are passed over without a log; only a pack
        // lacking a link for this tier is reported.
        if (!row || !KROVUtil::IsPack(row->wealthType())) continue;
        const auto& links = row->tierLinkList();
        if (tierOrder >= 0 && tierOrder < static_cast<int>(links.size()))
            tierPacks.push_back(links[tierOrder]);
        else
            Debug::Log("[PackOpenPopup] SetInfo, shopItemTierLink is not enough tierOrder= " +
                       std::to_string(tierOrder) + ". shopItemTableNo= " + std::to_string(no) +
                       " isKingdom= " + (isKingdom ? "True" : "False"));
    }
    // The gold range and card total are demanded by the call but not used; only the counts by
    // rarity are returned.
    int minGold = 0, maxGold = 0, totalCards = 0;
    KROVUtil::RarityCountDictionary usable;
    KROVUtil::GetPacksContainInfo(tierPacks, minGold, maxGold, totalCards, usable);
    return usable;
}

constexpr engine::Ease kCountBumpEase = engine::Ease::EaseOutBack;

// A made-up copy count: the copies left less one for each later step of the
// rarity, and while later steps remain a random count in [1, c], rounded half
// to even, so that the last step takes whatever is left. Never below one: with
// fewer copies left than steps, a step would show none or a negative count and
// hand its shortfall back to the next.
int MadeUpCopies(int usable, int need, engine::Random& random) {
    // With 7 copies and 3 steps the upper bound is 5; a draw of 2.5 rounds to 2. Then 5 copies and
    // 2 steps give a bound of 4, and a draw of 3.4 gives 3. The last step takes the remaining 2,
    // so the three add up to 7.
    int copies = std::max(1, usable - (need - 1));
    if (need > 1) copies = static_cast<int>(std::nearbyint(random.Range(1.0f, static_cast<float>(copies))));
    return copies;
}

}  // namespace

// Lower numbers are shown first: gold, then candy and kingdom points, then cards by the number of
// their rarity. Unlisted wealth types and a null step get 0 and so come before gold.
int GetPackDirectionDataPriority(const PackDirectionData* step) {
    if (!step) {
        Debug::Log("[PackOpenPopup] GetPackDirectionDataPriority, packDirectionData is null.");
        return 0;
    }
    switch (step->wealthType()) {
        case WealthType::Gold: return 1;
        case WealthType::Candy:
        case WealthType::KingdomPoint: return 10;
        case WealthType::Card:
        case WealthType::KingdomCard:
            // The 1000 matters for the results list, where chance cards are sorted together with
            // the rest. Among the reveal steps they are kept in a list of their own and appended.
            return (step->directionType() == DirectionType::ProbabilityCard ? 1000 : 100) +
                   static_cast<int>(RarityOf(*step));
        default: return 0;
    }
}

// Works in passes that depend on each other: sort the products into three lists, join them in
// reveal order, count the known copies, set running totals and drop empty steps, make up missing
// copy counts, and last derive the results. The results copy the gained copies, so they must come
// after the made-up counts.
PackReveal PackReveal::Build(const std::vector<int>& shopItemTableNoList, const std::vector<ProductData>& fromPack,
                             const std::vector<ProductData>* additional, bool isKingdom, bool isCombine,
                             engine::Random& random) {
    PackReveal reveal;
    Totals totals = CalculateTotalDeltaQuauntity(fromPack, additional);

    PackDirectionList fromCard, chance;
    for (const ProductData& product : fromPack) {
        const uint64_t key = ProductData::GetKeyValue(product);
        auto step = PackDirectionData::ConvertToData(key, product);
        // The key a held step must have for this one to merge into it: the product's own key, or
        // the card number when the wealth came from a card.
        uint64_t matchKey = key;
        PackDirectionList* list = &reveal.steps;
        if (IsFromCardDirection(product.directionType())) {
            list = &fromCard;
            if (step->cardData())
                matchKey = step->cardData()->cardNo();
            else
                Debug::Log(
                    "[PackOpenPopup] SetInfo, Convert to PackDirectionData tempPackDirectionData.cardData is null.");
        } else if (product.directionType() == DirectionType::ProbabilityCard) {
            list = &chance;
        }
        AddStep(*list, std::move(step), matchKey, isCombine);
    }
    // Chance cards go in after the sort, so they end the reveal in the order they were granted,
    // whatever their rarity.
    SortByPriority(reveal.steps);
    reveal.steps.insert(reveal.steps.end(), chance.begin(), chance.end());

    // Puts each converted wealth right behind the step of the card it came from, chance cards
    // included. Wealth with no card, or whose card has no step, does not enter the reveal.
    for (const auto& wealth : fromCard) {
        const WealthType cardType =
            wealth->directionType() == DirectionType::KingdomCard ? WealthType::KingdomCard : WealthType::Card;
        if (!wealth->cardData()) continue;
        for (auto it = reveal.steps.begin(); it != reveal.steps.end(); ++it) {
            if ((*it)->wealthType() != cardType) continue;
            if (!(*it)->cardData()) {
                Debug::Log(
                    "[PackOpenPopup] SetInfo, tempDirectionData is card type. but tempDirectionData.cardData is null.");
                continue;
            }
            if ((*it)->cardData()->cardNo() == wealth->cardData()->cardNo()) {
                // Inserting invalidates the iterator, so the loop has to end here. Two wealths of
                // one card end up in reverse order, as the second is also placed directly behind
                // the card.
                reveal.steps.insert(it + 1, wealth);
                break;
            }
        }
    }

    // Copies already accounted for, by rarity and card, and beside them the number of converted
    // wealths per rarity that arrived without an amount and need a made-up copy count.
    RarityCopies counted;
    std::map<CardRarity, int> needs;
    for (const auto& step : reveal.steps)
        if (IsCardWealth(step->wealthType()) && step->cardData())
            counted[RarityOf(*step)][step->cardData()->cardNo()] += step->deltaValue();
    for (const auto& wealth : fromCard) {
        if (!wealth->cardData()) continue;
        // A non-zero amount means the gained copies are taken as given and added to the known
        // ones.
        if (wealth->deltaValue() != 0)
            counted[RarityOf(*wealth)][wealth->cardData()->cardNo()] += wealth->gainCardQuantity();
        else
            ++needs[RarityOf(*wealth)];
    }

    // Takes the known copies out of the budget. With 10 rare copies in the packs and 6 known, 4
    // are left to share out. If more are known than the packs hold, the rarity is removed and the
    // later lookup falls back to 1.
    KROVUtil::RarityCountDictionary usable = UsableCopies(shopItemTableNoList, isKingdom);
    for (const auto& [rarity, cards] : counted) {
        int copies = 0;
        for (const auto& [card, count] : cards) copies += count;
        int* left = usable.Find(rarity);
        if (!left) continue;
        if (*left < copies)
            usable.Remove(rarity);
        else
            *left -= copies;
    }

    // The list shrinks as steps are dropped, so whether a step is the only one is asked at each step.
    PackDirectionList marked;
    // Only a step without an amount can be dropped, and never the last one left. Three plain empty
    // steps go down to one: the first two are erased while the list has 3 and then 2 entries, and
    // the third is kept.
    for (size_t i = 0; i < reveal.steps.size();) {
        const auto& step = reveal.steps[i];
        if (reveal.steps.size() < 2 || step->deltaValue() != 0) {
            // The total is held by reference and runs down from step to step, leaving what is
            // still to come. Gold steps of 100 and 50 start from 150 and get 50 and then 0; with
            // 30 gold of additional products they get 80 and then 30.
            int64_t& total = totals[step->wealthType()][step->key()];
            total -= step->deltaValue();
            step->SetDisplayValue(static_cast<int>(total));
            ++i;
        } else if ((step->wealthType() == WealthType::Gold || step->wealthType() == WealthType::KingdomPoint) &&
                   IsFromCardDirection(step->directionType())) {
            // These stay in the reveal despite the zero amount because a copy count can be made up
            // for them below. They are collected apart, so that removing one does not disturb this
            // walk.
            marked.push_back(step);
            ++i;
        } else {
            reveal.steps.erase(reveal.steps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    auto remove = [&](const std::shared_ptr<PackDirectionData>& step) {
        // Compares pointers, so only this very step goes, not an equal one. The argument must not
        // be a reference into reveal.steps, since the elements shift during the removal; the
        // callers pass one from the marked list.
        reveal.steps.erase(std::remove(reveal.steps.begin(), reveal.steps.end(), step), reveal.steps.end());
    };
    for (const auto& step : marked) {
        if (!step->cardData()) {
            Debug::Log("[PackOpenPopup] SetInfo, tempPackDirectionData.cardData is null");
            remove(step);
            continue;
        }
        const CardRarity rarity = RarityOf(*step);
        auto need = needs.find(rarity);
        // A marked step stays only if its card's rarity was counted as needing a made-up number.
        // Otherwise it would be shown with no copy count to display.
        if (need == needs.end()) {
            Debug::Log("[PackOpenPopup] SetInfo, requireDummySettingCardCount is not contain. tempCardRarity= " +
                       EnumName(rarity));
            remove(step);
            continue;
        }
        if (need->second <= 0) {
            Debug::Log(
                "[PackOpenPopup] SetInfo, requireDummySettingCardCount[tempCardRarity] lower than 0. tempCardRarity= " +
                EnumName(rarity));
            remove(step);
            continue;
        }
        // Null when the packs list no such rarity or it was removed above. The step then draws
        // from a budget of 1, which yields exactly one copy.
        int* left = usable.Find(rarity);
        int u = 1;
        if (left)
            u = *left;
        else
            Debug::Log(
                "[PackOpenPopup] SetInfo, packContainCardRarityCountDictionary is not contain. Usable card count set "
                "to 1");
        // The need still includes this step, so it is lowered only after the draw. Taking the
        // copies off the budget lets the next step of the rarity share what is left.
        const int copies = MadeUpCopies(u, need->second, random);
        need->second -= 1;
        if (left) *left -= copies;
        step->SetGainCardQuantity(copies);
    }

    // Builds fresh entries instead of reusing the steps, because merging changes the held entry
    // and would otherwise alter the steps of the reveal.
    for (const auto& step : reveal.steps) {
        std::shared_ptr<PackDirectionData> entry;
        if (IsFromCardDirection(step->directionType()) && step->cardData()) {
            const auto& card = step->cardData();
            // A converted wealth is listed as its card again: the card number is the key, and the
            // gained copies serve as both the amount and the copy count.
            const WealthType type =
                step->directionType() == DirectionType::KingdomCard ? WealthType::KingdomCard : WealthType::Card;
            entry = std::make_shared<PackDirectionData>(card->cardNo(), type, DirectionType::NONE,
                                                        static_cast<uint64_t>(card->quantity()),
                                                        step->gainCardQuantity(), card, step->gainCardQuantity());
        } else {
            // The holding is shown whole again: the lowered display value was the reveal's.
            entry = std::make_shared<PackDirectionData>(step->key(), step->wealthType(), step->directionType(),
                                                        step->currentValue(), step->deltaValue(), step->cardData(),
                                                        step->gainCardQuantity());
        }
        // Merging happens here whether or not the reveal was combined, so the results hold one
        // entry for each wealth type and key.
        auto held = std::find_if(reveal.results.begin(), reveal.results.end(), [&](const auto& r) {
            return r->wealthType() == entry->wealthType() && r->key() == entry->key();
        });
        if (held == reveal.results.end())
            reveal.results.push_back(entry);
        else
            (*held)->UpdateData(*entry);
    }
    SortByPriority(reveal.results);
    return reveal;
}

// Null when no popup could be created or the one held is of another type.
PackOpenPopup* GlobalPackOpenPopup::OpenPopup() {
    return dynamic_cast<PackOpenPopup*>(instance().OpenPopupBase());
}

// Returns null when the prefab is missing or lacks the component. Initialize runs here, before the
// popup is handed out, so the members it fills are in place for OpenPopup and SetInfo.
GlobalPopupBase* GlobalPackOpenPopup::CreateOpenPopup() {
    engine::GameObject* object = ResourceLoader::CreatePrefab(PACK_OPEN_POPUP_PREFAB_PATH, uiParentObject(), false);
    auto* popup = object ? object->GetComponent<PackOpenPopup>() : nullptr;
    if (!popup) return nullptr;
    popup->Initialize();
    return popup;
}

void PackOpenPopup::Initialize() {
    GlobalPopupBase::Initialize();
    Util::ChangeLayer(&gameObject(), "Popup");
    auto part = [this](Parts p) { return PartOf<engine::GameObject>(_parts, static_cast<int>(p)); };
    // The handler holds a Ref and tests it at the click instead of capturing a bare pointer to the
    // popup.
    if (auto* background = PartOf<engine::UIButton>(_parts, static_cast<int>(Parts::kBackground)))
        background->onClick.Add([self = engine::Ref<PackOpenPopup>(this)] {
            if (self) self->BackgroundButtonClick();
        });
    _rewardCountLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::kRewardRemainingCountLabel));
    if (engine::GameObject* label = part(Parts::kRewardRemainingCountLabel)) {
        // The bump tweens move the label, so its resting place is recorded once, before the first
        // of them can run.
        _rewardCountLabelOriginPosition = label->localPosition();
        for (engine::GameObject* background : label->children()) {
            int no = 0;
            // Children whose names give no part number are ignored. The others start hidden,
            // including a duplicate number, which is logged and not kept.
            if (!TREE::TryGetPartNumber(background->name(), no)) continue;
            background->SetActive(false);
            if (!_countBackgrounds.emplace(static_cast<RewardRemainingCountBackgroundType>(no), background).second)
                Debug::Log("[PackOpenPopup] Initialize, RemainingCountParts exception. e= An item with the same key "
                           "has already been added. Key: " + std::to_string(no));
        }
    }
    _buffInfoParent = part(Parts::kBuffInfoParent);
    grantview::Show(_buffInfoParent.get(), false);
    if (engine::GameObject* panel = _buffInfoParent.get()) {
        const auto buffParts = TREE::GetChildList<engine::GameObject>(panel);
        _buffIconsParent = PartOf<engine::GameObject>(buffParts, static_cast<int>(BuffInfoParts::kBuffIconsParent));
        if (engine::GameObject* icons = _buffIconsParent.get())
            for (engine::UITexture* texture : icons->GetComponentsInChildren<engine::UITexture>(true))
                _buffIconTextures.emplace_back(texture);
        _buffDescriptionLabel = PartOf<engine::UILabel>(buffParts, static_cast<int>(BuffInfoParts::kDescriptionLabel));
    }
    _touchGuide = part(Parts::kTouchGuide);
    grantview::Show(_touchGuide.get(), false);
    _legendBackground = part(Parts::kLegendBackground);
    grantview::Show(_legendBackground.get(), false);
    _itemParent = part(Parts::kPackOpenItemParent);
    if (engine::GameObject* body = ResourceLoader::CreatePrefab(PACK_OPEN_ITEM_BODY_PREFAB_PATH, _itemParent.get(), false))
        _packOpenItemBody = ComponentUnder<PackOpenItemBody>(body);
    if (engine::GameObject* result = ResourceLoader::CreatePrefab(PACK_OPEN_RESULT_PREFAB_PATH, _itemParent.get(), false)) {
        _packOpenResult = result->GetComponent<PackOpenResult>();
        if (PackOpenResult* r = _packOpenResult.get()) r->Initialize();
    }
    if (engine::GameObject* directing = ResourceLoader::CreatePrefab(
            std::string(QVConst::GET_CARD_ANIMATION_DIRECTING_PREFAB_PATH), part(Parts::kAnimationDirectingParent), false)) {
        _cardDirecting = directing->GetComponent<GetCardAnimationDirecting>();
        directing->SetActive(false);
    }
    // The reveal area stays hidden until SetInfo shows it.
    grantview::Show(_itemParent.get(), false);
}

void PackOpenPopup::OpenPopup() {
    GlobalPopupBase::OpenPopup();
    if (BGMController* bgm = BGMController::instance()) {
        // The current track has to be read before the booster track starts, or closing would
        // resume the booster track itself.
        _previousPlayBGMName = bgm->currentPlayingBGM();
        bgm->SetBGM(std::string(BGMController::BOOSTER), true, kBgmTransitionSeconds, true);
    }
    // Cleared for each opening because the setters taking a table number fill only empty values
    // and would keep the last pack's. A name set explicitly must therefore come after OpenPopup
    // and before SetInfo.
    _packOpenObjectPath.clear();
    _packSoundName.clear();
    // Back stays locked for the whole reveal; ClosePopup is the counterpart that releases it.
    if (BackButton* back = BackButton::instance()) back->SetLock(true);
    OffDirectingObject();
}

void PackOpenPopup::ClosePopup() {
    grantview::Show(_itemParent.get(), false);
    // Items are hidden, not destroyed, so GetPackOpenItem can hand them out again at the next
    // opening.
    for (auto& item : _packOpenItemList) grantview::Show(item.get(), false);
    if (_autoFixedUIUpdate)
        GrantTopBarLink::RefreshAll::Call();
    if (BackButton* back = BackButton::instance()) back->SetLock(false);
    // An opening begun in silence has no track to go back to: asking for one
    // without a name would only fail to load it.
    if (BGMController* bgm = BGMController::instance(); bgm && !_previousPlayBGMName.empty())
        bgm->SetBGM(_previousPlayBGMName, true, kBgmTransitionSeconds, true);
    OffDirectingObject();
    GlobalPopupBase::ClosePopup();
}

void PackOpenPopup::SetPackImagePath(const std::string& packOpenObjectName) {
    _packOpenObjectPath = PACK_OPEN_OBJECT_PREFIX + packOpenObjectName;
}

// Only a fallback: a path already set by name wins, and an unknown number leaves the path empty.
void PackOpenPopup::SetPackImagePath(int packShopItemTableNo) {
    if (!_packOpenObjectPath.empty()) return;
    if (const TableShopItemData* row = TableShopItem::GetData(packShopItemTableNo))
        _packOpenObjectPath = PACK_OPEN_OBJECT_PREFIX + row->imageName();
}

void PackOpenPopup::SetPackSoundName(const std::string& packSoundName) { _packSoundName = packSoundName; }

void PackOpenPopup::SetPackSoundName(int packShopItemTableNo) {
    if (!_packSoundName.empty()) return;
    if (const TableShopItemData* row = TableShopItem::GetData(packShopItemTableNo)) _packSoundName = row->soundName();
}

void PackOpenPopup::SetInfo(int shopItemTableNo, const std::vector<ProductData>& productDataListFromPack,
                            const std::vector<ProductData>* additionalGainProductDataList, bool isKingdom,
                            bool isCombine) {
    SetInfo(std::vector<int>{shopItemTableNo}, productDataListFromPack, additionalGainProductDataList, isKingdom,
            isCombine);
}

// Starts one reveal, ending with its first step already on screen. It hides the buff panel, so
// SetBuffData has to be called afterwards to be seen.
void PackOpenPopup::SetInfo(const std::vector<int>& shopItemTableNoList,
                            const std::vector<ProductData>& productDataListFromPack,
                            const std::vector<ProductData>* additionalGainProductDataList, bool isKingdom,
                            bool isCombine) {
    grantview::Show(_itemParent.get(), true);
    _isShowPackOpenResult = false;
    _autoFixedUIUpdate = true;
    // The popup is kept and opened again: an opening with no step must not
    // leave the last opening's item for a tap to play again.
    _currentPackOpenItem = nullptr;
    _currentPackDirectionData = nullptr;
    // With several packs, the highest table number decides the picture and the sound. An empty
    // list gives 0.
    const int packShopItem =
        shopItemTableNoList.empty() ? 0 : *std::max_element(shopItemTableNoList.begin(), shopItemTableNoList.end());
    SetPackImagePath(packShopItem);
    SetPackSoundName(packShopItem);

    PackReveal reveal = PackReveal::Build(shopItemTableNoList, productDataListFromPack, additionalGainProductDataList,
                                          isKingdom, isCombine, engine::Engine::Current().random());
    _packDirectionDataList = std::move(reveal.steps);
    _packOpenResultPackDirectionDataList = std::move(reveal.results);
    _rewardRemainingCount = static_cast<int>(_packDirectionDataList.size());
    grantview::Show(_buffInfoParent.get(), false);
    if (KROVUtil::HasStringValue(_packSoundName))
        ResourceLoader::PlayEffectSound("effectsound/", _packSoundName, true, 1, 0, 0, 1);
    grantview::Show(_legendBackground.get(), false);
    SetPackOpenItem();
}

// Shows the next step. The counter holds the steps still to come after the shown one: with 5 steps
// the first call finds 5, shows index 0 and writes 4, and the last finds 1, shows index 4 and
// writes 0.
void PackOpenPopup::SetPackOpenItem() {
    const int n = _rewardRemainingCount;
    _rewardRemainingCount = n - 1;
    if (_rewardRemainingCount < 0) return;
    const size_t index = _packDirectionDataList.size() - static_cast<size_t>(n);
    // Also catches a counter larger than the list, since the unsigned subtraction then wraps to a
    // huge index.
    if (index >= _packDirectionDataList.size()) {
        Debug::Log("[PackOpenPopup] SetPackOpenItem, listIndex over _packDirectionDataList.Count.");
        return;
    }
    _currentPackDirectionData = _packDirectionDataList[index];
    PackOpenItem* item = GetPackOpenItem(*_currentPackDirectionData);
    _currentPackOpenItem = item;
    if (item) item->SetDataWithDirection(_currentPackDirectionData);
    grantview::SetText(_rewardCountLabel.get(), std::to_string(_rewardRemainingCount));
    // Once lit by a legend item, the background stays on for the later steps until the next
    // SetInfo turns it off.
    if (item && item->openItemType() == PackOpenItem::OpenItemType::kLegend && _legendBackground &&
        !_legendBackground->activeSelf())
        _legendBackground->SetActive(true);
    BumpCountLabel();
    // The background announces the following step, not the current one; on the last step there is
    // none and null is passed.
    ShowCountBackground(index + 1 < _packDirectionDataList.size() ? _packDirectionDataList[index + 1].get() : nullptr);
    if (PackOpenResult* result = _packOpenResult.get()) result->gameObject().SetActive(false);
    ScheduleTouchGuide();
}

// Picks the kind of item from the step's card, then reuses a hidden item of that kind or creates
// one. The result is null when the prefab or its component is missing.
PackOpenItem* PackOpenPopup::GetPackOpenItem(const PackDirectionData& step) {
    PackOpenItem::OpenItemType type = PackOpenItem::OpenItemType::kNormal;
    if (const CardData* card = step.cardData().get()) {
        const std::string key = std::string(QVConst::NEW_CARD_DIRECTING_LIST) + std::to_string(StorageUser::instance().userNo());
        const std::string number = std::to_string(card->cardNo());
        const auto list = QVPlayerPrefs::GetList(key);
        if (std::find(list.begin(), list.end(), number) != list.end()) {
            // The card's entry is used up here, so a later step with the same card no longer
            // counts as new.
            QVPlayerPrefs::RemoveList(key, number);
            type = PackOpenItem::OpenItemType::kNewCard;
        }
        // Legend overrides the new-card look, though the stored entry has been removed by then all
        // the same.
        if (RarityOf(step) == CardRarity::Legend) type = PackOpenItem::OpenItemType::kLegend;
    }
    // Items still active are passed over. A tap starts the old item's exit and asks for the next
    // item in the same call, so two of one kind can be needed at once.
    for (auto& held : _packOpenItemList)
        if (PackOpenItem* item = held.get(); item && item->openItemType() == type && !item->gameObject().activeSelf()) {
            item->gameObject().SetActive(true);
            return item;
        }
    const char* path = type == PackOpenItem::OpenItemType::kLegend    ? "ListItem/PackOpenItemLegend"
                       : type == PackOpenItem::OpenItemType::kNewCard ? "ListItem/PackOpenItemNewCard"
                                                                      : "ListItem/PackOpenItem";
    engine::GameObject* object = ResourceLoader::CreatePrefab(path, _itemParent.get(), false);
    PackOpenItem* item = object ? object->GetComponent<PackOpenItem>() : nullptr;
    if (!item) return nullptr;
    // The reuse loop above matches on this type, so a created item needs it before it joins the
    // list.
    item->SetOpenItemType(type);
    _packOpenItemList.emplace_back(item);
    object->SetActive(true);
    return item;
}

void PackOpenPopup::BumpCountLabel() {
    engine::UILabel* label = _rewardCountLabel.get();
    if (!label) return;
    StopCountLabelTweens();
    engine::GameObject& object = label->gameObject();
    // Targets are built from the recorded position, not the current one, so quick taps cannot make
    // the label drift upwards.
    const engine::Vec3 origin = _rewardCountLabelOriginPosition;
    engine::TweenPosition::Add(object, 0.2f, origin + engine::Vec3{0, 30, 0}, false, 0.5f)->method = kCountBumpEase;
    engine::TweenPosition::Add(object, 0.1f, origin, false, 0.75f)->method = kCountBumpEase;
    engine::TweenScale::Add(object, 0.2f, {1.5f, 1.5f, 1.5f}, 0.5f)->method = kCountBumpEase;
    engine::TweenScale::Add(object, 0.1f, engine::Vec3::One(), 0.75f)->method = kCountBumpEase;
}

// Removes the tweens but leaves the label wherever they had brought it; ResetCountLabel also puts
// it back.
void PackOpenPopup::StopCountLabelTweens() {
    engine::UILabel* label = _rewardCountLabel.get();
    if (!label) return;
    for (auto* move : label->gameObject().GetComponents<engine::TweenPosition>()) engine::Engine::Current().Destroy(move);
    for (auto* scale : label->gameObject().GetComponents<engine::TweenScale>()) engine::Engine::Current().Destroy(scale);
}

void PackOpenPopup::ResetCountLabel() {
    StopCountLabelTweens();
    if (engine::UILabel* label = _rewardCountLabel.get()) {
        label->gameObject().SetLocalPosition(_rewardCountLabelOriginPosition);
        label->gameObject().SetLocalScale(engine::Vec3::One());
    }
}

// Shows exactly one background, the legend one when a legend card comes next. In that case input
// is also blocked for a moment, so a hurried tap does not skip past the announcement.
void PackOpenPopup::ShowCountBackground(const PackDirectionData* nextStep) {
    for (auto& [type, background] : _countBackgrounds) grantview::Show(background.get(), false);
    RewardRemainingCountBackgroundType shown = RewardRemainingCountBackgroundType::kNormal;
    if (nextStep && RarityOf(*nextStep) == CardRarity::Legend) {
        if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance()) blocker->SetEventBlockerWithCloseTimer(1);
        shown = RewardRemainingCountBackgroundType::kLegend;
    }
    if (auto it = _countBackgrounds.find(shown); it != _countBackgrounds.end()) grantview::Show(it->second.get(), true);
}

// Restarts the wait under a fixed name. Without the stop, the timer of an earlier step could show
// the guide too soon on this one.
void PackOpenPopup::ScheduleTouchGuide() {
    grantview::Show(_touchGuide.get(), false);
    StopRoutine("TouchGuide");
    // The popup is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would die with this temporary lambda before the wait is over. The Ref
    // is tested again after the wait because the popup may be gone.
    StartRoutine(
        [](engine::Ref<PackOpenPopup> popup) -> engine::Routine {
            co_await engine::WaitSeconds(TOUCH_GUIDE_ACTIVE_TIME);
            if (PackOpenPopup* p = popup.get()) p->ActiveTouchGuide();
        }(engine::Ref<PackOpenPopup>(this)),
        "TouchGuide");
}

void PackOpenPopup::ActiveTouchGuide() { grantview::Show(_touchGuide.get(), true); }

void PackOpenPopup::OffDirectingObject() {
    if (GetCardAnimationDirecting* directing = _cardDirecting.get()) directing->gameObject().SetActive(false);
}

// One tap does one thing, in this order: settle an item still animating, show the next step, show
// a page of results, or close. With no current item the tap only resets the counter label.
void PackOpenPopup::BackgroundButtonClick() {
    ResetCountLabel();
    PackOpenItem* item = _currentPackOpenItem.get();
    if (!item) return;
    if (item->IsPlayAnimation()) {
        item->StopAppearDirection();
        return;
    }
    item->PlayDisappearDirection();
    if (_rewardRemainingCount > 0)
        SetPackOpenItem();
    else if (_isShowPackOpenResult)
        ClosePopup();
    else
        SetPackOpenResult();
}

// Shows one page and takes its entries off the list. With 25 entries and 10 to a page, three taps
// show 10, 10 and 5; the third empties the list and sets the flag that lets the next tap close the
// popup.
void PackOpenPopup::SetPackOpenResult() {
    for (auto& held : _packOpenItemList)
        if (PackOpenItem* i = held.get()) i->PlayDisappearDirection();
    PackOpenResult* result = _packOpenResult.get();
    if (result) {
        result->gameObject().SetActive(true);
        result->SetData(_packOpenResultPackDirectionDataList);
    }
    // Without a result view the whole list counts as one page, so it empties at once and the
    // following tap closes.
    const size_t page = result ? static_cast<size_t>(result->packOpenResultAcquireListItemCount())
                               : _packOpenResultPackDirectionDataList.size();
    const size_t taken = std::min(page, _packOpenResultPackDirectionDataList.size());
    // Erased only after SetData has been given the list, with the count capped so that a short
    // last page does not run past the end.
    _packOpenResultPackDirectionDataList.erase(_packOpenResultPackDirectionDataList.begin(),
                                               _packOpenResultPackDirectionDataList.begin() + static_cast<long>(taken));
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance()) blocker->SetEventBlockerWithCloseTimer(0.5f);
    if (_packOpenResultPackDirectionDataList.empty()) _isShowPackOpenResult = true;
    ScheduleTouchGuide();
}

// Fills the buff panel with one description line and the icons; an empty list hides the panel.
void PackOpenPopup::SetBuffData(const std::vector<int>& appliedBuffTableNoList) {
    if (appliedBuffTableNoList.empty()) {
        grantview::Show(_buffInfoParent.get(), false);
        return;
    }
    // All icons go off first, as an earlier opening may have shown more of them than this one
    // will.
    for (auto& texture : _buffIconTextures) grantview::Show(texture.get(), false);
    std::string description;
    for (size_t i = 0; i < appliedBuffTableNoList.size(); ++i) {
        const int no = appliedBuffTableNoList[i];
        const TableBuffData* buff = TableBuff::GetData(no);
        const int value = SaturatingTruncate(TableBuff::GetBuffApplyInfoValue(no));
        if (buff) description += FormatShopText("[PackOpenPopup]", buff->packOpenStringText(), {value});
        if (i + 1 < appliedBuffTableNoList.size()) description += ", ";
        // Buffs beyond the available icon slots still appear in the text, just without a picture.
        if (engine::UITexture* texture = i < _buffIconTextures.size() ? _buffIconTextures[i].get() : nullptr; texture && buff) {
            grantview::ShowTextureOf(texture, buff->buffUIRoute() + buff->buffIconName());
            grantview::Show(texture, true);
        }
    }
    description += " " + FormatShopUIString("[PackOpenPopup]", 539, {});
    _buffDescription = description;
    grantview::Show(_buffInfoParent.get(), true);
    grantview::SetText(_buffDescriptionLabel.get(), description);
    // Laid out last, once the icons of this opening have been switched on.
    if (auto* grid = _buffIconsParent ? ComponentUnder<engine::UIGrid>(_buffIconsParent.get()) : nullptr) grid->Reposition();
}

}  // namespace krov
