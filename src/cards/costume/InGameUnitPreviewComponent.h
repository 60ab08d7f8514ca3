#pragma once

#include <map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/OrderedMap.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class KrovObjControllerBase;
class TableCardData;
class TableUnitData;
enum class UnitSummonType : int;

// Where the unit parent stands and how large it is for one summon type.
struct InGameUnitParentTransformSettingData {
    UnitSummonType unitSummonType{};
    engine::Vec3 localPosition;
    engine::Vec3 localScale = engine::Vec3::One();
};

// The battle views of a card's units in their lobby formation, before the
// card's series background, with its name and logo. Choosing the shown card
// again or tapping the preview replays the attack. Views are kept for reuse
// while the component is enabled and released when it is disabled.
class InGameUnitPreviewComponent : public engine::Component {
public:
    enum class Parts : int { kBackgroundTexture = 0, kUnitParent = 1, kUnitNameLabel = 2, kIPTypeIconSprite = 3,
                             kUnitAnimationButtonParent = 10 };
    enum class UnitAnimationButtons : int { kAttack = 1 };
    static constexpr const char* kUnitLayerName = "InGameUnit";

    void ReadFields(const engine::Fields& fields) override;
    void Initialize();
    void SetData(const TableCardData* cardTableData);
    void SetUnitParentActive(bool isActive);
    void SetActiveAllInGameUnit(bool isActive);
    void SetCurrentUnitToAttack();
    void SetCurrentUnitToIdle();
    void UnitAnimationAttackClick() { SetCurrentUnitToAttack(); }

    const TableCardData* currentCardTableData() const { return _currentCardTableData; }
    const std::vector<engine::Ref<KrovObjControllerBase>>& currentViews() const { return _currentObjControllerList; }
    // Every view created since the component was last enabled.
    int cachedViewCount() const;
    engine::GameObject* unitParent() const { return _unitParent.get(); }

protected:
    void OnDisable() override;

private:
    void SetUI();
    void SetInGameUnit();
    KrovObjControllerBase* GetObjController(const TableUnitData& unit);
    void ApplyInGameUnitParentSettingData();
    engine::Routine ReturnToIdleAfter(float seconds);

    std::vector<InGameUnitParentTransformSettingData> _unitParentTransformSettingDataList;
    engine::Ref<engine::UITexture> _backgroundTexture;
    engine::Ref<engine::UIButton> _backgroundButton;
    engine::Ref<engine::GameObject> _unitParent;
    engine::Ref<engine::UILabel> _unitNameLabel;
    engine::Ref<engine::UISprite> _ipTypeIconSprite;
    engine::Ref<engine::GameObject> _unitAnimationButtonParent;
    engine::Ref<engine::UIButton> _unitAttackButton;
    OrderedMap<int, std::vector<engine::Ref<KrovObjControllerBase>>> _inGameUnitListDictionary;
    const TableCardData* _currentCardTableData = nullptr;
    std::vector<const TableUnitData*> _currentUnitTableDataList;
    std::vector<engine::Ref<KrovObjControllerBase>> _currentObjControllerList;
    // The unit row of each shown view.
    std::vector<const TableUnitData*> _currentViewUnitList;
    InGameUnitParentTransformSettingData _defaultUnitParentTransformSettingData;
    OrderedMap<UnitSummonType, InGameUnitParentTransformSettingData> _unitParentTransformDataByUnitSummonTypeDictionary;
    std::map<int, std::vector<engine::Vec3>> _formation;
    bool _isInitialize = false;
};

}  // namespace krov
