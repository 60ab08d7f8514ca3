#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace krov {

enum class KingdomHistoryType : int;
enum class KingdomMemberType : int;
enum class UnitSummonType : int;
enum class WealthType : int;

class HTTPResponse;

// One line of a kingdom's history: who did what to which card, and the
// levels or quantities before and after.
class KingdomHistoryData {
public:
    KingdomHistoryData(uint64_t userNo, std::optional<std::string> nick, KingdomHistoryType historyType, WealthType wealthType, UnitSummonType cardType,
                       int cardTableNo, KingdomMemberType memberType, int beforeLevel, int afterLevel, int beforeQuantity,
                       int afterQuantity);
    // None for no object; missing keys read as 0 and no nickname.
    static std::shared_ptr<KingdomHistoryData> ConvertToData(const HTTPResponse& json);

    uint64_t userNo() const { return _userNo; }
    // None when the entry names no nickname.
    const std::optional<std::string>& nick() const { return _nick; }
    KingdomHistoryType historyType() const { return _historyType; }
    WealthType wealthType() const { return _wealthType; }
    // Camp or Guardian for a castle or guardian upgrade.
    UnitSummonType cardType() const { return _cardType; }
    int cardTableNo() const { return _cardTableNo; }
    KingdomMemberType memberType() const { return _memberType; }
    int beforeLevel() const { return _beforeLevel; }
    int afterLevel() const { return _afterLevel; }
    int beforeQuantity() const { return _beforeQuantity; }
    int afterQuantity() const { return _afterQuantity; }

private:
    uint64_t _userNo;
    std::optional<std::string> _nick;
    KingdomHistoryType _historyType;
    WealthType _wealthType;
    UnitSummonType _cardType;
    int _cardTableNo;
    KingdomMemberType _memberType;
    int _beforeLevel;
    int _afterLevel;
    int _beforeQuantity;
    int _afterQuantity;
};

}  // namespace krov
