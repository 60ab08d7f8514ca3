#include "state/BuffData.h"

#include "framework/Debug.h"
#include "framework/Util.h"
#include "state/SmallRecords.h"

namespace krov {

std::shared_ptr<BuffData> BuffData::ConvertToData(const ItemData& item) {
    auto buff = std::make_shared<BuffData>();
    buff->no_ = item.no();
    buff->tableNo_ = item.tableNo();
    buff->expireTime_ = item.expireTime();
    buff->nextAvailableTime_ = item.nextAvailableTime();
    try {
        buff->expireDateTime_ = Util::ConvertUnixTimeToDateTime(item.expireTime());
    } catch (const NumberFormatError&) {
        Debug::LogErrorWithAdditionalData("[BuffData] ConvertToData, expireTime is not a number. no= ",
                                          std::to_string(item.no()));
    }
    return buff;
}

}  // namespace krov
