/*
 * Fills two kinds of tutorial window from numbered child objects: a viewer of the player's deck
 * with three tabs for the selected card, and a picture viewer with pages. Each window resolves its
 * children once in Initialize and then repaints from a small state, the chosen card and tab or the
 * page index, whenever a click changes it. For a card, data flows from the card to its table row
 * and on to the unit data; the unit may be missing, so the tab painters accept null for it. The
 * skip buttons pass control to the SpeechSystem. Initialize has to come before any painting, an
 * order that Awake keeps.
 */
#include "story/tutorial/TutorialInfoViews.h"

#include "cards/CardInfoWidgets.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnitStat.h"
#include "state/UserData.h"
#include "story/NumberedChild.h"
#include "story/speech/SpeechSystem.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {

// Finds the child with the number of an enum value and returns its component, or null when that
// child is absent. Fields filled this way may therefore be empty, which is why the painters test
// them before use.
template <class T, class E>
T* PartComponent(const engine::GameObject* parent, E part) {
    engine::GameObject* child = NumberedChild(parent, static_cast<int>(part));
    return child ? child->GetComponent<T>() : nullptr;
}

// The child list is ordered by number, but the result is indexed by position: children 1, 2 and 5
// end up at 0, 1 and 2.
template <class T>
std::vector<engine::Ref<T>> NumberedComponents(const engine::GameObject* parent) {
    std::vector<engine::Ref<T>> list;
    for (auto [number, component] : TREE::GetChildList<T>(parent)) list.emplace_back(component);
    return list;
}

std::shared_ptr<engine::Texture> BundleTexture(const std::string& path) {
    return ResourceLoader::LoadResource<engine::Texture>(path, true);
}

// Accepts null, so callers can pass an optional part straight from its reference.
void Show(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

// The speech system is looked up at the click, not when the action is made, so no pointer is kept
// to an instance that may have gone by then.
std::function<void()> SpeechSkipAction() {
    return [] {
        if (SpeechSystem* speech = SpeechSystem::instance()) speech->SkipButtonClickAction();
    };
}

}  // namespace

void TutorialCardInfo::Initialize() {
    // A second run would add every click handler again and append the thumbnails twice, so that
    // one click would act twice and the count would no longer match the deck.
    if (_isInitialize) return;
    _isInitialize = true;
    engine::GameObject* cardList = NumberedChild(&gameObject(), static_cast<int>(Parts::kCardList));
    for (auto [number, thumbnail] : TREE::GetChildList<engine::GameObject>(NumberedChild(cardList, static_cast<int>(CardListParts::kGrid)))) {
        if (auto* button = thumbnail->GetComponent<engine::UIButton>()) {
            // The child's number becomes the card index, while the image list below is indexed by
            // position. The two agree only if the grid's children are numbered 0, 1, 2 and so on
            // without gaps.
            const int index = number;
            button->onClick.Add([this, index] { CardClick(index); });
        }
        // An entry is added even if the thumbnail has no texture, which keeps the list as long as
        // the grid; SetData compares that length with the deck.
        _cardImageList.emplace_back(thumbnail->GetComponentInChildren<engine::UITexture>(true));
    }
    _cardSelectedObject = NumberedChild(cardList, static_cast<int>(CardListParts::kSelected));

    engine::GameObject* unitInfo = NumberedChild(&gameObject(), static_cast<int>(Parts::kUnitInfo));
    _unitNameLabel = PartComponent<engine::UILabel>(unitInfo, UnitInfoParts::kUnitNameLabel);
    engine::GameObject* buttons = NumberedChild(unitInfo, static_cast<int>(UnitInfoParts::kButtons));
    // This map also contains the selection marker under its own number, 10. Tab lookups use only 1
    // to 3 and so never hit it.
    _buttonsDictionary = TREE::GetChildList<engine::GameObject>(buttons);
    _buttonSelectedObject = NumberedChild(buttons, static_cast<int>(ButtonParts::kSelected));
    // The outer lambda borrows locals by reference and is used only within this method. The stored
    // click handler copies what it needs: the component pointer and the member pointer.
    auto bind = [&](ButtonParts part, void (TutorialCardInfo::*handler)()) {
        if (auto* button = PartComponent<engine::UIButton>(buttons, part)) button->onClick.Add([this, handler] { (this->*handler)(); });
    };
    bind(ButtonParts::kAttackTypeButton, &TutorialCardInfo::AttackTypeButtonClick);
    bind(ButtonParts::kFeatureButton, &TutorialCardInfo::FeatureButtonClick);
    bind(ButtonParts::kStatButton, &TutorialCardInfo::StatButtonClick);

    _contentsDictionary = TREE::GetChildList<engine::GameObject>(NumberedChild(unitInfo, static_cast<int>(UnitInfoParts::kContents)));
    // Gives null for a tab that has no contents object, instead of inserting an empty entry as
    // operator[] would.
    auto content = [&](ContentsType type) -> engine::GameObject* {
        auto it = _contentsDictionary.find(static_cast<int>(type));
        return it == _contentsDictionary.end() ? nullptr : it->second;
    };
    engine::GameObject* attack = content(ContentsType::kAttackType);
    _attackTypeTexutreList = NumberedComponents<engine::UITexture>(NumberedChild(attack, static_cast<int>(AttackTypeContentsParts::kImage)));
    _attackTypeLabelList = NumberedComponents<engine::UILabel>(NumberedChild(attack, static_cast<int>(AttackTypeContentsParts::kLabel)));

    engine::GameObject* feature = content(ContentsType::kFeature);
    _flyingTypeTexture = PartComponent<engine::UITexture>(feature, FeatureContentsParts::kFlyingTypeImage);
    _flyingTypeLabel = PartComponent<engine::UILabel>(feature, FeatureContentsParts::kFlyingTypeLabel);
    _featureLabel = PartComponent<engine::UILabel>(feature, FeatureContentsParts::kFeatureLabel);
    // The icon, name and description are looked up beneath this parent, so SetFeatureUI can hide
    // all three by switching off one object.
    _skillInfoParent = NumberedChild(feature, static_cast<int>(FeatureContentsParts::kSkillInfoParent));
    _skillIconTexture = PartComponent<engine::UITexture>(_skillInfoParent.get(), SkillInfoParts::kIconTexture);
    _skillNameLabel = PartComponent<engine::UILabel>(_skillInfoParent.get(), SkillInfoParts::kNameLabel);
    _skillDescriptionLabel = PartComponent<engine::UILabel>(_skillInfoParent.get(), SkillInfoParts::kDescriptionLabel);

    engine::GameObject* stat = content(ContentsType::kStat);
    _unitStatInfoDictionary = TREE::GetChildList<CardInfoSingleStatItem>(NumberedChild(stat, static_cast<int>(StatContentsParts::kStatInfo)));
    if (engine::GameObject* holder = NumberedChild(stat, static_cast<int>(StatContentsParts::kMinionStatInfoParent)))
        _unitMinionStatInfo = holder->GetComponentInChildren<MinionStatInfo>(true);
    _unitStoryLabel = PartComponent<engine::UILabel>(stat, StatContentsParts::kStoryLabel);
    if (MinionStatInfo* panel = _unitMinionStatInfo.get()) {
        // The panel is initialised here, before a stat line can ask it to display anything.
        panel->Initialize();
        // The handlers hold a Ref and test it at the click, so a line whose panel has been
        // destroyed does nothing. Without a panel no handler is set.
        engine::Ref<MinionStatInfo> ref(panel);
        for (auto [number, line] : _unitStatInfoDictionary)
            line->SetInfoButtonClickAction([ref](int level, int nextLevel, const TableCardData* card,
                                                 const TableUnitData* unit, int infoNo, bool possible, engine::Vec3 at) {
                if (ref) ref->DisplayInfo(level, nextLevel, card, unit, infoNo, possible, at);
            });
    }

    _skipButton = PartComponent<engine::UIButton>(&gameObject(), Parts::kSkipButton);
    if (_skipButton) {
        // The button is useful only with a speech system to skip. If none exists at this moment,
        // the button is hidden rather than left without effect.
        if (SpeechSystem::instance())
            _skipButton->onClick.Add(SpeechSkipAction());
        else
            _skipButton->gameObject().SetActive(false);
    }
}

// Relies on Initialize having collected the thumbnails. Each failed check logs an error, hides the
// whole window and returns before the selection is touched.
void TutorialCardInfo::SetData() {
    StorageBattle& battle = StorageBattle::instance();
    const auto* allies = battle.GetAlliesUserList();
    if (!allies || allies->empty()) {
        Debug::LogError("[TutorialCardInfo] SetData, StorageBattle.instance.GetAlliesUserList().Count <= 0.");
        gameObject().SetActive(false);
        return;
    }
    // The user, the in-game data and the deck may each be absent, and null is carried along so
    // that one test covers all three. Mixing a value with nullptr makes each conditional a
    // temporary, which the const reference keeps alive.
    auto me = battle.GetMyUserData();
    const auto& inGame = me ? me->inGameUserData() : nullptr;
    const auto& deck = inGame ? inGame->inGameDeckData() : nullptr;
    if (!deck) {
        Debug::LogError("[TutorialCardInfo] SetData, _userCardDataList is null.");
        gameObject().SetActive(false);
        return;
    }
    _userCardDataList = deck->cardDataList();
    // Thumbnails and cards are paired by index, so the counts must be equal: a deck of 8 cards
    // needs exactly 8 grid children.
    if (_userCardDataList.size() != _cardImageList.size()) {
        Debug::LogError("[TutorialcardInfo] SetData, _userCardDataList count not equal to _cardSpriteList count.");
        gameObject().SetActive(false);
        return;
    }
    _currentSelectedCardIndex = 0;
    _currentContentsType = ContentsType::kAttackType;
    SetCardListUI();
    SetUI();
}

// Called from SetData alone, because the thumbnails depend on the deck and not on the selection.
// An empty slot or a card without a row leaves its picture as it was.
void TutorialCardInfo::SetCardListUI() {
    for (size_t i = 0; i < _cardImageList.size() && i < _userCardDataList.size(); ++i) {
        const TableCardData* row = _userCardDataList[i] ? _userCardDataList[i]->cardTableData() : nullptr;
        if (_cardImageList[i] && row)
            _cardImageList[i]->mainTexture = BundleTexture(row->thumbnailResourceRoute() + row->thumbnailResourceName());
    }
}

// Returns null for an index outside the deck as well as for an empty slot; the painters treat both
// as "no card".
CardData* TutorialCardInfo::currentCardData() const {
    if (_currentSelectedCardIndex < 0 || _currentSelectedCardIndex >= static_cast<int>(_userCardDataList.size()))
        return nullptr;
    return _userCardDataList[static_cast<size_t>(_currentSelectedCardIndex)].get();
}

// Repaints everything that depends on the selected card or tab, so each click handler changes the
// state first and then calls this.
void TutorialCardInfo::SetUI() {
    if (_cardSelectedObject && _currentSelectedCardIndex >= 0 &&
        _currentSelectedCardIndex < static_cast<int>(_cardImageList.size()))
        if (auto* thumbnail = _cardImageList[static_cast<size_t>(_currentSelectedCardIndex)].get())
            _cardSelectedObject->SetPosition(thumbnail->gameObject().position());
    CardData* card = currentCardData();
    const TableCardData* row = card ? card->cardTableData() : nullptr;
    // Without a row the name is cleared, so the previous card's name does not remain.
    if (_unitNameLabel) _unitNameLabel->SetText(row ? row->nameText() : std::string());
    SetButtonsUI();
    SetContentsUI();
}

void TutorialCardInfo::SetButtonsUI() {
    if (!_buttonSelectedObject) return;
    // The lookup works because a tab and its button share a number: kStat is 3 and so is
    // kStatButton. If the button is missing, the marker goes to the default position.
    auto it = _buttonsDictionary.find(static_cast<int>(_currentContentsType));
    if (it == _buttonsDictionary.end())
        _buttonSelectedObject->SetPosition({});
    else
        _buttonSelectedObject->SetPosition(it->second->position());
}

void TutorialCardInfo::SetContentsUI() {
    // The tabs are switched before the card is checked, so the chosen tab is visible even when
    // there is no row to fill it from.
    for (auto [type, content] : _contentsDictionary) content->SetActive(type == static_cast<int>(_currentContentsType));
    CardData* card = currentCardData();
    const TableCardData* row = card ? card->cardTableData() : nullptr;
    if (!row) return;
    // The unit is reached through the card's info row. If either lookup finds nothing, the painter
    // below still runs with null and shows its fallback.
    const TableCardInfoControlData* info = TableCardInfoControl::GetData(row->unitInfo());
    const TableUnitData* unit = info ? TableUnit::GetData(info->baseDataUnit()) : nullptr;
    switch (_currentContentsType) {
        case ContentsType::kAttackType: SetAttackTypeUI(*card, unit); break;
        case ContentsType::kFeature: SetFeatureUI(*card, unit); break;
        case ContentsType::kStat: SetStatUI(*card, info, unit); break;
    }
}

void TutorialCardInfo::SetAttackTypeUI(const CardData& cardData, const TableUnitData* unitTableData) {
    const TableCardData* row = cardData.cardTableData();
    for (size_t i = 0; i < _attackTypeTexutreList.size(); ++i)
        if (auto* texture = _attackTypeTexutreList[i].get())
            texture->mainTexture = BundleTexture(std::string(TUTORIAL_TEXTURE_PATH_PREFIX) + row->thumbnailResourceName() +
                                                 ATTACK_TYPE_TEXTURE_KEY + std::to_string(i));
    bool attacksUnits = false, attacksBuildings = false, ground = false, air = false;
    if (unitTableData) {
        for (UnitSummonType type : unitTableData->attackPossibleSummonTypeList()) {
            if (type == UnitSummonType::Unit) attacksUnits = true;
            if (type == UnitSummonType::Building) attacksBuildings = true;
            // All covers both kinds, so the rest of the list cannot add anything and the loop
            // ends. Other summon types set no flag.
            if (type == UnitSummonType::All) {
                attacksUnits = attacksBuildings = true;
                break;
            }
        }
        const FlyingType flying = unitTableData->attackPossibleFlyingType();
        // In this tab NONE means no restriction: the unit reaches both ground and air targets.
        ground = flying == FlyingType::Ground || flying == FlyingType::NONE;
        air = flying == FlyingType::Flying || flying == FlyingType::NONE;
    }
    // The order is ground units, air units, buildings, and each pair holds the "can" text before
    // the "cannot" text. A unit that attacks only Unit targets on the ground gets 672, 675 and
    // 677; a missing unit gets 673, 675 and 677. Flying type does not affect the building line.
    const int texts[] = {ground && attacksUnits ? 672 : 673, air && attacksUnits ? 674 : 675, attacksBuildings ? 676 : 677};
    for (size_t i = 0; i < _attackTypeLabelList.size() && i < std::size(texts); ++i)
        if (auto* label = _attackTypeLabelList[i].get()) label->SetText(TableUIString::GetUIString(texts[i]));
}

void TutorialCardInfo::SetFeatureUI(const CardData& cardData, const TableUnitData* unitTableData) {
    const TableCardData* row = cardData.cardTableData();
    if (_flyingTypeTexture)
        _flyingTypeTexture->mainTexture =
            BundleTexture(std::string(TUTORIAL_TEXTURE_PATH_PREFIX) + row->thumbnailResourceName() + FLYING_TYPE_TEXTURE_KEY);
    if (_flyingTypeLabel) {
        // Here NONE means that nothing is known to show, and the label is emptied; this differs
        // from the attack tab, where NONE counts as both.
        const FlyingType flying = unitTableData ? unitTableData->flyingType() : FlyingType::NONE;
        _flyingTypeLabel->SetText(flying == FlyingType::Flying   ? TableUIString::GetUIString(679)
                                  : flying == FlyingType::Ground ? TableUIString::GetUIString(678)
                                                                 : std::string());
    }
    std::string features;
    if (const TableUnitFeatureData* feature = TableUnitFeature::GetData(row->unitFeatureLink())) {
        const auto& texts = feature->unitFeatureTextList();
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!KROVUtil::HasStringValue(texts[i])) continue;
            features += texts[i];
            if (i + 1 < texts.size()) features += " & ";
        }
    }
    // Set even when no feature row was found, so that the text of the card shown before is
    // cleared.
    if (_featureLabel) _featureLabel->SetText(features);
    // The icon's name decides whether the card has a skill. Without one the block is hidden and
    // its old texts can stay, since they are not visible.
    const bool hasSkill = KROVUtil::HasStringValue(row->skillIconlResourceName());
    Show(_skillInfoParent.get(), hasSkill);
    if (!hasSkill) return;
    if (_skillIconTexture) _skillIconTexture->mainTexture = BundleTexture(row->skillIconRoute() + row->skillIconlResourceName());
    if (_skillNameLabel) _skillNameLabel->SetText(row->skillNameText());
    if (_skillDescriptionLabel) _skillDescriptionLabel->SetText(row->skillDescriptionText());
}

void TutorialCardInfo::SetStatUI(const CardData& cardData, const TableCardInfoControlData* cardInfoControlTableData,
                                 const TableUnitData* unitTableData) {
    const int level = cardData.level();
    // Held as a shared pointer for the whole method, because the lines below receive the raw
    // pointer from it.
    std::shared_ptr<const UnitStatData> stats;
    size_t lines = 0;
    if (cardInfoControlTableData) {
        lines = cardInfoControlTableData->unitInfoList().size();
        if (const TableUnitStatControlData* control = TableUnitStatControl::GetData(cardInfoControlTableData->baseStat())) {
            const auto& links = control->statTableLinkList();
            // Levels count from 1 and links from 0: with 5 links, level 3 takes links[2]. Level 0
            // or 6 finds no link, and the lines are then filled with null stats.
            if (level >= 1 && static_cast<size_t>(level) <= links.size())
                stats = StorageUnitStat::instance().GetUnitStatData(links[static_cast<size_t>(level - 1)],
                                                                    cardData.cardTableData());
        }
    }
    for (auto [order, line] : _unitStatInfoDictionary) {
        const bool shown = order >= 0 && static_cast<size_t>(order) < lines;
        line->gameObject().SetActive(shown);
        if (shown)
            line->SetData(level - 1, cardData.cardTableData(), unitTableData, stats.get(), nullptr, cardInfoControlTableData,
                          order, false);
    }
    if (_unitStoryLabel) _unitStoryLabel->SetText(cardData.cardTableData()->simpleDescriptionText());
}

// Picking a card returns to the attack tab, whichever tab was open. Out-of-range numbers are not
// refused here, since SetUI and currentCardData check the range.
void TutorialCardInfo::CardClick(int index) {
    _currentSelectedCardIndex = index;
    _currentContentsType = ContentsType::kAttackType;
    SetUI();
}

void TutorialCardInfo::SwitchTab(ContentsType type) {
    // A click on the open tab changes nothing, so the reload of its pictures is spared.
    if (_currentContentsType == type) return;
    _currentContentsType = type;
    SetUI();
}

void TutorialCardInfo::AttackTypeButtonClick() { SwitchTab(ContentsType::kAttackType); }
void TutorialCardInfo::FeatureButtonClick() { SwitchTab(ContentsType::kFeature); }
void TutorialCardInfo::StatButtonClick() { SwitchTab(ContentsType::kStat); }

TutorialBuildingInfo::TutorialBuildingInfo()
    : TutorialPagedInfo(std::string(QVConst::TUTORIAL_BUILDING_TEXTURE_PATH_PREFIX)) {}

// Initialize must come first: both painters read the page lists and the index it sets up.
void TutorialPagedInfo::Awake() {
    Initialize();
    SetPageUI();
    SetButtonsUI();
}

void TutorialPagedInfo::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _pagePanel = NumberedChild(&gameObject(), static_cast<int>(Parts::kPageParent));
    for (auto [number, page] : TREE::GetChildList<engine::GameObject>(_pagePanel.get())) {
        // Both lists grow together, so one index means the same page in each. Pages follow the
        // order of their child numbers.
        _pageParentList.push_back(page);
        _pageTextureList.push_back(NumberedComponents<engine::UITexture>(page));
    }
    engine::GameObject* buttons = NumberedChild(&gameObject(), static_cast<int>(Parts::kButtonsParent));
    _leftButton = PartComponent<engine::UIButton>(buttons, ButtonsParts::kLeftButton);
    _rightButton = PartComponent<engine::UIButton>(buttons, ButtonsParts::kRightButton);
    _skipButton = PartComponent<engine::UIButton>(buttons, ButtonsParts::kSkipButton);
    if (_leftButton) _leftButton->onClick.Add([this] { LeftButtonClick(); });
    if (_rightButton) _rightButton->onClick.Add([this] { RightButtonClick(); });
    // The action stays empty when there is no speech system at this point, which SkipButtonClick
    // allows for.
    if (SpeechSystem::instance()) _skipAction = SpeechSkipAction();
    if (_skipButton) {
        _skipButton->onClick.Add([this] { SkipButtonClick(); });
        _skipButton->gameObject().SetActive(false);
    }
    _currentPageIndex = 0;
    _isFinish = false;
}

void TutorialPagedInfo::SetPageUI() {
    for (size_t p = 0; p < _pageParentList.size(); ++p) {
        // Only the current page is active, but every page gets its pictures.
        _pageParentList[p]->SetActive(static_cast<int>(p) == _currentPageIndex);
        const auto& textures = _pageTextureList[p];
        for (size_t i = 0; i < textures.size(); ++i)
            if (auto* texture = textures[i].get())
                texture->mainTexture = BundleTexture(_texturePathPrefix + std::to_string(p) + "_" + std::to_string(i));
    }
}

void TutorialPagedInfo::SetButtonsUI() {
    // The cast comes before the subtraction, so no pages gives -1 instead of a wrapped size, and
    // both arrows are hidden. With 3 pages, page 0 shows only right, page 1 both and page 2 only
    // left.
    const int last = static_cast<int>(_pageParentList.size()) - 1;
    if (_skipButton) _skipButton->gameObject().SetActive(_isFinish);
    if (_leftButton) _leftButton->gameObject().SetActive(_currentPageIndex > 0);
    if (_rightButton) _rightButton->gameObject().SetActive(_currentPageIndex < last);
}

void TutorialPagedInfo::LeftButtonClick() {
    // The guard holds even if the method is called while the button is hidden, so the index never
    // drops below 0.
    if (_currentPageIndex <= 0) return;
    --_currentPageIndex;
    SetButtonsUI();
    SetPageUI();
}

void TutorialPagedInfo::RightButtonClick() {
    const int last = static_cast<int>(_pageParentList.size()) - 1;
    if (_currentPageIndex >= last) return;
    // The step is taken before the comparison: with 3 pages, going from 1 to 2 sets the flag. This
    // must precede SetButtonsUI, which reads it to show the skip button.
    if (++_currentPageIndex == last) _isFinish = true;
    SetButtonsUI();
    SetPageUI();
}

void TutorialPagedInfo::SkipButtonClick() {
    StopAllRoutines();
    // A copy is called, so the function object survives even if the action leads to this window
    // being destroyed. No member is used after the call.
    if (auto action = _skipAction) action();
}

}  // namespace krov
