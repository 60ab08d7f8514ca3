#pragma once

#include <string>

#include "engine/Object.h"
#include "framework/OrderedMap.h"

namespace engine {
class UISprite;
}  // namespace engine

namespace krov {

enum class LogoType : int;
class KingdomBaseData;
class KingdomData;

// A kingdom's emblem drawn from its five parts (pattern and its colour,
// symbol and its colour, border), or the placeholder that stands for no
// kingdom when the parts are incomplete or unknown to the logo table.
class KingdomMarkItem : public engine::Component {
public:
    enum class Parts : int { kNoKingdomMark = 1, kKingdomMark = 2 };
    enum class KingdomMarkParts : int { kPattern = 1, kSymbol = 2, kFrame = 3 };
    using MarkTableNoDictionary = OrderedMap<LogoType, int>;

    // A null map or one of four entries or fewer shows the placeholder.
    void SetData(const MarkTableNoDictionary* kingdomMarkTableNoDictionary);
    // The kingdom's current emblem: the parts it has applied.
    void SetData(const KingdomData& kingdom);
    void SetData(const KingdomBaseData& kingdom);
    void SetData(int patternIndex, int patternColorIndex, int symbolIndex, int symbolColorIndex, int frameIndex);
    void SetNoKingdomMarkObjectActive();

    const std::string& patternSpriteName() const { return _patternSpriteName; }
    const std::string& symbolSpriteName() const { return _symbolSpriteName; }
    const std::string& frameSpriteName() const { return _frameSpriteName; }
    bool isNoKingdomMarkShown() const;

private:
    void Initialize();
    // The logo table's resource name of a part; false (logged) when the table does not offer it.
    static bool SetKingdomLogoResource(int tableNo, LogoType logoType, std::string& resourceName);
    void SetUI();
    void SetKingdomMarkObjectsActive(bool hasMark);

    engine::GameObject* _noKingdomMarkObject = nullptr;
    engine::GameObject* _kingdomMarkObject = nullptr;
    engine::UISprite* _patternSprite = nullptr;
    engine::UISprite* _symbolSprite = nullptr;
    engine::UISprite* _frameSprite = nullptr;
    std::string _patternSpriteName;
    std::string _symbolSpriteName;
    std::string _frameSpriteName;
    bool _isInitialize = false;
};

}  // namespace krov
