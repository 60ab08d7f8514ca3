/*
 * Plays one step of a pack reveal on a reusable item, and swaps and animates the pack model.
 * SetDataWithDirection stores the step and starts a routine that plays the entrance, then fills
 * frame, labels and info bar by wealth type. Wealth that arrives through a card runs a longer
 * sequence over many frames, which shows the card gauge first and then counts copies down and
 * wealth up. StopAppearDirection settles a running entrance, and PlayDisappearDirection slides the
 * contents out and hides the object. Positions recorded in Initialize are the reference for these
 * moves.
 */
#include "shop/PackOpenItem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/SpriteNames.h"
#include "rules/WealthRules.h"
#include "shop/GrantViewParts.h"
#include "shop/PackDirectionData.h"
#include "shop/ShopText.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "widgets/CardGauges.h"
#include "widgets/WealthInfoBar.h"

namespace krov {

namespace {

constexpr const char* kOwner = "[PackOpenItem]";
// Seconds before a bar or gauge starts to count. The long delay is 3 s more than the normal one,
// the same gap as between the panel fade delays of 0.4 and 3.4 in PlayAppearDirection. Change them
// together, or the count may run before the panel can be seen.
constexpr float kCountUpStartDelay = 0.8f;
constexpr float kLongCountUpStartDelay = 3.8f;
constexpr float kWealthFromCardCountUpSeconds = 0.75f;
constexpr engine::Vec3 kDisappearOffset{500, 0, 0};
constexpr engine::Ease kMoveEase = engine::Ease::EaseInOutCubic;

// The bar and the UI string numbers for one wealth type. The two fromCard numbers are read only
// for wealth that comes from a card, so Candy, which IsWealthFromCard does not accept, carries 0
// there.
struct WealthLook {
    WealthType type;
    PackOpenItem::InfoBarType bar;
    int nameUIString;
    int levelUIString;
    int overLimitUIString;
    int fromCardPrefixUIString;
    int fromCardInfoUIString;
};

constexpr WealthLook kWealthLooks[] = {
    {WealthType::Gold, PackOpenItem::InfoBarType::kGold, 143, 169, 761, 777, 776},
    {WealthType::Candy, PackOpenItem::InfoBarType::kCandy, 144, 170, 762, 0, 0},
    {WealthType::KingdomPoint, PackOpenItem::InfoBarType::kKingdomPoint, 290, 703, 763, 783, 782},
};

// Gives null for a type without a row. The callers use the result unchecked, which holds because
// RevealRoutine sends them only Gold, Candy and KingdomPoint. A new wealth case there needs a row
// in the table as well.
const WealthLook* LookOf(WealthType type) {
    for (const WealthLook& look : kWealthLooks)
        if (look.type == type) return &look;
    return nullptr;
}

std::string UIString(int no) { return FormatShopUIString(kOwner, no, {}); }

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Only the pairs Gold with Card and KingdomPoint with KingdomCard count; the same wealth with
// another direction type is shown as plain wealth.
bool IsWealthFromCard(const PackDirectionData& step) {
    return (step.wealthType() == WealthType::Gold && step.directionType() == DirectionType::Card) ||
           (step.wealthType() == WealthType::KingdomPoint && step.directionType() == DirectionType::KingdomCard);
}

// Widened to 64 bits before abs, as the absolute value of the smallest int32_t does not fit in 32
// bits.
uint64_t Magnitude(int32_t value) { return static_cast<uint64_t>(std::abs(static_cast<int64_t>(value))); }

uint64_t Distance(uint64_t a, uint64_t b) { return a > b ? a - b : b - a; }

// The holding before a gain: what it was once `gain` (either sign) is taken back;
// held at 0, as a holding below the gain would wrap the unsigned count.
uint64_t HoldingBefore(uint64_t holding, int32_t gain) {
    // A holding of 100 gives 70 for a gain of 30 and 130 for a gain of -30. A holding of 20 with a
    // gain of 50 gives 0.
    const uint64_t magnitude = Magnitude(gain);
    return gain < 0 ? holding + magnitude : holding - std::min(holding, magnitude);
}

// Stops the object's running move and moves it to `position` (local), eased.
void MoveTo(engine::GameObject* object, engine::Vec3 position, float duration, float delay) {
    if (!object) return;
    engine::TweenPosition* move = engine::TweenPosition::Begin(*object, duration, position);
    move->delay = delay;
    move->method = kMoveEase;
    move->fromCurrentOnStart = true;
}

void StopMove(engine::GameObject* object) {
    if (!object) return;
    if (auto* move = object->GetComponent<engine::TweenPosition>()) move->SetEnabled(false);
}

// Leaves the object fully opaque wherever its fade had got to. An object that has no fade
// component is not touched.
void StopAlpha(engine::GameObject* object) {
    if (!object) return;
    if (auto* tween = object->GetComponent<engine::TweenAlpha>()) {
        tween->SetEnabled(false);
        tween->SetValue(1);
    }
}

constexpr PackOpenItem::Parts kLabelParts[] = {PackOpenItem::Parts::kRewardName, PackOpenItem::Parts::kRewardSubLabel,
                                               PackOpenItem::Parts::kRewardCurrentLevel, PackOpenItem::Parts::kInfoLabel,
                                               PackOpenItem::Parts::kBigInfoLabel};
// These labels slide as well as fade, so settling them must also restore a position. The two info
// labels only fade.
constexpr PackOpenItem::Parts kMovedLabelParts[] = {PackOpenItem::Parts::kRewardName, PackOpenItem::Parts::kRewardSubLabel,
                                                    PackOpenItem::Parts::kRewardCurrentLevel};

}  // namespace

// --- the reveal item ------------------------------------------------------------

void PackOpenItem::Initialize() {
    // The work below must run once: a second pass would create the bars again and could record
    // positions in the middle of a move as home positions.
    if (_isInitialize) return;
    _isInitialize = true;
    _animation = gameObject().GetComponentInChildren<engine::Animation>(true);
    if (_animation) _animation->defaultClip = _openItemType == OpenItemType::kNormal ? "PackOpenpopup" : "PackOpenpopupLegend";
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (engine::GameObject* frame = Part(Parts::kRewardFrame)) _frameParts = TREE::GetChildList<engine::GameObject>(frame);
    for (Parts part : {Parts::kRewardName, Parts::kRewardSubLabel, Parts::kRewardCurrentLevel, Parts::kInfoBarParent})
        if (engine::GameObject* object = Part(part)) _homePositions[part] = object->localPosition();

    engine::GameObject* barParent = Part(Parts::kInfoBarParent);
    if (!barParent) return;
    const auto holders = TREE::GetChildList<engine::GameObject>(barParent);
    struct Bar {
        InfoBarType type;
        const char* path;
    };
    // Each bar is created under the holder numbered by its type. A prefab without its bar
    // component is not registered, so wealthInfoBar gives null for it and the step is shown
    // without that bar.
    for (const Bar& bar : {Bar{InfoBarType::kGold, GOLD_INFO_BAR_PATH}, Bar{InfoBarType::kCandy, CANDY_INFO_BAR_PATH},
                           Bar{InfoBarType::kKingdomPoint, KINGDOM_POINT_INFO_BAR_PATH}}) {
        engine::GameObject* object =
            ResourceLoader::CreatePrefab(bar.path, PartOf<engine::GameObject>(holders, static_cast<int>(bar.type)), false);
        auto* wealthBar = object ? ComponentUnder<WealthInfoBar>(object) : nullptr;
        if (!wealthBar) continue;
        wealthBar->SetPlusButtonActive(false);
        _infoBarByType[bar.type] = object;
        _wealthInfoBars[bar.type] = wealthBar;
    }
    engine::GameObject* gauge = ResourceLoader::CreatePrefab(
        QVConst::CARD_INFO_GAUGE_PREFAB, PartOf<engine::GameObject>(holders, static_cast<int>(InfoBarType::kCard)), false);
    if (auto* cardGauge = gauge ? ComponentUnder<CardInfoGauge>(gauge) : nullptr) {
        cardGauge->Initialize();
        _infoBarByType[InfoBarType::kCard] = gauge;
        _cardInfoGauge = cardGauge;
    }
}

engine::GameObject* PackOpenItem::Part(Parts part) const { return PartOf<engine::GameObject>(_parts, static_cast<int>(part)); }

engine::UILabel* PackOpenItem::Label(Parts part) const { return PartOf<engine::UILabel>(_parts, static_cast<int>(part)); }

engine::UILabel* PackOpenItem::CountLabel() const {
    return PartOf<engine::UILabel>(_frameParts, static_cast<int>(RewardFrameParts::kValue));
}

// Null when Initialize could not set up the bar, so callers check the result before use.
WealthInfoBar* PackOpenItem::wealthInfoBar(InfoBarType type) const {
    auto found = _wealthInfoBars.find(type);
    return found == _wealthInfoBars.end() ? nullptr : found->second.get();
}

void PackOpenItem::ShowInfoBar(InfoBarType type) {
    if (auto found = _infoBarByType.find(type); found != _infoBarByType.end()) grantview::Show(found->second.get(), true);
}

void PackOpenItem::HideInfoBars() {
    for (auto& [type, bar] : _infoBarByType) grantview::Show(bar.get(), false);
}

// The step must not be null, as RevealRoutine dereferences it unchecked. The bars are hidden first
// because a reused item may still show the one from its previous step, which can be of another
// type.
void PackOpenItem::SetDataWithDirection(std::shared_ptr<PackDirectionData> step) {
    Initialize();
    HideInfoBars();
    _step = std::move(step);
    StartRoutine(RevealRoutine(), "Reveal");
}

// There is no wait inside, so the entrance and the contents are set up in one go. A type without a
// case is only logged; its entrance still plays.
engine::Routine PackOpenItem::RevealRoutine() {
    PlayAppearDirection();
    const PackDirectionData& step = *_step;
    switch (step.wealthType()) {
        case WealthType::Gold:
        case WealthType::KingdomPoint:
            if (IsWealthFromCard(step))
                FillWealthFromCard(step);
            else
                FillWealth(step);
            break;
        case WealthType::Candy: FillWealth(step); break;
        case WealthType::Card:
        case WealthType::KingdomCard: FillCard(step); break;
        default: Debug::Log("[PackOpenItem] SetData, No Action Wealth Type= " + EnumName(step.wealthType())); break;
    }
    co_return;
}

bool PackOpenItem::IsPlayAnimation() const { return _animation && _animation->isPlaying(); }

// Each enabled state is put at its full length before the stop, so a clip that is cut short does
// not keep a time from the middle.
void PackOpenItem::FinishAnimation() {
    if (!_animation) return;
    for (auto& state : _animation->states())
        if (state.enabled) state.time = state.length();
    _animation->Stop();
}

// Also undoes an earlier exit. The clip is rewound, the frame is shown again and the labels are
// put straight back at their home positions. The info panel is not placed first, so after an exit
// that left it 500 units aside it slides back in.
void PackOpenItem::PlayAppearDirection() {
    if (engine::GameObject* barParent = Part(Parts::kInfoBarParent)) barParent->SetLocalScale(engine::Vec3::One());
    if (_animation) {
        if (auto* state = _animation->GetState(_animation->defaultClip)) state->time = 0;
        _animation->Play();
    }
    grantview::Show(Part(Parts::kRewardFrame), true);

    SetTweenAlpha(Part(Parts::kRewardName), 0, 1, 0.75f, 0.3f);
    SetTweenAlpha(Part(Parts::kRewardSubLabel), 0, 1, 0.75f, 0.45f);
    SetTweenAlpha(Part(Parts::kRewardCurrentLevel), 0, 1, 0.75f, 0.4f);
    SetTweenAlpha(Part(Parts::kInfoLabel), 0, 1, 0.65f, 0.45f);
    SetTweenAlpha(Part(Parts::kBigInfoLabel), 0, 1, 0.65f, 0.45f);
    struct LabelMove {
        Parts part;
        float delay;
    };
    for (const LabelMove& move : {LabelMove{Parts::kRewardName, 0.3f}, LabelMove{Parts::kRewardSubLabel, 0.45f},
                                  LabelMove{Parts::kRewardCurrentLevel, 0.4f}}) {
        engine::GameObject* label = Part(move.part);
        if (!label) continue;
        label->SetLocalPosition(_homePositions[move.part]);
        MoveTo(label, _homePositions[move.part], 0.5f, move.delay);
    }
    engine::GameObject* barParent = Part(Parts::kInfoBarParent);
    SetTweenAlpha(barParent, 0, 1, 0.75f, _openItemType == OpenItemType::kNormal ? 0.4f : 3.4f);
    MoveTo(barParent, _homePositions[Parts::kInfoBarParent], 0.5f, 0);

    gameObject().SetActive(true);
    // The exit of the previous step may still be waiting to hide the object. Without this stop it
    // would switch the item off in the middle of the new entrance.
    StopRoutine("EndDirection");
}

// Clearing the flag makes WealthFromCardRoutine leave its loop the next time it resumes and write
// the final texts itself, so none are set here. The fades, moves, bars and gauge have no such
// closing step and are settled one by one.
void PackOpenItem::StopAppearDirection() {
    _isPlayCoroutineDirection = false;
    FinishAnimation();
    for (Parts part : kLabelParts) StopAlpha(Part(part));
    for (Parts part : kMovedLabelParts) {
        engine::GameObject* label = Part(part);
        StopMove(label);
        if (label) label->SetLocalPosition(_homePositions[part]);
    }
    engine::GameObject* barParent = Part(Parts::kInfoBarParent);
    StopAlpha(barParent);
    if (barParent) barParent->SetLocalPosition(_homePositions[Parts::kInfoBarParent]);
    for (auto& [type, bar] : _wealthInfoBars)
        if (WealthInfoBar* b = bar.get()) b->StopDirection();
    if (CardInfoGauge* gauge = _cardInfoGauge.get()) gauge->StopDirection();
}

// The parts leave in a stagger, and the last tween, that of the reward name, ends at 0.15 + 0.3 =
// 0.45 s. kDisappearSeconds has to cover that time, or the object is hidden before the move is
// done.
void PackOpenItem::PlayDisappearDirection() {
    StopRoutine("Reveal");
    FinishAnimation();
    grantview::Show(Part(Parts::kRewardFrame), false);

    SetTweenAlpha(Part(Parts::kRewardName), 1, 0, 0.3f, 0.15f);
    SetTweenAlpha(Part(Parts::kRewardCurrentLevel), 1, 0, 0.3f, 0.1f);
    SetTweenAlpha(Part(Parts::kRewardSubLabel), 1, 0, 0.3f, 0);
    SetTweenAlpha(Part(Parts::kInfoLabel), 1, 0, 0.3f, 0);
    SetTweenAlpha(Part(Parts::kBigInfoLabel), 1, 0, 0.3f, 0);
    MoveTo(Part(Parts::kRewardName), _homePositions[Parts::kRewardName] + kDisappearOffset, 0.3f, 0.15f);
    MoveTo(Part(Parts::kRewardSubLabel), _homePositions[Parts::kRewardSubLabel] + kDisappearOffset, 0.3f, 0);
    MoveTo(Part(Parts::kRewardCurrentLevel), _homePositions[Parts::kRewardCurrentLevel] + kDisappearOffset, 0.3f, 0.1f);
    engine::GameObject* barParent = Part(Parts::kInfoBarParent);
    SetTweenAlpha(barParent, 1, 0, 0.3f, 0.05f);
    if (barParent) {
        // The exit starts from home even when the entrance slide was cut short.
        barParent->SetLocalPosition(_homePositions[Parts::kInfoBarParent]);
        MoveTo(barParent, _homePositions[Parts::kInfoBarParent] + kDisappearOffset, 0.3f, 0.05f);
    }
    // A hidden object runs no timer; hidden at once, it ends as it would have.
    if (gameObject().activeInHierarchy())
        StartRoutine(DisappearRoutine(), "EndDirection");
    else
        EndDirection();
}

// Started under the name "EndDirection", by which PlayAppearDirection can cancel it when the item
// is used again during the wait.
engine::Routine PackOpenItem::DisappearRoutine() {
    co_await engine::WaitSeconds(kDisappearSeconds);
    EndDirection();
}

void PackOpenItem::EndDirection() { gameObject().SetActive(false); }

// The start alpha is applied at once and not after the delay; otherwise a label waiting to fade in
// would be visible until its delay ran out. The component is reused from step to step, and the
// value is set after the rewind so that the new start alpha is the one that stays.
engine::TweenAlpha* PackOpenItem::SetTweenAlpha(engine::GameObject* target, float from, float to, float duration,
                                                float delay) {
    if (!target) return nullptr;
    auto* tween = target->GetComponent<engine::TweenAlpha>();
    if (!tween) tween = target->AddComponent<engine::TweenAlpha>();
    tween->ResetToBeginning();
    tween->SetValue(from);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->duration = duration;
    tween->PlayForward();
    return tween;
}

// The count reads "x3" for three cards, "+300" for a wealth gain and a plain "0" for no gain.
// Empty frame names fall back to the normal frame, which is what FillWealth relies on.
void PackOpenItem::SetBaseUI(int gainQuantity, const std::string& iconName, const std::string& frameName,
                             const std::string& frameBackgroundName, CardRarity cardBackRarity, bool isCard) {
    auto frame = [&](RewardFrameParts part) { return PartOf<engine::GameObject>(_frameParts, static_cast<int>(part)); };
    grantview::ShowTextureOf(PartOf<engine::UITexture>(_frameParts, static_cast<int>(RewardFrameParts::kIcon)), iconName);
    grantview::SetText(CountLabel(), gainQuantity == 0 ? "0" : (isCard ? "x" : "+") + std::to_string(gainQuantity));
    grantview::SetSprite(PartOf<engine::UISprite>(_frameParts, static_cast<int>(RewardFrameParts::kFrame)),
                         frameName.empty() ? "ingame_Card_Frame_normal" : frameName);
    grantview::SetSprite(PartOf<engine::UISprite>(_frameParts, static_cast<int>(RewardFrameParts::kFrameBack)),
                         frameBackgroundName.empty() ? "ingame_Card_Frame_normal_bg" : frameBackgroundName);
    grantview::Show(frame(RewardFrameParts::kUnitTypeIcon), isCard);
    grantview::SetSprite(PartOf<engine::UISprite>(_frameParts, static_cast<int>(RewardFrameParts::kCardQuestionMark)),
                         std::string(QVConst::CARD_QUESTION_MARK) + Lower(EnumName(cardBackRarity)));
    // The effect children are numbered by rarity. The loop visits all of them, so the effect of
    // the previous step goes off as the new one comes on.
    if (engine::GameObject* effects = frame(RewardFrameParts::kPackOpenItemEffect))
        for (const auto& [no, effect] : TREE::GetChildList<engine::GameObject>(effects))
            effect->SetActive(no == static_cast<int>(cardBackRarity));
}

void PackOpenItem::SetRewardInfoLabel(const std::string& rewardName, const std::string& rewardSubLabelText,
                                      const std::string& rewardCurrentLevelText, const std::string& infoLabelText,
                                      const std::string& bigInfoLabelText) {
    grantview::SetText(Label(Parts::kRewardName), rewardName);
    grantview::SetText(Label(Parts::kRewardSubLabel), rewardSubLabelText);
    grantview::SetText(Label(Parts::kRewardCurrentLevel), rewardCurrentLevelText);
    grantview::SetText(Label(Parts::kInfoLabel), infoLabelText);
    grantview::SetText(Label(Parts::kBigInfoLabel), bigInfoLabelText);
}

// A type without a texture entry yields an empty name instead of an error.
std::string PackOpenItem::GetWealthTextureImageName(WealthType wealthType) {
    auto found = QVConst::WEALTH_TYPE_TEXTURE_PATH.find(wealthType);
    return found == QVConst::WEALTH_TYPE_TEXTURE_PATH.end() ? std::string() : std::string(found->second);
}

// The limit check and the bar both use the display value, which SetDisplayValue can move away from
// the real holding. With 1500 displayed and a gain of 200 the bar is set to 1300, then told to
// count to 1500 after 0.8 s.
void PackOpenItem::FillWealth(const PackDirectionData& step) {
    const WealthLook* look = LookOf(step.wealthType());
    const int gain = step.deltaValue();
    const uint64_t holding = step.displayValue();
    const std::string info =
        KROVUtil::IsCurrentWealthOverLimit(step.wealthType(), holding, 0) ? UIString(look->overLimitUIString) : std::string();
    SetBaseUI(gain, GetWealthTextureImageName(step.wealthType()), "", "", CardRarity::Normal, false);
    SetRewardInfoLabel(UIString(look->nameUIString), "", UIString(look->levelUIString), info, "");
    ShowInfoBar(look->bar);
    if (WealthInfoBar* bar = wealthInfoBar(look->bar)) {
        bar->SetData(HoldingBefore(holding, gain), 0);
        bar->UpdateDataWithDirection(holding, kCountUpStartDelay);
    }
}

// Shared by both kinds of card step, which differ in the count they show: the gain for a card, the
// number of copies for wealth from a card. Null comes back, after a log entry naming the caller,
// when the step has no card or the table has no row. Callers must then stop, as they go on to
// dereference the card.
const TableCardData* PackOpenItem::SetCardUI(const PackDirectionData& step, int shownCount, const char* where) {
    const CardData* card = step.cardData().get();
    const TableCardData* row = card ? TableCard::GetData(card->originTableNo()) : nullptr;
    if (!row) {
        Debug::LogError(std::string("[PackOpenItem] ") + where + ", cardData is null");
        return nullptr;
    }
    const std::string rarity = Lower(EnumName(row->rarity()));
    SetBaseUI(shownCount, row->thumbnailResourceRoute() + row->thumbnailResourceName(),
              std::string(QVConst::CARD_FRAME_PREFIX) + rarity,
              FormatShopText(kOwner, std::string(QVConst::CARD_BACK_NAME_FRAME), {rarity}), row->rarity(), true);
    if (engine::GameObject* unitType = PartOf<engine::GameObject>(_frameParts, static_cast<int>(RewardFrameParts::kUnitTypeIcon)))
        grantview::SetSprite(ComponentUnder<engine::UISprite>(unitType),
                             KROVUtil::GetUnitTypeIconSpriteName(row->unitSummonType(), &row->unitLinkList()));
    SetRewardInfoLabel(row->nameText(), KROVUtil::GetCardRarityName(row->rarity()),
                       FormatShopUIString(kOwner, 408, {KROVUtil::GetCardUILevel(card)}), "", "");
    return row;
}

// Here the display value counts copies of the card. With 12 held after a gain of 5 the gauge is
// set to 7 and then runs to 12. The start delay follows the item type, since the panel of the
// other type fades in 3 s later.
void PackOpenItem::FillCard(const PackDirectionData& step) {
    const TableCardData* row = SetCardUI(step, step.deltaValue(), "SetDirectionCard");
    if (!row) return;
    const CardData& card = *step.cardData();
    const int holding = static_cast<int>(step.displayValue());
    ShowInfoBar(InfoBarType::kCard);
    if (CardInfoGauge* gauge = _cardInfoGauge.get()) {
        gauge->SetData(holding - step.deltaValue(), KROVUtil::GetCardGaugeMaxValue(&card),
                       card.level() == card.maxLevel(), false, false);
        gauge->UpdateDataWithDirection(holding, true, false,
                                       _openItemType == OpenItemType::kNormal ? kCountUpStartDelay : kLongCountUpStartDelay);
    }
    // A rarity without an entry in the map plays no sound.
    auto sound = QVConst::CARD_RARITY_EFFECT_SOUND.find(row->rarity());
    if (sound != QVConst::CARD_RARITY_EFFECT_SOUND.end())
        ResourceLoader::PlayEffectSound("effectsound/", std::string(sound->second), true, 1, 0.5f, 0, 1);
}

// The gain of this step is wealth and not copies, so the gauge gets the card's quantity and no
// count-up. The level text that SetCardUI writes stays only until the routine replaces it with the
// gained amount.
void PackOpenItem::FillWealthFromCard(const PackDirectionData& step) {
    Debug::Log("[PackOpenItem] SetDirectionWealth, CardGainQuantity= " + std::to_string(step.gainCardQuantity()));
    const TableCardData* row = SetCardUI(step, step.gainCardQuantity(), "SetDirectionWealth");
    if (!row) return;
    const CardData& card = *step.cardData();
    ShowInfoBar(InfoBarType::kCard);
    if (CardInfoGauge* gauge = _cardInfoGauge.get())
        gauge->SetData(card.quantity(), KROVUtil::GetCardGaugeMaxValue(&card), card.level() == card.maxLevel(), false,
                       false);
    auto sound = QVConst::CARD_RARITY_EFFECT_SOUND.find(row->rarity());
    if (sound != QVConst::CARD_RARITY_EFFECT_SOUND.end())
        ResourceLoader::PlayEffectSound("effectsound/", std::string(sound->second), true, 1, 0, 0, 1);
    // A routine still running for an earlier step would write to the same labels and bars as the
    // new one.
    StopRoutine("WealthFromCard");
    StartRoutine(WealthFromCardRoutine(row), "WealthFromCard");
}

// The labels of a wealth-from-card step once `gained` of the wealth has come in and the holding stands at `current`.
void PackOpenItem::SetWealthFromCardLabels(uint64_t gained, uint64_t current) {
    // At most one of the two info labels has text: the limit notice in the small one, or the
    // from-card text in the big one. The check uses the running holding, so the notice can appear
    // in the middle of the count.
    const WealthLook* look = LookOf(_step->wealthType());
    const bool isOver = KROVUtil::IsCurrentWealthOverLimit(_step->wealthType(), current, 0);
    grantview::SetText(Label(Parts::kRewardCurrentLevel),
                       UIString(look->fromCardPrefixUIString) + "+" + Util::GetPriceStringFromValue(gained));
    grantview::SetText(Label(Parts::kInfoLabel), isOver ? UIString(look->overLimitUIString) : "");
    grantview::SetText(Label(Parts::kBigInfoLabel), isOver ? "" : UIString(look->fromCardInfoUIString));
}

// Runs one stage after another: 0.8 s for the card gauge, 0.25 s to fade it out, 0.3 s to bring
// the panel back, a 0.25 s pause and 0.75 s of counting. That makes about 2.35 s, plus the frames
// on which stages change. The row is a plain pointer used after the last wait, so it must stay
// valid for the whole run.
engine::Routine PackOpenItem::WealthFromCardRoutine(const TableCardData* row) {
    using Sequence = WealthFromCardDirectionSequence;
    // This shared copy keeps the step alive across frames, even if the member is given another
    // step meanwhile.
    const std::shared_ptr<PackDirectionData> step = _step;
    const WealthLook* look = LookOf(step->wealthType());
    const uint64_t target = step->displayValue();
    // Held at 0: a holding below the gain would wrap the unsigned count.
    const uint64_t start = target - std::min(target, Magnitude(step->deltaValue()));
    // With 1000 displayed after a gain of 300, start is 700 and distance is 300. Halfway through
    // the count the labels show a gain of 150 and test the limit against 850.
    const uint64_t distance = Distance(target, start);
    const int copies = step->gainCardQuantity();
    engine::GameObject* panel = Part(Parts::kInfoBarParent);
    _isPlayCoroutineDirection = true;
    // A reused item starts its sequence over, or it would skip straight to the end.
    _sequence = Sequence::kNone;
    float timer = 0, progress = 0;
    uint64_t shown = start;
    int shownCopies = copies;
    // Enters `next` and runs its set-up on this frame.
    auto enter = [&](Sequence next) {
        _sequence = next;
        // The limits in the loop below are measured from the start of a stage, so the timer
        // restarts with each one.
        timer = 0;
        switch (next) {
            case Sequence::kNone: break;
            // This fade ends at 0.5 + 0.3 = 0.8 s, which is also the limit after which the stage
            // may end.
            case Sequence::kCardInfoGaugeAppear: SetTweenAlpha(panel, 0, 1, 0.3f, 0.5f); break;
            case Sequence::kCardInfoGaugeDisappear: SetTweenAlpha(panel, 1, 0, 0.3f, 0); break;
            case Sequence::kWealthInfoGaugeAppear:
                // The card gauge and the wealth bar share one panel, so the gauge has to be off
                // before the panel fades in again.
                grantview::Show(_infoBarByType[InfoBarType::kCard].get(), false);
                SetTweenAlpha(panel, 0, 1, 0.4f, 0);
                break;
            case Sequence::kWealthDirection:
                ShowInfoBar(look->bar);
                if (WealthInfoBar* bar = wealthInfoBar(look->bar)) {
                    bar->SetData(start, 0);
                    // The bar is given the same duration as the labels and must have it before its
                    // count starts.
                    bar->SetDirectionTime(kWealthFromCardCountUpSeconds);
                    bar->UpdateDataWithDirection(target, 0);
                }
                break;
            // Ends the loop on the next frame, where the closing code takes over.
            case Sequence::kDirectionEnd: _isPlayCoroutineDirection = false; break;
        }
    };
    while (true) {
        co_await engine::NextFrame();
        // Tested right after the wait, so once StopAppearDirection has cleared the flag no further
        // stage is entered.
        if (!_isPlayCoroutineDirection) break;
        const float dt = engine::Engine::Current().deltaTime();
        timer += dt;
        switch (_sequence) {
            case Sequence::kNone: enter(Sequence::kCardInfoGaugeAppear); break;
            case Sequence::kCardInfoGaugeAppear:
                if (timer > 0.8f) enter(Sequence::kCardInfoGaugeDisappear);
                break;
            case Sequence::kCardInfoGaugeDisappear:
                if (timer > 0.25f) enter(Sequence::kWealthInfoGaugeAppear);
                break;
            case Sequence::kWealthInfoGaugeAppear:
                if (timer > 0.3f) enter(Sequence::kWealthDirection);
                break;
            case Sequence::kWealthDirection:
                if (timer <= 0.25f) break;
                // Progress grows by the frame's share of 0.75 s, for example by 0.1 for a frame of
                // 0.075 s. The clamp keeps a long frame from counting past the target or below
                // zero copies.
                progress = std::min(1.0f, progress + dt / kWealthFromCardCountUpSeconds);
                // The cast drops fractions, and the labels are written again only when the whole
                // number has changed.
                if (const auto gained = static_cast<uint64_t>(progress * static_cast<float>(distance)),
                    current = target < start ? start - gained : start + gained;
                    current != shown) {
                    shown = current;
                    SetWealthFromCardLabels(gained, current);
                }
                // Copies run down while the wealth runs up: 4 copies at progress 0.3 give 2.8,
                // which is cut to "x2".
                if (const int remaining = static_cast<int>(engine::Lerp(static_cast<float>(copies), 0.0f, progress));
                    remaining != shownCopies) {
                    shownCopies = remaining;
                    grantview::SetText(CountLabel(), "x" + std::to_string(remaining));
                }
                if (progress >= 1) enter(Sequence::kDirectionEnd);
                break;
            case Sequence::kDirectionEnd: break;
        }
    }
    // The final state, also reached on the next frame when a tap settles the item.
    grantview::Show(_infoBarByType[InfoBarType::kCard].get(), false);
    ShowInfoBar(look->bar);
    if (WealthInfoBar* bar = wealthInfoBar(look->bar)) bar->SetData(target, 0);
    // Takes the exact integers and not the last counted ones. The count goes through float, which
    // holds every whole number only up to 16,777,216, so a larger amount could end slightly off.
    SetWealthFromCardLabels(distance, target);
    grantview::SetText(Label(Parts::kRewardName), row->nameText());
    grantview::SetText(Label(Parts::kRewardSubLabel), KROVUtil::GetCardRarityName(row->rarity()));
    // No copies are left at the end, also when the count was cut short.
    grantview::SetText(CountLabel(), "x0");
}

// --- the pack body ------------------------------------------------------------------

void PackOpenItemBody::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _packObjectParent = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(&gameObject()),
                                                   static_cast<int>(Parts::kPackObjectParent));
}

// Replaces the model of an earlier call: the old object is destroyed before the new one is created
// under the parent found in Initialize. A path that yields no object is logged and leaves the body
// without a model.
void PackOpenItemBody::SetData(const std::string& packObjectPath) {
    Initialize();
    _packObjectPath = packObjectPath;
    if (engine::GameObject* previous = _currentPackObject.get()) engine::Engine::Current().Destroy(previous);
    _currentPackObject = ResourceLoader::CreatePrefab(_packObjectPath, _packObjectParent.get(), true);
    // Cleared ahead of the early returns, so StartDirecting cannot reach the animator of the model
    // just destroyed.
    _packAnimator.reset();
    engine::GameObject* object = _currentPackObject.get();
    if (!object) {
        Debug::LogError("[PackOpenItemBody] SetData, pack object is not created. path= " + _packObjectPath);
        return;
    }
    const auto parts = TREE::GetChildList<engine::GameObject>(object);
    engine::GameObject* animatorParent = OptionalPartOf(parts, static_cast<int>(PackObjectParts::kAnimatorParent));
    engine::Animator* animator = animatorParent ? animatorParent->GetComponent<engine::Animator>() : nullptr;
    // A model without an animator is accepted: it stays in place, and StartDirecting then does
    // nothing.
    if (!animator) {
        engine::Log::Info("[PackOpenItemBody] SetUI, _currentPackObject not contain PackObjectParts.kAnimatorParent");
        return;
    }
    _packAnimator = animator;
    // Puts the new model in its "open" state; the "play" state waits for StartDirecting.
    animator->Play("open");
}

// Has an effect only after a SetData call that found an animator.
void PackOpenItemBody::StartDirecting() {
    if (engine::Animator* animator = _packAnimator.get()) animator->Play("play");
}

}  // namespace krov
