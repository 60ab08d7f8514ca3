#pragma once

#include <memory>
#include <string>

#include "state/records/replay/ReplayData.h"
#include "wire/http/HTTPResponse.h"

namespace testsupport {

// A record as the game server's replay list gives it, written as one JSON object.
inline krov::RecordData RecordFromJson(const std::string& json) {
    return krov::RecordData(krov::HTTPResponse::Parse(json));
}

// A replay holding the record, kept as the stores keep it.
inline std::shared_ptr<krov::ReplayData> ReplayOf(krov::RecordData record) {
    auto replay = std::make_shared<krov::ReplayData>();
    replay->SetRecordData(std::move(record));
    return replay;
}

}  // namespace testsupport
