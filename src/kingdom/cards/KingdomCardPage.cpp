/*
 * Carries out the taps and requests that the kingdom card pages share, and fills their card items.
 * A tap runs through an item's bound action to a click handler, which checks kingdom, ownership or
 * rank and sends a request; the reply then redraws the page through SetUI, which each page
 * supplies. The donation limits and counts are shared state: FillDonationData loads them, and both
 * the items and the tooltip read them, so it has to run before either is filled. Selection belongs
 * to an item rather than to a card, so steps that may put another card into an item drop the
 * selection first. Callbacks hold a reference to the page and test it, because the page may be
 * gone when a reply or an answer arrives.
 */
#include "kingdom/cards/KingdomCardPage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "cards/deck/SortCardDataButton.h"
#include "cards/info/CardLevelUpPopup.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/cards/KingdomCardEntries.h"
#include "kingdom/cards/KingdomCardInfoPopup.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/cards/KingdomCardSpecialInfoPopup.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/KingdomCardRequests.h"
#include "rules/CardRules.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/MultiPurpose.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

using namespace kingdom_view;
using namespace kingdom_cards;

namespace {

// Text numbers for UI(). The text of kLikedString is run through WithName, so it can take the
// card's name as its one argument.
constexpr int kLikedString = 415;
constexpr int kNotKingString = 418;
constexpr int kLikesResetString = 419;
constexpr int kNothingToResetString = 852;
constexpr int kUpgradeLimitString = 89;
constexpr int kResetTitleString = 404;
constexpr int kResetMessageString = 107;
constexpr int kResetOkString = 311;
constexpr int kExpOverTitleString = 570;
constexpr int kExpOverMessageString = 765;
// The order matters: the tooltip gets its rarity texts by position, in this sequence.
constexpr CardRarity kDonationRarities[] = {CardRarity::Normal, CardRarity::Rare, CardRarity::Unique, CardRarity::Hero,
                                            CardRarity::Legend};

// A null card or a card without a table row gives an empty name, so the texts built from it still
// come out.
std::string CardName(const CardData* card) {
    const TableCardData* row = card ? card->cardTableData() : nullptr;
    return row ? row->nameText() : std::string();
}

std::string WithName(int stringNo, const CardData* card) {
    return TextFormat::Format(UI(stringNo), {CardName(card)}, TextFormat::MissingArgument::Empty);
}

void SuccessToast(const std::string& text) {
    KROVUtil::OnToastMessageAndEffectSound(text, "Sound/Se/", "success_sound");
}

// Turns the lookup's exception into null, so a reply that finds no popup can skip it and still
// finish its other steps.
template <class T>
T* RegisteredKingdomPopup(UIPopupNo no) {
    try {
        return PopupBase::GetPopup<T>(no);
    } catch (const std::out_of_range&) {
        return nullptr;  // the scene holds no such popup
    }
}

// A rarity outside the five gets limit 0. The upgrade check refuses any level at or above the
// limit, so such a card cannot be upgraded.
int UpgradeLimitOf(const TableKingdomInfoData& level, CardRarity rarity) {
    switch (rarity) {
        case CardRarity::Normal: return level.normalCardUpgradeLimit();
        case CardRarity::Rare: return level.rareCardUpgradeLimit();
        case CardRarity::Unique: return level.uniqueCardUpgradeLimit();
        case CardRarity::Hero: return level.heroCardUpgradeLimit();
        case CardRarity::Legend: return level.legendCardUpgradeLimit();
        default: return 0;
    }
}

}  // namespace

// SetUI may fill the items anew, so the highlight is put back afterwards. It returns to the same
// item, whatever card that item now shows; a caller that changes the order must deselect first.
void KingdomCardPage::RefreshView() {
    SetUI();
    if (_currentSelectItem) _currentSelectItem->SelectSlot(true);
}

bool KingdomCardPage::HasKingdomCardLike() const {
    const CardList& owned = OwnedCards();
    return std::any_of(owned.begin(), owned.end(),
                       [](const auto& card) { return LikeCount(card.get()) > 0; });
}

// The tap's delegate carries no argument, so the tapped item is read from
// KingdomCardInfoItem::current(). The old item is switched off before the new one is switched on,
// which leaves a second tap on the same item selected rather than cleared.
void KingdomCardPage::SelectCardItem() {
    KingdomCardInfoItem* clicked = KingdomCardInfoItem::current();
    if (!clicked) return;
    if (_currentSelectItem) _currentSelectItem->SelectSlot(false);
    _currentSelectItem = clicked;
    clicked->SelectSlot(true);

    ScrollToSelected(*clicked);
}

void KingdomCardPage::DeselectCurrentItem() {
    if (_currentSelectItem) _currentSelectItem->SelectSlot(false);
    _currentSelectItem = nullptr;
}

std::shared_ptr<TableCustomDataManager::KingdomPositionData> KingdomCardPage::RightsIndexOf() const {
    return RightsIndex();
}

// A missing member or a missing index counts as not having the right.
bool KingdomCardPage::MemberHasRight(const KingdomUserData* member, KingdomAuthorityType right) const {
    const auto rights = RightsIndexOf();
    return member && rights && rights->IsAuthorityPermissionPossible(member->memberType(), right);
}

// Compares addresses, not table numbers: a copy of an owned card does not pass. Once a page has
// replaced its list with new card objects, a card kept from the old list is refused too.
bool KingdomCardPage::IsOwned(const CardData* card) const {
    const CardList& owned = OwnedCards();
    return card && std::any_of(owned.begin(), owned.end(), [card](const auto& listed) { return listed.get() == card; });
}

// A member with the upgrade right gets the full popup. Without the right, a card whose
// cardSpecialLink is -1 gets the popup without buttons, while any other value still opens the full
// one, since the special button has something to show.
void KingdomCardPage::KingdomCardInfoButtonClickAction(std::shared_ptr<CardData> card,
                                                           std::shared_ptr<CardSlotData> slot, ItemType itemType) {
    if (!card) return;
    UIPopupNo no = UIPopupNo::kKingdomCardInfoPopup;
    if (!MemberHasRight(UserMembership(_kingdomData.get()).get(), KingdomAuthorityType::KingdomCardUpgrade)) {
        const TableCardData* row = card->cardTableData();
        // The row decides the popup just for members without the right, so a card lacking one
        // opens nothing for them.
        if (!row) return;
        if (row->cardSpecialLink() == -1) no = UIPopupNo::kKingdomCardInfoPopupWithoutButton;
    }
    OpenKingdomCardInfoPopup(no, std::move(card), std::move(slot), itemType, {});
}

void KingdomCardPage::OpenKingdomCardInfoPopup(UIPopupNo no, std::shared_ptr<CardData> card,
                                               std::shared_ptr<CardSlotData> slot, ItemType itemType,
                                               std::function<void(std::shared_ptr<CardData>)> useAction) {
    auto* popup = RegisteredKingdomPopup<KingdomCardInfoPopup>(no);
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(std::move(card), std::move(slot), itemType);
    engine::Ref<KingdomCardPage> self(this);
    // The actions go by position: use, upgrade, special, then two left empty. Upgrade and special
    // come back to this page's handlers.
    popup->SetAction(
        std::move(useAction),
        [self](std::shared_ptr<CardData> upgraded) {
            if (self) self->KingdomCardUpgradeButtonClick(std::move(upgraded));
        },
        [self](std::shared_ptr<CardData> shown) {
            if (self) self->KingdomCardSpecialButtonClickAction(std::move(shown));
        },
        {}, {});
}

// The special popup shows the card's forms for the kingdom; the page is
// redrawn when it closes, since a bought form changes what it lists.
void KingdomCardPage::KingdomCardSpecialButtonClickAction(std::shared_ptr<CardData> card) {
    if (!_kingdomData) return;
    auto* popup = RegisteredKingdomPopup<KingdomCardSpecialInfoPopup>(UIPopupNo::kKingdomCardSpecialInfoPopup);
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(_kingdomData, std::move(card), false);
    engine::Ref<KingdomCardPage> self(this);
    popup->SetCloseAfterFunc([self] {
        if (self) self->RefreshView();
    });
}

// Nothing changes on the page until the server replies. A like is then confirmed with a toast; a
// withdrawn like just redraws.
void KingdomCardPage::ProcessKingdomCardLike(std::shared_ptr<CardData> card, bool isLike) {
    if (!IsOwned(card.get()) || !_kingdomData) return;
    engine::Ref<KingdomCardPage> self(this);
    // The callback keeps the card alive, so its name can still be shown if the page has replaced
    // its list by then.
    KingdomCardRequests::instance().RequestKingdomCardLike(_kingdomData->kingdomNo(), card->originTableNo(), isLike,
                                                           [self, card, isLike] {
                                                               if (!self) return;
                                                               self->RefreshView();
                                                               if (isLike) SuccessToast(WithName(kLikedString, card.get()));
                                                           });
}

// The active and the disabled reset button both lead here, which is how a tap on the disabled one
// gets its explanation. Rank is checked before likes, so a member who may not reset is told that
// even when there is nothing to reset. Missing kingdom or membership ends without a message.
void KingdomCardPage::CardLikeResetButtonClick() {
    const auto member = UserMembership(_kingdomData.get());
    if (!_kingdomData || !member || !CanJudgeLikeReset()) return;
    if (!MayResetLikes(member.get())) return Toast(UI(kNotKingString));
    if (!HasKingdomCardLike()) return Toast(UI(kNothingToResetString));
    engine::Ref<KingdomCardPage> self(this);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, UI(kResetTitleString),
                                             UI(kResetMessageString), UI(kResetOkString), [self] {
                                                 if (self) self->RequestKingdomCardLikeReset();
                                             });
}

// Rank is checked again because the membership may have changed while the question was open.
void KingdomCardPage::RequestKingdomCardLikeReset() {
    const auto member = UserMembership(_kingdomData.get());
    if (!_kingdomData || !member || !CanJudgeLikeReset()) return;
    if (!MayResetLikes(member.get())) return Toast(UI(kNotKingString));
    engine::Ref<KingdomCardPage> self(this);
    KingdomCardRequests::instance().RequestKingdomCardLikeReset(_kingdomData->kingdomNo(), [self] {
        if (!self) return;
        // The selection is dropped before the redraw, so there is no highlight to restore and
        // SetUI is enough.
        self->DeselectCurrentItem();
        self->SetUI();
        Toast(UI(kLikesResetString));
    });
}

// AllowsUpgrade comes first and also vouches for _kingdomData, which is dereferenced further down
// without another check. An override must keep refusing when the kingdom is missing.
void KingdomCardPage::KingdomCardUpgradeButtonClick(std::shared_ptr<CardData> card) {
    if (!card || !AllowsUpgrade()) return;
    if (!_kingdomInfoTableData) return;
    const TableCardData* row = card->cardTableData();
    const int limit = row ? UpgradeLimitOf(*_kingdomInfoTableData, row->rarity()) : 0;
    // The limit is the highest level a card can reach: with a limit of 5, a card at level 4 goes
    // on and one at level 5 is refused. A card without a table row has limit 0 and is refused as
    // well.
    if (card->level() >= limit) return FailureToast(UI(kUpgradeLimitString));
    // When the kingdom's level and experience are over the limit, the member must confirm first;
    // the request is sent from the answer instead of from here.
    if (KROVUtil::IsKingdomMaxLevelExpOverLimit(_kingdomData->kingdomLevel(), _kingdomData->kingdomExp())) {
        engine::Ref<KingdomCardPage> self(this);
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, UI(kExpOverTitleString),
                                                 UI(kExpOverMessageString), {}, [self, card] {
                                                     if (self) self->RequestKingdomCardLevelUp(card);
                                                 });
        return;
    }
    RequestKingdomCardLevelUp(std::move(card));
}

void KingdomCardPage::RequestKingdomCardLevelUp(std::shared_ptr<CardData> card) {
    if (!_kingdomData || !card) return;
    // The copy has to be taken before the request, because the reply changes the card in place and
    // the level-up popup needs the old state beside the new one.
    std::shared_ptr<CardData> before = CardData::Copy(*card);
    engine::Ref<KingdomCardPage> self(this);
    KingdomCardRequests::instance().RequestKingdomCardUpgrade(
        _kingdomData->kingdomNo(), static_cast<uint64_t>(card->originTableNo()),
        [self, card, before](const std::shared_ptr<CardData>& upgraded) {
            if (!self) return;
            // Writes the upgraded values into the object the page already shows, so its address
            // stays the same and IsOwned still accepts it. A reply of another type leaves the card
            // as it was.
            if (auto pooled = std::dynamic_pointer_cast<KingdomCardData>(upgraded)) SyncCard(*card, *pooled);
            if (auto* info = RegisteredKingdomPopup<KingdomCardInfoPopup>(UIPopupNo::kKingdomCardInfoPopup))
                info->Refresh(card, self->SlotOf(*card));
            if (auto* levelUp = RegisteredKingdomPopup<CardLevelUpPopup>(UIPopupNo::kCardLevelUpPopup)) {
                levelUp->OpenSeparatePopup();
                // The popup gets a copy of the new state too, so later changes to the shown card
                // do not reach its comparison.
                levelUp->SetData(before, CardData::Copy(*card));
                // The top bar is updated when the popup closes, not when the reply arrives. This
                // callback needs nothing from the page and works after the page is gone.
                levelUp->SetCloseAfterFunc([] {
                    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
                });
            }
            self->RefreshView();
        });
}

// Only a member who is not the King gets a message; a missing kingdom or membership refuses
// silently. A page with another rule overrides this.
bool KingdomCardPage::AllowsUpgrade() const {
    const auto member = UserMembership(_kingdomData.get());
    if (!_kingdomData || !member) return false;
    if (!IsKing(member.get())) {
        Toast(UI(kNotKingString));
        return false;
    }
    return true;
}

// Heights grow upwards, so items lower in the list have smaller itemY and the panel rises to show
// them. The distance scrolled is at - firstLineY, and an item's depth is -itemY. Without a UIPanel
// the window counts as 0 high.
std::optional<float> KingdomCardPage::ScrollTargetY(const engine::GameObject& panel, float firstLineY, float itemY,
                                                    float cellHeight) {
    const float at = panel.localPosition().y;
    const auto* clip = panel.GetComponent<engine::UIPanel>();
    const float height = clip ? clip->GetViewSize().y : 0;
    // The cell's bottom is cut off. With firstLineY 0, a window of 600, cells of 200 and the panel
    // at 0, itemY -500 gives 400 < 500 and the target 500 - 600 + 200 + 100 = 200, which leaves
    // CARD_BUTTON_SIZE free under the cell. An itemY of -400 just fits and moves nothing.
    if (at - firstLineY + height - cellHeight < -itemY) return firstLineY - itemY - height + cellHeight + CARD_BUTTON_SIZE;
    // The cell's top is cut off, so its top edge is aligned with the window's. With the panel at
    // 300 and firstLineY 0, itemY -200 gives 300 > 200 and the target 200.
    if (at - firstLineY > -itemY) return firstLineY - itemY;
    return std::nullopt;
}

void KingdomCardPage::ResetScrollPosition(engine::GameObject& panel, engine::Vec3 top) {
    // A spring still running would pull the panel away from the top again, so it is stopped first.
    engine::SpringPanel::Stop(panel);
    const engine::Vec3 moved = top - panel.localPosition();
    panel.SetLocalPosition(top);
    // The clip offset moves against the panel, which keeps the window in place on screen. Going
    // from y 300 back to 0 moves the panel by -300 and raises the offset by 300, say from -300 to
    // 0.
    if (auto* clip = panel.GetComponent<engine::UIPanel>()) clip->clipOffset = clip->clipOffset - engine::Vec2{moved.x, moved.y};
}

std::shared_ptr<CardSlotData> KingdomCardPage::SlotOf(const CardData& card) const {
    return _kingdomData ? _kingdomData->GetKingdomCardSlotSpecialData(static_cast<uint64_t>(card.originTableNo())) : nullptr;
}

// The gold is read before the request goes out, so ShowDonated can compare it with the amount
// after the reply.
void KingdomCardPage::KingdomCardDonateButtonClick(std::shared_ptr<CardData> card, engine::Vec3 worldPosition,
                                                       int quantity) {
    if (!IsOwned(card.get()) || !_kingdomData) return;
    const uint64_t goldBefore = StorageUser::instance().GetUserWealthQuantity(WealthType::Gold);
    engine::Ref<KingdomCardPage> self(this);
    KingdomCardRequests::instance().RequestKingdomCardDonate(
        _kingdomData->kingdomNo(), card->originTableNo(), quantity, [self, card, worldPosition, goldBefore] {
            if (!self) return;
            // The data is loaded before the redraw, so the items show the new counts, and the
            // donation effect comes last, on the finished page. The captured card outlives a list
            // that SetData replaces.
            self->SetData();
            self->RefreshView();
            self->ShowDonated(*card, worldPosition, goldBefore);
        });
}

// Without kingdom data or limits the tooltip is hidden and the reason logged, but the open flag
// keeps its value, so a later call with data can show it again.
void KingdomCardPage::SetKingdomDonationToolTip() {
    if (!_kingdomDonationToolTip) return;
    auto& tip = _kingdomDonationToolTip->gameObject();
    if (!_kingdomData) {
        Debug::LogError(std::string("[") + ToolTipLogName() + "] SetKingdomDonationToolTip, _kingdomData is null");
        return tip.SetActive(false);
    }
    if (!_kingdomUserDonationLimitDataDictionary) {
        Debug::LogError(std::string("[") + ToolTipLogName() +
                        "] SetKingdomDonationToolTip, _kingdomUserDonationUnitTableDataDictionary is null");
        return tip.SetActive(false);
    }
    tip.SetActive(_isKingdomToolTipActive);
    // The texts are built just for an open tooltip; opening it calls this method again, so they
    // are current at that moment.
    if (!_isKingdomToolTipActive) return;
    std::vector<std::string> texts;
    // The first text shows what is left of the day's total, while the rarity texts show what is
    // already donated. With 5 of 20 donated it reads "15/20"; a rarity with 3 of 10 donated reads
    // "3/10". The likes left come last, which makes seven texts in fixed positions.
    texts.push_back(std::to_string(_kingdomUserDailyTotalDonationLimitCount - _kingdomUserDailyTotalDonationCount) + "/" +
                    std::to_string(_kingdomUserDailyTotalDonationLimitCount));
    for (CardRarity rarity : kDonationRarities) {
        const int* donated = _kingdomUserDonationCountDictionary.Find(rarity);
        const auto* limit = _kingdomUserDonationLimitDataDictionary->Find(rarity);
        texts.push_back(std::to_string(donated ? *donated : 0) + "/" +
                        std::to_string(limit ? limit->donationCardRarityMaxCount : 0));
    }
    auto user = StorageUser::instance().userData();
    const auto privateData = user ? user->kingdomPrivateUserData() : nullptr;
    texts.push_back(std::to_string(privateData ? privateData->kingdomLikeLeftCount() : 0));
    _kingdomDonationToolTip->SetTexts(texts);
    _kingdomDonationToolTip->SetUI();
}

// Each tap switches the tooltip over, whereas a tap on the tooltip itself can only close it.
void KingdomCardPage::InfoButtonClick() {
    _isKingdomToolTipActive = !_isKingdomToolTipActive;
    SetKingdomDonationToolTip();
}

void KingdomCardPage::KingdomDonationToolTipButtonClick() {
    _isKingdomToolTipActive = false;
    SetKingdomDonationToolTip();
}

void KingdomCardPage::SortCardDataButtonClick() {
    // A new order puts other cards into the items, so a highlight left in place would mark the
    // wrong card.
    DeselectCurrentItem();
    RefreshView();
}

void KingdomCardPage::BackButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

// Returns null when the grid, the prefab or the item component is missing; SetCardObjectList
// relies on that to stop creating.
KingdomCardInfoItem* KingdomCardPage::CreateCardInfoItem(engine::UIGrid* grid) {
    if (!grid) return nullptr;
    auto* created = ResourceLoader::CreatePrefab(QVConst::DECK_CARD_FOR_KINGDOM_INFO_ITEM_PREFAB, &grid->gameObject(), false);
    auto* item = created ? created->GetComponent<KingdomCardInfoItem>() : nullptr;
    if (!item) return nullptr;
    item->Initialize();
    engine::Ref<KingdomCardPage> self(this);
    item->SetInfoButtonClickAction([self](std::shared_ptr<CardData> card, std::shared_ptr<CardSlotData> slot, ItemType type) {
        if (self) self->KingdomCardInfoButtonClickAction(std::move(card), std::move(slot), type);
    });
    item->SetLikeButtonClickAction([self](std::shared_ptr<CardData> card) {
        if (self) self->KingdomCardLikeButtonClickAction(std::move(card));
    });
    item->SetLikeCancelButtonClickAction([self](std::shared_ptr<CardData> card) {
        if (self) self->KingdomCardLikeCancelButtonClickAction(std::move(card));
    });
    item->SetDonateButtonClickAction([self](std::shared_ptr<CardData> card, engine::Vec3 at, int quantity) {
        if (self) self->KingdomCardDonateButtonClick(std::move(card), at, quantity);
    });
    const engine::EventDelegate select([self] {
        if (self) self->SelectCardItem();
    });
    item->SetSlotEventDelegate(&select);
    // The page's own buttons are bound after the shared ones.
    BindPageActions(*item);
    return item;
}

void KingdomCardPage::BindCommonParts(engine::GameObject* infoButton, engine::GameObject* likeReset,
                                      engine::GameObject* sortParent, engine::GameObject* toolTip,
                                      engine::GameObject* backButton) {
    _kingdomTableData = TableKingdom::GetData(1);
    engine::Ref<KingdomCardPage> self(this);
    // Wraps a handler so that it runs only while the page still exists.
    auto bind = [self](engine::GameObject* part, void (KingdomCardPage::*handler)()) {
        Bind(ButtonOf(part), [self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(infoButton, &KingdomCardPage::InfoButtonClick);
    // The button runs the back key; the back key itself closes the page as any view (a close action that ran
    // the back key again would never end).
    bind(backButton, &KingdomCardPage::BackButtonClick);
    if (likeReset) {
        auto children = TREE::GetChildList<engine::GameObject>(likeReset);
        _cardLikeResetButton = PartOf<engine::GameObject>(children, static_cast<int>(LikeResetButtonType::kNormal));
        _cardLikeResetDisableButton = PartOf<engine::GameObject>(children, static_cast<int>(LikeResetButtonType::kDisable));
        bind(_cardLikeResetButton.get(), &KingdomCardPage::CardLikeResetButtonClick);
        bind(_cardLikeResetDisableButton.get(), &KingdomCardPage::CardLikeResetButtonClick);
    }
    if (sortParent) _sortCardDataButton = sortParent->GetComponentInChildren<SortCardDataButton>(true);
    if (_sortCardDataButton) {
        // The cards start out sorted by rarity.
        _sortCardDataButton->Initialize(SortCardDataButton::SortCardDataButtonType::kKingdom,
                                        CardSortingType::kSortByRarity, true);
        _sortCardDataButton->SetSortButtonClickAction([self] {
            if (self) self->SortCardDataButtonClick();
        });
    }
    if (toolTip) {
        bind(toolTip, &KingdomCardPage::KingdomDonationToolTipButtonClick);
        _kingdomDonationToolTip = toolTip->GetComponent<UIMultiPurposeObject>();
        if (_kingdomDonationToolTip) _kingdomDonationToolTip->Initialize();
    }
}

// Makes new card objects on every call and skips empty entries. The page's cards are separate from
// the kingdom's records, which is why SyncCards has to carry changes over.
KingdomCardPage::CardList KingdomCardPage::OwnedCardsOfKingdom() const {
    CardList cards;
    if (_kingdomData)
        for (const auto& [tableNo, card] : _kingdomData->kingdomCardDataDictionary())
            if (card) cards.push_back(MakeCard(*card));
    return cards;
}

void KingdomCardPage::FillDonationData() {
    // Old limits are cleared first. If the table is missing, the total limit stays 0 and no rarity
    // has a limit, so the items offer no donations.
    _kingdomUserDonationLimitDataDictionary.reset();
    _kingdomUserDailyTotalDonationLimitCount = 0;
    auto donations = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomDonationData>(
        TableCustomDataManager::kKingdomDonationData);
    // The last argument receives the day's total limit; the return value holds the limits per
    // rarity.
    const auto* limits = donations ? donations->GetDonationLimitDataDictionary(
                                         DonationType::Kingdom, LadderTier::NONE, _kingdomUserDailyTotalDonationLimitCount)
                                   : nullptr;
    if (limits) _kingdomUserDonationLimitDataDictionary = *limits;
    auto user = StorageUser::instance().userData();
    const auto privateData = user ? user->kingdomPrivateUserData() : nullptr;
    _kingdomUserDonationCountDictionary =
        privateData ? privateData->GetDonationCountDictionary() : OrderedMap<CardRarity, int>();
    _kingdomUserDailyTotalDonationCount =
        privateData ? privateData->GetDonationDailyTotalCount(DonationType::Kingdom) : 0;
}

// Expects a list without null cards. A card the kingdom no longer has keeps its last values.
void KingdomCardPage::SyncCards(CardList& cards) const {
    for (auto& card : cards)
        if (auto pooled = _kingdomData ? _kingdomData->GetKingdomCardData(card->originTableNo()) : nullptr)
            SyncCard(*card, *pooled);
}

// At most one of the two buttons shows: the active one when there are likes, the disabled one when
// there are none, and neither for a member who may not reset. Likes are counted over OwnedCards,
// so that list must be current.
void KingdomCardPage::SetLikeResetButtons(bool mayReset) {
    const bool hasLikes = HasKingdomCardLike();
    if (_cardLikeResetButton) _cardLikeResetButton->SetActive(mayReset && hasLikes);
    if (_cardLikeResetDisableButton) _cardLikeResetDisableButton->SetActive(mayReset && !hasLikes);
}

// Items are reused and never removed here. With 3 items and 5 cards two are created; if the list
// later shrinks to 4 cards, the fifth item is hidden and kept for the next time.
void KingdomCardPage::SetCardObjectList(const CardList& cards, ItemList& items, engine::UIGrid* grid) {
    const size_t count = cards.size();
    while (items.size() < count)
        if (auto* made = CreateCardInfoItem(grid))
            items.emplace_back(made);
        else
            break;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->gameObject().SetActive(i < count);
}

// Reads the limits and counts from FillDonationData, so that must have run for the current state.
void KingdomCardPage::FillOwnedItems(ItemList& items, const CardList& cards, engine::UIGrid* grid) {
    const auto member = UserMembership(_kingdomData.get());
    // Starts as not over, so a member without a join time is still treated as a newcomer.
    bool isWaitOver = false;
    if (member && !member->kingdomJoinTime().empty()) {
        try {
            const DateTime joined = Util::ConvertUnixTimeToDateTime(member->kingdomJoinTime());
            const int waitSeconds = _kingdomTableData ? _kingdomTableData->newMemberKingdomDonationLimitTime() : 0;
            // The table's seconds become milliseconds: 86400 turns into 86,400,000. The 1000LL
            // makes the product 64-bit, since an int would overflow above 2,147,483 seconds.
            // Without a table row the wait is 0.
            isWaitOver = ServerTimeManager::instance().IsTimeOver(
                ServerType::kLobby, joined + TimeSpan::FromMilliseconds(waitSeconds * 1000LL));
        } catch (const NumberFormatError&) {
            isWaitOver = false;  // an unreadable join time keeps the wait
        }
    }
    SetCardObjectList(cards, items, grid);
    auto user = StorageUser::instance().userData();
    const auto privateData = user ? user->kingdomPrivateUserData() : nullptr;
    const int likesLeft = privateData ? privateData->kingdomLikeLeftCount() : 0;
    const ItemType type = MemberHasRight(member.get(), KingdomAuthorityType::KingdomCardUpgrade)
                              ? ItemType::kKingdomDonationForKing
                              : ItemType::kKingdomDonation;
    // Once the day's total is used up, each card gets 0 remaining, even if its rarity has
    // donations left.
    const bool dailyLeft = _kingdomUserDailyTotalDonationCount < _kingdomUserDailyTotalDonationLimitCount;
    // Stops at the shorter list, since there are fewer items than cards when a creation failed.
    for (size_t i = 0; i < cards.size() && i < items.size(); ++i) {
        const auto& card = cards[i];
        KingdomCardInfoItem* item = items[i].get();
        if (!item) continue;
        int remaining = 0;
        const TableCardData* row = card->cardTableData();
        const auto* limit = row && _kingdomUserDonationLimitDataDictionary
                                ? _kingdomUserDonationLimitDataDictionary->Find(row->rarity())
                                : nullptr;
        if (dailyLeft && limit) {
            const int* donated = _kingdomUserDonationCountDictionary.Find(row->rarity());
            // A rarity with a maximum of 10 and 3 donated leaves 7; with no entry in the counts,
            // the full 10 are left.
            remaining = limit->donationCardRarityMaxCount - (donated ? *donated : 0);
        }
        // The member's own card with the same origin table number, not the kingdom's: its quantity
        // is what the member has to give, and 0 stands for not owning it.
        const auto own = StorageUser::instance().GetCardDataByOriginTableNo(card->originTableNo());
        item->SetDonationRemainingData(remaining, own ? own->quantity() : 0, isWaitOver);
        item->SetUserLeftLikeCount(likesLeft);
        item->SetData(card, SlotOf(*card), type, 0);
    }
    // Laid out last, after items were created, shown or hidden, so the grid matches the current
    // set.
    if (grid) grid->Reposition();
}

}  // namespace krov
