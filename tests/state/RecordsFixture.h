#pragma once

#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"

namespace testsupport {

// The repository's sample card, ladder, battle-mode, stage and special
// sheets, and a wave row for the wave mode's rule 2: three waves holding at
// least 1, 2, 0 and at most 2, 3, 3 cards. The indexes over them are built
// afresh for each test.
class RecordsFixture : public IndexedTableFixture {
protected:
    RecordsFixture() {
        for (const char* path :
             {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG",
              "tabledata/51_Card", "tabledata/53_CardUpgradeCost", "tabledata/301_LadderTier",
              "tabledata/240_BattleMode", "tabledata/250_BattleRule", "tabledata/215_StageDifficulty", "tabledata/221_StageTileInit",
              "tabledata/222_StageFixedTIleInit", "tabledata/58_CardSpecial"})
            WriteSheet(path, ReadSource(path));
        WriteWaveRow("2");
    }

    // The wave sheet with one row of that number.
    // The third wave's period, card bounds, mana and spell count come last.
    void WriteWaveRow(const std::string& no, const std::string& thirdWave = "\t50\t0\t3\t0\t2") {
        std::string line = no + "\t5\t3\t100\t10\t50\t30\t1\t4\t5\t-1\t-1\t-1\t-1\t3";
        line += "\t30\t1\t2\t12\t1\t40\t2\t3\t16\t1" + thirdWave;
        for (int i = 0; i < 10; ++i) line += "\t-1";
        std::string header = "no";
        for (int i = 1; i < 40; ++i) header += "\tc" + std::to_string(i);
        WriteSheet("tabledata/241_Wave", header + "\n" + line + "\n");
    }

    static krov::HTTPResponse Json(const std::string& text) { return krov::HTTPResponse::Parse(text); }
    static std::string WithData(const std::string& message, const std::string& data) {
        return message + "\t additionalData= " + data;
    }

    engine::LogCapture log;

protected:
    static std::string ReadSource(const std::string& path) {
        std::string text;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", text)) << path;
        return text;
    }
};

}  // namespace testsupport
