#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "framework/Enum.h"
#include "framework/OrderedMap.h"

namespace krov {

// One parameter of an analytics event. Back-ends send its text: numbers in
// decimal, enumeration values by member name.
class AnalyticsValue {
public:
    struct EnumValue {
        int value;
        std::string name;
        friend bool operator==(const EnumValue&, const EnumValue&) = default;
    };
    using Value = std::variant<bool, int32_t, int64_t, uint64_t, float, double, std::string, EnumValue>;

    AnalyticsValue(bool v) : value_(v) {}
    AnalyticsValue(int32_t v) : value_(v) {}
    AnalyticsValue(int64_t v) : value_(v) {}
    AnalyticsValue(uint64_t v) : value_(v) {}
    AnalyticsValue(float v) : value_(v) {}
    AnalyticsValue(double v) : value_(v) {}
    AnalyticsValue(std::string v) : value_(std::move(v)) {}
    AnalyticsValue(const char* v) : value_(std::string(v)) {}
    template <class E>
        requires std::is_enum_v<E>
    AnalyticsValue(E v) : value_(EnumValue{static_cast<int>(v), EnumName(v)}) {}

    const Value& value() const { return value_; }
    std::string ToText() const;
    friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

private:
    Value value_;
};

// Event parameters in the order they were added.
using AnalyticsDictionary = OrderedMap<std::string, AnalyticsValue>;

// An analytics back-end.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SendAnalytics(const std::string& logEventName, const AnalyticsDictionary& dataDictionary) = 0;
    virtual bool IsAnalyticsReady() const = 0;
    // The back-end's name in developer logs.
    virtual std::string AnalyticsName() const = 0;
};

}  // namespace krov
