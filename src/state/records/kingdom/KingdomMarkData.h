#pragma once

#include <memory>

namespace krov {

enum class LogoType : int;

class HTTPResponse;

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
