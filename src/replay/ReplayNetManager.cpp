/*
 * Downloads a replay file in a routine and hands its bytes to StorageReplay. The file name and the
 * address are checked before a request is made; then the routine waits for the reply, checks its
 * result and status, stores the body and calls back. A step that fails logs and ends the routine,
 * so the callback means that the save returned without an exception.
 */
#include "replay/ReplayNetManager.h"

#include <cctype>
#include <vector>

#include "engine/Engine.h"
#include "engine/web/WebRequest.h"
#include "framework/BuildSettings.h"
#include "framework/Debug.h"
#include "state/StorageReplay.h"
#include "state/StorageReplayFile.h"

namespace krov {

namespace {

void LogDownloadError(const std::string& text) { Debug::LogError("[ReplayNetManager] DownloadReplayDataSequence, " + text); }

}  // namespace

// Cuts the host name out of the address and compares it as a whole, ignoring case: an authority of
// abc:8443 gives the name abc. An empty host allows nothing.
bool ReplayNetManager::IsAllowedAddress(std::string_view url, std::string_view host) {
    constexpr std::string_view scheme = "https://";
    if (host.empty() || !url.starts_with(scheme)) return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // In an authority such as a:b@c the host is c, while the cut at the first colon below would
    // give a.
    if (authority.find('@') != std::string_view::npos) return false;
    const std::string_view name = authority.substr(0, authority.find(':'));
    // Equal lengths let the loop index both names, and they rule out a longer name that merely
    // begins with the host.
    if (name.size() != host.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(host[i])))
            return false;
    return true;
}

engine::RoutineHandle ReplayNetManager::DownloadReplayBattleData(uint64_t userNo, std::string fileName,
                                                                 std::string downloadURL, Callback callback) {
    return StartRoutine(
        DownloadReplayDataSequence(userNo, std::move(fileName), std::move(downloadURL), std::move(callback)),
        kDownloadRoutine);
}

// The parameters are taken by value because the routine still needs them after the wait, when the
// caller's own strings may be gone.
engine::Routine ReplayNetManager::DownloadReplayDataSequence(uint64_t userNo, std::string fileName,
                                                             std::string downloadURL, Callback callback) {
    if (!replayfile::IsSafeFileName(fileName)) {
        LogDownloadError("not a plain file name: " + fileName);
        co_return;
    }
    if (!IsAllowedAddress(downloadURL, BuildSettings::Get("REPLAYHOST", "replay.krov.example"))) {
        LogDownloadError("address refused, not https on the replay host: " + downloadURL);
        co_return;
    }
    auto request = engine::WebRequest::Get(downloadURL);
    // The cap is 4u << 20, that is 4194304 bytes.
    request->SetMaxBodyBytes(kMaxDownloadBytes);
    // A redirect could lead anywhere; the reply must come from the address checked.
    request->SetFollowRedirects(false);
    engine::Engine::Current().web().Send(request);
    co_await engine::WaitFor(request);
    if (request->result() != engine::WebRequestResult::Success) {
        LogDownloadError("error: " + request->error());
        co_return;
    }
    // Only a plain 200 is stored; a 204 or a 206 ends here too.
    if (request->responseCode() != 200) {
        LogDownloadError("error: status " + std::to_string(request->responseCode()));
        co_return;
    }
    // Stored as it came: the file is read, and a bad one told, when it is watched.
    const std::string& body = request->responseBody();
    try {
        StorageReplay::instance().SaveReplayBattleData(userNo, fileName, std::vector<uint8_t>(body.begin(), body.end()));
    } catch (const std::exception& error) {
        LogDownloadError(std::string("error: ") + error.what());
        co_return;
    }
    if (callback) callback();
}

}  // namespace krov
