#pragma once

#include <memory>

namespace krov {

class HTTPResponse;

// An owned emoticon set and whether it is equipped.
class EmoticonData {
public:
    EmoticonData(int tableNo, bool isUsed) : _tableNo(tableNo), _isUsed(isUsed) {}

    // None for no object.
    static std::shared_ptr<EmoticonData> ConvertToData(const HTTPResponse& json);
    // Takes the equipped flag of the same set; anything else is logged.
    void UpdateData(const EmoticonData* other);

    int tableNo() const { return _tableNo; }
    bool isUsed() const { return _isUsed; }

private:
    int _tableNo;
    bool _isUsed;
};

}  // namespace krov
