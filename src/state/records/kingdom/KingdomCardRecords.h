#pragma once

#include <cstdint>
#include <memory>
#include <vector>


namespace krov {

enum class KingdomSkinType : int;
enum class UnitSummonType : int;

class HTTPResponse;

// The level of the kingdom's castle (Camp) or guardian.
class KingdomNonUnitCardData {
public:
    KingdomNonUnitCardData(UnitSummonType unitSummonType, int unitLevel) : _unitSummonType(unitSummonType), _unitLevel(unitLevel) {}
    // None for no object; a missing key reads as 0.
    static std::shared_ptr<KingdomNonUnitCardData> ConvertToData(const HTTPResponse& res);
    // Takes the level of a record of the same card; another is logged and ignored.
    void UpdateData(const KingdomNonUnitCardData& other);
    UnitSummonType unitSummonType() const { return _unitSummonType; }
    int unitLevel() const { return _unitLevel; }

private:
    UnitSummonType _unitSummonType;
    int _unitLevel;
};

// A skin the kingdom owns for its castle or guardian.
class KingdomNonUnitCostumeData {
public:
    KingdomNonUnitCostumeData(KingdomSkinType kingdomSkinType, int tableNo, bool used)
        : _kingdomSkinType(kingdomSkinType), _tableNo(tableNo), _used(used) {}
    static std::shared_ptr<KingdomNonUnitCostumeData> ConvertToData(const HTTPResponse& res);
    // Takes the in-use flag of the same skin; another is logged and ignored.
    void UpdateData(const KingdomNonUnitCostumeData& other);
    KingdomSkinType kingdomSkinType() const { return _kingdomSkinType; }
    int tableNo() const { return _tableNo; }
    bool used() const { return _used; }

private:
    KingdomSkinType _kingdomSkinType;
    int _tableNo;
    bool _used;
};

// A special (costume card) the kingdom owns for one of its cards.
class KingdomSpecialData {
public:
    KingdomSpecialData(int cardTableNo, bool isUsed) : _cardTableNo(cardTableNo), _isUsed(isUsed) {}
    static std::shared_ptr<KingdomSpecialData> ConvertToData(const HTTPResponse& res);
    // Takes the in-use flag of the same special; another is logged and ignored.
    void UpdateData(const KingdomSpecialData& other);
    int cardTableNo() const { return _cardTableNo; }
    bool isUsed() const { return _isUsed; }

private:
    int _cardTableNo;
    bool _isUsed;
};

// The signed-in member's like of one kingdom card.
class KingdomMemberCardLikeData {
public:
    KingdomMemberCardLikeData(uint64_t userNo, int cardTableNo, bool liked) : _userNo(userNo), _cardTableNo(cardTableNo), _liked(liked) {}
    static std::shared_ptr<KingdomMemberCardLikeData> ConvertToData(const HTTPResponse& res);
    // Takes the like of the same card (the member stays); another is logged and ignored.
    void UpdateData(const KingdomMemberCardLikeData& other);
    uint64_t userNo() const { return _userNo; }
    int cardTableNo() const { return _cardTableNo; }
    bool liked() const { return _liked; }

private:
    uint64_t _userNo;
    int _cardTableNo;
    bool _liked;
};

}  // namespace krov
