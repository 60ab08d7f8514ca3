#include "state/records/events/ReplyNumbers.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "tables/core/SheetText.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

double DecodeDouble(const HTTPResponse& json, const std::string& key) {
    const nlohmann::json* value = json.GetData(key);
    if (!value || value->is_null()) return 0;
    // A reply's JSON holds no infinity, but an exponent past the double's range would read as one.
    if (value->is_number() && std::isfinite(value->get<double>())) return value->get<double>();
    double parsed = 0;
    if (value->is_string() && ParseCell(value->get_ref<const std::string&>(), parsed)) return parsed;
    throw HTTPDecodeError("[HTTPResponse] Decode, value is not a number at '" + key + "'");
}

}  // namespace krov
