#pragma once

#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class PackDirectionData;
class TableCardData;

// One cell of the result grid: a wealth icon with "+n", a card with "xn",
// or a costume card without a count.
class PackOpenResultAcquireListItem : public engine::Component {
public:
    enum class Parts : int {
        kBackgroundSprite = 0,
        kCardFrameSprite = 1,
        kIconTexture = 2,
        kUnitTypeSprite = 3,
        kAcquireCountLabel = 4
    };

    void SetData(const std::shared_ptr<PackDirectionData>& packDirectionData);

private:
    void Initialize();
    void SetCardUI(const PackDirectionData& data);
    void SetCostumeCardUI(const PackDirectionData& data);
    void SetParts(const std::string& backgroundPostfix, const std::string& framePostfix, const std::string& icon,
                  int count, bool isCard);
    void ShowUnitType(const TableCardData& row);

    engine::UISprite* _background = nullptr;
    engine::UISprite* _frame = nullptr;
    engine::UITexture* _icon = nullptr;
    engine::UISprite* _unitType = nullptr;
    engine::UILabel* _countLabel = nullptr;
    bool _isInitialize = false;
};

// The page of gained goods shown after the last reveal step: as many
// entries as the template has cells, popping in one by one.
class PackOpenResult : public engine::Component {
public:
    enum class Parts : int { kAcquiredListItemGrid = 1 };
    static constexpr float ACTIVE_NEXT_LIST_ITEM_GAP = 0.05f;

    void Initialize();
    int packOpenResultAcquireListItemCount() const { return static_cast<int>(_cells.size()); }
    void SetData(std::vector<std::shared_ptr<PackDirectionData>> entries);
    const std::vector<engine::Ref<PackOpenResultAcquireListItem>>& cells() const { return _cells; }

private:
    engine::Routine FillRoutine(std::vector<std::shared_ptr<PackDirectionData>> entries);

    std::vector<engine::Ref<PackOpenResultAcquireListItem>> _cells;
    engine::UIGrid* _grid = nullptr;
    bool _isInitialize = false;
};

}  // namespace krov
