#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/PopupBase.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class TweenAlpha;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

// One illustrated page of the game-tip popup; child 1 shows the picture
// "texturetutorial/" + imageTextureName.
class GameTipPageItem : public engine::Component {
public:
    enum class Parts : int { kImageTexture = 1 };
    std::string imageTextureName;

    void Initialize();
    void SetImageData();
    engine::UITexture* image() const { return _image.get(); }
    void ReadFields(const engine::Fields& fields) override;

private:
    engine::Ref<engine::UITexture> _image;
    bool _isInitialize = false;
};

// Guide pages in three categories, chosen by category buttons and paged
// left and right. Every opening starts again at page 0 of the category asked for.
class GameTipPopup : public PopupBase {
public:
    enum class TipCategory : int { None = 0, InGameBattleRule = 1, WorldTourGuide = 2, ArenaGuide = 3 };
    enum class Parts : int { kPageParent = 1, kCategoryButtonParent = 11, kLeftButton = 51, kRightButton = 52 };
    enum class CategoryButtonParts : int { kSelectMark = 1 };
    enum class PageParts : int { kTexture = 1 };

    void OpenPopupToCategory(TipCategory category);
    void CategoryButtonClick(TipCategory category);
    void SetData(TipCategory category);
    void SetPageUI();
    void SetButtonUI();
    void LeftButtonClick();
    void RightButtonClick();
    void ClosePopup() override;

    TipCategory currPageCategory() const { return _currPageCategory; }
    int currPageIndex() const { return _currPageIndex; }
    const std::vector<GameTipPageItem*>& Pages(TipCategory category) const;

protected:
    void OnInitialize() override;

private:
    const std::vector<GameTipPageItem*>* CurrentPages() const;

    engine::Ref<engine::UIButton> _leftBtn;
    engine::Ref<engine::UIButton> _rightBtn;
    std::map<TipCategory, engine::GameObject*> _categorySelectMarkList;
    std::map<TipCategory, engine::GameObject*> _categoryPageParentList;
    std::map<TipCategory, std::vector<GameTipPageItem*>> _categoryPageList;
    TipCategory _currPageCategory = TipCategory::None;
    int _currPageIndex = 0;
};

// A label that, while enabled, shows one random tip after another, each
// scaling and fading in, staying for the rotation time, then fading out.
class GameTipObject : public engine::Component {
public:
    enum class Parts : int { kTipLabel = 1 };

    void Initialize();
    engine::UILabel* tipLabel() const { return _tipLabel.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ChangeTipLabel();

    engine::Ref<engine::UILabel> _tipLabel;
    engine::Ref<engine::TweenAlpha> _tipLabelTweenAlpha;
    std::shared_ptr<TableCustomDataManager::GameTipData> _gameTipCustomTableData;
    int _tipChangeTime = 0;
    bool _isInitialize = false;
};

}  // namespace krov
