/*
 * Holds the untemplated parts of the pools: expiry arithmetic, a cache of wait objects keyed by
 * duration, the state changes of pooled items, and helpers that create or discard pooled objects.
 * Items report each state change through a pair of delegates, and the wait cache is one static
 * pool shared by all callers.
 */
#include <chrono>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "framework/BuildMode.h"
#include "framework/DataPoolingDictionary.h"
#include "framework/Debug.h"
#include "framework/ObjectPoolingItem.h"
#include "framework/ObjectPoolingList.h"
#include "framework/ResourceLoader.h"
#include "framework/YieldUtil.h"

namespace krov {

DateTime DataPoolingClassBase::AddHundredYears(DateTime time) {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const sys_time<Ticks> moment{Ticks(time.ticks - DateTime::kUnixEpochTicks)};
    // Rounding down, not toward zero, keeps the time of day non-negative for moments before 1970.
    const sys_days day = floor<days>(moment);
    year_month_day date{day};
    date += years(100);
    // 29 February 2000 plus 100 years is no valid date, as 2100 is not a leap year, so it becomes
    // 28 February 2100 with the time of day kept.
    if (!date.ok()) date = date.year() / date.month() / last;
    return {(sys_days(date) + (moment - day)).time_since_epoch().count() + DateTime::kUnixEpochTicks};
}

// Half a second gives 5000000; durations that truncate to the same number share one cached wait.
int64_t YieldUtil::DurationKey(float second) { return static_cast<int64_t>(second * 10000000.0f); }

DataPoolingDictionary<YieldUtil::YieldCacheData>& YieldUtil::cache() {
    static DataPoolingDictionary<YieldCacheData> pool(YIELD_CACHE_COUNT);
    return pool;
}

std::shared_ptr<const WaitForSeconds> YieldUtil::GetWaitForSeconds(float second) {
    const auto key = static_cast<uint64_t>(DurationKey(second));
    if (auto cached = cache().GetData(key)) {
        // A hit renews the entry's update time and returns the same shared object to each caller,
        // hence the pointer to const.
        cached->SetDataUpdateTime(DateTime::UtcNow());
        return cached->waitForSeconds();
    }
    auto created = std::make_shared<YieldCacheData>(second);
    cache().AddData(key, created, false);
    return created->waitForSeconds();
}

void ObjectPoolingItemBase::Initialize() {
    if (_isInitialized) return;
    OnInitialize();
    // Set only after the hook returns, so a hook that throws is run again by the next call.
    _isInitialized = true;
}

void ObjectPoolingItemBase::Activate() {
    OnActivate();
    // The flag changes before the delegate runs, so the delegate already sees the item as taken;
    // Inactivate keeps the same order.
    _isAvaliable = false;
    if (_onItemActiveDelegate) _onItemActiveDelegate(this);
}

void ObjectPoolingItemBase::Inactivate() {
    OnInactivate();
    _isAvaliable = true;
    if (_onItemInactiveDeleagte) _onItemInactiveDeleagte(this);
}

void ObjectPoolingItemBase::SetItemStateChangeDelegate(OnItemActivateDeleagte onItemActive,
                                                       OnItemInactivateDelegate onItemInactive) {
    _onItemActiveDelegate = std::move(onItemActive);
    _onItemInactiveDeleagte = std::move(onItemInactive);
}

ObjectPoolingItemBase* ObjectPoolingItemBase::component() {
    if (!_component) _component = gameObject().GetComponent<ObjectPoolingItemBase>();
    return _component.get();
}

void ObjectPoolingItemBase::OnActivate() { gameObject().SetActive(true); }

void ObjectPoolingItemBase::OnInactivate() { gameObject().SetActive(false); }

namespace detail {

bool PoolReporterOn() { return buildmode::IsReporterOn(); }

void LogPoolError(const char* message) { Debug::LogError(message); }

engine::GameObject* CreatePooledObject(const std::string& path, engine::GameObject* parent, bool isBundle) {
    engine::GameObject* created = ResourceLoader::CreatePrefab(path, parent, isBundle);
    if (!created) Debug::LogError("[ObjectPoolingList] GetObject, Prefab instance is null. path= " + path);
    return created;
}

void DiscardPooledObject(engine::GameObject* object, const std::string& path) {
    Debug::LogError("[ObjectPoolingList] GetObject, Component is null. path= " + path);
    // The object was created but lacks the wanted component, so it is destroyed rather than left
    // in the scene.
    engine::Engine::Current().Destroy(object);
}

}  // namespace detail

}  // namespace krov
