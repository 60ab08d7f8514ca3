#pragma once

#include <memory>

#include "framework/OrderedMap.h"

namespace krov {

enum class LogoType : int;

class HTTPResponse;
class KingdomMarkData;

// The parts of a kingdom's mark in a reply ("kingdomMarks"), by part; null
// without a reply. A reply without the array, or with one that cannot be
// read, fails to decode (HTTPDecodeError). A second mark of a part is logged
// and dropped.
// These are the kingdom-mark readings of KROVUtil, kept here so that the
// records read marks the same way.
using KingdomMarkDictionary = OrderedMap<LogoType, std::shared_ptr<KingdomMarkData>>;
std::shared_ptr<KingdomMarkDictionary> ReadKingdomMarkDictionary(const HTTPResponse* res);
// The row of each part the kingdom uses, in the dictionary's order; null for no dictionary.
std::shared_ptr<OrderedMap<LogoType, int>> UsedKingdomMarkTableNos(const KingdomMarkDictionary* marks);

// One part of a kingdom's mark: which part, its row and whether the kingdom uses it.
class KingdomMarkData {
public:
    KingdomMarkData(LogoType logoType, int tableNo, bool used) : _logoType(logoType), _tableNo(tableNo), _used(used) {}
    // None for no object; missing members read as 0 and false.
    static std::shared_ptr<KingdomMarkData> ConvertToData(const HTTPResponse& res);
    // Takes whether the same part is in use; another part is logged and ignored.
    void UpdateData(const KingdomMarkData& other);

    LogoType logoType() const { return _logoType; }
    int tableNo() const { return _tableNo; }
    bool used() const { return _used; }

private:
    LogoType _logoType;
    int _tableNo;
    bool _used;
};

}  // namespace krov
