#pragma once

#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "widgets/ToastMessage.h"
#include "framework/enums/ServerType.h"
#include "shop/ShopComponents.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace testsupport {

// The sample UI-string, shop and buff sheets, the shop's components
// registered, the lobby clock at a fixed Unix millisecond and the log captured.
class ShopFixture : public IndexedTableFixture {
protected:
    static constexpr int64_t kNowMs = 1'798'286'400'000;  // 2026-12-26 12:00:00 UTC

    ShopFixture() {
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                                 "tabledatalocalize/1001_UIString_ENG", "tabledata/801_ShopItem",
                                 "tabledata/802_ShopItemPack", "tabledata/810_Buff"})
            CopyRepositorySheet(path);
        krov::RegisterShopComponents();
        SetLobbyTimeMs(kNowMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
    }

    // The lobby clock follows the device clock with a gap of 0.
    void SetLobbyTimeMs(int64_t ms) { wallClock().SetUtcMs(ms); }

    // The shipped message popup and the toasts, shown under a UI root.
    void UseMessagePopupAndToasts() {
        std::string popup;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/MessagePopup.json", popup));
        dataDir().Write("UIPrefab/MessagePopup.json", popup);
        krov::RegisterFrameworkComponents();
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    }
    static krov::HTTPResponse Json(const std::string& text) { return krov::HTTPResponse::Parse(text); }

    engine::GameObject* Build(const std::string& json) {
        engine::Prefab prefab("Test", json);
        return engine().Instantiate(prefab);
    }

    // Rewrites the sample sheet at `path` with the given rows: each row is the
    // sample's first data row with the cells at the given columns replaced.
    void WriteRows(const std::string& path, const std::vector<std::vector<std::pair<int, std::string>>>& rows) {
        std::string sample;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", sample));
        const size_t header = sample.find('\n');
        const std::string first = sample.substr(header + 1, sample.find('\n', header + 1) - header - 1);
        std::string text = sample.substr(0, header + 1);
        for (const auto& row : rows) {
            std::vector<std::string> cells;
            std::istringstream line(first);
            for (std::string cell; std::getline(line, cell, '\t');) cells.push_back(cell);
            for (const auto& [column, value] : row) cells.at(column) = value;
            for (size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
            text += "\n";
        }
        WriteSheet(path, text);
    }

    // Gives UI strings their texts in the current language (sample Korean),
    // adding the numbers the sample lacks; tables reloaded.
    void SetUIStrings(const std::vector<std::pair<int, std::string>>& texts) {
        std::string base, local;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/1001_UIString.txt", base));
        ASSERT_TRUE(
            engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledatalocalize/1001_UIString_KOR.txt", local));
        for (const auto& [no, text] : texts) {
            const std::string key = "\n" + std::to_string(no) + "\t";
            const size_t at = local.find(key);
            if (at == std::string::npos) {
                base += std::to_string(no) + "\t" + text + "\n";
                local += std::to_string(no) + "\t" + text + "\n";
                continue;
            }
            const size_t start = at + key.size();
            local.replace(start, local.find('\n', start) - start, text);
        }
        WriteSheet("tabledata/1001_UIString", base);
        WriteSheet("tabledatalocalize/1001_UIString_KOR", local);
        Reset();
    }

    engine::LogCapture log;
};

}  // namespace testsupport
