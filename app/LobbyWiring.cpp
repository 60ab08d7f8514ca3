#include "LobbyWiring.h"

#include "kingdom/records/KingdomData.h"
#include "kingdom/records/KingdomPoolRecords.h"
#include "lobby/LobbyLinks.h"
#include "net/http/GameInfoNetManager.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

namespace {

std::optional<KingdomSnapshot> FindPooledKingdom(uint64_t kingdomNo) {
    auto kingdom = KingdomDataPoolManager::instance().GetKingdomData(kingdomNo);
    if (!kingdom) return std::nullopt;
    KingdomSnapshot snapshot;
    snapshot.kingdomName = kingdom->kingdomName();
    snapshot.kingdomExp = kingdom->kingdomExp();
    snapshot.kingdomLevel = kingdom->kingdomLevel();
    snapshot.wealth[WealthType::KingdomPoint] = kingdom->GetKingdomWealthQuantity(WealthType::KingdomPoint);
    return snapshot;
}

KingdomMemberType SignedInKingdomMemberType() {
    const auto& user = StorageUser::instance();
    auto record = user.userData();
    if (!record || !record->HasKingdom()) return KingdomMemberType::NONE;
    auto kingdom = KingdomDataPoolManager::instance().GetKingdomData(record->GetUserKingdomNo());
    auto member = kingdom ? kingdom->GetKingdomUserData(user.userNo()) : nullptr;
    return member ? member->memberType() : KingdomMemberType::NONE;
}

}  // namespace

void InstallLobbyLinks() {
    LobbyLinks links;
    links.normalTutorialTableNo = [] {
        auto* tutorial = TutorialProcessInfo::instance();
        return tutorial ? tutorial->GetNormalTypeCurrentTutorialTableNo() : 0;
    };
    links.findKingdom = FindPooledKingdom;
    links.requestProfile = [](uint64_t userNo, std::function<void(std::shared_ptr<ProfileData>)> callback) {
        GameInfoNetManager::instance().RequestAnotherUserInfo(userNo, std::move(callback));
    };
    links.signedInKingdomMemberType = SignedInKingdomMemberType;
    LobbyLinks::Set(std::move(links));
}

}  // namespace krov
