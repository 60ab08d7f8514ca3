#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/Enum.h"
#include "framework/PopupBase.h"
#include "framework/TimeSpan.h"

namespace engine {
class UILabel;
class UITexture;
class UITweener;
}  // namespace engine

namespace krov {

class BoosterData;
class BoosterPackContainInfo;
class KROVTimer;
enum class LadderTier : int;

// A pack picture: the pack's image on the body texture, both textures
// linked in the template; the head texture stays hidden.
class PackUIComponent : public engine::Component {
public:
    static constexpr std::string_view PACK_HEAD_IMAGE_POSTFIX = "_head";

    // Once; without either texture linked the object hides and stays uninitialised.
    virtual void Initialize();
    // Nothing for a shop item the table lacks.
    void SetPackImagePath(int packShopItemTableNo, bool isSetHeadTexture);
    void SetPackImagePath(const std::string& packImageName, bool isSetHeadTexture);
    virtual void SetData(bool isSetHeadTexture);
    virtual void SetUI();
    void SetColor(engine::Color color);
    void SetActive(bool isActive);
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    bool isInitialize() const { return _isInitialize; }
    const std::string& packImagePath() const { return _packImagePath; }
    bool isSetHeadTexture() const { return _isSetHeadTexture; }
    engine::UITexture* packBodyTexture() const { return _packBodyTexture.get(); }
    engine::UITexture* packHeadTexture() const { return _packHeadTexture.get(); }

protected:
    void Awake() override { Initialize(); }
    void SetHeadTextureFlag(bool isSetHeadTexture) { _isSetHeadTexture = isSetHeadTexture; }

private:
    engine::Ref<engine::UITexture> _packBodyTexture;
    engine::Ref<engine::UITexture> _packHeadTexture;
    std::string _packImagePath;
    bool _isSetHeadTexture = false;
    bool _isInitialize = false;
};

// A pack picture that also plays the pack's sound shortly after it is drawn.
class PackUIDirectionComponent : public PackUIComponent {
public:
    static constexpr float kSoundDelaySeconds = 0.4f;

    // After the base's set-up, remembers the local scale and position.
    void Initialize() override;
    // The shop item's sound; unchanged for a shop item the table lacks.
    void SetPackSoundName(int packShopItemTableNo);
    void SetPackSoundName(const std::string& packSoundName) { _packSoundName = packSoundName; }
    void SetData(bool isSetHeadTexture) override;
    void SetUI() override;

    const std::string& packSoundName() const { return _packSoundName; }
    engine::Vec3 originScale() const { return _originScale; }
    engine::Vec3 originPosition() const { return _originPosition; }

private:
    engine::Vec3 _originScale{1, 1, 1};
    engine::Vec3 _originPosition{0, 0, 0};
    std::string _packSoundName;
};

// The duration text of a pack opening: whole hours, else whole minutes, else seconds, else "-".
std::string GetDisplayPackOpenTimeString(TimeSpan duration);

#define KROV_ENUM_BoosterPackState(X) X(kNormal, 0) X(kWaiting, 1) X(kOpen, 2)

// One booster slot of the pack page: a held pack with its opening duration,
// an unlocking pack with its countdown and candy price, or an openable pack.
class BoosterPackItem : public engine::Component {
public:
    enum Parts {
        kBackboardButton = 0,
        kBoosterPackImageParent = 1,
        kBoosterPackSeasonName = 2,
        kBoosterNormal = 10,
        kBoosterWaiting = 11,
        kBoosterOpen = 12
    };
    enum NormalParts { kOpenSpendTime = 1 };
    enum WaitingParts { kCashArrow = 1, kRemainingTime = 2 };
    enum CashArrowParts { kCost = 1 };
    enum class BoosterPackState : int { KROV_ENUM_BoosterPackState(KROV_ENUM_MEMBER_) };
    using PackAction = std::function<void(std::shared_ptr<BoosterData>)>;

    void Initialize(PackAction boosterPackUnlockAction, PackAction boosterPackInfoPopupOpenAction,
                    PackAction boosterPackOpenAction);
    // None, or a pack whose shop item the table lacks, hides the widget.
    void SetData(std::shared_ptr<BoosterData> boosterData);
    void BackboardButtonClick();

    const std::shared_ptr<BoosterData>& boosterData() const { return _boosterData; }
    BoosterPackState currentStatus() const { return _currentStatus; }
    void ReadFields(const engine::Fields& fields) override;

private:
    void SetBoosterPackState();
    void SetBoosterPackUI();
    void TimerAction(TimeSpan remaining);

    PackUIComponent* _packUIComponent = nullptr;
    engine::UITweener* _boosterPackImageTweener = nullptr;
    engine::UILabel* _boosterPackSeasonNameLabel = nullptr;
    engine::GameObject* _boosterPackNormalParent = nullptr;
    engine::GameObject* _boosterPackWaitingParent = nullptr;
    engine::GameObject* _boosterPackOpenParent = nullptr;
    engine::UILabel* _boosterPackNormalOpenSpendTime = nullptr;
    engine::UILabel* _boosterPackWaitingRightOffOpenCost = nullptr;
    engine::UILabel* _boosterPackWaitingOpenRemainingTime = nullptr;
    KROVTimer* _boosterPackWaitingTimer = nullptr;
    BoosterPackState _currentStatus = BoosterPackState::kNormal;
    std::shared_ptr<BoosterData> _boosterData;
    DateTime _openTime;
    int _tableNo = 0;
    // Outlines of the duration and countdown texts without and with a pack buff.
    engine::Color _openTimeLabelNormalEffectColor = engine::Color::White();
    engine::Color _openTimeLabelBuffAppliedEffectColor = engine::Color::White();
    PackAction _boosterPackUnlockAction;
    PackAction _boosterPackInfoPopupOpenAction;
    PackAction _boosterPackOpenAction;
    bool _isInitialize = false;
};

KROV_ENUM_TRAITS_(BoosterPackItem::BoosterPackState, KROV_ENUM_BoosterPackState)

// A pack's name and contents for a tier.
class BoosterPackDetailInfoTooltip : public engine::Component {
public:
    enum Parts { PackNameLabel = 1, TierLabel = 2, ContainInfo = 11 };

    // True when it bound now, false when bound before.
    virtual bool Initialize();
    virtual void SetData(int shopItemTableNo, LadderTier tier);
    // Where the tooltip opens for a button pressed at `pressedAt` (a point of
    // the UI's world): in from the right half of the screen by a third of its
    // width, up from the lower half by a quarter of its height.
    static engine::Vec3 PositionBeside(engine::Vec3 pressedAt);

protected:
    engine::UILabel* packNameLabel() const { return _packName; }
    BoosterPackContainInfo* containInfo() const { return _containInfo; }

private:
    engine::UILabel* _packName = nullptr;
    engine::UILabel* _tier = nullptr;
    BoosterPackContainInfo* _containInfo = nullptr;
    bool _isInitialize = false;
};

// A small pack picture with a text, for reward lists; its readers open the
// detail tooltip with the stored number and tier.
class MinimalizePackItem : public engine::Component {
public:
    enum Parts { kStringLabel = 3 };

    void Initialize();
    // Hidden for a number of 0 or less.
    void SetData(int shopItemTableNo, LadderTier ladderTier, const std::string& stringValue);

    int shopItemTableNo() const { return _shopItemTableNo; }
    LadderTier ladderTier() const { return _ladderTier; }

private:
    PackUIComponent* _packUiComponent = nullptr;
    engine::UILabel* _stringLabel = nullptr;
    int _shopItemTableNo = 0;
    LadderTier _ladderTier{};
    std::string _stringValue;
    bool _isInitialize = false;
};

// The popup of one slot pack: its contents, its opening time or countdown,
// and the buttons that start the unlocking or open it at once.
class BoosterPackInfoPopup : public PopupBase {
public:
    enum class Parts : int {
        kBoosterPackName = 1,
        kBoosterPackSeasonName = 2,
        kBoosterPackImageParent = 3,
        kBoosterPackContainInfo = 4,
        kBoosterPackTimer = 5,
        kAnotherBoosterPackWaiting = 6,
        kOpenButton = 10,
        kOpenNowButton = 11
    };
    enum BoosterPackWaitingParts { kTitleLabel = 1, kTimer = 2, kWaitingFX = 3, kTimerIcon = 10 };
    enum OpenNowParts { kCost = 1 };
    using OpenAction = std::function<void(std::shared_ptr<BoosterData>)>;
    using OpenNowAction = std::function<void(std::shared_ptr<BoosterData>, bool isUseCandy)>;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetData(std::shared_ptr<BoosterData> boosterData);
    void SetButtonAction(OpenAction openAction, OpenNowAction openNowAction) {
        _openButtonClickAction = std::move(openAction);
        _openNowButtonClickAction = std::move(openNowAction);
    }
    void OpenButtonClick();
    void OpenNowButtonClick();

    int packImmediatelyOpenCandyCost() const { return _packImmediatelyOpenCandyCost; }
    bool anotherBoosterPackIsUnlock() const { return _anotherBoosterPackIsUnlock; }
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnInitialize() override;

private:
    void SetUI();
    void TimerAction(TimeSpan remaining);

    engine::UILabel* _boosterPackName = nullptr;
    engine::UILabel* _boosterPackSeasonName = nullptr;
    BoosterPackContainInfo* _boosterPackContainInfo = nullptr;
    engine::GameObject* _boosterPackTimerParent = nullptr;
    engine::GameObject* _anotherBoosterPackWaitingParent = nullptr;
    engine::GameObject* _boosterPackOpenButton = nullptr;
    engine::GameObject* _boosterPackOpenNowButton = nullptr;
    PackUIDirectionComponent* _packUIComponent = nullptr;
    engine::UILabel* _boosterPackTimerTitleLabel = nullptr;
    engine::UILabel* _boosterPackTimerLabel = nullptr;
    engine::GameObject* _boosterPackWaitingFX = nullptr;
    engine::UITweener* _boosterPackTimerTweener = nullptr;
    engine::UILabel* _boosterPackOpenNowCost = nullptr;
    KROVTimer* _boosterPackWaitingTimer = nullptr;
    std::shared_ptr<BoosterData> _boosterData;
    int _tierPackTableNo = 0;
    DateTime _openTime;
    int _tableNo = 0;
    int _packImmediatelyOpenCandyCost = 0;
    bool _anotherBoosterPackIsUnlock = false;
    // Outlines of the duration and price texts without and with a pack buff.
    engine::Color _openTimeLabelNormalEffectColor = engine::Color::White();
    engine::Color _openTimeLabelBuffAppliedEffectColor = engine::Color::White();
    engine::Color _openCostLabelNormalEffectColor = engine::Color::White();
    engine::Color _openCostLabelBuffAppliedEffectColor = engine::Color::White();
    OpenAction _openButtonClickAction;
    OpenNowAction _openNowButtonClickAction;
};

}  // namespace krov
