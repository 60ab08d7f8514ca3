// The "get_user" reply as sign-in reads it: the server clock, then the
// user's records. A reply the records cannot take ends in an error, as at
// the reply handler's boundary.

#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "framework/enums/ServerType.h"
#include "state/StorageUser.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::CurrentEngine();
    try {
        const auto res = krov::HTTPResponse::Parse(std::string(fuzzsupport::Text(data, size)));
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby,
                                                             res.DecodeStr({"serverTime"}).value_or(""));
        krov::StorageUser::instance().SetUserData(res);
    } catch (const std::exception&) {
    }
    return 0;
}
