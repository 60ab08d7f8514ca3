#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/Object.h"
#include "widgets/ListViewer.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class DeckInfoItem;
class ReplayData;
struct ReplayUserData;
struct RecordData;
enum class BattleModeType : int;

// A record can be neither watched nor shared once expired, or when it was
// played with other data tables than the current ones.
bool IsWatchRefused(const RecordData& record);

// A row of the record room's list: one stored replay.
class RecordSimpleData : public DataStructBase {
public:
    explicit RecordSimpleData(std::shared_ptr<ReplayData> replayData) : _replayData(std::move(replayData)) {}
    const std::shared_ptr<ReplayData>& replayData() const { return _replayData; }

private:
    std::shared_ptr<ReplayData> _replayData;
};

// One record of the record room: both sides, the gained points and the
// watch and share buttons. Greyed buttons still answer, with the room's refusal.
class RecordSimpleInfo : public SimpleInfoBase {
public:
    enum class Parts : int { kAlliesTrans = 1, kEnemiesTrans = 2, kAcquiredPoint = 4, kTimeLabel = 5, kShareBtn = 6, kWatchBtn = 7,
                       kBattleModeIcon = 8, kBattleModeLabel = 9 };
    enum class RecordUserInfoParts : int { kScore = 1, kDestroyCount = 2, kUserLv = 3, kUserNick = 4, kCardsParent = 8, kWaveDeckParent = 21 };
    enum class WaveDeckInfoType : int { AlliesInfo = 0, EnemiesInfo = 1 };
    using ClickAction = std::function<void(const std::shared_ptr<RecordSimpleData>&)>;

    void SetWatchButtonClickAction(ClickAction action) { _watchButtonClickAction = std::move(action); }
    void SetShareButtonClickAction(ClickAction action) { _shareButtonClickAction = std::move(action); }
    void WatchBtnClick();
    void ShareBtnClick();
    // Opens the side's cards of that wave.
    void WaveDeckInfoButtonClick(WaveDeckInfoType infoType, int waveNo);
    // A tapped deck card of either side opens its information.
    void CardSlotSelectEvent();
    const std::map<int, engine::Ref<DeckInfoItem>>& alliesUnitCards() const { return _alliesUnitCards; }

    // "+" and the value when above 0, else the value alone.
    static std::string AcquiredPointText(int acquired);
    // The mode's image and the UI string of its name; none for a mode without either.
    struct ModeLook {
        const char* sprite;
        int uiString;
    };
    static ModeLook ModeLookOf(BattleModeType mode);

    // The elapsed-time label is refreshed once a minute.
    static constexpr float kRecordTimerSeconds = 60;

protected:
    void OnInitialize() override;
    void Update() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    std::shared_ptr<RecordSimpleData> record() const;
    void SetSide(engine::GameObject* side, int score, int castleScore, uint64_t userNo);
    void BindWaveButtons(engine::GameObject* side, WaveDeckInfoType infoType);
    void CreateCardItems(engine::GameObject* side, std::map<int, engine::Ref<DeckInfoItem>>& items);
    void SetCards(engine::GameObject* side, std::map<int, engine::Ref<DeckInfoItem>>& items, const ReplayUserData* user,
                  bool isWave);
    uint64_t SideUserNo(WaveDeckInfoType infoType) const;
    void RecordTimer();

    std::map<int, engine::Ref<DeckInfoItem>> _alliesUnitCards, _enemiesUnitCards;
    engine::Ref<engine::GameObject> _allies;
    engine::Ref<engine::GameObject> _enemies;
    engine::Ref<engine::UILabel> _acquiredPoint;
    engine::Ref<engine::UILabel> _timeLabel;
    engine::Ref<engine::UISprite> _battleModeIcon;
    engine::Ref<engine::UILabel> _battleModeLabel;
    int64_t _recordTime = 0;  // unix milliseconds
    float _untilRecordTimer = 0;
    engine::Ref<engine::UIButton> _watchBtn;
    engine::Ref<engine::UIButton> _shareBtn;
    ClickAction _watchButtonClickAction;
    ClickAction _shareButtonClickAction;
};

}  // namespace krov
