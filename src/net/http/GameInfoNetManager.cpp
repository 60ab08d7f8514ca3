#include "net/http/GameInfoNetManager.h"

#include <nlohmann/json.hpp>

#include "framework/Debug.h"
#include "framework/PlatformGameHooks.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameRequestSender.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/records/modes/WaveDeckData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

GameInfoNetManager::LineDeckSlotData::LineDeckSlotData(const PlacementDeckSlotData& placement)
    : userNo(placement.userNo()),
      lineType(ToInt(placement.lineType())),
      unitType(ToInt(placement.unitSummonType())),
      tableNo(placement.tableNo()) {}

nlohmann::json GameInfoNetManager::LineDeckSlotData::ToJson() const {
    return {{"userNo", userNo}, {"lineType", lineType}, {"unitType", unitType}, {"tableNo", tableNo}};
}

nlohmann::json GameInfoNetManager::QuestDoneData::ToJson() const {
    return {{"questTargetType", questTargetType}, {"value", value}, {"subValue", subValue}};
}

GameInfoNetManager::WaveData GameInfoNetManager::MakeWaveData(uint64_t userNo, int slotIdx,
                                                              const WaveDeckData& placement) {
    WaveData wave;
    wave.userNo = userNo;
    wave.slotIdx = slotIdx;
    wave.waveNo = placement.waveNo();
    wave.idx = 0;
    wave.lineIdx = ToInt(placement.line()) - 1;
    wave.tileIdx = placement.tileIdx();
    wave.cardNo = placement.cardNo();
    wave.unitSummonType = ToInt(placement.summonType());
    return wave;
}

HTTPRequest GameInfoNetManager::GetBaseRequest(const std::string& type) const {
    HTTPRequest request(type);
    request.EncodeStr("key", StorageUser::instance().key());
    request.EncodeUInt64("userNo", StorageUser::instance().userNo());
    return request;
}

void GameInfoNetManager::Send(HTTPRequest request, std::string operation, ReplyHandler apply) {
    if (!GameRequestSender::Installed()) {
        Debug::LogError("[GameInfoNetManager] " + operation + ", no game handler");
        return;
    }
    GameRequestSender::Call(std::move(request), [operation = std::move(operation), apply = std::move(apply)](
                                                 const HTTPResponse& res) {
        try {
            apply(res);
        } catch (const std::exception& e) {
            // A reply the records cannot take (a missing list, a sheet that
            // does not load) ends here rather than in the frame loop.
            Debug::LogErrorWithAdditionalData("[GameInfoNetManager] " + operation + ", Decode failed.", e.what());
        }
    });
}

void GameInfoNetManager::RequestUserWealthInfo(ReceiveUserWealthInfo callback) {
    Send(GetBaseRequest("user/wealth"), "RequestUserWealthInfo", [callback = std::move(callback)](const HTTPResponse& res) {
        GameReplyEntries::ApplyWealthList(res);
        if (callback) callback();
    });
}

void WealthRequestOfGameApi::RequestUserWealthInfo(std::function<void()> applied) {
    GameInfoNetManager::instance().RequestUserWealthInfo(std::move(applied));
}

}  // namespace krov
