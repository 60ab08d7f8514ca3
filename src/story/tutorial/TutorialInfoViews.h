/*
 * Declares the card window and the paged picture window, plus two paged variants that only supply
 * a path prefix. The nested enums tie the code to the scene: their values are the child numbers
 * used in lookups, so they must match the numbering of the objects. Awake resolves the children
 * and does the first painting; after that the click methods change a few state fields and repaint.
 * The children belong to the scene and are merely referred to here, while the cards are held by
 * shared pointers.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
class UIPanel;
class UITexture;
}  // namespace engine

namespace krov {

class CardData;
class CardInfoSingleStatItem;
class MinionStatInfo;
class TableCardData;
class TableCardInfoControlData;
class TableUnitData;

// The cards of the player's battle deck, and for the selected one its
// attack types, its features and its stats in three tabs.
class TutorialCardInfo : public engine::Component {
public:
    // Numbers are local to one parent, so the same value recurs in other enums. The unit name
    // label, for example, is child 1 of child 2 of this object.
    enum class Parts : int { kCardList = 1, kUnitInfo = 2, kSkipButton = 3 };
    enum class CardListParts : int { kGrid = 1, kSelected = 2 };
    enum class UnitInfoParts : int { kUnitNameLabel = 1, kButtons = 10, kContents = 100 };
    enum class ButtonParts : int { kAttackTypeButton = 1, kFeatureButton = 2, kStatButton = 3, kSelected = 10 };
    // Each value does double duty: it is the child number of a contents panel and also of the
    // button that opens it. The first three ButtonParts must therefore keep the same numbers.
    enum class ContentsType : int { kAttackType = 1, kFeature = 2, kStat = 3 };
    enum class AttackTypeContentsParts : int { kImage = 1, kLabel = 2 };
    enum class FeatureContentsParts : int {
        kFlyingTypeImage = 1, kFlyingTypeLabel = 2, kFeatureTitleLabel = 11, kFeatureLabel = 12, kSkillInfoParent = 21
    };
    enum class SkillInfoParts : int { kIconTexture = 1, kNameLabel = 2, kDescriptionLabel = 3 };
    enum class StatContentsParts : int { kStatInfo = 1, kMinionStatInfoParent = 2, kStoryTitleLabel = 11, kStoryLabel = 12 };
    static constexpr const char* TUTORIAL_TEXTURE_PATH_PREFIX = "texturetutorial/";
    // Ends in an underscore because the picture's index follows; the flying type key is the end of
    // its path.
    static constexpr const char* ATTACK_TYPE_TEXTURE_KEY = "_attacktype_";
    static constexpr const char* FLYING_TYPE_TEXTURE_KEY = "_flyingtype";

    void Initialize();
    void SetData();
    void SetCardListUI();
    void SetUI();
    void SetButtonsUI();
    void SetContentsUI();
    // The three tab painters use the card's table row without testing it, so call them only for a
    // card that has one, as SetContentsUI does. The unit pointer may be null.
    void SetAttackTypeUI(const CardData& cardData, const TableUnitData* unitTableData);
    void SetFeatureUI(const CardData& cardData, const TableUnitData* unitTableData);
    void SetStatUI(const CardData& cardData, const TableCardInfoControlData* cardInfoControlTableData,
                   const TableUnitData* unitTableData);
    // Takes the zero-based position in the deck, which the grid also uses as child number.
    void CardClick(int index);
    void AttackTypeButtonClick();
    void FeatureButtonClick();
    void StatButtonClick();

    // The pointer is not owned by the caller and is good only while the deck list holds the card.
    // It is null when nothing valid is selected.
    CardData* currentCardData() const;
    ContentsType currentContentsType() const { return _currentContentsType; }
    const std::vector<engine::Ref<engine::UILabel>>& attackTypeLabels() const { return _attackTypeLabelList; }
    engine::UILabel* featureLabel() const { return _featureLabel.get(); }
    engine::UILabel* flyingTypeLabel() const { return _flyingTypeLabel.get(); }
    engine::GameObject* skillInfoParent() const { return _skillInfoParent.get(); }
    engine::UILabel* unitNameLabel() const { return _unitNameLabel.get(); }
    engine::UILabel* unitStoryLabel() const { return _unitStoryLabel.get(); }
    engine::UIButton* skipButton() const { return _skipButton.get(); }

protected:
    void Awake() override {
        Initialize();
        SetData();
    }

private:
    void SwitchTab(ContentsType type);

    // Runs parallel to _userCardDataList: the same index means the same card. SetData hides the
    // window if the lengths differ.
    std::vector<engine::Ref<engine::UITexture>> _cardImageList;
    engine::Ref<engine::GameObject> _cardSelectedObject;
    engine::Ref<engine::UILabel> _unitNameLabel;
    // Keyed by child number, not by position. These are plain pointers, so unlike the Ref fields
    // they cannot be tested for a destroyed object.
    std::map<int, engine::GameObject*> _buttonsDictionary;
    engine::Ref<engine::GameObject> _buttonSelectedObject;
    std::map<int, engine::GameObject*> _contentsDictionary;
    std::vector<engine::Ref<engine::UITexture>> _attackTypeTexutreList;
    std::vector<engine::Ref<engine::UILabel>> _attackTypeLabelList;
    engine::Ref<engine::UITexture> _flyingTypeTexture;
    engine::Ref<engine::UILabel> _flyingTypeLabel;
    engine::Ref<engine::UILabel> _featureLabel;
    engine::Ref<engine::GameObject> _skillInfoParent;
    engine::Ref<engine::UITexture> _skillIconTexture;
    engine::Ref<engine::UILabel> _skillNameLabel;
    engine::Ref<engine::UILabel> _skillDescriptionLabel;
    // The key is also the line's zero-based place in the card's info list.
    std::map<int, CardInfoSingleStatItem*> _unitStatInfoDictionary;
    engine::Ref<MinionStatInfo> _unitMinionStatInfo;
    engine::Ref<engine::UILabel> _unitStoryLabel;
    engine::Ref<engine::UIButton> _skipButton;
    ContentsType _currentContentsType = ContentsType::kAttackType;
    // Shared ownership keeps the shown cards alive as long as this list refers to them.
    std::vector<std::shared_ptr<CardData>> _userCardDataList;
    int _currentSelectedCardIndex = 0;
    bool _isInitialize = false;
};

// Pictures on pages, browsed with left and right buttons; the skip button
// appears once the last page has been reached. Buildings and spells differ
// only in the pictures' path prefix.
class TutorialPagedInfo : public engine::Component {
public:
    enum class Parts : int { kPageParent = 1, kButtonsParent = 2 };
    enum class ButtonsParts : int { kLeftButton = 1, kRightButton = 2, kSkipButton = 3 };

    // The prefix is the part of the path before the page number, so it has to include any
    // separator needed there.
    explicit TutorialPagedInfo(std::string texturePathPrefix) : _texturePathPrefix(std::move(texturePathPrefix)) {}
    void Initialize();
    void SetPageUI();
    void SetButtonsUI();
    void LeftButtonClick();
    void RightButtonClick();
    void SkipButtonClick();

    int currentPageIndex() const { return _currentPageIndex; }
    const std::vector<std::vector<engine::Ref<engine::UITexture>>>& pageTextures() const { return _pageTextureList; }
    engine::UIButton* leftButton() const { return _leftButton.get(); }
    engine::UIButton* rightButton() const { return _rightButton.get(); }
    engine::UIButton* skipButton() const { return _skipButton.get(); }

protected:
    void Awake() override;

private:
    std::string _texturePathPrefix;
    // Has the same length and order as _pageTextureList; SetPageUI indexes both with one counter.
    std::vector<engine::GameObject*> _pageParentList;
    std::vector<std::vector<engine::Ref<engine::UITexture>>> _pageTextureList;
    engine::Ref<engine::UIButton> _leftButton;
    engine::Ref<engine::UIButton> _rightButton;
    engine::Ref<engine::UIButton> _skipButton;
    int _currentPageIndex = 0;
    bool _isInitialize = false;
    engine::Ref<engine::GameObject> _pagePanel;
    // Once set it stays set, because paging back does not clear it, so the skip button remains
    // visible on earlier pages.
    bool _isFinish = false;
    // Empty if no speech system existed during Initialize; a skip click then only stops the
    // routines.
    std::function<void()> _skipAction;
};

class TutorialBuildingInfo final : public TutorialPagedInfo {
public:
    TutorialBuildingInfo();
};

class TutorialSpellInfo final : public TutorialPagedInfo {
public:
    // Being a static constant, it can be handed to the base constructor before any member of this
    // object exists.
    static constexpr const char* TUTORIAL_TEXTURE_PATH_PREFIX = "texturetutorial/tutorial_spell_";
    TutorialSpellInfo() : TutorialPagedInfo(TUTORIAL_TEXTURE_PATH_PREFIX) {}
};

}  // namespace krov
