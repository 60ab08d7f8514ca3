#pragma once

#include <cstdint>
#include <memory>

#include "framework/DateTime.h"
#include "framework/OrderedMap.h"

namespace krov {

// Base of records kept in a DataPoolingDictionary: when the record was
// stored or last refreshed (UTC).
class DataPoolingClassBase {
public:
    virtual ~DataPoolingClassBase() = default;
    DateTime dataUpdateTime() const { return _dataUpdateTime; }
    void SetDataUpdateTime(DateTime dataUpdateTime_) { _dataUpdateTime = dataUpdateTime_; }

    // The same calendar moment 100 years later (29 February becomes 28 February).
    static DateTime AddHundredYears(DateTime time);

private:
    DateTime _dataUpdateTime;
};

// A bounded cache of records by 64-bit key that drops the record stored or
// refreshed longest ago. It removes one record only when it already holds
// more than the maximum, so it holds at most maximum + 1 records.
template <class T>
class DataPoolingDictionary {
public:
    static constexpr int DEFAULT_MAX_DATA_VALUE = 50;

    DataPoolingDictionary() = default;
    explicit DataPoolingDictionary(int maxDataCount) : _maxDataCount(maxDataCount < 2 ? 1 : maxDataCount) {}

    // A pinned record (isNotErasedData) carries a time 100 years ahead, so
    // it goes only when nothing but pinned records is left.
    void AddData(uint64_t dataKey, std::shared_ptr<T> data, bool isNotErasedData = false) {
        DateTime now = DateTime::UtcNow();
        if (isNotErasedData) now = DataPoolingClassBase::AddHundredYears(now);
        if (data) data->SetDataUpdateTime(now);
        if (auto* existing = _dataDictionary.Find(dataKey)) {
            *existing = std::move(data);
            return;
        }
        if (static_cast<int>(_dataDictionary.size()) > _maxDataCount) RemoveOldest();
        _dataDictionary.Add(dataKey, std::move(data));
    }
    // The record, or none; reading does not refresh its time.
    std::shared_ptr<T> GetData(uint64_t dataKey) const {
        const auto* found = _dataDictionary.Find(dataKey);
        return found ? *found : nullptr;
    }
    void RemoveData(uint64_t dataKey) { _dataDictionary.Remove(dataKey); }
    void ClearData() { _dataDictionary.clear(); }

    int count() const { return static_cast<int>(_dataDictionary.size()); }
    int maxDataCount() const { return _maxDataCount; }

private:
    void RemoveOldest() {
        const uint64_t* oldestKey = nullptr;
        DateTime oldestTime;
        for (const auto& [key, record] : _dataDictionary) {
            DateTime time = record ? record->dataUpdateTime() : DateTime{INT64_MIN};
            if (!oldestKey || time < oldestTime) {
                oldestKey = &key;
                oldestTime = time;
            }
        }
        if (oldestKey) _dataDictionary.Remove(*oldestKey);
    }

    int _maxDataCount = DEFAULT_MAX_DATA_VALUE;
    OrderedMap<uint64_t, std::shared_ptr<T>> _dataDictionary;
};

}  // namespace krov
