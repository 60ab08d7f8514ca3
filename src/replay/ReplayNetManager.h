#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "framework/MonoSingleton.h"

namespace krov {

// Fetches replay files named by battle records into the user's folder of
// replay files, each download a routine of its own on this manager.
// Addresses come from server lists and pushes, so only https addresses on
// the configured replay host are fetched, and a reply past the size cap is
// refused; what arrives is stored unchanged and read when it is watched.
class ReplayNetManager : public MonoSingleton<ReplayNetManager> {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kDownloadRoutine = "DownloadReplayDataSequence";
    static constexpr std::size_t kMaxDownloadBytes = 4u << 20;

    // Starts the download routine on the manager and returns at once, with the routine.
    engine::RoutineHandle DownloadReplayBattleData(uint64_t userNo, std::string fileName, std::string downloadURL,
                                                   Callback callback);
    // The download: `callback` runs once the file is stored. A refused
    // address or a failed download is logged, stores nothing and calls
    // nobody back.
    engine::Routine DownloadReplayDataSequence(uint64_t userNo, std::string fileName, std::string downloadURL,
                                               Callback callback);

    // Whether `url` is "https://<host>/..." for exactly that host (any port).
    static bool IsAllowedAddress(std::string_view url, std::string_view host);
};

}  // namespace krov
