#pragma once

#include <memory>

namespace krov {

class HTTPResponse;

// An owned emoticon set and whether it is equipped.
class EmoticonData {
public:
    EmoticonData(int tableNo, bool isUsed) : tableNo_(tableNo), isUsed_(isUsed) {}

    // None for no object.
    static std::shared_ptr<EmoticonData> ConvertToData(const HTTPResponse& json);
    // Takes the equipped flag of the same set; anything else is logged.
    void UpdateData(const EmoticonData* other);

    int tableNo() const { return tableNo_; }
    bool isUsed() const { return isUsed_; }

private:
    int tableNo_;
    bool isUsed_;
};

}  // namespace krov
