/*
 * Draws the rewards of a finished kingdom season or round, sends the claims and shows what was
 * received. A ranking is turned into one common reward row, which fills the King's page and the
 * member's page alike. A click on a claim button first checks the wealth limits, then sends a
 * request, and the reply opens a popup or starts a product presentation. Afterwards the page is
 * drawn again from the ranking it keeps, so the claim buttons follow the stored claim records. The
 * King's page hands its ranking on to the member's page.
 */
#include "kingdom/views/KingdomBattleRewardViews.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/views/KingdomMainView.h"
#include "kingdom/views/KingdomRewardWidgets.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/KingdomBattleRequests.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/KingdomRules.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackContainInfo.h"
#include "shop/ProductDirecting.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "tables/content/KingdomTables.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

using namespace kingdom_view;

namespace kingdom_reward {

// The values are matched by position and not by name, so their order must follow RewardRow's. The
// link and count lists come in two pairs, and swapping the pairs would put one receiver's rewards
// in the other's place.
RewardRow RewardRowFrom(const TableKingdomRoundRewardData& row) {
    return RewardRow{row.rankCalculateType(), row.roundRankMin(), row.roundRankMax(), row.kingdomEXPReward(),
                     row.kingdomPointReward(), row.kingdomRoundBelongRewardLinkList(),
                     row.kingdomRoundBelongRewardValueList(), row.roundRewardLinkList(), row.roundRewardCountList()};
}

// Uses the same order as the round version, which lets the pages work on one row type without
// knowing the table behind it.
RewardRow RewardRowFrom(const TableKingdomSeasonRewardData& row) {
    return RewardRow{row.rankCalculateType(), row.seasonRankMin(), row.seasonRankMax(), row.kingdomEXPReward(),
                     row.kingdomPointReward(), row.kingdomSeasonBelongRewardLinkList(),
                     row.kingdomSeasonBelongRewardValueList(), row.seasonRewardLinkList(), row.seasonRewardCountList()};
}

// Any type other than Season falls through to the round table, so the pages test IsPaidRanking
// before they call this. An empty result means that no table row was found for the ranking, and
// the pages then draw empty rewards.
std::optional<RewardRow> RewardRowOf(const KingdomRankingInfoData& ranking) {
    if (ranking.kingdomBattleScheduleType() == KingdomBattleScheduleType::Season) {
        const TableKingdomSeasonRewardData* row = KROVUtil::GetSeasonRewardTableData(ranking);
        if (!row) return std::nullopt;
        return RewardRowFrom(*row);
    }
    const TableKingdomRoundRewardData* row = KROVUtil::GetRoundRewardTableData(ranking);
    if (!row) return std::nullopt;
    return RewardRowFrom(*row);
}

}  // namespace kingdom_reward

namespace {

using kingdom_reward::RewardRow;

constexpr int kNoRewardRowString = 414;
constexpr int kConfirmTitleString = 570;

// Both pages check this before they store anything, as RewardRowOf would treat another schedule
// type as a round.
bool IsPaidRanking(const KingdomRankingInfoData& ranking) {
    return ranking.kingdomBattleScheduleType() == KingdomBattleScheduleType::Round ||
           ranking.kingdomBattleScheduleType() == KingdomBattleScheduleType::Season;
}

// Fills one argument into the numbered text. The Empty mode is passed for placeholders that get no
// argument.
std::string RewardUI(int no, FormatArgument argument) {
    return TextFormat::Format(UI(no), {std::move(argument)}, TextFormat::MissingArgument::Empty);
}

// A time text of the server; none when empty or unreadable.
std::optional<DateTime> RewardTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Only a number format error becomes none; another exception would pass on to the caller.
    try {
        return Util::ConvertUnixTimeToDateTime(text);
    } catch (const NumberFormatError&) {
        return std::nullopt;
    }
}

// Whether the finished window of the ranking lets a reward be claimed:
// none when the window is unknown; else its end must lie strictly after
// `since` and the last claim must be of another ranking.
template <class RewardRecord>
std::optional<bool> Claimable(const KingdomRankingInfoData& ranking, const std::string& since, const RewardRecord* record) {
    // The start is fetched because the lookup hands back both ends, but the decision rests on the
    // end alone.
    std::optional<DateTime> start, end;
    if (!KingdomDataPoolManager::instance().GetPrevKingdomSchedule(ranking.kingdomBattleScheduleType(), ranking.rankingNo(), start, end))
        return std::nullopt;
    const auto from = RewardTime(since);
    // Both optionals are tested before they are dereferenced. With an end of 2000, a `since` of
    // 1999 passes, while 2000 or 2500 gives none, which tells the caller to leave its flag alone
    // rather than to clear it.
    if (!end || !from || !(*from < *end)) return std::nullopt;
    // No record counts as never claimed. For ranking 7, a record whose last number is 7 gives
    // false and one with 6 gives true.
    return !record || record->lastRankingNo() != ranking.rankingNo();
}

// The labels both pages share: season or round texts and the range paid.
void DrawRankingLabels(const std::map<int, engine::GameObject*>& parts, const KingdomRankingInfoData& ranking, bool season,
                       const std::optional<RewardRow>& row) {
    // A label that the page lacks is skipped, so two pages with different parts can share this
    // function.
    auto label = [&parts](KingdomRewardLabels which, const std::string& text) {
        if (auto* found = PartOf<engine::UILabel>(parts, static_cast<int>(which))) found->SetText(text);
    };
    label(KingdomRewardLabels::kRank, UI(season ? 618 : 264));
    label(KingdomRewardLabels::kScore, UI(season ? 619 : 265));
    label(KingdomRewardLabels::kRewardInfo, RewardUI(season ? 620 : 388, static_cast<int64_t>(ranking.rankingNo())));
    // Without a row the text is set to empty, or the range of an earlier ranking would stay on the
    // page.
    label(KingdomRewardLabels::kMyReward,
          row ? RewardUI(season ? 622 : 621, KROVUtil::ConvertConditionRankToString(row->calculateType, row->min, row->max)) : "");
    label(KingdomRewardLabels::kRankValue, std::to_string(ranking.rank()));
    label(KingdomRewardLabels::kScoreValue, std::to_string(ranking.score()));
}

// Accepts null, so callers can pass the result of GetPart or a part's button without a test of
// their own.
void ShowPart(engine::GameObject* part, bool active) {
    if (part) part->SetActive(active);
}

// Back to the kingdom home, which refreshes and looks for the next reward.
void OpenKingdomMainView() {
    // The order matters: the open views are closed first, then the contents main view is added,
    // and the kingdom view is opened last.
    BackButton::CloseAllOpenView();
    BackButton::AddView(UIViewNo::kContentsMainView);
    // The cast gives null both when no view is found and when it is of another type; nothing is
    // opened then.
    if (auto* main = dynamic_cast<KingdomMainView*>(ContentsUIBase::GetView(UIViewNo::kKingdomMainView))) main->OpenViewWithSetData();
}

// Serves as the back button's click handler and as the close action on both pages, so the two ways
// out lead to the same place.
void CloseToContentsMain() {
    BackButton::CloseAllOpenView();
    OpenRegisteredView(UIViewNo::kContentsMainView);
}

// Asks first when a claim would pass a wealth limit.
void ClaimAfterLimitCheck(bool firstOver, bool secondOver, int firstOnly, int secondOnly, int both, std::function<void()> claim) {
    // With neither limit passed, the claim runs at once, inside this call. Otherwise it may run
    // much later, so it must not hold references to the caller's locals.
    if (!firstOver && !secondOver) return claim();
    // For the King's page the three messages are 790, 791 and 792: only the first over gives 790,
    // only the second gives 791, and both give 792.
    const int message = firstOver && secondOver ? both : firstOver ? firstOnly : secondOnly;
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, UI(kConfirmTitleString), UI(message), {},
                                             std::move(claim));
}

// Route and name are joined without a separator, so the route has to bring its own.
std::string ItemBoxImage(const TableItemBoxData& box) { return box.itemBoxRoute() + box.itemBoxImageName(); }

// A shop item row a reward names; a missing one is logged under `owner`.
const TableShopItemData* RewardShopItem(int tableNo, const char* owner) {
    const TableShopItemData* item = TableShopItem::GetData(tableNo);
    if (!item) Debug::LogError(std::string(owner) + " SetData, shopItemTableData is null. tableNo= " + std::to_string(tableNo));
    return item;
}

}  // namespace

// ---- the King's page

void KingdomBattleKingdomRewardView::RewardPart::SetData(const std::vector<int>& links, const std::vector<int>& counts,
                                                        int firstShopItem, int secondShopItem) {
    // The icons are reused on each fill, so all are hidden first; otherwise a shorter list would
    // leave icons of the last one showing.
    for (auto* icon : icons) icon->gameObject().SetActive(false);
    // The first sum takes gold and kingdom exp, the second candy and kingdom points. This lets the
    // kingdom's part and the personal part share the code, each with its own pair.
    int64_t first = 0, second = 0;
    size_t nextIcon = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        // The lists run in parallel, and once the counts end, no later link can have one, so the
        // loop stops. Surplus counts at the end are ignored.
        if (i >= counts.size()) {
            Debug::LogError("[KingdomBattleKingdomRewardView] RewardPart SetData, count list is shorter. index= " + std::to_string(i));
            break;
        }
        const TableItemBoxData* box = TableItemBox::GetData(links[i]);
        if (!box) {
            Debug::LogError("[KingdomBattleKingdomRewardView] RewardPart SetData, itemBoxData is null. tableNo= " + std::to_string(links[i]));
            continue;
        }
        // Stands after the lookup, so a missing box is logged even when its count is zero.
        if (counts[i] <= 0) continue;
        // Only a Random box with a type value of 0 adds its items to the sums. Other boxes still
        // get an icon further down.
        if (box->itemProvideType() == ItemProvideType::Random && box->itemProvideTypeValue() == 0)
            for (int link : box->rewardLinkList()) {
                const TableShopItemData* item = RewardShopItem(link, "[KingdomBattleKingdomRewardView] RewardPart");
                // An item with tier links stands for a pack chosen by the player's tier, not for
                // an amount, so it is left out of the sums.
                if (!item || !item->tierLinkList().empty()) continue;
                // The cast comes before the multiplication so that the product is computed in 64
                // bits: 50,000 times 100,000 is 5,000,000,000, more than a 32-bit int can hold.
                const int64_t value = static_cast<int64_t>(counts[i]) * item->wealthValue();
                const WealthType type = item->wealthType();
                if (type == WealthType::Gold || type == WealthType::KingdomExp) first += value;
                if (type == WealthType::Candy || type == WealthType::KingdomPoint) second += value;
            }
        // When the icons run out, further boxes are not drawn, but their values are already in the
        // sums. The index moves only when an icon is filled, so skipped boxes leave no gap.
        if (nextIcon < icons.size()) {
            icons[nextIcon]->SetData(ItemBoxImage(*box), counts[i], box->itemBoxStringText());
            icons[nextIcon++]->gameObject().SetActive(true);
        }
    }
    const char* owner = "[KingdomBattleKingdomRewardView] RewardPart";
    // The number 0 means no item, which is what the personal part passes for both. A found item
    // adds its wealth value once, without a count, and its wealth type is not checked here.
    if (const TableShopItemData* item = firstShopItem != 0 ? RewardShopItem(firstShopItem, owner) : nullptr) first += item->wealthValue();
    if (const TableShopItemData* item = secondShopItem != 0 ? RewardShopItem(secondShopItem, owner) : nullptr) second += item->wealthValue();
    if (firstWealth) firstWealth->SetText(Util::GetPriceStringFromValue(first));
    if (secondWealth) secondWealth->SetText(Util::GetPriceStringFromValue(second));
    // Laid out last, after the icons have been shown or hidden.
    if (auto* layout = grid ? grid->GetComponent<engine::UIGrid>() : nullptr) layout->Reposition();
}

// Looks up the labels, the grid and the button below one parent. A null parent gives a null part,
// so users of a part test it first; a missing label or grid stays null and is skipped when the
// part is filled.
std::unique_ptr<KingdomBattleKingdomRewardView::RewardPart> KingdomBattleKingdomRewardView::RewardPart::Convert(
    engine::GameObject* parent) {
    if (!parent) return nullptr;
    auto part = std::make_unique<RewardPart>();
    auto parts = TREE::GetChildList<engine::GameObject>(parent);
    part->firstWealth = PartOf<engine::UILabel>(parts, static_cast<int>(RewardParts::kFirstWealth));
    part->secondWealth = PartOf<engine::UILabel>(parts, static_cast<int>(RewardParts::kSecondWealth));
    part->grid = PartOf<engine::GameObject>(parts, static_cast<int>(RewardParts::kGrid));
    // Takes direct children only, in their order in the grid, which is also the order in which
    // SetData fills them.
    if (part->grid)
        for (engine::GameObject* child : part->grid->children())
            if (auto* icon = child->GetComponent<KingdomRewardIcon>()) part->icons.push_back(icon);
    part->openButton = PartOf<engine::GameObject>(parts, static_cast<int>(RewardParts::kOpenButton));
    // The raw pointer stays correct when the unique_ptr is moved to its owner, as the part itself
    // stays where it is on the heap. It must not be used once the part is destroyed. The action is
    // read at the time of the click, so it can be set after Convert returns.
    Bind(ButtonOf(part->openButton), [held = part.get()] {
        if (held->openButtonClickAction) held->openButtonClickAction();
    });
    return part;
}

void KingdomBattleKingdomRewardView::OnInitialize() {
    _kingdomPart = RewardPart::Convert(GetPart<engine::GameObject>(Parts::kKingdomReward));
    _personalPart = RewardPart::Convert(GetPart<engine::GameObject>(Parts::kPersonalReward));
    // The handlers hold a Ref and test it before use, because they can be called after this
    // function has ended and must not reach a view that no longer exists.
    engine::Ref<KingdomBattleKingdomRewardView> self(this);
    if (_kingdomPart)
        _kingdomPart->openButtonClickAction = [self] {
            if (self) self->KingdomRewardOpenButtonClick();
        };
    if (_personalPart)
        _personalPart->openButtonClickAction = [self] {
            if (self) self->PersonalRewardOpenButtonClick();
        };
    // These handlers are free functions that use no state of the view, so they need no Ref.
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kMainViewButton)), OpenKingdomMainView);
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), CloseToContentsMain);
    SetBackButtonCloseViewAction(CloseToContentsMain);
}

void KingdomBattleKingdomRewardView::OpenView() {
    ContentsUIBase::OpenView();
    RefreshView();
}

// Draws the stored ranking again, which also works out the claim flags anew; this is how the
// buttons change after a claim. Before the first SetData there is no ranking, and only the top bar
// is updated.
void KingdomBattleKingdomRewardView::RefreshView() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
    if (_previousKingdomRankingInfoData) SetData(_previousKingdomRankingInfoData);
}

void KingdomBattleKingdomRewardView::SetData(std::shared_ptr<KingdomRankingInfoData> ranking) {
    // Rejected before any member is changed, so the page keeps the ranking it had.
    if (!ranking || !IsPaidRanking(*ranking))
        return Debug::LogError("[KingdomBattleKingdomRewardView] SetData, the ranking pays no reward.");
    _kingdomBattleScheduleType = ranking->kingdomBattleScheduleType();
    _previousKingdomRankingInfoData = ranking;
    _isSeasonReward = _kingdomBattleScheduleType == KingdomBattleScheduleType::Season;
    _row = kingdom_reward::RewardRowOf(*ranking);
    // Points into the member, so it holds only until `_row` is assigned again.
    const kingdom_reward::RewardRow* row = _row ? &*_row : nullptr;
    // Without a row the numbers become 0, which RewardPart::SetData reads as no item.
    _kingdomExp801TableNo = row ? row->kingdomExp801TableNo : 0;
    _kingdomPoint801TableNo = row ? row->kingdomPoint801TableNo : 0;
    SetKingdom806RewardData(row);
    SetPersonal806RewardData(row);
    // Drawing goes on after the message: the lists are empty by now, and filling the parts with
    // them clears the rewards of the ranking before.
    if (!row) {
        Toast(UI(kNoRewardRowString));
        Debug::LogError("[KingdomBattleKingdomRewardView] SetData, no reward row. rank= " + std::to_string(ranking->rank()));
    }
    if (_kingdomPart)
        _kingdomPart->SetData(_kingdomReward806TableLinkList, _kingdomReward806TableItemCountList, _kingdomExp801TableNo,
                              _kingdomPoint801TableNo);
    if (_personalPart) _personalPart->SetData(_personalReward806TableLinkList, _personalReward806TableItemCountList, 0, 0);
    // A flag whose window condition does not hold keeps its last value.
    auto kingdom = PlayersKingdom();
    const uint64_t userNo = StorageUser::instance().userNo();
    auto& pool = KingdomDataPoolManager::instance();
    if (kingdom) {
        // The kingdom's claim is measured from the creation of the kingdom, the member's claim
        // below from the time of joining. Somebody who joined after the window ended therefore
        // gets no value for the personal flag, even when the kingdom has one.
        if (auto claimable =
                Claimable(*ranking, kingdom->kingdomCreatedTime(),
                          pool.GetRankingRewardDataByKingdomBattleScheduleType(kingdom->kingdomNo(), ranking->kingdomBattleScheduleType())))
            _isKingdomRewardButtonActive = *claimable;
        auto member = KingdomMembership(kingdom.get(), userNo);
        // Without a membership the join time is empty, RewardTime reads that as none, and the flag
        // is not touched.
        if (auto claimable =
                Claimable(*ranking, member ? member->kingdomJoinTime() : "",
                          pool.GetRankingMemberRewardDataByKingdomBattleScheduleType(userNo, ranking->kingdomBattleScheduleType())))
            _isPersonalRewardButtonActive = *claimable;
    }
    DrawRankingLabels(parts(), *ranking, _isSeasonReward, _row);
    if (_kingdomPart) ShowPart(_kingdomPart->openButton, _isKingdomRewardButtonActive);
    if (_personalPart) ShowPart(_personalPart->openButton, _isPersonalRewardButtonActive);
    // The way on to the kingdom home appears only when neither claim is open.
    ShowPart(GetPart<engine::GameObject>(Parts::kMainViewButton), !_isKingdomRewardButtonActive && !_isPersonalRewardButtonActive);
}

// The lists are copied into members because the claim's reply reads them long after SetData has
// returned. A null row empties both, which keeps links and counts in step.
void KingdomBattleKingdomRewardView::SetKingdom806RewardData(const kingdom_reward::RewardRow* row) {
    _kingdomReward806TableLinkList = row ? row->kingdomReward806TableLinkList : std::vector<int>{};
    _kingdomReward806TableItemCountList = row ? row->kingdomReward806TableItemCountList : std::vector<int>{};
}

// Works like the kingdom's lists, but these only feed the personal part of this page. The member's
// page reads its own from the ranking.
void KingdomBattleKingdomRewardView::SetPersonal806RewardData(const kingdom_reward::RewardRow* row) {
    _personalReward806TableLinkList = row ? row->personalReward806TableLinkList : std::vector<int>{};
    _personalReward806TableItemCountList = row ? row->personalReward806TableItemCountList : std::vector<int>{};
}

void KingdomBattleKingdomRewardView::KingdomRewardOpenButtonClick() {
    auto kingdom = PlayersKingdom();
    if (!kingdom) return;
    const bool pointsFull = KROVUtil::IsCurrentWealthOverLimit(WealthType::KingdomPoint,
                                                               kingdom->GetKingdomWealthQuantity(WealthType::KingdomPoint), 0);
    // Exp goes in as the first wealth and points as the second, so message 790 belongs to exp, 791
    // to points and 792 to both.
    const bool expFull = KROVUtil::IsKingdomMaxLevelExpOverLimit(kingdom->kingdomLevel(), kingdom->kingdomExp());
    engine::Ref<KingdomBattleKingdomRewardView> self(this);
    ClaimAfterLimitCheck(expFull, pointsFull, 790, 791, 792, [self] {
        if (self) self->SendKingdomClaim();
    });
}

void KingdomBattleKingdomRewardView::SendKingdomClaim() {
    // Fetched again instead of being passed in, because the player may answer the limit question
    // later and the kingdom may have changed by then.
    auto kingdom = PlayersKingdom();
    if (!kingdom) return;
    engine::Ref<KingdomBattleKingdomRewardView> self(this);
    KingdomBattleRequests::instance().RequestKingdomRankingReward(
        kingdom->kingdomNo(), _kingdomBattleScheduleType,
        [self](int, const auto& shopItemTableNos, const auto& products, const auto& productsFromPack) {
            // The reply arrives later, so the view may be gone.
            if (!self) return;
            auto* popup = dynamic_cast<KingdomBattleKingdomRewardPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomBattleKingdomRewardPopup));
            // The claim has been answered even if there is no popup to show it, so the page is
            // still refreshed.
            if (!popup) return self->RefreshView();
            popup->OpenDefaultPopup();
            popup->SetData(self->_kingdomExp801TableNo, self->_kingdomPoint801TableNo, self->_kingdomReward806TableLinkList,
                           self->_kingdomReward806TableItemCountList, shopItemTableNos, products, productsFromPack);
            // With a popup, the refresh waits until it is closed, so the page behind does not
            // change while the rewards are being opened.
            popup->SetCloseAfterFunc([self] {
                if (self) self->RefreshView();
            });
        });
}

void KingdomBattleKingdomRewardView::PersonalRewardOpenButtonClick() {
    auto* personal = dynamic_cast<KingdomBattlePersonalRewardView*>(ContentsUIBase::GetView(UIViewNo::kKingdomBattlePersonalRewardView));
    if (!personal || !_previousKingdomRankingInfoData) return;
    // Opening comes first, as it may redraw the ranking that page kept from before; SetData then
    // replaces it with the current one.
    personal->OpenView();
    // The second argument allows the button to the kingdom home only when the kingdom's reward is
    // not open for a claim. The third shows the button that leads back here.
    personal->SetData(_previousKingdomRankingInfoData, !_isKingdomRewardButtonActive, true);
}

// ---- a member's page

void KingdomBattlePersonalRewardView::OnInitialize() {
    _productDirecting = gameObject().AddComponent<ProductDirectingComponent>();
    engine::Ref<KingdomBattlePersonalRewardView> self(this);
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kOpenButton)), [self] {
        if (self) self->OpenButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kReturnKingRewardButton)), [self] {
        if (self) self->ReturnKingRewardButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kMainViewButton)), OpenKingdomMainView);
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), CloseToContentsMain);
}

void KingdomBattlePersonalRewardView::OpenView() {
    ContentsUIBase::OpenView();
    // Set on each opening and not once at the start, because ReturnKingRewardButtonClick clears
    // it.
    SetBackButtonCloseViewAction(CloseToContentsMain);
    RefreshView();
}

void KingdomBattlePersonalRewardView::RefreshView() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
    // Passes the two stored flags back in, so a redraw after a claim keeps what the opener of the
    // page chose.
    if (_ranking) SetData(_ranking, _isMainViewButtonActiveAble, _isReturnKingRewardButtonActive);
}

void KingdomBattlePersonalRewardView::SetData(std::shared_ptr<KingdomRankingInfoData> ranking, bool isMainViewButtonActiveAble,
                                              bool isReturnKingRewardButtonActive) {
    if (!ranking || !IsPaidRanking(*ranking))
        return Debug::LogError("[KingdomBattlePersonalRewardView] SetData, the ranking pays no reward.");
    _ranking = ranking;
    _isMainViewButtonActiveAble = isMainViewButtonActiveAble;
    _isReturnKingRewardButtonActive = isReturnKingRewardButtonActive;
    _isSeasonReward = ranking->kingdomBattleScheduleType() == KingdomBattleScheduleType::Season;
    // Everything gathered below starts from nothing. RefreshView calls this function repeatedly,
    // and without the reset the packs and sums would grow with each redraw.
    _displayedItemBoxData = nullptr;
    _packTableNos.clear();
    _gold = _candy = 0;
    auto me = StorageUser::instance().userData();
    _row = kingdom_reward::RewardRowOf(*ranking);
    _personalReward806TableLinkList = _row ? _row->personalReward806TableLinkList : std::vector<int>{};
    _personalReward806TableItemCountList = _row ? _row->personalReward806TableItemCountList : std::vector<int>{};
    if (!_row) {
        Toast(UI(kNoRewardRowString));
        Debug::LogError("[KingdomBattlePersonalRewardView] SetData, no reward row. rank= " + std::to_string(ranking->rank()));
    }
    const std::vector<int>& links = _personalReward806TableLinkList;
    const std::vector<int>& counts = _personalReward806TableItemCountList;
    for (size_t i = 0; i < links.size(); ++i) {
        if (i >= counts.size()) {
            Debug::LogError("[KingdomBattlePersonalRewardView] SetData, count list is shorter. index= " + std::to_string(i));
            break;
        }
        const TableItemBoxData* box = TableItemBox::GetData(links[i]);
        if (!box) {
            Debug::LogError("[KingdomBattlePersonalRewardView] SetData, itemBoxData is null. tableNo= " + std::to_string(links[i]));
            continue;
        }
        // The first entry alone gives the name and picture of the page. It is taken before the
        // count is tested, so a first box with count 0 is still shown; if the first box is
        // missing, no later one takes its place.
        if (i == 0) _displayedItemBoxData = box;
        if (counts[i] <= 0) continue;
        // Unlike the kingdom's RewardPart, this goes through the links of a box whatever its
        // provide type.
        for (int link : box->rewardLinkList()) {
            const TableShopItemData* item = RewardShopItem(link, "[KingdomBattlePersonalRewardView]");
            if (!item) continue;
            const std::vector<int>& tierPacks = item->tierLinkList();
            if (!tierPacks.empty()) {
                // The pack of the player's tier; a player of no tier has none.
                const int index = static_cast<int>(me ? me->tier() : LadderTier::NONE) - 1;
                // The index is kept signed so that a negative one can be caught here, before the
                // cast to size_t would turn it into a huge number.
                if (index < 0 || index >= static_cast<int>(tierPacks.size())) {
                    Debug::LogError("[KingdomBattlePersonalRewardView] SetData, no tier pack for the player's tier. shopItemTableNo= " +
                                    std::to_string(link));
                    continue;
                }
                // Adds the pack once per unit: a count of 3 with pack 12 appends 12, 12, 12. The
                // count is known to be positive here, so the cast cannot wrap.
                _packTableNos.insert(_packTableNos.end(), static_cast<size_t>(counts[i]), tierPacks[static_cast<size_t>(index)]);
                continue;
            }
            const int64_t value = static_cast<int64_t>(counts[i]) * item->wealthValue();
            // Only candy and gold have a sum on this page; items of other wealth types add
            // nothing.
            if (item->wealthType() == WealthType::Candy) _candy += value;
            if (item->wealthType() == WealthType::Gold) _gold += value;
        }
    }
    auto kingdom = PlayersKingdom();
    const uint64_t userNo = StorageUser::instance().userNo();
    auto member = KingdomMembership(kingdom.get(), userNo);
    // The flag keeps its last value when the window condition does not hold.
    const auto claimable = Claimable(*ranking, member ? member->kingdomJoinTime() : "",
                                     KingdomDataPoolManager::instance().GetRankingMemberRewardDataByKingdomBattleScheduleType(
                                         userNo, ranking->kingdomBattleScheduleType()));
    if (claimable) _isOpenButtonActive = *claimable;

    const TableItemBoxData* shown = _displayedItemBoxData;
    if (auto* name = GetPart<engine::UILabel>(Parts::kBoxName)) name->SetText(shown ? shown->itemBoxStringText() : "");
    // Without a box the texture is set to null, so the picture of an earlier ranking does not
    // remain.
    if (auto* image = GetPart<engine::UITexture>(Parts::kBoxImage))
        image->mainTexture = shown ? ResourceLoader::LoadResource<engine::Texture>(ItemBoxImage(*shown), true) : nullptr;
    if (auto* gold = GetPart<engine::UILabel>(Parts::kGold)) gold->SetText(Util::GetPriceStringFromValue(_gold));
    if (auto* candy = GetPart<engine::UILabel>(Parts::kCandy)) candy->SetText(Util::GetPriceStringFromValue(_candy));
    if (auto* boxes = GetPart<engine::UILabel>(Parts::kRewardBoxNames)) boxes->SetText(KROVUtil::ConvertReward806TableToString(&links, &counts));
    if (auto* contents = GetPart<BoosterPackContainInfo>(Parts::kContents)) contents->SetData(_packTableNos);
    DrawRankingLabels(parts(), *ranking, _isSeasonReward, _row);
    ShowPart(GetPart<engine::GameObject>(Parts::kOpenButton), _isOpenButtonActive);
    // An open claim hides the way to the kingdom home. Once it is claimed, the button still
    // appears only if the opener allowed it.
    ShowPart(GetPart<engine::GameObject>(Parts::kMainViewButton), !_isOpenButtonActive && _isMainViewButtonActiveAble);
    ShowPart(GetPart<engine::GameObject>(Parts::kReturnKingRewardButton), _isReturnKingRewardButtonActive);
}

void KingdomBattlePersonalRewardView::OpenButtonClick() {
    if (!_ranking) return Debug::LogError("[KingdomBattlePersonalRewardView] OpenButtonClick, ranking is null");
    auto& storage = StorageUser::instance();
    // Gold is the first wealth and candy the second, so 787 is the message for gold, 788 for candy
    // and 789 for both.
    const bool goldFull = KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, storage.gold(), 0);
    const bool candyFull = KROVUtil::IsCurrentWealthOverLimit(WealthType::Candy, storage.candy(), 0);
    engine::Ref<KingdomBattlePersonalRewardView> self(this);
    ClaimAfterLimitCheck(goldFull, candyFull, 787, 788, 789, [self] {
        if (self) self->SendClaim();
    });
}

void KingdomBattlePersonalRewardView::SendClaim() {
    // Tested again because this can run after a popup, well after the click was checked.
    if (!_ranking) return;
    engine::Ref<KingdomBattlePersonalRewardView> self(this);
    KingdomBattleRequests::instance().RequestKingdomRankingPlayerReward(
        _ranking->kingdomBattleScheduleType(),
        [self](int, const std::vector<int>& shopItemTableNos, const std::vector<ProductData>& products,
               const std::vector<ProductData>& productsFromPack) {
            if (!self) return;
            // Gold and candy in the top bar are brought up to date at once; the full update comes
            // with RefreshView.
            if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData({FixedUI::InfoType::kGold, FixedUI::InfoType::kCandy});
            // Read from the view when the reply arrives, not when the request is sent. It may be
            // null, and then the pack gets empty image and sound names.
            const TableItemBoxData* box = self->_displayedItemBoxData;
            auto pack = std::make_shared<ProductDirectingComponent::PackDirectingAdditionalData>(
                box ? box->itemBoxPackImageName() : "", box ? box->itemBoxPackSoundName() : "", true, false, shopItemTableNos, nullptr);
            if (!self->_productDirecting) return self->RefreshView();
            // The refresh is handed over as a callback instead of being run here, so that it does
            // not redraw the page as the presentation starts.
            self->_productDirecting->StartDirecting(0, products, productsFromPack, engine::Vec3{}, [self] {
                if (self) self->RefreshView();
            }, pack);
        });
}

void KingdomBattlePersonalRewardView::ReturnKingRewardButtonClick() {
    // The action set by OpenView leads to the contents main view. It is cleared before the back
    // step is run, or this button would go there instead of back to the King's page; the next
    // OpenView sets it again.
    SetBackButtonCloseViewAction(nullptr);
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

// ---- what the kingdom received

void KingdomBattleKingdomRewardPopup::OnInitialize() {
    _productDirecting = gameObject().AddComponent<ProductDirectingComponent>();
    // The objects already in the grid form a fixed pool that is reused on each fill. Their number
    // limits how many rewards the popup can show.
    if (auto* grid = GetPart<engine::GameObject>(Parts::kGrid))
        for (engine::GameObject* child : grid->children())
            if (auto* object = child->GetComponent<KingdomRewardObject>()) {
                object->Initialize();
                _rewardObjects.push_back(object);
            }
}

// An object's active flag doubles as the mark that it is taken. A caller has to activate the
// object it gets before asking again, or the same one is returned twice.
KingdomRewardObject* KingdomBattleKingdomRewardPopup::NextHiddenObject(const char* what) {
    for (auto* object : _rewardObjects)
        if (!object->gameObject().activeSelf()) return object;
    Debug::LogError(std::string("[KingdomBattleKingdomRewardPopup] SetData, no reward object left for ") + what);
    return nullptr;
}

void KingdomBattleKingdomRewardPopup::SetRewardObjectTo801Table(int shopItemTableNo) {
    const TableShopItemData* item = TableShopItem::GetData(shopItemTableNo);
    if (!item)
        return Debug::LogError("[KingdomBattleKingdomRewardPopup] SetData, shopItemTableData is null. tableNo= " +
                               std::to_string(shopItemTableNo));
    if (auto* object = NextHiddenObject("a shop item")) {
        // The last argument is the table number by which OpenBox finds a box. A shop item is no
        // box, so it gets 0, and its open button is switched off.
        object->SetData(KROVUtil::GetShopItemTexture(shopItemTableNo),
                        item->nameText() + " x" + Util::GetPriceStringFromValue(item->wealthValue()), "", 0);
        object->SetOpenButtonActive(false);
        object->gameObject().SetActive(true);
    }
}

void KingdomBattleKingdomRewardPopup::SetData(int kingdomExp801TableNo, int kingdomPoint801TableNo,
                                              const std::vector<int>& table806LinkList,
                                              const std::vector<int>& table806ItemCountList,
                                              const ByBox<std::vector<int>>& shopItemTableNoListDictionary,
                                              const ByBox<std::vector<ProductData>>& productDataListDictionary,
                                              const ByBox<std::vector<ProductData>>& productDataListFromPackDictionary) {
    // Frees the whole pool for NextHiddenObject. Without this, objects from the last opening would
    // count as taken.
    for (auto* object : _rewardObjects) object->gameObject().SetActive(false);
    // The two shop items are placed before the boxes and so take the first objects of the grid.
    SetRewardObjectTo801Table(kingdomExp801TableNo);
    SetRewardObjectTo801Table(kingdomPoint801TableNo);
    // The shorter list decides: with 4 links and 3 counts, three boxes are drawn and the fourth
    // link is dropped without a message.
    const size_t boxes = std::min(table806LinkList.size(), table806ItemCountList.size());
    engine::Ref<KingdomBattleKingdomRewardPopup> self(this);
    for (size_t i = 0; i < boxes; ++i) {
        const TableItemBoxData* box = TableItemBox::GetData(table806LinkList[i]);
        if (!box) {
            Debug::LogError("[KingdomBattleKingdomRewardPopup] SetData, itemBoxData is null. tableNo= " +
                            std::to_string(table806LinkList[i]));
            continue;
        }
        auto* object = NextHiddenObject("an item box");
        // Once the pool is used up, the remaining boxes are logged one by one and not shown.
        if (!object) continue;
        // A text of "-1" in the table is treated like an empty one, so it never appears on screen.
        const std::string details = box->itemBoxDatailsStringText();
        object->SetData(ResourceLoader::LoadResource<engine::Texture>(ItemBoxImage(*box), true),
                        KROVUtil::ConvertItemBoxToString(table806LinkList[i], table806ItemCountList[i]),
                        details.empty() || details == "-1" ? "" : details, table806LinkList[i]);
        object->SetOpenButtonActive(true);
        // The action receives the object that was opened and reads the box number from it, so the
        // loop's variables need not be captured.
        object->SetOpenButtonAction([self](KingdomRewardObject& opened) {
            if (self) self->OpenBox(opened);
        });
        // Also marks the object as taken before the next pass searches for a free one.
        object->gameObject().SetActive(true);
    }
    // The popup keeps the reply by box number until the boxes are opened. OpenBox takes entries
    // out of these members, so they shrink as the player goes on.
    _shopItemTableNos = shopItemTableNoListDictionary;
    _products = productDataListDictionary;
    _productsFromPack = productDataListFromPackDictionary;
}

// Collects the pack products of the boxes other than the given one. With boxes 5, 6 and 7 in the
// reply, opening 6 gathers those of 5 and 7.
std::vector<ProductData> KingdomBattleKingdomRewardPopup::AdditionalGainsOf(const ByBox<std::vector<ProductData>>& productsFromPack,
                                                                            int boxNo) {
    std::vector<ProductData> others;
    for (const auto& [no, fromPack] : productsFromPack)
        if (no != boxNo) others.insert(others.end(), fromPack.begin(), fromPack.end());
    return others;
}

void KingdomBattleKingdomRewardPopup::OpenBox(KingdomRewardObject& box) {
    const int boxNo = box.tableNo();
    // All three maps must hold the box, because the Find results are dereferenced below without a
    // further test.
    if (!_shopItemTableNos.Contains(boxNo) || !_products.Contains(boxNo) || !_productsFromPack.Contains(boxNo))
        return Debug::LogError("[KingdomBattleKingdomRewardPopup] OpenBox, the reply holds no such box. tableNo= " + std::to_string(boxNo));
    // Switched off before the presentation starts, so the same box cannot be opened a second time.
    box.SetOpenButtonActive(false);
    // Worked out while the maps are still complete. Boxes opened earlier have been removed, so
    // with 5, 6 and 7, opening 6 and then 5 leaves only the products of 7 for the second one.
    auto others = std::make_shared<std::vector<ProductData>>(AdditionalGainsOf(_productsFromPack, boxNo));
    const TableItemBoxData* row = TableItemBox::GetData(boxNo);
    auto pack = std::make_shared<ProductDirectingComponent::PackDirectingAdditionalData>(
        row ? row->itemBoxPackImageName() : "", row ? row->itemBoxPackSoundName() : "", true, false, *_shopItemTableNos.Find(boxNo), others);
    // No callback is given, as there is nothing to redraw after a single box; the King's page
    // refreshes when the popup closes.
    if (_productDirecting)
        _productDirecting->StartDirecting(0, *_products.Find(boxNo), *_productsFromPack.Find(boxNo), engine::Vec3{}, nullptr, pack);
    // Removal comes last, since the calls above still read these entries. It takes place even
    // without a component to present them, so the box counts as opened either way.
    _shopItemTableNos.Remove(boxNo);
    _products.Remove(boxNo);
    _productsFromPack.Remove(boxNo);
}

}  // namespace krov
