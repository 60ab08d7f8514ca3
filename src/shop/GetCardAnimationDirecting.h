#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class InGameCard;
class KrovObjControllerBase;
class TableCardData;
class TableUnitData;

// The full-screen presentation of one newly acquired card: its name, and
// either its units as battle-unit views that attack once and then stand
// idle, or (spells, buildings) its card face. Cards with an illustration use
// the second layout. A background click ends it and calls the caller back.
class GetCardAnimationDirecting : public engine::Component {
public:
    enum class Parts : int { kNormalDirectingParent = 1, kIllustrationDirectingParent = 2, kBackgroundButton = 99 };
    // Unit count -> the local positions of the units.
    using Formation = std::map<int, std::vector<engine::Vec3>>;
    using UnitAttackMotionPlayDelgate = std::function<void(const std::vector<engine::Ref<KrovObjControllerBase>>&,
                                                           const std::vector<const TableUnitData*>&)>;

    // One layout of the presentation.
    class DirectingPart {
    public:
        enum class Parts : int { kUnitParent = 1, kCardParent = 2, kTitle = 3, kIllustraionTexture = 4 };
        enum class UnitDirectingParts : int { kUnitDirectingParent = 0 };

        DirectingPart(engine::GameObject* root, const Formation* formation, UnitAttackMotionPlayDelgate attack);
        engine::GameObject* root() const { return _root.get(); }
        void SetActive(bool isActive);
        void SetData(const TableCardData* cardTableData);
        void ClearUnitControllerList();
        void DeactiveInGameCardList();
        // Hands the shown unit views and their rows to the attack delegate, when there are views.
        void SetCurrentUnitToAttack();
        // Places the unit parent by the card's kind, its first unit's flight and the illustration.
        void SetUnitParentTransWithTableData(bool isShowIllustration);
        void SetUnitParentTrans(engine::Vec3 additionalPos, float scale);

        engine::GameObject* unitParent() const { return _unitParent.get(); }
        engine::GameObject* cardParent() const { return _cardParent.get(); }
        const std::vector<engine::Ref<KrovObjControllerBase>>& objControllerList() const { return _objControllerList; }

    private:
        void SetUI();
        KrovObjControllerBase* GetObjController(const TableUnitData& unitTableData);
        InGameCard* GetInGameCardObject();

        engine::Ref<engine::GameObject> _root;
        engine::Ref<engine::GameObject> _unitParent;
        engine::Ref<engine::GameObject> _unitDirectingParent;
        engine::Ref<engine::GameObject> _cardParent;
        engine::Ref<engine::UILabel> _title;
        std::vector<engine::Ref<engine::UITexture>> _illustrationTextures;
        engine::Vec3 _unitParentOriginPosition{};
        engine::Vec3 _unitParentOriginScale = engine::Vec3::One();
        const TableCardData* _cardTableData = nullptr;
        std::vector<const TableUnitData*> _currentUnitTableDataList;
        std::vector<engine::Ref<InGameCard>> _inGameCardList;
        std::vector<engine::Ref<KrovObjControllerBase>> _objControllerList;
        const Formation* _formation = nullptr;
        UnitAttackMotionPlayDelgate _attackMotionPlayDelegate;
    };

    void Initialize();
    void SetData(int cardTableNo, std::function<void()> clickAction);
    void BackgroundButtonClick();

    const TableCardData* cardTableData() const { return _cardTableData; }
    DirectingPart* normalDirectingPart() const { return _normalDirectingPart.get(); }
    DirectingPart* illustrationDirectingPart() const { return _illustrationDirectingPart.get(); }

private:
    void SetUI();
    void SetCurrentUnitToAttack(const std::vector<engine::Ref<KrovObjControllerBase>>& views,
                                const std::vector<const TableUnitData*>& unitRows);
    engine::Routine TurnIdleAfter(engine::Ref<KrovObjControllerBase> view, float seconds);

    Formation _formation;
    std::unique_ptr<DirectingPart> _normalDirectingPart;
    std::unique_ptr<DirectingPart> _illustrationDirectingPart;
    const TableCardData* _cardTableData = nullptr;
    std::function<void()> _backgroundClickAction;
    bool _isInitialize = false;
};

}  // namespace krov
