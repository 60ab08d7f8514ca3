#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battleui/InGameUIBase.h"
#include "engine/Routine.h"
#include "state/records/battlefield/BattleTimer.h"

namespace engine {
class UIButton;
class UILabel;
class UIWidget;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;
class CardData;
class CardInfoGauge;
class InGameCard;
class MultiBattleLink;
class PlunderInfoItem;
class TableStageControlData;
class WealthInfoBar;

// The win-card pick after a decided battle against a player: both sides see
// the loser's offer face down for the selection time; the winner picks one
// card, reveals them all or gives up. Every choice goes to the battle server,
// and what the view shows follows only the server's answers, which it reads
// from the battle manager every 0.2 s. A completed pick with a card opens the
// result popup that counts the copies (and the exchanged gold) that changed
// hands; closing hands the result back through the end callback.
class InGameUIPlunderSelect : public InGameUIBase {
public:
    enum class Parts : int {
        WinView = 1,
        LoseView = 2,
        RemaningTimeLabel = 3,
        CardListTrans = 4,
        BlockObj = 5,
        OwendWinCardCoinLabel = 6,
        ResultPopup = 11,
        DiscardButton = 21,
        CardFlipButton = 22,
    };
    enum class ResultParts : int {
        WinView = 1,
        LoseView = 2,
        CardInfoParent = 3,
        GoldInfoParent = 4,
        UnitName = 5,
        CardTier = 6,
        PlunderDataInfo = 7,
        MaxLabel = 8,
        OK = 10,
        SummonCardParent = 100,
    };
    enum class PlunderCardDirectionSequence : int {
        Ready = 0,
        CardInfo = 1,
        CardInfoOffChange = 2,
        GoldInfoOnChange = 3,
        GoldInfo = 4,
        Finish = 5,
    };
    static constexpr float kSyncInterval = 0.2f;
    static constexpr int64_t kExtraSelectMilliseconds = 3000;
    static constexpr float kDirectionPhaseTime = 0.8f;
    static constexpr const char* kSyncRoutine = "UpdateSelectData";
    static constexpr const char* kDirectionRoutine = "PlunderDirection";

    using EndCallBack = std::function<void(bool isPlunder)>;

    void OpenView();
    void SetData(double endCheckTime, BattleModeType battleMode, bool isWin,
                 std::vector<std::shared_ptr<CardData>> cardList, EndCallBack endCallBack);
    void DiscardPlunderCard();
    void CardFlipButtonClick();
    void OnSelectCardItem();
    void OnSelectComplete();
    void ResultOKClick() { CloseView(true); }
    // Not called in the game: the held coins read again, and the offer rebuilt with them.
    void RefreshDataAndUI();
    // Not called in the game: a count for the result popup's card, "x" before one above 0.
    void SetCardQtyLabel(int value);
    void OnCloseBtnClick() {}
    // The jingle of the result popup: rising for the winner, falling for the loser.
    void OnCardEffect();
    void CloseView(bool isPlunder);
    void OpenResultPopup(std::shared_ptr<CardData> plunderCardData, int deltaQty, int exchangeGold,
                         uint64_t currentGold);

    // Set once the view gave up after a lost connection: nothing runs any more.
    bool isExited = false;

    bool isSelectComplete() const { return _isSelectComplete; }
    bool isCardFlip() const { return _isCardFlip; }
    int selectCardTableNo() const { return _selectCardTableNo; }
    int needWinCardCoin() const { return _needWinCardCoin; }
    PlunderCardDirectionSequence directionPhase() const { return _directionPhase; }
    const std::vector<PlunderInfoItem*>& plunderCardList() const { return _plunderCardList; }
    const std::map<int, int>& plunderCardQtyList() const { return _plunderCardQtyList; }
    engine::GameObject* part(Parts no) const;
    engine::GameObject* resultPart(ResultParts no) const;
    const engine::UILabel* quantityLabel() const { return _quantityLabel; }
    const InGameCard* resultCard() const { return _inGameCard; }

protected:
    void OnInitialize() override;
    void Update() override;

private:
    void SetCardListItem();
    void SetCoinLabels();
    PlunderInfoItem* SlotOf(int cardTableNo) const;
    void SettingSelectCardItem(int selectCardTableNo);
    void SendPlunderCard(int cardTableNo);
    void CardFlip(int owendWinCardCoin);
    // The server's completed pick: the card (0 for none), its copies and the exchanged gold.
    void FinishPick(int selectedCardTableNo, int cardQty, int exchangeGold);
    void GiveUpOnLostConnection(MultiBattleLink* link);
    void SetResultData(const std::shared_ptr<CardData>& plunderCardData, int deltaQty, int exchangeGold,
                       uint64_t currentGold);
    engine::Routine UpdateSelectData();
    engine::Routine PlunderDirection(std::shared_ptr<CardData> card, int plunderCardQty, int deltaCardQty,
                                     int deltaGold, uint64_t currentGold);
    engine::Routine OnCardEffectAfterDelay();

    std::map<int, engine::GameObject*> _parts;
    engine::GameObject* _winView = nullptr;
    engine::GameObject* _loseView = nullptr;
    engine::UILabel* _remaningTime = nullptr;
    engine::GameObject* _cardListGrid = nullptr;
    engine::GameObject* _block = nullptr;
    engine::UILabel* _owendWinCardCoinLabel = nullptr;
    engine::UIButton* _discardBtn = nullptr;
    engine::UIButton* _cardFlipBtn = nullptr;
    engine::UILabel* _cardFlipCost = nullptr;
    std::vector<std::shared_ptr<CardData>> _plunderCardDataList;
    std::vector<PlunderInfoItem*> _plunderCardList;
    std::map<int, int> _plunderCardQtyList;
    const TableStageControlData* _plunderStageData = nullptr;
    BattleModeType _battleMode{};
    bool _isWin = false;
    bool _isSelectComplete = false;
    EndCallBack _endCallBack;
    int _owendWinCardCoin = 0;
    int _needWinCardCoin = 0;
    std::map<int, engine::GameObject*> _resultParts;
    engine::GameObject* _resultPopup = nullptr;
    engine::GameObject* _resultWinView = nullptr;
    engine::GameObject* _resultLoseView = nullptr;
    engine::GameObject* _resultCardInfoParent = nullptr;
    engine::GameObject* _resultGoldInfoParent = nullptr;
    CardInfoGauge* _resultCardInfoGauge = nullptr;
    WealthInfoBar* _resultGoldInfoBar = nullptr;
    engine::UIWidget* _resultCardInfoWidget = nullptr;
    engine::UIWidget* _resultGoldInfoWidget = nullptr;
    engine::UILabel* _resultUnitName = nullptr;
    engine::UILabel* _resultCardTier = nullptr;
    engine::UILabel* _resultPlunderDataInfo = nullptr;
    engine::UILabel* _resultMaxLabel = nullptr;
    engine::UIButton* _resultOkBtn = nullptr;
    engine::GameObject* _summonCardParent = nullptr;
    InGameCard* _inGameCard = nullptr;
    engine::UILabel* _quantityLabel = nullptr;
    int _selectCardTableNo = 0;
    // The last selection the server sent outside the offer, logged once.
    int _refusedCardTableNo = 0;
    BattleTimer _selectTimer;
    bool _isTimerOn = false;
    int64_t _prevTime = 0;
    bool _isCardFlip = false;
    PlunderCardDirectionSequence _directionPhase = PlunderCardDirectionSequence::Ready;
};

}  // namespace krov
