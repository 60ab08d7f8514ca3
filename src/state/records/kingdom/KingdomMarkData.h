#pragma once

#include <memory>

namespace krov {

enum class LogoType : int;

class HTTPResponse;

// One part of a kingdom's mark: which part, its row and whether the kingdom uses it.
class KingdomMarkData {
public:
    KingdomMarkData() = default;
    KingdomMarkData(LogoType logoType, int tableNo, bool used) : logoType(logoType), tableNo(tableNo), used(used) {}
    // None for no object; missing members read as 0 and false.
    static std::shared_ptr<KingdomMarkData> ConvertToData(const HTTPResponse& res);
    // Takes whether the same part is in use; another part is logged and ignored.
    void UpdateData(const KingdomMarkData& other);

    LogoType logoType{};
    int tableNo = 0;
    bool used = false;
};

}  // namespace krov
