/*
 * Builds an emoticon record from a reply and later refreshes it in place, so those sharing the
 * pointer see the new equipped flag.
 */
#include "state/records/social/EmoticonData.h"

#include "framework/Debug.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<EmoticonData> EmoticonData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<EmoticonData>(json.DecodeInt("tableNo"), json.DecodeBool("used"));
}

void EmoticonData::UpdateData(const EmoticonData* other) {
    if (!other) {
        Debug::LogError("[EmoticonData] UpdateData, emoticonData is null");
        return;
    }
    // The set number is the record's identity and is never overwritten; a mismatch leaves the flag
    // as it was.
    if (other->_tableNo != _tableNo) {
        Debug::LogError("[EmoticonData] UpdateData, _tableNo not equal to emoticonData.tableNo");
        return;
    }
    _isUsed = other->_isUsed;
}

}  // namespace krov
