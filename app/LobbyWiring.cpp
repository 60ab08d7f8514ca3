#include "LobbyWiring.h"

#include "framework/KROVUtil.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/records/KingdomData.h"
#include "kingdom/records/KingdomPoolRecords.h"
#include "lobby/LobbyLinks.h"
#include "lobby/login/LoginServices.h"
#include "net/battle/BattleLinkServices.h"
#include "net/battle/PVPNetHandler.h"
#include "net/http/GameInfoNetManager.h"
#include "net/socket/MatchmakingServerManager.h"
#include "net/socket/MessageServerManager.h"
#include "state/BuffDataManager.h"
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

// Ends every connection of an earlier sign-in: battle, in-battle data, then
// the two socket servers, forced.
void TearDownConnections() {
    if (auto* battle = PVPNetHandler::instance()) battle->DisconnectServer();
    KROVUtil::ResetInGameData();
    if (auto& disconnect = BattleLinkServices::Get().disconnectSocketServers) disconnect();
}

void StartServerConnections(const std::string& messageServer, const std::string& matchmakingServer) {
    if (auto* message = MessageServerManager::instance()) message->Initialize(messageServer);
    if (auto* matchmaking = MatchmakingServerManager::instance()) matchmaking->Initialize(matchmakingServer);
}

void InstallLoginConnectionLinks() {
    LoginSceneLinks& links = LoginSceneLinks::Get();
    links.tearDownConnections = TearDownConnections;
    links.startServerConnections = StartServerConnections;
    links.clearDataPools = [] {
        KingdomDataPoolManager::instance().ClearAllData();
        BuffDataManager::instance().ClearData();
    };
}

}  // namespace

void InstallLobbyLinks() {
    InstallLoginConnectionLinks();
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
