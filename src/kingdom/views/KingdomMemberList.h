#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/ListViewer.h"

namespace krov {

enum class KingdomMemberType : int;

class KingdomData;
struct KingdomUserSimpleInfoData;

// A kingdom's members in rank order in a recycling list, and the member
// management both member lists offer through the profile popup. `viewName`
// heads their log lines.
class KingdomMemberList {
public:
    KingdomMemberList(std::string viewName, ListViewerResponsePacketType cellType) : _viewName(std::move(viewName)), _cellType(cellType) {}

    void Bind(ListViewerComponent* list, int cellGap, std::function<void()> onCellClick);
    // The kingdom's members from the top.
    void Show(const KingdomData& kingdom, bool isUserKingdom);
    // After a member change: every cell on screen keeps its rank and shows
    // who holds that rank now; the panel moves by the rows gained or lost.
    void RefreshCurrnetDisplayingSimpleInfo(const KingdomData& kingdom, bool isUserKingdom, int previousKingdomMemeberCount);
    const std::vector<std::shared_ptr<KingdomUserSimpleInfoData>>& items() const { return _items; }
    ListViewerComponent* list() const { return _list; }

    // The member may manage others: own kingdom and a rank with any right.
    static bool HasAuthority(const KingdomData* kingdom, bool isUserKingdom);
    // The tapped member's profile, with the management actions for `authority`.
    void OpenProfile(uint64_t userNo, bool authority, std::function<void(uint64_t, KingdomMemberType)> setType,
                     std::function<void(uint64_t)> banish) const;
    // Promotes, demotes or hands over the crown; `done` runs after the reply
    // with the member count before the request and the member's new type.
    void SetMemberType(const std::shared_ptr<KingdomData>& kingdom, bool isUserKingdom, uint64_t userNo,
                       KingdomMemberType memberType,
                       std::function<void(int previousCount, KingdomMemberType changed)> done) const;
    void Banish(const std::shared_ptr<KingdomData>& kingdom, bool isUserKingdom, uint64_t userNo,
                std::function<void(int previousCount)> done) const;

private:
    std::vector<std::shared_ptr<KingdomUserSimpleInfoData>> BuildItems(const KingdomData& kingdom, bool isUserKingdom) const;

    std::string _viewName;
    ListViewerResponsePacketType _cellType;
    ListViewerComponent* _list = nullptr;
    std::vector<std::shared_ptr<KingdomUserSimpleInfoData>> _items;
};

}  // namespace krov
