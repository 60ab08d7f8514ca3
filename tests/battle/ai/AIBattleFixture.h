/*
 * Sets up and steps a whole battle with a computer opponent, while keeping hold of the AI objects
 * that the battle creates for itself. SetUp installs makers that wrap the summon request of each
 * AI, tests then edit sheets, Start builds the battle from them, and RunSeconds moves it on.
 * Requests pass through the wrapper into the battle, and the accepted ones collect in a list
 * shared by both players. Sheet edits belong before Start, and anything that reads the AI pointers
 * belongs after the battle has made them.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/ai/NormalBattleAIProcess.h"
#include "battle/ai/ReactionBattleAIProcess.h"
#include "battle/field/BattleController.h"
#include "battle/field/SingleBattleManager.h"
#include "engine/Resources.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/CardTables.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace testsupport {

// A single battle on the sample tables against the scripted opponent (and,
// when switched on, the player's auto-play); every summon either of them
// requests is recorded before the manager takes it. Tests edit single
// cells of the sample sheets before the battle starts.
class AIBattleFixture : public IndexedTableFixture {
protected:
    static constexpr int kRule = 1;         // lanes of 9, 11, 9 tiles, 0.5 mana a second, 1 in the burning phase
    static constexpr int kThreeLaneAI = 2;  // script (lane, s, card): 2,1,104 2,4,105 1,7,106 3,9,107 2,12,108
    // One tick is 100 ns, so a step of 0.1 s is 1,000,000 ticks.
    static constexpr int64_t kSecond = 10'000'000;

    // Changes no battle rule: it gives tests direct access to the manager's inner state, so that a
    // field can be arranged without playing up to it.
    class TestSingleManager : public krov::SingleBattleManager {
    public:
        // Replaces the owners of the whole lane, so the list needs one entry per tile: 9, 11 or 9
        // under kRule.
        void SetTiles(krov::LineType line, std::vector<Protocol::TeamDirection> owners) {
            EditTiles()[line] = std::move(owners);
        }
        void RemoveObject(uint64_t seq) { _fieldUnitList.erase(seq); }
        // An object already stored under `seq` is replaced.
        void PutObject(uint64_t seq, std::shared_ptr<krov::InGameSummonDataBase> object) {
            _fieldUnitList[seq] = std::move(object);
        }
        // The placement of that lane has fallen.
        void OpenWarf(Protocol::TeamDirection team, krov::LineType line) { _warfCheckList.Open(team, line); }
        void SetPlayState(krov::PlayState state) { _playState = state; }
        // A unit of the spawn's first summon unit, put straight on the field.
        std::shared_ptr<krov::InGameSummonDataBase> AddUnit(const krov::UnitSpawnData& spawn) {
            // The unit goes in without a summon request, so it never shows up in `summons`. The
            // spawn's unit list must not be empty; further units in it are ignored.
            auto unit = CreateUnitData(_fieldUnitList, spawn.summonUnitList()->front()->seqNo(), spawn, 0,
                                       krov::StageManager::instance().convertTileSize(), 0, nullptr);
            // Creation may yield null, which is handed back without touching the field, so callers
            // check the result.
            if (unit) _fieldUnitList[unit->objSeqNo()] = unit;
            return unit;
        }
    };

    struct Summon {
        uint64_t userNo;
        krov::LineType line;
        int tileNo;
        int cardTableNo;
        // The time of the deciding step, not of the arrival: a summon due at 31,000,000 ticks is
        // kept as 30,000,000.
        int64_t requestedAtTicks;
    };

    void SetUp() override {
        CopyRepositorySheets();
        // The battle makes its own AI, so this hook is how a test gets at it. The caller owns the
        // object; `process` merely points to it and must not be used once the battle has let it
        // go.
        krov::BattleAIPlayer::NormalMaker::Install([this](const krov::BattleAIPlayer::Setup& given) {
            auto made = std::make_unique<krov::NormalBattleAIProcess>(Recorded(given));
            process = made.get();
            return made;
        });
        // Runs when a test switches the auto-play on; until then `autoPlay` stays null.
        krov::BattleAIPlayer::ReactionMaker::Install([this](const krov::BattleAIPlayer::Setup& given) {
            auto made = std::make_unique<krov::ReactionBattleAIProcess>(Recorded(given));
            autoPlay = made.get();
            return made;
        });
    }

    // Sets cells of a sample sheet's row by column name.
    void EditRow(const std::string& sheet, int rowNo, const std::map<std::string, std::string>& cells) {
        std::vector<std::vector<std::string>> rows = ReadSheet(sheet);
        std::vector<std::string>& row = Row(rows, rowNo);
        for (const auto& [name, value] : cells) row[Column(rows, name)] = value;
        WriteRows(sheet, rows);
    }
    // Switches one behaviour of an AI-function row on or off.
    void SetFunction(int rowNo, krov::AIFunctionType type, bool on) {
        std::vector<std::vector<std::string>> rows = ReadSheet("tabledata/705_AIFunction");
        std::vector<std::string>& row = Row(rows, rowNo);
        const std::vector<std::string>& header = rows.front();
        // A row holds its functions as pairs, the type's number and then its switch in the next
        // column. The loop stops one column early so that c + 1 exists. A type the row doesn't
        // list leaves the row as it was, without a failure.
        for (size_t c = 0; c + 1 < header.size(); ++c)
            if (header[c].rfind("aIFunctionType", 0) == 0 && row[c] == std::to_string(static_cast<int>(type)))
                row[c + 1] = on ? "1" : "0";
        WriteRows("tabledata/705_AIFunction", rows);
    }

    // `deck`: the player's cards.
    void Start(int aiTableNo, const std::vector<int>& deck = {101, 102, 103, 101}) {
        krov::StorageBattle& battle = krov::StorageBattle::instance();
        battle.SetBattleModeAndRule(krov::BattleModeType::LadderAI, kRule);
        battle.SetAIData(aiTableNo, "battle-token", false);
        battle.SetPlayMode(krov::PlayMode::SINGLE);
        krov::StageManager::instance().InitStage(krov::LadderTier::Prologue, krov::BattleModeType::LadderAI, kRule);
        manager = krov::BattleManagerBase::Create<TestSingleManager>();
        // Made current before it is initialized, because battle objects look up their battle
        // through these queries.
        krov::BattleFieldQueries::SetCurrent(manager.get());
        manager->InitializeBattleManager();
        manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, deck);
        // The rates of kRule: at 0.5 a second, 4 s bring 2 mana; the second value is for the
        // burning phase.
        manager->SetBattleMana(0.5f, 1.0f);
        manager->SetPlacementUnitList();
        manager->SetBattleMapEffectSpell();
    }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest tenth: 0.1 s gives 1.5 and so one step, 0.04 s gives
        // 0.9 and so none.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            // Held owners are restored between the step and the update, so the update works on the
            // test's tiles and not on those the units took last time.
            Step(0.1);
            // The units take tiles as they walk; the tests hold the owners they set.
            for (const auto& [line, owners] : heldTiles) manager->SetTiles(line, owners);
            manager->UpdateBattle();
        }
    }
    // Lane owners: the local player's end (index 0) up to `split`, the opponent's from there.
    static std::vector<Protocol::TeamDirection> Split(int count, int split) {
        std::vector<Protocol::TeamDirection> owners(static_cast<size_t>(count),
                                                          Protocol::TeamDirection::TEAM_LEFT);
        // Split(9, 7) gives tiles 0 to 6 to the left and 7 and 8 to the right. A split of 0 gives
        // the right side the lane, one of `count` or more gives it nothing; a negative split is
        // not allowed.
        for (int i = split; i < count; ++i) owners[static_cast<size_t>(i)] = Protocol::TeamDirection::TEAM_RIGHT;
        return owners;
    }
    std::vector<int> OpponentCards() const {
        std::vector<int> cards;
        for (const Summon& summon : summons)
            if (summon.userNo == OpponentNo()) cards.push_back(summon.cardTableNo);
        return cards;
    }
    // One unit of the first unit row of a card, spawned for `userNo` at `spawnTicks`.
    static krov::UnitSpawnData UnitSpawn(uint64_t userNo, uint64_t seq, int cardTableNo, krov::LineType line,
                                         int tileNo, int64_t spawnTicks, float returnMana = 2.0f) {
        // The card is looked up in the loaded tables and used at once, so its row must exist, with
        // at least one unit link and one stat link.
        const krov::TableCardData* card = krov::TableCard::GetData(cardTableNo);
        auto units = std::make_shared<std::vector<std::shared_ptr<krov::SummonUnit>>>();
        units->push_back(std::make_shared<krov::SummonUnit>(seq, card->unitLinkList().front(), 1,
                                                            krov::UnitSummonType::Unit, krov::CardDifferentiateType::NONE,
                                                            1.0f, returnMana, card->unitLinkStatList().front()));
        return krov::UnitSpawnData(userNo, 0, cardTableNo, units, spawnTicks, 1, line, 0, "", 0, tileNo,
                                   krov::UnitSpawnType::None, 0);
    }
    // Answers 0 as long as no opponent AI has been made.
    uint64_t OpponentNo() const { return process ? process->aiUserData()->userNo() : 0; }

    // Lanes without an entry here change hands as the battle decides.
    std::map<krov::LineType, std::vector<Protocol::TeamDirection>> heldTiles;
    std::shared_ptr<TestSingleManager> manager;
    krov::NormalBattleAIProcess* process = nullptr;
    krov::ReactionBattleAIProcess* autoPlay = nullptr;
    std::vector<Summon> summons;
    // How many of the coming summon requests to turn down, counted over both players: with 1, the
    // next fails and the one after goes through.
    int refuseCount = 0;

private:
    krov::BattleAIPlayer::Setup Recorded(const krov::BattleAIPlayer::Setup& given) {
        krov::BattleAIPlayer::Setup setup = given;
        // The original request is copied into the lambda, since `given` is just a reference and
        // the lambda lives on inside the AI's setup.
        setup.requestSummon = [this, forward = given.requestSummon](uint64_t userNo, krov::LineType line, int tile,
                                                                    const krov::CardData* card, int64_t at) {
            // A forced refusal ends here, so the battle doesn't hear of the request and the AI
            // sees an ordinary failure.
            if (refuseCount > 0) {
                --refuseCount;
                return false;
            }
            // Requests the battle itself turns down are not listed either.
            if (!forward(userNo, line, tile, card, at)) return false;
            // Both players summon 0.1 s after the step that decides.
            summons.push_back({userNo, line, tile, card->tableNo(), at - krov::BattleAIProcess::BASE_SUMMON_DELAY_TICKS});
            return true;
        };
        return setup;
    }
    std::vector<std::vector<std::string>> ReadSheet(const std::string& sheet) {
        std::string text;
        if (!engine::ReadFile(dataDir().path() + "/" + sheet + ".txt", text)) ADD_FAILURE() << sheet;
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Without this, the last cell of a line ending in CR LF would keep the CR, and a
            // search for the last column's name would fail.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> cells;
            std::istringstream cellStream(line);
            for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
            rows.push_back(std::move(cells));
        }
        return rows;
    }
    // The reference points into `rows`, so an edit through it reaches the sheet when the same
    // `rows` are written back.
    static std::vector<std::string>& Row(std::vector<std::vector<std::string>>& rows, int rowNo) {
        for (auto& row : rows)
            if (!row.empty() && row.front() == std::to_string(rowNo)) return row;
        // ADD_FAILURE marks the test as failed but doesn't stop it, so a row still has to be
        // returned.
        ADD_FAILURE() << "no row " << rowNo;
        return rows.back();
    }
    static size_t Column(const std::vector<std::vector<std::string>>& rows, const std::string& name) {
        for (size_t c = 0; c < rows.front().size(); ++c)
            if (rows.front()[c] == name) return c;
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
    void WriteRows(const std::string& sheet, const std::vector<std::vector<std::string>>& rows) {
        std::string text;
        for (const auto& row : rows) {
            // The tab goes before every cell but the first, so no line gains an extra tab at its
            // end.
            for (size_t c = 0; c < row.size(); ++c) text += (c ? "\t" : "") + row[c];
            text += "\n";
        }
        WriteSheet(sheet, text);
    }
};

}  // namespace testsupport
