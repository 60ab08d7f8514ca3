#include "state/records/events/ReplyNumbers.h"

#include <nlohmann/json.hpp>

#include "tables/core/SheetText.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

double DecodeDouble(const HTTPResponse& json, const std::string& key) {
    const nlohmann::json* value = json.GetData(key);
    if (!value || value->is_null()) return 0;
    if (value->is_number()) return value->get<double>();
    double parsed = 0;
    if (value->is_string() && ParseCell(value->get_ref<const std::string&>(), parsed)) return parsed;
    throw HTTPDecodeError("[HTTPResponse] Decode, value is not a number at '" + key + "'");
}

}  // namespace krov
