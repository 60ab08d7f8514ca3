#pragma once

#include <map>

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class CardData;
class CardInfoSingleStatItem;

// The panel a long press on a hand card opens over the hand: the card's name,
// one stat line per entry of its info-control row and its skill.
class UnitStatInfoPanel {
public:
    enum class Parts : int { kUnitName = 1, kStatGrid = 2, kSkillParent = 3 };
    enum class SkillParts : int { kIcon = 1, kName = 2, kDescription = 3 };

    // Binds the panel's parts; the panel starts hidden.
    void Bind(engine::GameObject* panel);
    // Shows the panel; false when it was open already or has no object.
    bool Open();
    // Fills the panel with the card's name, stat lines and skill.
    void SetData(const CardData& card);
    void Close();

    bool isOpen() const { return _isUnitStatInfoOpen; }
    engine::GameObject* panel() const { return _unitStatInfoParent; }

private:
    engine::GameObject* _unitStatInfoParent = nullptr;
    engine::UILabel* _unitNameLabel = nullptr;
    engine::UIGrid* _unitStatInfoGrid = nullptr;
    std::map<int, CardInfoSingleStatItem*> _unitStatInfoDic;
    engine::GameObject* _unitSkillInfoParent = nullptr;
    engine::UITexture* _skillIcon = nullptr;
    engine::UILabel* _skillName = nullptr;
    engine::UILabel* _skillDesc = nullptr;
    bool _isUnitStatInfoOpen = false;
};

}  // namespace krov
