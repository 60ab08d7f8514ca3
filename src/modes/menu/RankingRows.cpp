#include "modes/menu/RankingRows.h"

#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/UserRequests.h"
#include "state/records/social/PlayerRankingData.h"

namespace krov {

PlayerRankingRows ToRankingRows(const std::vector<std::shared_ptr<PlayerRankingData>>& rankings) {
    PlayerRankingRows rows;
    for (const auto& ranking : rankings)
        if (ranking) rows.push_back(std::make_shared<PlayerRankingRowData>(ranking));
    return rows;
}

std::shared_ptr<PlayerRankingData> TappedRanking() {
    const SimpleInfoBase* cell = SimpleInfoBase::current();
    const auto row = cell ? std::dynamic_pointer_cast<PlayerRankingRowData>(cell->infoData()) : nullptr;
    return row ? row->ranking : nullptr;
}

void RequestPlayerProfile(uint64_t userNo, std::function<void()> afterClose) {
    if (userNo == 0) return;
    UserRequests::instance().RequestAnotherUserInfo(
        userNo, [afterClose = std::move(afterClose)](std::shared_ptr<ProfileData> profile) {
            auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
            if (!popup) return;
            popup->OpenPopup(false, true, false);
            popup->SetProfileData(std::move(profile), false, false);
            popup->SetCloseAfterFunc(afterClose);
        });
}

}  // namespace krov
