/*
 * Runs two checks before the login, each of which downloads a small file from the resource server
 * and reports one bool to its callback. The review check compares the app's version with the one
 * in the file; the maintenance check tests whether the present time lies in the file's time window
 * and keeps its texts. Debug mode answers false at once without a download. A file that cannot be
 * fetched or read gives no answer: a popup appears instead, and its button quits the app.
 */
#include "lobby/login/LoginChecks.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonDepth.h"
#include "engine/web/WebRequest.h"
#include "framework/BuildSettings.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PlatformInfoManager.h"
#include "framework/QVConfigHandler.h"
#include "framework/TimeSpan.h"
#include "framework/UpperServices.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/ServiceEnums.h"
#include "rules/DisplayTexts.h"
#include "tables/core/StringTableLoader.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

// Set by hand, it wins over the build configuration's "RESOURCESERVER".
std::string& ResourceServerOverride() {
    // A static inside the function is built on first use, so it is ready even for callers that run
    // during static initialisation.
    static std::string address;
    return address;
}

std::string WithTrailingSlash(std::string address) {
    // "host" becomes "host/" and "host/" stays as it is, so that a path can be appended directly.
    if (address.empty() || address.back() != '/') address += '/';
    return address;
}

// The review and maintenance files are a few lines each.
constexpr uint64_t kMaxCheckFileBytes = 1u << 20;

// Sends a plain GET and hands the finished request to `done` on the main thread.
void Download(const std::string& url, std::function<void(engine::WebRequest&)> done) {
    auto request = engine::WebRequest::Get(url);
    // The limit of 1,048,576 bytes and the completion are both set before Send, so they are in
    // place when the transfer starts.
    request->SetMaxBodyBytes(kMaxCheckFileBytes);
    request->SetCompletion(std::move(done));
    engine::Engine::Current().web().Send(request);
}

bool Failed(const engine::WebRequest& request) {
    // Just 200 to 299 counts as success: 204 passes, while 304 and 404 fail even though a server
    // answered.
    return request.isNetworkError() || request.responseCode() < 200 || request.responseCode() >= 300;
}

std::string ErrorText(const engine::WebRequest& request) {
    // Without a network error the failure lies in the status, so the code stands in for the error
    // text.
    return request.isNetworkError() ? request.error() : "HTTP " + std::to_string(request.responseCode());
}

std::optional<int64_t> ParseMilliseconds(const nlohmann::json& file, const char* member) {
    auto it = file.find(member);
    // The time has to be a JSON string; a bare number is refused like a missing member.
    if (it == file.end() || !it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one integer: "1500" gives 1500, while "1500 ", "+1500", an empty
    // string and a value beyond 64 bits give nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string ResourceServer::Address() {
    // An address set by hand comes first, then the build configuration, then the default given
    // here.
    if (!ResourceServerOverride().empty()) return ResourceServerOverride();
    return WithTrailingSlash(BuildSettings::Get("RESOURCESERVER", "https://resource.krov.example/"));
}

void ResourceServer::SetAddress(std::string address) { ResourceServerOverride() = WithTrailingSlash(std::move(address)); }

std::string ResourceServer::HashQuery() {
    // Milliseconds since midnight UTC, written as hours, minutes, seconds and milliseconds:
    // 13:05:09.042 is 47,109,042 and gives "?hash=130509042". The address thus differs from call
    // to call, which keeps a cache from answering with an older copy. The value repeats after a
    // day.
    const int64_t ms = (DateTime::UtcNow().ticks / DateTime::kTicksPerMillisecond) % (24LL * 3600 * 1000);
    // Two digits each for hours, minutes and seconds and three for milliseconds make nine
    // characters plus the terminator, which fits in 16.
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d%03d", static_cast<int>(ms / 3600000),
                  static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
    return std::string("?hash=") + text;
}

// Returns at once; the app quits when the button is pressed. Both checks use it for a failed
// download and for an unreadable file.
void OpenCheckDownloadFailedPopup() {
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UpperServices::UIString(405),
                                             UpperServices::UIString(736), UpperServices::UIString(311),
                                             [] { engine::Engine::Current().Quit(); });
}

void ReviewStateCheckComponent::CheckReviewState(std::function<void(bool)> checkEndAction) {
    // One check at a time: a second call is logged and dropped, and its callback is not run.
    if (_isCheckingReviewState) {
        Debug::LogError("[ReviewStateCheckManager] CheckReviewState, Already checking review state.");
        return;
    }
    if (!checkEndAction) {
        Debug::LogError("[ReviewStateCheckManager] CheckReviewState, checkEndAction is null.");
        return;
    }
    // The callback runs inside this call, so a caller must be ready for an answer before
    // CheckReviewState returns.
    if (QVConfigHandler::instance().IsDebug()) {
        checkEndAction(false);
        return;
    }
    const OSType os = PlatformInfoManager::GetCurrentOSType();
    switch (os) {
        case OSType::Android:
            Debug::Log("[ReviewStateCheckManager] CheckReviewState, Check OSType.Android.");
            break;
        case OSType::IOS:
            Debug::Log("[ReviewStateCheckManager] CheckReviewState, Check OSType.IOS.");
            break;
        case OSType::PC:
            Debug::Log("[ReviewStateCheckManager] CheckReviewState, Check OSType.PC.");
            break;
        default:
            Debug::LogWarning("[ReviewStateCheckManager] CheckReviewState, Not supported check reviwe state OSType." +
                              EnumName(os));
            // Other systems have no review file to ask for and count as not under review.
            checkEndAction(false);
            return;
    }
    // Set after the early answers above, so that those paths leave no check marked as running.
    _isCheckingReviewState = true;
    // The Galaxy store has its own review file; the other markets share one.
    const std::string path = PlatformInfoManager::GetCurrentMarketType() == MarketType::GalaxyStore
                                 ? REVIEW_STATE_GALAXY_PATH()
                                 : REVIEW_STATE_PATH();
    engine::Ref<ReviewStateCheckComponent> self(this);
    Download(path + ResourceServer::HashQuery(), [self, checkEndAction](engine::WebRequest& request) {
        // If the component is gone, the result is dropped and the callback is not run.
        if (!self) return;
        if (Failed(request)) {
            OpenCheckDownloadFailedPopup();
            Debug::LogError("[ReviewStateCheckManager] DownloadReviewStateData, www has error. error= " +
                            ErrorText(request));
            return;
        }
        std::string reviewVersion = request.responseBody();
        // Files often end in a line break: "1.4.0\r\n" becomes "1.4.0" before the comparison. Just
        // line breaks and spaces at the end are removed.
        while (!reviewVersion.empty() && (reviewVersion.back() == '\n' || reviewVersion.back() == '\r' ||
                                          reviewVersion.back() == ' '))
            reviewVersion.pop_back();
        bool isReview = false;
        try {
            // Under review means equal versions: with "1.4.0" in the file, app 1.4.0 gives true,
            // while 1.3.9 and 1.4.1 give false.
            isReview = Util::CompareVersion(engine::Engine::Current().appVersion(), reviewVersion) == 0;
        } catch (const NumberFormatError& e) {
            // A file that names no version would leave the login waiting for
            // an answer that never comes: it is treated like one that cannot
            // be fetched.
            OpenCheckDownloadFailedPopup();
            Debug::LogError(
                "[ReviewStateCheckManager] DownloadReviewStateData, www has error. error= unreadable review file: " +
                std::string(e.what()));
            return;
        }
        checkEndAction(isReview);
        self->_isCheckingReviewState = false;
    });
}

void MaintenaceManager::CheckMaintenance(DateTime, std::function<void(bool)> checkEndAction) {
    if (_isCheckingMaintenance) {
        Debug::LogError("[MaintenanceManager] CheckMaintenance, Already checking maintenance.");
        return;
    }
    if (!checkEndAction) {
        Debug::LogError("[MaintenanceManager] CheckMaintenance, checkEndAction is null.");
        return;
    }
    if (QVConfigHandler::instance().IsDebug()) {
        checkEndAction(false);
        return;
    }
    _isCheckingMaintenance = true;
    std::string path = MAINTENANCE_PATH();
    // Puts the name of the current language in place of the three characters "{0}". The path must
    // contain that placeholder, since replace throws when find comes back with npos.
    path.replace(path.find("{0}"), 3, EnumName(StringTableLoader::instance().localizing()));
    engine::Ref<MaintenaceManager> self(this);
    Download(path + ResourceServer::HashQuery(), [self, checkEndAction](engine::WebRequest& request) {
        if (!self) return;
        if (Failed(request)) {
            OpenCheckDownloadFailedPopup();
            Debug::LogError("[MaintenaceManager] DownloadMaintenanceData, www has error. error= " +
                            ErrorText(request));
            return;
        }
        // The callback is passed on, so the answer is given by ReadMaintenance once the file has
        // been read.
        self->ReadMaintenance(request.responseBody(), checkEndAction);
    });
}

void MaintenaceManager::ReadMaintenance(const std::string& body, const std::function<void(bool)>& checkEndAction) {
    // Text nested too deeply becomes a null value, and parsing without exceptions turns broken
    // text into a discarded one. Neither is an object, so both fail the test below.
    const nlohmann::json file =
        engine::JsonDepthWithinLimit(body) ? nlohmann::json::parse(body, nullptr, false) : nlohmann::json();
    const auto start = file.is_object() ? ParseMilliseconds(file, "startDate") : std::nullopt;
    const auto end = file.is_object() ? ParseMilliseconds(file, "endDate") : std::nullopt;
    const bool texts = file.is_object() && file.contains("title") && file["title"].is_string() &&
                       file.contains("mention") && file["mention"].is_string();
    // Both times and both texts are required before anything is stored, so an unreadable file
    // leaves the earlier values untouched.
    if (!start || !end || !texts) {
        // A file that cannot be read is treated like one that cannot be fetched.
        OpenCheckDownloadFailedPopup();
        Debug::LogError("[MaintenaceManager] DownloadMaintenanceData, www has error. error= unreadable maintenance file");
        return;
    }
    // The times and texts are stored before the callback runs, so that it can already show them.
    _maintenanceStartTime = DateTime::FromUnixMilliseconds(*start);
    _maintenanceEndTime = DateTime::FromUnixMilliseconds(*end);
    _maintenanceTitle = file["title"].get<std::string>();
    _maintenanceMention = file["mention"].get<std::string>();
    const DateTime now = DateTime::UtcNow();
    // The start belongs to the window and the end does not: for 1000 to 2000, the times 1000 and
    // 1999 are in maintenance, and 2000 is not.
    const bool inProgress = now >= _maintenanceStartTime && now < _maintenanceEndTime;
    Debug::Log(std::string("[Maintenance] CheckMaintenanceTime, isProgressMaintenance= ") +
               (inProgress ? "True" : "False"));
    checkEndAction(inProgress);
    _isCheckingMaintenance = false;
}

std::string MaintenaceManager::GetMaintenanceTimeString() const {
    // Counts from the lobby server's time to the stored end, so a maintenance file has to have
    // been read first.
    return KROVUtil::GetDisplayRemainingTimeString(
        TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), _maintenanceEndTime));
}

}  // namespace krov
