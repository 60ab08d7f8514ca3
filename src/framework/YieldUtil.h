#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>

#include "engine/Routine.h"
#include "framework/DataPoolingDictionary.h"

namespace krov {

// A reusable wait of a fixed number of seconds of scaled time, counted from
// the moment a routine awaits it: `co_await *YieldUtil::GetWaitForSeconds(0.5);`
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    float seconds() const { return _seconds; }

    bool await_ready() const noexcept { return false; }
    // Awaited by the thousand in a battle (every effect waiting for its
    // particles): kept inline.
    void await_suspend(std::coroutine_handle<> routine) const { engine::WaitSeconds(_seconds).await_suspend(routine); }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

// One shared wait object per duration, so that routines waiting the same
// time do not allocate one per wait. Main thread only.
class YieldUtil {
public:
    static constexpr int YIELD_CACHE_COUNT = 10;

    class YieldCacheData : public DataPoolingClassBase {
    public:
        explicit YieldCacheData(float second) : _waitForSeconds(std::make_shared<WaitForSeconds>(second)) {}
        const std::shared_ptr<const WaitForSeconds>& waitForSeconds() const { return _waitForSeconds; }

    private:
        std::shared_ptr<const WaitForSeconds> _waitForSeconds;
    };

    static std::shared_ptr<const WaitForSeconds> GetWaitForSeconds(float second);
    // The cache key of a duration: its 100-ns ticks, computed in single precision.
    static int64_t DurationKey(float second);

private:
    static DataPoolingDictionary<YieldCacheData>& cache();
};

}  // namespace krov
