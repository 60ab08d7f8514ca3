#pragma once

#include <map>
#include <memory>
#include <vector>

#include "lobby/profile/ProfileBase.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

enum class LadderTier : int;
enum class LineType : int;
enum class SpecialRarityType : int;

class TableCardData;
class TableUnitData;
class UnitStatData;

// The third page of the profile: the player's level and, for each lane, the
// castle or guardian in the chosen skin with its stats at the player's level
// and tier.
class ProfileCastleUI final : public ProfileBase {
public:
    enum class Parts : int { kUserLevel = 1, kPlacementUnitUIParent = 2, kSettingButton = 10 };
    enum class PlacementUnitUIParts : int { kTopPlacementUnitParts = 1, kMidPlacementUnitParts = 2, kBotPlacementUnitParts = 3, kCount = 4 };

    // One stat line: background (child 0) and value (child 3); its child number is its stat.
    class PlacementUnitStatItem {
    public:
        enum class StatPartType : int { kNone = 0, kHitPoint = 1, kRange = 2, kHitSpeed = 3, kDamage = 4, kCount = 5 };
        PlacementUnitStatItem(engine::GameObject* root, StatPartType statPartType);
        void SetItem(const TableCardData& unitInfoCardTableData, const TableUnitData& unitTableData, const UnitStatData& unitStatData);
        void SetAdditionalStatUI(SpecialRarityType specialRarityType);
        const engine::UILabel* statValue() const { return _statValue; }
        const engine::UISprite* background() const { return _background; }

    private:
        engine::UISprite* _background = nullptr;
        engine::UILabel* _statValue = nullptr;
        StatPartType _statPartType;
    };

    // One lane's block: icon (child 0), stat lines (children 0-4 of child 1), extra-stat icon (child 2).
    class PlacementUnitStatInfoItem {
    public:
        explicit PlacementUnitStatInfoItem(engine::GameObject* root);
        void SetData(PlacementUnitUIParts placementUnitUItype, const ProfileData& profileData);
        void SetUI();
        static LineType ConvertPlacementUnitUITypeToLineType(PlacementUnitUIParts placementUnitUIType);
        const std::vector<PlacementUnitStatItem>& statItems() const { return _statItemList; }
        const engine::UITexture* iconTexture() const { return _iconTexture; }
        const engine::UISprite* additionalStatIcon() const { return _additionalStatIcon; }

    private:
        engine::UITexture* _iconTexture = nullptr;
        engine::UISprite* _additionalStatIcon = nullptr;
        std::vector<PlacementUnitStatItem> _statItemList;
        LineType _lineType{};
        LadderTier _userTier{};
        int _userLevel = 0;
        int _placementUnitCardTableNo = 0;
    };

    void OpenPlacementUnitSettingPopup();
    void UpdatePlacementUnitData();
    const PlacementUnitStatInfoItem* block(PlacementUnitUIParts lane) const;

protected:
    void Initialize() override;
    void RefreshUI() override;

private:
    engine::UILabel* _userLevelLabel = nullptr;
    engine::GameObject* _settingBtn = nullptr;
    std::map<PlacementUnitUIParts, PlacementUnitStatInfoItem> _placementUnitStatInfoDictionary;
};

}  // namespace krov
