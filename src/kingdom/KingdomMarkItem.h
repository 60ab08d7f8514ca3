#pragma once

#include <string>

#include "engine/Object.h"
#include "framework/OrderedMap.h"

namespace engine {
class UISprite;
}  // namespace engine

namespace krov {

enum class LogoType : int;

// A kingdom's emblem: pattern (with its colour), symbol (with its colour)
// and frame sprites drawn from the rows of the kingdom logo table, or the
// placeholder that stands for no kingdom.
class KingdomMarkItem : public engine::Component {
public:
    enum class Parts : int { kNoKingdomMark = 1, kKingdomMark = 2 };
    enum class KingdomMarkParts : int { kPattern = 1, kSymbol = 2, kFrame = 3 };

    // Draws the emblem of a part -> logo row map; a map without all five
    // parts shows the placeholder.
    void SetData(const OrderedMap<LogoType, int>* kingdomMarkTableNoDictionary);
    // Draws the emblem from the five logo rows; a row that offers no such
    // part shows the placeholder.
    void SetData(int patternIndex, int patternColorIndex, int symbolIndex, int symbolColorIndex, int frameIndex);
    void SetNoKingdomMarkObjectActive();

    const std::string& patternSpriteName() const { return _patternSpriteName; }
    const std::string& symbolSpriteName() const { return _symbolSpriteName; }
    const std::string& frameSpriteName() const { return _frameSpriteName; }
    bool isKingdomMarkShown() const;

private:
    void Initialize();
    void SetKingdomMarkObjectsActive(bool hasKingdomMark);
    static bool SetKingdomLogoResource(int tableNo, LogoType logoType, std::string& resourceName);

    engine::GameObject* _noKingdomMark = nullptr;
    engine::GameObject* _kingdomMark = nullptr;
    engine::UISprite* _patternSprite = nullptr;
    engine::UISprite* _symbolSprite = nullptr;
    engine::UISprite* _frameSprite = nullptr;
    std::string _patternSpriteName;
    std::string _symbolSpriteName;
    std::string _frameSpriteName;
    bool _isInitialize = false;
};

// Lets layouts name the kingdom widgets.
void RegisterKingdomComponents();

}  // namespace krov
