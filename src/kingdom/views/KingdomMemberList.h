#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ListViewer.h"

namespace krov {

enum class KingdomMemberType : int;

class KingdomData;
class KingdomUserSimpleInfoData;

// A kingdom's members in rank order in a recycling list, and the member
// management both member lists offer through the profile popup. `viewName`
// heads their log lines.
class KingdomMemberList {
public:
    KingdomMemberList(std::string viewName, ListViewerResponsePacketType cellType) : _viewName(std::move(viewName)), _cellType(cellType) {}

    using MemberSetTypeAction = std::function<void(uint64_t userNo, KingdomMemberType memberType)>;
    using MemberBanishAction = std::function<void(uint64_t userNo)>;
    using Items = std::vector<std::shared_ptr<KingdomUserSimpleInfoData>>;

    void Bind(ListViewerComponent* list, int cellGap, std::function<void()> onCellClick);
    // The kingdom's members in its rank order, each from the member's pooled user;
    // a member the pool no longer holds has no row.
    static Items BuildItems(const KingdomData& kingdom, bool isUserKingdom);
    // `items` from the top.
    void Show(Items items);
    // After a member change: every cell on screen keeps its rank and shows
    // who holds that rank in `items` now; the panel moves by the rows gained
    // or lost between the two counts.
    void UpdateInPlace(int kingdomMemberCount, int previousKingdomMemeberCount, Items items);
    const Items& items() const { return _items; }
    ListViewerComponent* list() const { return _list; }

    // The member may manage others: own kingdom and a rank with any right.
    static bool HasAuthority(const KingdomData* kingdom, bool isUserKingdom,
                             const TableCustomDataManager::KingdomPositionData* rights);
    // What a member list's view lends the management: its kingdom now,
    // whether it is the player's, the rights index it keeps, its steps after
    // a change and its own leader actions for the profile popup.
    struct Owner {
        std::function<std::shared_ptr<KingdomData>()> kingdom;
        std::function<bool()> isUserKingdom;
        std::shared_ptr<TableCustomDataManager::KingdomPositionData> rights;
        std::function<void(int previousKingdomMemeberCount)> refreshCurrentDisplaying;
        std::function<void()> redraw;
        MemberSetTypeAction setTypeAction;
        MemberBanishAction banishAction;
    };
    // The hooks of a member list's view (`kingdomData`, `IsUserKingdom`,
    // `RefreshCurrnetDisplayingSimpleInfo`, `SetUI` and the leader actions).
    // Views own their lists, so the hooks hold the view's weak reference.
    template <class View>
    static Owner OwnerOf(View* view, std::shared_ptr<TableCustomDataManager::KingdomPositionData> rights) {
        engine::Ref<View> self(view);
        return {[self] { return self ? self->kingdomData() : nullptr; },
                [self] { return self && self->IsUserKingdom(); },
                std::move(rights),
                [self](int previousKingdomMemeberCount) {
                    if (self) self->RefreshCurrnetDisplayingSimpleInfo(previousKingdomMemeberCount);
                },
                [self] {
                    if (self) self->SetUI();
                },
                [self](uint64_t userNo, KingdomMemberType memberType) {
                    if (self) self->KingdomMemberSetTypeAction(userNo, memberType);
                },
                [self](uint64_t userNo) {
                    if (self) self->KingdomMemberBanishAction(userNo);
                }};
    }
    void SetOwner(Owner owner) { _owner = std::move(owner); }

    // The tapped member's profile, with promotion, demotion and expulsion
    // through the view's leader actions for a member with rights.
    void OpenProfile(uint64_t userNo);
    // Promotes, demotes or hands over the crown, then keeps the list in place
    // and tells the profile the new rank.
    void SetMemberType(uint64_t userNo, KingdomMemberType memberType);
    void Banish(uint64_t userNo);

private:
    std::string _viewName;
    ListViewerResponsePacketType _cellType;
    ListViewerComponent* _list = nullptr;
    Items _items;
    Owner _owner;
};

}  // namespace krov
