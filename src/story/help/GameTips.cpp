/*
 * Runs a paged guide popup and a label that cycles random tips. The popup collects its pages,
 * select marks and arrow buttons once from numbered children; after that a click changes the
 * current category or page index, and SetPageUI and SetButtonUI redraw from those two values. The
 * tip label instead runs a named routine between OnEnable and OnDisable, which takes its texts
 * from a custom table and drives an alpha and a scale tween.
 */
#include "story/help/GameTips.h"

#include "engine/Layout.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "story/NumberedChild.h"
#include "tables/core/TableInitTable.h"
#include "tables/indexes/GuideIndexes.h"

namespace krov {

namespace {

// Pages() returns a reference, so its empty result must be an object that outlives the call.
const std::vector<GameTipPageItem*> kNoPages;

void Show(const engine::Ref<engine::UIButton>& button, bool isActive) {
    if (button) button->gameObject().SetActive(isActive);
}

// Each numbered child of `parent`, in child order, with its number as a
// category; a number repeated later is visited again, not refused.
template <class Visit>
void ForEachCategoryChild(const engine::GameObject* parent, Visit visit) {
    if (!parent) return;
    for (int i = 0, count = parent->childCount(); i < count; ++i) {
        engine::GameObject* child = parent->GetChild(i);
        int number = 0;
        // Children whose names give no part number are passed over.
        if (TREE::TryGetPartNumber(child->name(), number)) visit(static_cast<GameTipPopup::TipCategory>(number), child);
    }
}

}  // namespace

void GameTipPageItem::ReadFields(const engine::Fields& fields) {
    imageTextureName = fields.GetString("imageTextureName", imageTextureName);
}

void GameTipPageItem::Initialize() {
    if (_isInitialize) return;
    // Set before the lookup, so a missing picture child is not searched for again.
    _isInitialize = true;
    if (auto* image = NumberedChild(&gameObject(), static_cast<int>(Parts::kImageTexture)))
        _image = image->GetComponent<engine::UITexture>();
}

void GameTipPageItem::SetImageData() {
    // Binds on demand, so this works even when nobody called Initialize first.
    Initialize();
    if (!_image || imageTextureName.empty()) return;
    _image->mainTexture =
        ResourceLoader::LoadResource<engine::Texture>(std::string(QVConst::TUTORIAL_TEXTURE_PATH_PREFIX) + imageTextureName, true);
}

void GameTipPopup::OnInitialize() {
    auto part = [this](Parts p) -> engine::GameObject* {
        auto it = parts().find(static_cast<int>(p));
        return it == parts().end() ? nullptr : it->second;
    };
    // The first holder, and the first button's mark, of a category wins.
    ForEachCategoryChild(part(Parts::kPageParent), [this](TipCategory category, engine::GameObject* holder) {
        // Leaving here also keeps a repeated holder's pages out of the category's list.
        if (!_categoryPageParentList.emplace(category, holder).second) return;
        auto& pages = _categoryPageList[category];
        // _currPageIndex counts positions in this vector, not pageNo.
        for (auto [pageNo, page] : TREE::GetChildList<GameTipPageItem>(holder)) pages.push_back(page);
    });
    ForEachCategoryChild(part(Parts::kCategoryButtonParent), [this](TipCategory category, engine::GameObject* button) {
        // Unlike the marks, buttons of a repeated category each get their click handler.
        if (auto* uiButton = button->GetComponent<engine::UIButton>())
            uiButton->onClick.Add([this, category] { CategoryButtonClick(category); });
        if (auto* mark = NumberedChild(button, static_cast<int>(CategoryButtonParts::kSelectMark)))
            _categorySelectMarkList.emplace(category, mark);
    });
    if (auto* left = part(Parts::kLeftButton)) _leftBtn = left->GetComponent<engine::UIButton>();
    if (auto* right = part(Parts::kRightButton)) _rightBtn = right->GetComponent<engine::UIButton>();
    if (_leftBtn) _leftBtn->onClick.Add([this] { LeftButtonClick(); });
    if (_rightBtn) _rightBtn->onClick.Add([this] { RightButtonClick(); });
}

void GameTipPopup::OpenPopupToCategory(TipCategory category) {
    // ClosePopup has put the category back to None, so the click below is not taken for a repeat
    // and really loads page 0.
    OpenDefaultPopup();
    CategoryButtonClick(category);
}

void GameTipPopup::CategoryButtonClick(TipCategory category) {
    // A click on the category already shown keeps the page reached instead of jumping back to the
    // first.
    if (category == _currPageCategory) return;
    SetData(category);
    // Must follow SetData, which sets the category compared here.
    for (auto [markCategory, mark] : _categorySelectMarkList) mark->SetActive(markCategory == _currPageCategory);
}

void GameTipPopup::SetData(TipCategory category) {
    _currPageCategory = category;
    // Reset before the redraw; an index from a longer category could lie past the end of this one.
    _currPageIndex = 0;
    for (auto [holderCategory, holder] : _categoryPageParentList) holder->SetActive(holderCategory == category);
    SetPageUI();
    SetButtonUI();
}

const std::vector<GameTipPageItem*>& GameTipPopup::Pages(TipCategory category) const {
    auto it = _categoryPageList.find(category);
    return it == _categoryPageList.end() ? kNoPages : it->second;
}

// Null stands for both an unknown category and one without pages, so callers need a single test.
const std::vector<GameTipPageItem*>* GameTipPopup::CurrentPages() const {
    const auto& pages = Pages(_currPageCategory);
    return pages.empty() ? nullptr : &pages;
}

void GameTipPopup::SetPageUI() {
    const auto* pages = CurrentPages();
    if (!pages) return;
    for (size_t i = 0; i < pages->size(); ++i) {
        (*pages)[i]->gameObject().SetActive(static_cast<int>(i) == _currPageIndex);
        (*pages)[i]->SetImageData();
    }
}

void GameTipPopup::SetButtonUI() {
    const auto* pages = CurrentPages();
    if (!pages) return;
    Show(_leftBtn, _currPageIndex > 0);
    // With three pages the right button shows at index 0 and 1 and hides at 2; a single page hides
    // both arrows.
    Show(_rightBtn, _currPageIndex < static_cast<int>(pages->size()) - 1);
}

void GameTipPopup::LeftButtonClick() {
    // Repeats the limit that hides the button, so a direct call cannot take the index below 0.
    if (!CurrentPages() || _currPageIndex <= 0) return;
    --_currPageIndex;
    SetPageUI();
    SetButtonUI();
}

void GameTipPopup::RightButtonClick() {
    const auto* pages = CurrentPages();
    if (!pages || _currPageIndex >= static_cast<int>(pages->size()) - 1) return;
    ++_currPageIndex;
    SetButtonUI();
    SetPageUI();
}

void GameTipPopup::ClosePopup() {
    _currPageCategory = TipCategory::None;
    _currPageIndex = 0;
    PopupBase::ClosePopup();
}

void GameTipObject::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    if (auto* label = NumberedChild(&gameObject(), static_cast<int>(Parts::kTipLabel))) {
        _tipLabel = label->GetComponent<engine::UILabel>();
        _tipLabelTweenAlpha = label->AddComponent<engine::TweenAlpha>();
        // Keeps the new tween still until the routine's first fade starts it.
        _tipLabelTweenAlpha->SetEnabled(false);
    }
    _gameTipCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::GameTipData>(
        TableCustomDataManager::kGameTip);
    _tipChangeTime = TableInitTable::GetGameTipRotationTime(1);
}

void GameTipObject::OnEnable() {
    Initialize();
    // No label, no routine: this is why ChangeTipLabel uses _tipLabel without a test.
    if (_tipLabel) StartRoutine(ChangeTipLabel(), "ChangeTipLabel");
}

void GameTipObject::OnDisable() {
    // The name must match the one given in OnEnable. Tweens are separate components, so they are
    // switched off one by one below.
    StopRoutine("ChangeTipLabel");
    if (_tipLabelTweenAlpha) _tipLabelTweenAlpha->SetEnabled(false);
    if (_tipLabel)
        if (auto* scale = _tipLabel->gameObject().GetComponent<engine::TweenScale>()) scale->SetEnabled(false);
}

engine::Routine GameTipObject::ChangeTipLabel() {
    engine::GameObject& labelObject = _tipLabel->gameObject();
    auto fade = [this](float from, float to, float duration) {
        _tipLabelTweenAlpha->from = from;
        _tipLabelTweenAlpha->to = to;
        _tipLabelTweenAlpha->duration = duration;
        _tipLabelTweenAlpha->ResetToBeginning();
        _tipLabelTweenAlpha->PlayForward();
    };
    auto scale = [&labelObject](engine::Vec3 from, engine::Vec3 to, float duration) {
        // Begin takes only the target scale, so the starting scale is put on the object first.
        labelObject.SetLocalScale(from);
        engine::TweenScale::Begin(labelObject, duration, to)->method = engine::Ease::EaseInOutCubic;
    };
    // Starts invisible and empty, so a label enabled again does not show its previous tip during
    // the first second.
    _tipLabel->SetAlpha(0);
    labelObject.SetLocalScale({});
    _tipLabel->SetText({});
    co_await engine::WaitSeconds(1);
    // Has no exit of its own; OnDisable stops it. With a rotation time of 5 a cycle lasts 1 + 5 +
    // 0.5 + 1 = 7.5 seconds.
    while (true) {
        _tipLabel->SetText(_gameTipCustomTableData ? _gameTipCustomTableData->GetRandomGameTip() : std::string());
        fade(0, 1, 0.25f);
        scale({}, engine::Vec3::One(), 1);
        co_await engine::WaitSeconds(1);
        co_await engine::WaitSeconds(_tipChangeTime);
        fade(1, 0, 1);
        scale(engine::Vec3::One(), {}, 0.5f);
        // The two waits add up to 1.5 seconds, longer than the one-second fade and the half-second
        // shrink, so the text changes only once the label has gone.
        co_await engine::WaitSeconds(0.5);
        co_await engine::WaitSeconds(1);
    }
}

}  // namespace krov
