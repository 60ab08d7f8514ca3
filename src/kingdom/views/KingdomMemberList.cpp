/*
 * Fills and refreshes a scrolling list of kingdom members, and handles the profile popup and the
 * rank and banish actions opened from it. Items are built from a kingdom, then either shown from
 * the top or swapped in place with the scroll position adjusted. The server actions work through a
 * set of owner callbacks, which supply the kingdom and do the redrawing. Replies carry a copy of
 * those callbacks instead of a pointer to this object, and do nothing once the owner no longer
 * supplies a kingdom.
 */
#include "kingdom/views/KingdomMemberList.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/views/KingdomUserSimpleInfo.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/KingdomRequests.h"
#include "net/http/UserRequests.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

// Has to come before Show or UpdateInPlace for anything to appear. A null list is accepted: the
// items are then still stored, but nothing is drawn.
void KingdomMemberList::Bind(ListViewerComponent* list, int cellGap, std::function<void()> onCellClick) {
    _list = list;
    if (!_list) return;
    _list->Initialize();
    _list->SetSimpleInfoGap(cellGap, ListViewerLineUpType::Vertical, 1);
    _list->SetSimpleInfoFunc(std::move(onCellClick));
}

KingdomMemberList::Items KingdomMemberList::BuildItems(const KingdomData& kingdom, bool isUserKingdom) {
    Items items;
    // Follows the order of the kingdom's member numbers and skips a number with no user data, so
    // the result can be shorter than that list.
    for (uint64_t userNo : kingdom.kingdomMembersUserNoList())
        if (auto user = kingdom.GetKingdomUserData(userNo))
            items.push_back(std::make_shared<KingdomUserSimpleInfoData>(*user, isUserKingdom));
    return items;
}

void KingdomMemberList::Show(Items items) {
    _items = std::move(items);
    if (!_list) return;
    // The list is handed the address of _items, not a copy, so the items are moved into the member
    // first and this object has to stay put while the list uses them.
    _list->SetDataListWithRefresh(_cellType, &_items, true);
    _list->SetScrollToStartPosition();
}

// Replaces the items without jumping to the top. When the member count has changed, the panel
// moves by as many rows as were added or removed, so the player keeps looking at about the same
// place.
void KingdomMemberList::UpdateInPlace(int kingdomMemberCount, int previousKingdomMemeberCount, Items items) {
    const int count = kingdomMemberCount;
    // The smallest ranking among the active cells tells how far down the list the player is; it
    // stays empty when no cell is showing, and no shift is made.
    std::optional<int> lowest;
    if (_list)
        for (const auto& cell : _list->simpleInfoList()) {
            auto* row = dynamic_cast<KingdomUserSimpleInfoBase*>(cell.get());
            if (!row || !row->gameObject().activeSelf() || !row->kingdomUserSimpleData()) continue;
            const int rank = row->kingdomUserSimpleData()->ranking();
            if (!lowest || rank < *lowest) lowest = rank;
        }
    auto* scroll = _list ? _list->scrollView() : nullptr;
    auto* panel = scroll ? scroll->gameObject().GetComponent<engine::UIPanel>() : nullptr;
    // The last condition holds back the shift near the top. Going from 20 members to 19 with
    // ranking 5 uppermost gives 19 + 5 - 20 = 4, so the panel moves by one row; with ranking 1
    // uppermost it gives 0 and the panel stays.
    if (panel && lowest && count != previousKingdomMemeberCount && count + *lowest - previousKingdomMemeberCount > 0) {
        const float shift = _list->itemPosGap() * static_cast<float>(count - previousKingdomMemeberCount);
        engine::Vec3 position = panel->gameObject().localPosition();
        position.y += shift;
        panel->gameObject().SetLocalPosition(position);
        // The clip offset moves against the panel by the same amount, so the content shifts while
        // the visible window stays where it is on the screen.
        panel->clipOffset.y -= shift;
    }
    _items = std::move(items);
    if (!_list) return;
    // Old items are paired with new ones by ranking, not by user: the cell for ranking 5 receives
    // whoever holds ranking 5 now. A ranking that no longer exists yields null.
    _list->UpdateDataList<KingdomUserSimpleInfoData>(
        &_items, [](const auto& newList, const auto& oldItem) -> std::shared_ptr<KingdomUserSimpleInfoData> {
            if (!oldItem) return nullptr;
            auto same = std::find_if(newList.begin(), newList.end(),
                                     [&](const auto& item) { return item->ranking() == oldItem->ranking(); });
            return same == newList.end() ? nullptr : *same;
        });
}

bool KingdomMemberList::HasAuthority(const KingdomData* kingdom, bool isUserKingdom,
                                     const TableCustomDataManager::KingdomPositionData* rights) {
    auto me = KingdomMembership(kingdom, StorageUser::instance().userNo());
    // Rights count only in the player's own kingdom. Without a rights table or a membership the
    // answer is false, so missing data grants nothing.
    return isUserKingdom && rights && me && rights->HasAutorityPermissionPossible(me->memberType());
}

void KingdomMemberList::OpenProfile(uint64_t userNo) {
    auto kingdom = _owner.kingdom ? _owner.kingdom() : nullptr;
    // Worked out before the request and carried into the reply, so the popup shows the rights held
    // at the moment of the click.
    const bool authority = HasAuthority(kingdom.get(), _owner.isUserKingdom && _owner.isUserKingdom(), _owner.rights.get());
    UserRequests::instance().RequestAnotherUserInfo(userNo, [owner = _owner, authority](std::shared_ptr<ProfileData> profile) {
        auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
        if (!popup || !owner.kingdom || !owner.kingdom()) return;
        popup->OpenDefaultPopup();
        popup->SetProfileData(std::move(profile), true, authority);
        // The rank and banish actions are attached only for a player with authority; others get
        // the plain profile.
        if (authority) popup->SetKingdomLeaderAction(owner.setTypeAction, owner.banishAction);
    });
}

void KingdomMemberList::SetMemberType(uint64_t userNo, KingdomMemberType memberType) {
    auto kingdom = _owner.kingdom ? _owner.kingdom() : nullptr;
    if (!kingdom || !_owner.isUserKingdom()) return;
    if (!kingdom->GetKingdomUserData(userNo))
        return Debug::Log("[" + _viewName + "] KingdomMemberElevateButtonClick, kingdomUserData is null. userNo= " +
                          std::to_string(userNo));
    // Numbers outside the range from Wait to King are dropped before a request is sent.
    if (memberType < KingdomMemberType::Wait || memberType > KingdomMemberType::King) return;
    // Taken before the request, because the reply hands it to refreshCurrentDisplaying as the
    // count to compare the new one with.
    const int previousCount = kingdom->kingdomMemberCount();
    KingdomRequests::instance().RequestKingdomMemberSetType(
        kingdom->kingdomNo(), userNo, memberType, [owner = _owner, userNo, previousCount](KingdomMemberType changed) {
            auto shown = owner.kingdom();
            if (!shown) return;
            owner.refreshCurrentDisplaying(previousCount);
            // The profile popup may still be open on this member, so it is given the new type, and
            // the rights are worked out afresh because the change may have affected the player's
            // own.
            if (auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup)))
                popup->UpdateUserMemberType(userNo, changed, HasAuthority(shown.get(), owner.isUserKingdom(), owner.rights.get()));
            owner.redraw();
        });
}

// Follows the same course as SetMemberType: own kingdom, known member, count taken beforehand,
// then refresh and redraw from the reply.
void KingdomMemberList::Banish(uint64_t userNo) {
    auto kingdom = _owner.kingdom ? _owner.kingdom() : nullptr;
    if (!kingdom || !_owner.isUserKingdom()) return;
    if (!kingdom->GetKingdomUserData(userNo))
        return Debug::Log("[" + _viewName + "] KingdomMemberBanishButtonClick, kingdomUserData is null. userNo= " +
                          std::to_string(userNo));
    const int previousCount = kingdom->kingdomMemberCount();
    KingdomRequests::instance().RequestKingdomMemberBanish(kingdom->kingdomNo(), userNo, [owner = _owner, previousCount] {
        if (!owner.kingdom()) return;
        owner.refreshCurrentDisplaying(previousCount);
        owner.redraw();
    });
}

}  // namespace krov
