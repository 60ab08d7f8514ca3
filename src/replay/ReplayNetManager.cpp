#include "replay/ReplayNetManager.h"

#include <cctype>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Engine.h"
#include "engine/web/WebRequest.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "net/http/GzipText.h"
#include "state/StorageReplay.h"
#include "state/StorageReplayFile.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace krov {

namespace {

void LogDownloadError(const std::string& text, const ReplayNetManager::Callback& failed) {
    Debug::LogError("[ReplayNetManager] DownloadReplayDataSequence, " + text);
    if (failed) failed();
}

}  // namespace

bool ReplayNetManager::IsAllowedAddress(std::string_view url, std::string_view host) {
    constexpr std::string_view scheme = "https://";
    if (host.empty() || !url.starts_with(scheme)) return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return false;
    const std::string_view name = authority.substr(0, authority.find(':'));
    if (name.size() != host.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(host[i])))
            return false;
    return true;
}

bool ReplayNetManager::IsReplayBattleFile(std::string_view bytes) {
    if (bytes.size() > kMaxDownloadBytes) return false;
    const std::optional<std::string> content = GunzipText(bytes, replayfile::kMaxDecompressedBytes);
    if (!content) return false;
    try {
        const auto* data = reinterpret_cast<const std::uint8_t*>(content->data());
        Replay::ReplayBattle::Deserialize(std::span<const std::uint8_t>(data, content->size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ReplayNetManager::DownloadReplayBattleData(uint64_t userNo, const std::string& fileName,
                                                const std::string& downloadURL, Callback callback,
                                                Callback failed) {
    if (!replayfile::IsSafeFileName(fileName)) return LogDownloadError("not a plain file name: " + fileName, failed);
    if (!IsAllowedAddress(downloadURL, QVConfigHandler::instance().configData().replayHost))
        return LogDownloadError("address refused, not https on the replay host: " + downloadURL, failed);
    auto request = engine::WebRequest::Get(downloadURL);
    request->SetTimeout(kTimeoutSeconds);
    // A redirect could lead anywhere; the reply must come from the address checked.
    request->SetFollowRedirects(false);
    request->SetCompletion([userNo, fileName, callback = std::move(callback), failed = std::move(failed)](engine::WebRequest& done) {
        if (done.result() != engine::WebRequestResult::Success)
            return LogDownloadError("error: " + done.error(), failed);
        if (done.responseCode() != 200)
            return LogDownloadError("error: status " + std::to_string(done.responseCode()), failed);
        const std::string& body = done.responseBody();
        if (!IsReplayBattleFile(body)) return LogDownloadError("error: not a replay file: " + fileName, failed);
        try {
            StorageReplay::instance().SaveReplayBattleData(userNo, fileName,
                                                           std::vector<uint8_t>(body.begin(), body.end()));
        } catch (const std::exception& error) {
            return LogDownloadError(std::string("error: ") + error.what(), failed);
        }
        if (callback) callback();
    });
    engine::Engine::Current().web().Send(std::move(request));
}

}  // namespace krov
