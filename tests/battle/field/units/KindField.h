#pragma once

#include <map>
#include "support/SourcePaths.h"
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/BattleFieldQueries.h"
#include "battle/objects/InGameObjDataBase.h"
#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "battle/objects/views/UnitViewTimingReader.h"

namespace testsupport {

// A manager that runs only the shared step: the object walk in sequence
// order, then the spawns, and remembers every spawn it was handed.
class KindManager : public krov::BattleManagerBase {
public:
    std::vector<krov::UnitSpawnData> spawns;

    void PushUnitSpawnData(const krov::UnitSpawnData& spawnData) override {
        spawns.push_back(spawnData);
        BattleManagerBase::PushUnitSpawnData(spawnData);
    }
    // Its objects ask it of the battle as they step, as the controller's manager answers them.
    // A step that fails on a table error leaves the battle asked as it found it.
    void Step(int64_t delta, int64_t now) {
        struct Asked {
            const krov::BattleFieldQueries* before = krov::BattleFieldQueries::Current();
            ~Asked() { krov::BattleFieldQueries::SetCurrent(before); }
        } asked;
        krov::BattleFieldQueries::SetCurrent(this);
        UpdateBattleData(delta, now, false);
        UpdateUnitSpawnData(delta, now, false, [](int64_t) {});
    }
    // Takes a look-ahead copy of a field as its own: every object cloned,
    // and what they spawn made on this field.
    void Adopt(const krov::FieldUnitList& source) {
        for (const auto& [seq, object] : source) {
            auto copy = object->Clone();
            copy->ChangedFieldAndDelegate(_fieldUnitList, [this](const krov::UnitSpawnData& spawn) { PushUnitSpawnData(spawn); });
            _fieldUnitList.emplace(seq, copy);
        }
    }
    // The placement of that lane has fallen: its warp is open.
    void OpenWarf(Protocol::TeamDirection team, krov::LineType line) { _warfCheckList.Open(team, line); }
    void SetBattleData(const std::vector<int>&) override {}
    void SetPlacementUnitList() override {}
    void SetBattleMapEffectSpell() override {}
    bool RequestSummon(krov::LineType, int, ResponseDelegate) override { return false; }
    void UpdateBattle() override {}
    bool IsTileChangeAble(krov::LineType, int, Protocol::TeamDirection) override { return false; }
    void RequestTileChange(uint64_t, krov::LineType, int, Protocol::TeamDirection, int64_t) override {}
    void DestroyUnit(const std::shared_ptr<krov::InGameObjDataBase>&, int64_t) override {}
    void RequestEmoticon(int) override {}
};

// A small field on the sample tables, stepped by the battle's fixed step;
// unit rows can be rewritten cell by cell before the first object is made.
class KindField : public BattleFixture {
protected:
    static constexpr int64_t kStep = krov::BattleManagerBase::DEFAULT_FRAME_ASYNC_TIME_TICKS;

    void SetUp() override {
        BattleFixture::SetUp();
        krov::StorageBattle::instance().SetPlayMode(krov::PlayMode::SINGLE);
        krov::StorageBattle::instance().SetCloneSeqNo(0);
        krov::StorageUnit::instance().ClearData();
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/110_Unit.txt", _unitSheet));
        GiveEveryLevelItsMinionLevel();
        manager = krov::BattleManagerBase::Create<KindManager>();
        manager->InitializeBattleManager();
    }

    // One cell (by column name) of a unit row, empty when there is none.
    std::string UnitCell(int unitNo, const std::string& column) const {
        std::istringstream lines(_unitSheet);
        std::string header, line, cell;
        std::getline(lines, header);
        std::vector<std::string> names;
        for (std::istringstream in(header); std::getline(in, cell, '\t');) names.push_back(cell);
        while (std::getline(lines, line)) {
            std::vector<std::string> row;
            for (std::istringstream in(line); std::getline(in, cell, '\t');) row.push_back(cell);
            if (row.empty() || row[0] != std::to_string(unitNo)) continue;
            for (size_t i = 0; i < names.size() && i < row.size(); ++i)
                if (names[i] == column) return row[i];
        }
        return "";
    }

    // Rewrites cells (by column name) of one unit row.
    void SetUnitCells(int unitNo, const std::map<std::string, std::string>& cells) {
        std::istringstream lines(_unitSheet);
        std::string header, line, text;
        std::getline(lines, header);
        std::vector<std::string> names;
        for (std::istringstream in(header); std::getline(in, line, '\t');) names.push_back(line);
        text = header + "\n";
        while (std::getline(lines, line)) {
            std::vector<std::string> row;
            for (std::istringstream in(line); std::getline(in, header, '\t');) row.push_back(header);
            if (!row.empty() && row[0] == std::to_string(unitNo))
                for (size_t i = 0; i < names.size() && i < row.size(); ++i)
                    if (auto it = cells.find(names[i]); it != cells.end()) row[i] = it->second;
            for (size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
            text += "\n";
        }
        _unitSheet = text;
        WriteSheet("tabledata/110_Unit", _unitSheet);
    }

    // Rewrites the start of one row of the shipped unit stats, which must hold it.
    void ReplaceUnitStatRow(const std::string& row, const std::string& with) {
        std::string stats;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/111_UnitStat.txt", stats));
        ASSERT_NE(stats.find(row), std::string::npos) << row;
        stats.replace(stats.find(row), row.size(), with);
        WriteSheet("tabledata/111_UnitStat", stats);
    }

    // A test makes units that spawn nothing in the sample data into spawners:
    // each level of every unit brings its minions at that level.
    void GiveEveryLevelItsMinionLevel() {
        std::string sheet;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/111_UnitStat.txt", sheet));
        std::istringstream lines(sheet);
        std::string line, text;
        std::getline(lines, line);
        text = line + "\n";
        while (std::getline(lines, line)) {
            std::vector<std::string> row;
            std::string cell;
            for (std::istringstream in(line); std::getline(in, cell, '\t');) row.push_back(cell);
            if (row.size() > 6 && row[6] == "0") row[6] = row[1];  // unitLv into minionLV
            for (size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
            text += "\n";
        }
        WriteSheet("tabledata/111_UnitStat", text);
    }

    // The view timings of a unit: the records on its shipped view, or those of
    // a view whose object-view component has the given fields.
    void SetTiming(int unitNo, krov::UnitSummonType type, const std::string& viewFields = "") {
        std::string text;
        if (viewFields.empty()) {
            const std::string path = std::string(KROV_SOURCE_DATA_DIR) + "/ingameunit/" + UnitCell(unitNo, "resourceName");
            ASSERT_TRUE(engine::ReadFile(path + ".json", text)) << path;
        } else {
            const char* view = type == krov::UnitSummonType::Spell ? "KrovRangeSpellController" : "KrovUnitController";
            text = R"({"components": [{"type": ")" + std::string(view) + R"(", )" +
                   viewFields.substr(viewFields.find('{') + 1) + "]}";
        }
        const auto timing = krov::UnitViewTimingReader::Parse(text, "test");
        ASSERT_TRUE(timing);
        krov::StorageUnit::instance().AddUnitControllerData(type, unitNo, *timing);
    }

    // The footman's special animation lasts 1 s with its one trigger at 0.4 s
    // or the given triggers; its attack lasts 0.8 s, with one trigger at 0.3 s
    // or the given triggers.
    void SetFootmanTiming(const std::string& attackTriggers = "[]", const std::string& specialTriggers = "[]") {
        SetTiming(1, krov::UnitSummonType::Unit, R"({
          "attackAnimationData": {"animationPlayTime": 0.8, "attackTriggerTime": 0.3, "damageTriggerTime": 0,
                                  "multiAttackTriggerTimeList": )" + attackTriggers + R"(, "bulletOriginObjectList": []},
          "specialAnimationData": {"animationPlayTime": 1.0, "attackTriggerTime": 0.4, "damageTriggerTime": 0,
                                   "multiAttackTriggerTimeList": )" + specialTriggers + R"(, "bulletOriginObjectList": []},
          "fusionDestroyAnimationTime": 0.0})");
    }

    // The player's footman (unit 1, seq 10), made the given kind, walking
    // up to the opponent's tower (unit 7, seq 30), which here never fights
    // back; timed as above.
    static constexpr uint64_t kFootman = 10, kTower = 30;
    void PlaceFootmanAgainstTower(std::map<std::string, std::string> footmanCells,
                                  const std::string& attackTriggers = "[]") {
        SetFootmanTiming(attackTriggers);
        SetTiming(7, krov::UnitSummonType::Building);
        SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}});
        SetUnitCells(1, footmanCells);
        Place(kFootman, 1, 101, krov::UnitSummonType::Unit, kMe, krov::LineType::Middle, 4, 10 * kStep);
        Place(kTower, 7, 107, krov::UnitSummonType::Building, kThem, krov::LineType::Middle, 5, 10 * kStep);
        StepFor(1);
    }

    // A card spawn of one object of `unitTableNo` at `spawnTime`.
    void Place(uint64_t seq, int unitTableNo, int cardTableNo, krov::UnitSummonType type, uint64_t owner,
               krov::LineType line, int tileNo, int64_t spawnTime) {
        auto units = std::make_shared<std::vector<std::shared_ptr<krov::SummonUnit>>>();
        units->push_back(std::make_shared<krov::SummonUnit>(seq, unitTableNo, 1, type,
                                                            krov::CardDifferentiateType::NONE, 0.0f, 0.0f,
                                                            unitTableNo));
        manager->BattleManagerBase::PushUnitSpawnData(krov::UnitSpawnData(owner, 0, cardTableNo, units, spawnTime, 1,
                                                                          line, 0, "", 0, tileNo,
                                                                          krov::UnitSpawnType::None, 0));
    }

    // A new empty field at time 0, with the clone counter and the saved play log cleared.
    void Fresh() {
        manager = krov::BattleManagerBase::Create<KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        krov::StorageBattle::instance().SetCloneSeqNo(0);
        krov::Debug::ClearLogSave();
    }

    void StepFor(int steps) {
        for (int i = 0; i < steps; ++i) {
            now += kStep;
            manager->Step(kStep, now);
        }
    }

    template <class T = krov::InGameObjDataBase>
    T* Object(uint64_t seq) const {
        const auto it = manager->fieldUnitList().find(seq);
        return it == manager->fieldUnitList().end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    std::shared_ptr<KindManager> manager;
    int64_t now = 0;

private:
    std::string _unitSheet;
};

// A look-ahead copy of a field: each object cloned onto a field of its own,
// whose spawns are only recorded, stepped in sequence order like the original.
class CopiedField {
public:
    // The copies ask the battle of their source's manager, as a look-ahead does.
    explicit CopiedField(const KindManager& source) : battle(source) {
        for (const auto& [seq, object] : source.fieldUnitList()) {
            auto copy = object->Clone();
            copy->ChangedFieldAndDelegate(field, [this](const krov::UnitSpawnData& spawn) { spawns.push_back(spawn); });
            field.emplace(seq, copy);
        }
    }
    void Step(int64_t delta, int64_t now) {
        const krov::BattleFieldQueries* before = krov::BattleFieldQueries::Current();
        krov::BattleFieldQueries::SetCurrent(&battle);
        for (const auto& [seq, object] : field) object->UpdateState(delta, now);
        krov::BattleFieldQueries::SetCurrent(before);
    }

    const krov::BattleFieldQueries& battle;
    krov::FieldUnitList field;
    std::vector<krov::UnitSpawnData> spawns;
};

// What two runs must agree on for one object: state, place and hit points.
inline std::string Trace(const krov::InGameSummonDataBase& object) {
    const auto* obj = dynamic_cast<const krov::InGameObjDataBase*>(&object);
    return krov::EnumName(object.state()) + "@" + std::to_string(object.curPositionX()) + "/" +
           std::to_string(object.curTileNo()) + " hp " + std::to_string(obj ? obj->curHP() : 0) + " shield " +
           std::to_string(obj ? obj->curShieldHP() : 0);
}

// A spawn request without its drawn sequence numbers.
inline std::string Trace(const krov::UnitSpawnData& spawn) {
    return std::to_string(spawn.cardTableNo()) + " x" + std::to_string(spawn.summonUnitList()->size()) + " at " +
           std::to_string(spawn.spawnTimeTicks()) + " line " + krov::EnumName(spawn.lineType()) + " tile " +
           std::to_string(spawn.tileNo()) + " pos " + std::to_string(spawn.forcedPositionX()) + " " +
           krov::EnumName(spawn.spawnType()) + " link " + std::to_string(spawn.linkUnitSeqNo());
}

// The targets of the unit's hits that the saved play log shows, in order.
inline std::vector<uint64_t> LoggedTargetsOf(uint64_t attacker) {
    std::vector<uint64_t> targets;
    for (const std::string& line : krov::Debug::saveLogList()) {
        const auto a = line.find("\tASeq : "), t = line.find("\tTSeq : ");
        if (a == std::string::npos || t == std::string::npos) continue;
        if (std::stoull(line.substr(a + 8)) == attacker) targets.push_back(std::stoull(line.substr(t + 8)));
    }
    return targets;
}

}  // namespace testsupport
