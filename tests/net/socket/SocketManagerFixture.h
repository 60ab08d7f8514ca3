/*
 * Lets a test drive a socket client from the server's side while controlling its heartbeat timing.
 * What the client sent is taken from the peer's record as hex and decoded, and replies go back by
 * telling the peer to emit hex in the same layout. The fake clock sits in a static setting of the
 * manager from the fixture's construction to its destruction. A different heartbeat interval is
 * written into the init sheet, so it has to be set before the code under test reads the table.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <optional>

#include "SocketFixture.h"
#include "engine/Resources.h"
#include "framework/ResourceLoader.h"
#include "support/SheetEdits.h"
#include "support/SourcePaths.h"
#include "tables/core/TableInitTable.h"
#include "framework/IntervalTimer.h"
#include "framework/enums/LadderTier.h"
#include "net/socket/SocketIOServerManagerBase.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/Envelope.h"

namespace sockettest {

// A socket fixture whose heartbeat timers run on a fake clock, with helpers
// to read the requests the server received and to push envelopes to the client.
class SocketManagerFixture : public SocketFixture {
protected:
    // The clock already exists here, because member initialisers run before the constructor's
    // body.
    SocketManagerFixture() { krov::SocketIOServerManagerBase::SetHeartbeatTimerClock(timerClock); }
    // The setting is static and would otherwise carry this test's clock into the next one.
    ~SocketManagerFixture() override { krov::SocketIOServerManagerBase::SetHeartbeatTimerClock(nullptr); }

    // The signed-in user's record, in the kingdom `kingdomNo` unless it is 0.
    void SignIn(uint64_t kingdomNo) {
        auto user = std::make_shared<krov::UserData>(42, "me", "id-42", 10, 1, static_cast<krov::LadderTier>(5), 100,
                                                     krov::UserData::kNoMaxTier, 0);
        // With 0 the link stays unset, which gives a user without a kingdom.
        if (kingdomNo != 0)
            user->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(
                krov::HTTPResponse(nlohmann::json{{"kingdomNo", kingdomNo}, {"kingdomName", "realm"}})));
        krov::UserDataPoolManager::instance().AddUserData(user);
    }

    // The next "binaryEvent" the server received, decoded as `Request`.
    template <class Request>
    std::optional<Request> NextRequest(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        const nlohmann::json event =
            peer.WaitFor([](const nlohmann::json& r) { return r.value("name", "") == "binaryEvent"; }, timeout);
        // Anything but an object counts as no request within the timeout, so the caller gets
        // nullopt and the args below are not touched.
        if (!event.is_object()) return std::nullopt;
        const auto bytes = testsupport::SocketIOPeer::FromHex(event["args"][0]["hex"].get<std::string>());
        return Request::Deserialize(krov::proto::ByteView(bytes));
    }

    // The shipped init table with the heartbeat interval of row 1 set to `milliseconds`, read afresh.
    void WriteHeartbeatTime(int milliseconds) {
        std::string sheet;
        // A failed ASSERT leaves this helper only; the calling test runs on unless it checks
        // HasFatalFailure.
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/902_InitTable.txt", sheet));
        modestest::Cells names;
        std::stringstream header(sheet.substr(0, sheet.find('\n')));
        for (std::string name; std::getline(header, name, '\t');) names.push_back(name);
        // For a missing name std::find returns end, so column equals names.size() and the next
        // check stops before a cell is indexed with it.
        const auto column = static_cast<size_t>(std::find(names.begin(), names.end(), "heartBeatTime") - names.begin());
        ASSERT_LT(column, names.size());
        dataDir().Write("tabledata/902_InitTable.txt", modestest::EditSheet(sheet, [&](modestest::Cells& cells) {
                            if (cells[0] == "1") cells[column] = std::to_string(milliseconds);
                        }));
        // Dropped after the write, so that neither a loaded sheet nor the built table keeps the
        // old interval.
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableInitTable::ClearTableSingleton();
    }

    template <class Response>
    void Push(const Response& response) {
        PushBytes(Response::SerializeToBytes(response));
    }
    void PushBytes(const std::vector<uint8_t>& bytes) {
        // The nested braces make args an array of one object, [{"hex": ...}], the shape
        // NextRequest reads; one pair fewer would make the element an array.
        peer.Command({{"cmd", "emit"},
                      {"event", "binaryEvent"},
                      {"args", nlohmann::json::array({{{"hex", testsupport::SocketIOPeer::Hex(bytes)}}})}});
    }

    std::shared_ptr<krov::FakeTimerClock> timerClock = std::make_shared<krov::FakeTimerClock>(1'000'000);
};

}  // namespace sockettest
