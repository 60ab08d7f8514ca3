#pragma once

#include <cstdint>
#include <memory>

#include "framework/ContentsUIBase.h"
#include "kingdom/views/KingdomMemberList.h"

namespace krov {

enum class KingdomMemberType : int;

class KingdomData;
class KingdomUserDetailSimpleInfo;

// The player's own kingdom's members with all their figures, the player's
// own entry above the list, and the same member management as the kingdom page.
class KingdomDetailInfoListView final : public ContentsUIBase {
public:
    enum class Parts : int { kMyUserDetailInfoParent = 1, kMemberList = 30, kBackButton = 99 };

    KingdomDetailInfoListView();

    void OpenView() override;
    void CloseView() override;
    void SetData();
    void SetUI();
    void KingdomUserListItemClick();
    void KingdomMemberSetTypeAction(uint64_t userNo, KingdomMemberType memberType);
    void KingdomMemberBanishAction(uint64_t userNo);
    // After a member change, the cells on screen keep their ranks.
    void RefreshCurrnetDisplayingSimpleInfo(int previousKingdomMemeberCount);
    bool IsUserKingdom() const;
    void BackButtonClick();
    const std::shared_ptr<KingdomData>& kingdomData() const { return _kingdomData; }
    const KingdomMemberList& memberList() const { return _memberList; }

protected:
    void OnInitialize() override;

private:
    KingdomUserDetailSimpleInfo* _myUserDetailInfo = nullptr;
    std::shared_ptr<KingdomData> _kingdomData;
    // Which member types hold which rights.
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> _customTableKingdomPositionData;
    KingdomMemberList _memberList;
};

}  // namespace krov
