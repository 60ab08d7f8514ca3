// The receive path of a networked battle: answers held while the scene
// loads, server error codes, repeated answers dropped by their sequence
// number, each answer applied by its packet type and stored for a later
// resynchronisation, and the steps of the game start.

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "battle/field/MultiBattleManagerBase.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/BattleUsers.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/BattleTimer.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/protocol/RecordText.h"
#include "tables/battle/CardTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {

using Protocol::ErrorCode;
using Protocol::PacketType;

constexpr float kToastSeconds = 0.75f;

// Looks the code up by its number in the server error table, so the popup and the toasts below
// take their wording from the same place.
std::string ErrorText(ErrorCode code) { return TablePvpServerError::GetMessageText(static_cast<int>(code)); }

// A double in its shortest exact form, as the tree writes floats ("33.25").
std::string ShortestText(double value) {
    // The shortest exact form of a double takes at most 24 characters
    // ("-2.2250738585072014e-308"), so the conversion cannot run out of room and its error result
    // needs no test. No terminator is written, hence the string built from a pointer range.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::vector<ProductData> ConvertProducts(const std::vector<Protocol::Product>& products) {
    std::vector<ProductData> list;
    list.reserve(products.size());
    for (const auto& product : products) list.push_back(ProductData::ConvertToData(product));
    return list;
}

}  // namespace

// Holds the answer unapplied: neither its error code nor its Seq is looked at, and _gainSeqList
// stays as it is. Passed to NotificateMessageReceiver later, the answer therefore still counts as
// new.
bool MultiBattleManagerBase::KeepServerPacket(PacketType packetType, const Protocol::Response& res) {
    _loadingResponsePacketList.emplace_back(packetType, res);
    if (QVConfigHandler::instance().IsReporterOn()) Debug::Log("[MultiBattleManagerBase] KeepServerPacket, packetType= " + EnumName(packetType));
    return true;
}

// Takes one live answer through error check, repeat check, handler and storing, in that order.
// True means the answer is dealt with, which includes refusals and repeats; false means that no
// handler knows its type and nothing was stored.
bool MultiBattleManagerBase::NotificateMessageReceiver(PacketType packetType, const Protocol::Response& res) {
    const bool reporter = QVConfigHandler::instance().IsReporterOn();
    if (reporter)
        Debug::LogWarning("[MultiBattleManagerBase] NotificateMessageReceiver, packetType= " + EnumName(packetType) +
                          ", sequence= " + std::to_string(res.Seq) +
                          ", isProcessBattleSync= " + (_isProcessBattleSync ? "True" : "False"));
    // A refused answer leaves here before its Seq is noted and before it is stored. So it plays no
    // part in a later replay, and another answer under the same Seq is still taken as new.
    if (CheckErrorCode(res)) {
        if (reporter) Debug::LogWarning("Check Error Code : " + proto::ToText(res));
        return true;
    }
    const auto repeated = [&] {
        if (reporter) Debug::LogErrorOnLocal("_gainSeqList contain seq. Seq= " + std::to_string(res.Seq));
        return true;
    };
    bool seqSeen = false;
    // Seq 0 marks an unnumbered answer. It skips the repeat check, so two equal ones are both
    // applied and both stored, and it cannot raise the applied sequence further down.
    if (res.Seq != 0) {
        seqSeen = std::find(_gainSeqList.begin(), _gainSeqList.end(), res.Seq) != _gainSeqList.end();
        // The Seq is noted before the handler runs, so it stays noted even when no handler takes
        // the answer. A seen Seq alone is not enough to drop an answer: its type and content must
        // match a stored one too.
        if (!seqSeen) _gainSeqList.push_back(res.Seq);
        else if (!IsOtherAnswerUnderSeq(packetType, res)) return repeated();
    }
    // A cancelled game start releases this battle while it is handled: then
    // nothing is left to keep the answer in.
    const std::weak_ptr<const bool> alive = _alive;
    if (!ProcessingResponseData(packetType, res, false)) {
        // Under a seen Seq nothing was applied: a repeat, as any answer there
        // would be, among them the resend of a first one no handler took.
        return seqSeen ? repeated() : false;
    }
    if (seqSeen)
        // Dropped, it would have left the summon or result request it answers waiting for good.
        Debug::LogError("[MultiBattleManagerBase] NotificateMessageReceiver, Seq= " + std::to_string(res.Seq) +
                        " already numbered another answer: applied as a new one");
    // The handler may have destroyed this object, so no member may be touched between its return
    // and this test; the lines above use locals and the answer alone. The answer was handled,
    // hence true.
    if (alive.expired()) return true;
    // The stored copy serves two readers: the replay of a resynchronisation, and
    // IsOtherAnswerUnderSeq, which compares later answers with it. It keeps the error code and
    // Time as they arrived.
    _battleResponsePacketList.emplace_back(packetType, res);
    // Keeps the highest Seq applied, not the latest. If 7 was applied and 5 arrives afterwards, 5
    // is handled and stored, yet the value stays 7.
    if (res.Seq > _appliedResponsePacketSequence) {
        _appliedResponsePacketSequence = res.Seq;
        if (reporter)
            Debug::LogWarning("[MultiBattleManagerBase] NotificateReceiver, Seq Update= " + std::to_string(res.Seq));
    }
    return true;
}

// Compares the answer with each stored one of the same Seq and type. With a UnitSummon stored
// under Seq 12, a GameResult under 12 is another answer, and so is a UnitSummon with different
// units; an equal UnitSummon is a resend.
bool MultiBattleManagerBase::IsOtherAnswerUnderSeq(PacketType packetType, const Protocol::Response& res) const {
    // A Seq whose first answer was of a type nothing handles keeps no answer:
    // what comes under it is handled as new, or else taken as a repeat.
    for (const auto& [type, kept] : _battleResponsePacketList) {
        if (kept.Seq != res.Seq || type != packetType) continue;
        // A resend may carry the moment it went out again.
        Protocol::Response resent = res;
        // Time is levelled before the whole messages are compared, as it may be the one difference
        // between a resend and its first sending. The change is made on a copy, because the caller
        // stores the original.
        resent.Time = kept.Time;
        if (resent == kept) return false;
    }
    return true;
}

// Sorts error codes into those that end the battle, those that refuse one action with a toast, and
// those that pass silently. True tells the receiver to stop there. Codes not listed, NONE_E among
// them, give false, and the answer goes on to its handler.
bool MultiBattleManagerBase::CheckErrorCode(const Protocol::Response& res) {
    switch (res.Error) {
        case ErrorCode::UNHANDLED:
        case ErrorCode::ROOM_NOT_EXIST:
        case ErrorCode::CANT_ENTER_THIS_ROOM:
        case ErrorCode::CLOSE_BY_ANORMAL_ACTIVITY:
        case ErrorCode::GAMESTART_FAILED:
        case ErrorCode::GAMERESULT_FAILED:
        case ErrorCode::PLUNDERCARD_FAILED: {
            _link->DisconnectServer();
            // The callback owns a share of the link instead of holding this manager, so the button
            // still works if the manager is gone by the time the player presses it.
            GlobalMobileMessagePopup::OpenPopup(GlobalMobileMessagePopup::PopupType::Yes, TableUIString::GetUIString(405),
                                                ErrorText(res.Error), TableUIString::GetUIString(311),
                                                [link = _link] { link->RestartGame(); });
            return true;
        }
        case ErrorCode::SUMMON_FAILED:
        case ErrorCode::SUMMON_NOT_ENOUGH_MANA:
            // Whoever waits for the summon gets the refusal with its error code still set, and can
            // tell it from a success. ApplyUnitSummon, which makes the other call to this
            // delegate, passes NONE_E.
            if (_responseSummon) _responseSummon(res);
            ToastMessage::SetMessage(ErrorText(res.Error), kToastSeconds, 0);
            return true;
        case ErrorCode::TILECHANGE_FAILED:
        case ErrorCode::PLUNDERCARD_WRONG_PICK:
            ToastMessage::SetMessage(ErrorText(res.Error), kToastSeconds, 0);
            return true;
        case ErrorCode::TILECHANGE_ALREADY_VOTING:
        case ErrorCode::TILECHANGE_ALREADY_CHANGED:
        // Dropped without a word to the player. Since the result is true, the answer is neither
        // applied nor stored.
        case ErrorCode::DESTROYUNIT_FAILED: return true;
        default: return false;
    }
}

// Applies one answer by its type, both live and when stored answers are replayed with
// isProcessResync set. In a replay the leave toast, the emoticon, the summon delegate and a nested
// resync are left out, while the changes to the battle's own state run again. False means an
// unlisted type.
bool MultiBattleManagerBase::ProcessingResponseData(PacketType packetType, const Protocol::Response& res,
                                                    bool isProcessResync) {
    const bool reporter = QVConfigHandler::instance().IsReporterOn();
    if (reporter)
        Debug::LogSave("[MultiBattleManagerBase] ProcessingResponseData, packetType= " + EnumName(packetType) +
                       "\tSeq= " + std::to_string(res.Seq));
    switch (packetType) {
        case PacketType::Leave:
            if (isProcessResync) return true;
            ToastMessage::SetMessage(TableUIString::GetUIString(737), kToastSeconds, 0);
            if (reporter)
                Debug::LogWarning(TableUIString::GetUIString(737) + "Leave User : " + std::to_string(res.Leave ? res.Leave->UserNo : 0));
            return true;
        case PacketType::GameStart:
            try {
                ResponseGameStart(res, isProcessResync);
            } catch (const std::exception& e) {
                // A start half set up (a unit of no table row) leaves a battle whose clock never runs to its end:
                // it ends as a start the server failed does.
                Debug::LogError("[MultiBattleManagerBase] ResponseGameStart, the start cannot be set up: " +
                                std::string(e.what()));
                // An answer made up here takes the same branch as a real GAMESTART_FAILED: the
                // link disconnects and the popup offers the restart. The exception goes no
                // further, and the start counts as handled.
                Protocol::Response failed;
                failed.Error = ErrorCode::GAMESTART_FAILED;
                CheckErrorCode(failed);
            }
            return true;
        case PacketType::GameResult: ApplyGameResult(res); return true;
        case PacketType::UnitSummon: ApplyUnitSummon(res, isProcessResync); return true;
        case PacketType::TileChange:
            // This case writes a log line and changes no tile. Returning true still has the
            // receiver store the answer and count its Seq as applied.
            if (reporter && res.TileChange) {
                const auto& ack = *res.TileChange;
                int tileNo = ack.TileIdx;
                // The tile number is mirrored for the log alone, when the allied team is on the
                // left. LineIdx counts from 0 and LineType from 1, so LineIdx 0 becomes the
                // LineType of value 1, here and in the other conversions below.
                if (StorageBattle::instance().alliesTeamDirection() == Protocol::TeamDirection::TEAM_LEFT)
                    tileNo = StageManager::instance().ReverseTileNo(static_cast<LineType>(ack.LineIdx + 1), tileNo);
                Debug::LogWarning("[MultiBattleManager] PacketType.TileChange, sequence= " + std::to_string(res.Seq) +
                                  ", ChangedTime= " + std::to_string(ack.ChangedTime) +
                                  ", TileNo= " + std::to_string(tileNo));
            }
            return true;
        // An answer without its DestroyUnit part reaches the handler as a null pointer, so each
        // override of ResponseDestroyUnit has to accept null.
        case PacketType::DestroyUnit: ResponseDestroyUnit(res.DestroyUnit ? &*res.DestroyUnit : nullptr); return true;
        case PacketType::PlunderCard:
            if (res.PlunderCard) ApplyPlunderCard(*res.PlunderCard);
            return true;
        case PacketType::Emoticon:
            if (!isProcessResync && _receiveEmoticonCallback && res.Emoticon)
                _receiveEmoticonCallback(res.Emoticon->UserNo, res.Emoticon->EmoticonTableNo,
                                         res.Emoticon->EmoticonIdx);
            return true;
        case PacketType::Resync:
            // The receiver stores Resync answers like the others, so a replay can meet one.
            // Without this test it would start a new resynchronisation from inside the running
            // one.
            if (!isProcessResync) ForceResync();
            return true;
        case PacketType::PlunderCardFlip:
            if (res.PlunderCardFlip) {
                // A Check of zero clears the flip but leaves the coin count from the last
                // successful flip standing; read the count together with isFlip.
                _plunderCardFlipData.isFlip = res.PlunderCardFlip->Check != 0;
                if (_plunderCardFlipData.isFlip)
                    _plunderCardFlipData.owendWinCardCoin = res.PlunderCardFlip->RemainPlunderTicket;
            }
            return true;
        default: return false;
    }
}

void MultiBattleManagerBase::ApplyGameResult(const Protocol::Response& res) {
    if (!res.GameResult) return;
    const auto& ack = *res.GameResult;
    if (QVConfigHandler::instance().IsReporterOn()) Debug::LogErrorOnLocal("res.GameResult.Status : " + EnumName(ack.Status));
    // Any status but SUCCEED leaves gold, products and _isGameResultReceive untouched, so for the
    // rest of the manager no result has arrived yet.
    if (ack.Status != Protocol::GameStatus::SUCCEED) return;
    StorageUser& user = StorageUser::instance();
    // A negative reward never takes the balance below zero.
    const int64_t gold = static_cast<int64_t>(user.gold()) + ack.GoldRewardQty;
    // The sum is made in signed numbers and clamped before the cast: 100 gold with a reward of
    // -150 gives -50 and is set to 0. Cast unclamped, -50 would wrap to an enormous balance.
    user.SetGoldInfo(static_cast<uint64_t>(std::max<int64_t>(gold, 0)));
    if (QVConfigHandler::instance().IsReporterOn()) {
        Debug::LogWarning(" res.GameResult.LadderPointDelta : " + std::to_string(ack.LadderPointDelta));
        Debug::LogWarning(
            "[MultiBattleManager] NotificateMessageReceiver, PacketType.GameResult. Total average ping time= " +
            ShortestText(link().GetTotalAveragePingTime()));
    }
    _gameResultResponse = res;
    _isGameResultReceive = true;
    user.SetProductDataList(ConvertProducts(ack.Products));
    link().SetLeadToDisconnect(true);
    StorageReplay::instance().setIsNewReplay(true);
}

// Tells the waiting summon, sets the player's mana, then checks card, tile and spawn time before
// queueing the units. A summon that fails one of these checks has already been reported as a
// success and has updated the mana; it just puts no units on the field.
void MultiBattleManagerBase::ApplyUnitSummon(const Protocol::Response& res, bool isProcessResync) {
    if (!res.UnitSummon) return;
    const auto& ack = *res.UnitSummon;
    if (!isProcessResync && _responseSummon) {
        // A code that reached this far does not refuse the summon: the field sees it succeed.
        if (res.Error == ErrorCode::NONE_E) {
            _responseSummon(res);
        } else {
            // Works on a copy, so that the receiver stores the answer with the code the server
            // sent.
            Protocol::Response applied = res;
            applied.Error = ErrorCode::NONE_E;
            _responseSummon(applied);
        }
    }
    const StorageBattle& battle = StorageBattle::instance();
    // The mana is the server's own figure and replaces the local one instead of being subtracted
    // from it. This also runs in a replay, and for the player's own summons alone.
    if (ack.UserNo == battle.myUserNo()) {
        if (InGameUserData* me = MyInGameUser()) me->SetManaValue(ack.CurrMana);
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogWarning("[MultiBattleManagerBase] NotificateMessageReceiver, PacketType.UnitSummon mana = " +
                              QVPlayerPrefs::FloatText(ack.CurrMana));
    }
    // Converted before the range check further down, so for an extreme SpawnTime the value may be
    // meaningless. Nothing may use it until that check has passed.
    const int64_t spawnTimeTicks = BattleTimer::WrappingTicks(ack.SpawnTime);
    const auto card = battle.GetCardData(ack.UserNo, ack.CardNo);
    const TableCardData* row = card ? card->cardTableData() : nullptr;
    if (!card || !row) {
        Debug::LogError("[MultiBattleManagerBase] NotificateMessageReceiver to PacketType.UnitSummon cardData is null...");
        return;
    }
    // A tile the field does not have would stand the units far off every lane, where their distances overflow:
    // like a card the deck lacks, the summon spawns nothing.
    const auto lane = static_cast<LineType>(ack.LineIdx + 1);
    // Valid tiles run from 0 to the lane's count minus one: with 10 tiles, 9 passes and 10 is
    // refused.
    if (ack.TileIdx < 0 || ack.TileIdx >= StageManager::instance().GetTileCount(lane)) {
        Debug::LogError("[MultiBattleManagerBase] NotificateMessageReceiver to PacketType.UnitSummon, no tile " +
                        std::to_string(ack.TileIdx) + " on LineIdx " + std::to_string(ack.LineIdx));
        return;
    }
    // A spawn time no battle clock holds in ticks would put the units ages away, their walk past any number:
    // within half of what ticks hold, the sums a unit makes of it (its cool time, the clock's distance) stay held.
    constexpr int64_t kFarthestSpawnMs = std::numeric_limits<int64_t>::max() / 10'000 / 2;
    // The limit is 9,223,372,036,854,775,807 / 10,000 / 2 = 461,168,601,842,738 milliseconds
    // either way. Both signs are compared directly because the absolute value of the smallest
    // int64 would itself overflow.
    if (ack.SpawnTime > kFarthestSpawnMs || ack.SpawnTime < -kFarthestSpawnMs) {
        Debug::LogError("[MultiBattleManagerBase] NotificateMessageReceiver to PacketType.UnitSummon, no spawn time " +
                        std::to_string(ack.SpawnTime));
        return;
    }
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    float returnMana = 0;
    const auto& links = row->unitLinkList();
    const auto& manas = row->returnManaList();
    for (const auto& unit : ack.Units) {
        // The link and mana lists run in parallel, and the first link equal to the unit's table
        // number decides. With links 101, 102 and manas 1.5, 2, unit 102 gets 2.
        for (size_t i = 0; i < links.size(); ++i) {
            if (links[i] != unit.TableNo) continue;
            // The mana list may be shorter than the link list, so the index is tested before it is
            // read.
            if (i < manas.size()) returnMana = manas[i];
            break;
        }
        units->push_back(std::make_shared<SummonUnit>(unit, row->unitSummonType(), row->cardDifferentiateType(),
                                                      row->summonCoolTime(), returnMana));
    }
    const bool isSpell = row->unitSummonType() == UnitSummonType::Spell;
    // The units are queued with their spawn time, not created here. A spell brings its effect
    // sound and delay, any other card its unit sound and delay.
    PushUnitSpawnData(ack.UserNo, ack.CardNo, card->tableNo(), spawnTimeTicks, units, card->level(),
                      lane, 0, isSpell ? row->startEffectSound() : row->startUnitSound(),
                      isSpell ? row->startEffectDelayTime() : row->startUnitDelayTime(), ack.TileIdx,
                      UnitSpawnType::None, 0);
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogWarning("[MultiBattleManager] PacketType.UnitSummon, sequence= " + std::to_string(res.Seq) +
                          ", SpawnTime= " + std::to_string(spawnTimeTicks) + ", TileIdx= " + std::to_string(ack.TileIdx) +
                          " CardNo= " + std::to_string(ack.CardNo));
}

// The card number is kept from each answer, selected or not; quantity, gold and products are taken
// once the server marks the choice as Selected. isSelectComplete thus tells whether those other
// fields hold the server's values.
void MultiBattleManagerBase::ApplyPlunderCard(const Protocol::Response::PlunderCardAck& ack) {
    _plunderSelectData.selectCardTableNo = ack.PlunderCardTableNo;
    if (!ack.Selected) return;
    _plunderSelectData.isSelectComplete = true;
    _plunderSelectData.cardQty = ack.PlunderCardQty;
    _plunderSelectData.exchangeGold = ack.ExchangeGold;
    StorageUser& user = StorageUser::instance();
    // The copy must be taken before SetProductDataList, because it is handed on below as the
    // wealth from before the plunder.
    const auto before = user.GetUserWealthDictionaryCopy();
    user.SetProductDataList(ConvertProducts(ack.Products));
    user.SendSpendWealthValue("plunder", before.get());
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log("[MultiBattleManager] NotificateMessageReceiver, Server plunderCardQty : " +
                   std::to_string(ack.PlunderCardQty) + " / gold : " + std::to_string(ack.ExchangeGold));
}

// Runs all its checks before it touches the clock or the play state, so a refused start leaves
// both as they were. The caller must stop on null. The pointer returned points into `res` and is
// good only as long as that answer lives.
const Protocol::Response::GameStartAck* MultiBattleManagerBase::AcceptGameStart(const Protocol::Response& res,
                                                                                const char* logName, int64_t addTime) {
    if (!res.GameStart) {
        Debug::LogError(std::string(logName) + " ResponseGameStart, the answer carries no GameStart.");
        return nullptr;
    }
    const auto& ack = *res.GameStart;
    if (ack.Status == Protocol::GameStatus::CANCEL) {
        // Changing the scene can release this battle, so nothing of the manager is used after it
        // and the caller gets null.
        link().DisconnectServer();
        KROVUtil::ResetInGameData();
        SceneChanger::ChangeScene(SceneList::Lobby, true);
        return nullptr;
    }
    if (ack.Status != Protocol::GameStatus::SUCCEED) {
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogWarning(std::string(logName) + " ResponseGameStart, res.GameStart.Status= " + EnumName(ack.Status));
        return nullptr;
    }
    // Without a step length of at least one tick the battle would never step nor its clock run to the end, so
    // the answer starts nothing and the start's waiting limit ends the battle.
    if (ack.SyncTicks < 1) {
        Debug::LogError(std::string(logName) + " ResponseGameStart, res.GameStart.SyncTicks= " +
                        std::to_string(ack.SyncTicks) + " gives no step.");
        return nullptr;
    }
    // Nor can a start past the calendar ever come (the clock would stand at the start for good), nor one
    // before it be read.
    if (!DateTime::IsInRange(ack.StartTime)) {
        Debug::LogError(std::string(logName) + " ResponseGameStart, res.GameStart.StartTime= " +
                        std::to_string(ack.StartTime) + " is no moment of the calendar.");
        return nullptr;
    }
    // A clock whose length is not positive ends at its start, before the battle has a moment to end in.
    if (BattleTimer::TotalTicks(ack.TotalPlayTime, addTime) < 1) {
        Debug::LogError(std::string(logName) + " ResponseGameStart, res.GameStart.TotalPlayTime= " +
                        std::to_string(ack.TotalPlayTime) + " gives no battle time.");
        return nullptr;
    }
    // From here on the start is accepted. The step length and the timer are set up before the
    // state turns to PLAYING.
    SetFrameAsyncTime(ack.SyncTicks);
    _battleTimer->SetTimer(ack.StartTime, ack.TotalPlayTime, addTime);
    _battleTimer->SetAdjustPauseTime(ack.TotalPauseDuration);
    _playState = PlayState::PLAYING;
    _battleTimer->SetClientSyncTime(DateTime::UtcNow());
    return &ack;
}

void MultiBattleManagerBase::LayStartTiles(const Protocol::Response::GameStartAck& ack) {
    // A field that already has tiles keeps them, so a start handled again neither resets changed
    // tiles nor draws them twice.
    if (tileList().empty()) {
        _fixedTileList.clear();
        const auto fill = [](TileTable& table, const std::vector<Protocol::Line>& allies,
                             const std::vector<Protocol::Line>& enemies) {
            // A line the server sent for one side only is reported and starts with no enemy tiles.
            static const std::vector<int> none;
            // The allied lines lead: each looks for the enemy line of the same LineIdx. An enemy
            // line without an allied counterpart is not visited and sets no tiles.
            for (const auto& line : allies) {
                const auto enemy = std::find_if(enemies.begin(), enemies.end(),
                                                [&](const Protocol::Line& e) { return e.LineIdx == line.LineIdx; });
                if (enemy == enemies.end())
                    Debug::LogError("[MultiBattleManager] ResponseGameStart, no enemy line for LineIdx " +
                                    std::to_string(line.LineIdx));
                table[static_cast<LineType>(line.LineIdx + 1)] =
                    MakeTileState(line.LineIdx, line.TileIdxs, enemy != enemies.end() ? enemy->TileIdxs : none);
            }
        };
        fill(EditTiles(), ack.AlliesLines, ack.EnemiesLines);
        fill(_fixedTileList, ack.AlliesFixedLines, ack.EnemiesFixedLines);
        // Drawing waits until both tables are filled, because the callback takes a lane's current
        // and fixed tiles together.
        if (_createTileObjCallback)
            for (const LineType line : kLanes) _createTileObjCallback(line, EditTiles()[line], _fixedTileList[line]);
    }
}

void MultiBattleManagerBase::CreateStartUnits(const Protocol::Response::GameStartAck& ack,
                                              const StartSideAction& beforeSide) {
    StorageBattle& battle = StorageBattle::instance();
    const auto enemy = FirstUser(battle.GetEnemiesList());
    // Without an enemy user the enemy side's units and map effect are created under user number 0.
    const uint64_t enemyNo = enemy ? enemy->userNo() : 0;
    if (beforeSide) beforeSide(battle.GetMyUserData());
    CreatePlacements(ack.AlliesUnits, battle.myUserNo(), true);
    // The enemy handed over here may be null, so the action has to check its user before using it.
    if (beforeSide) beforeSide(enemy);
    CreatePlacements(ack.EnemiesUnits, enemyNo, false);
    const auto mapEffect = [this](const std::optional<Protocol::Unit>& unit, uint64_t userNo) {
        if (!unit) return;
        CreateEtcUnit(userNo, -1, LineType::Middle, 0,
                      std::make_shared<SummonUnit>(*unit, static_cast<UnitSummonType>(unit->SummonType),
                                                   CardDifferentiateType::NONE, 0.0f, 0.0f),
                      unit->Level);
    };
    mapEffect(ack.AlliesMapEffectUnit, battle.myUserNo());
    mapEffect(ack.EnemiesMapEffectUnit, enemyNo);
    // Comes after both sides' placements and map effects. The spawns due at time 0 are worked off
    // first and the units instantiated after that.
    UpdateUnitSpawnData(0, 0, false, nullptr);
    InstantiateUnits();
    if (QVConfigHandler::instance().IsReporterOn()) Debug::LogWarning("Start Game Data Initialize Complete.");
}

// Passes the missed answers through the normal receiver, then lets the battle begin. A catch-up
// skips this whole step, clock and link included.
void MultiBattleManagerBase::ApplyMissedResponses(const Protocol::Response::GameStartAck& ack, bool isProcessResync) {
    if (isProcessResync) return;
    // The answers listed in the start go first, those the link held while reconnecting second. One
    // found in both, say the same summon under Seq 8, is applied from the first and dropped as a
    // repeat in the second.
    for (const auto& missed : ack.Responses)
        if (missed.Data) NotificateMessageReceiver(missed.Type, *missed.Data);
    for (const auto& [type, held] : link().packetResponseWhenReconnectProcessList()) NotificateMessageReceiver(type, held);
    // Released only after the loop above has walked the link's held answers.
    link().ReleaseReconnectReceiveState();
    // A reconnected battle has its timer restarted; a fresh one resets the client's sync time and
    // then reports the battle as entered.
    if (link().isReconnectingBattle()) {
        _battleTimer->RestartTimer();
    } else {
        _battleTimer->ResetClientSyncTime();
        link().BattleEnterComplete();
    }
}

}  // namespace krov
