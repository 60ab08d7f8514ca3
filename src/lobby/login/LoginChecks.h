#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/MonoSingleton.h"

namespace krov {

// The static-file server that holds the review and maintenance files: the
// build setting "RESOURCESERVER", unless an address was set.
class ResourceServer {
public:
    static std::string Address();  // ends with "/"
    static void SetAddress(std::string address);
    // "?hash=" and a text of UTC now (hour, minute, second, millisecond), so
    // that no cache in between answers with an old file.
    static std::string HashQuery();
};

// Asks whether this build is the one under store review.
class ReviewStateCheckComponent : public engine::Component {
public:
    static constexpr const char* HASH_POSTFIX = "?hash=";
    static std::string REVIEW_STATE_PATH() { return ResourceServer::Address() + "review.txt"; }
    static std::string REVIEW_STATE_GALAXY_PATH() { return ResourceServer::Address() + "review_galaxystore.txt"; }

    void CheckReviewState(std::function<void(bool isReviewState)> checkEndAction);
    bool isCheckingReviewState() const { return _isCheckingReviewState; }

private:
    bool _isCheckingReviewState = false;
};

// Asks whether a maintenance is under way and keeps its title, text and times.
class MaintenaceManager : public MonoSingleton<MaintenaceManager> {
public:
    static constexpr const char* HASH_POSTFIX = "?hash=";
    static std::string MAINTENANCE_PATH() { return ResourceServer::Address() + "maintenance_{0}.json"; }

    // `currentTime` is not used: the device clock decides.
    void CheckMaintenance(DateTime currentTime, std::function<void(bool isProgressMaintenance)> checkEndAction);
    DateTime maintenanceStartTime() const { return _maintenanceStartTime; }
    DateTime maintenanceEndTime() const { return _maintenanceEndTime; }
    const std::string& maintenanceTitle() const { return _maintenanceTitle; }
    const std::string& maintenanceMention() const { return _maintenanceMention; }
    bool isCheckingMaintenance() const { return _isCheckingMaintenance; }
    // The time left until the maintenance ends, on the lobby server's clock.
    std::string GetMaintenanceTimeString() const;

private:
    void ReadMaintenance(const std::string& body, const std::function<void(bool)>& checkEndAction);

    bool _isCheckingMaintenance = false;
    DateTime _maintenanceStartTime;
    DateTime _maintenanceEndTime;
    std::string _maintenanceTitle;
    std::string _maintenanceMention;
};

// The popup of a failed download of a check file: the client cannot go on.
void OpenCheckDownloadFailedPopup();

}  // namespace krov
