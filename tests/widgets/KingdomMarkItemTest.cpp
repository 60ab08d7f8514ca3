/*
 * Checks when a kingdom emblem is drawn and when its placeholder is shown instead. The fixture
 * builds the item by hand from a placeholder and a mark with three sprites, and feeds it the
 * sample logo table. An emblem needs five entries, a Border among them, and rows that offer the
 * requested parts; otherwise the two children swap visibility.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/SocialEnums.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/KingdomMarkItem.h"

namespace {

using namespace krov;

// The sample logo table: row 1 offers every part, row 3 only the two colours.
class KingdomMarkItemTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheet("tabledata/518_KingdomLogo");
        engine::GameObject* item = engine::GameObject::Create("KingdomMarkItem");
        _placeholder = engine::GameObject::Create("1_NoKingdomMark");
        _placeholder->SetParent(item);
        _mark = engine::GameObject::Create("2_KingdomMark");
        _mark->SetParent(item);
        for (const char* name : {"1_Pattern", "2_Symbol", "3_Frame"}) {
            engine::GameObject* sprite = engine::GameObject::Create(name);
            sprite->AddComponent<engine::UISprite>();
            sprite->SetParent(_mark);
        }
        // The component is added last, when the children it switches and draws into are already in
        // place.
        _item = item->AddComponent<KingdomMarkItem>();
    }
    std::string Sprite(const char* name) const {
        return _mark->Find(name)->GetComponent<engine::UISprite>()->spriteName;
    }

    KingdomMarkItem* _item = nullptr;
    engine::GameObject* _placeholder = nullptr;
    engine::GameObject* _mark = nullptr;
};

TEST_F(KingdomMarkItemTest, FiveOfferedPartsDrawTheEmblem) {
    KingdomMarkItem::MarkTableNoDictionary parts;
    for (LogoType type :
         {LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol, LogoType::SymbolColor, LogoType::Border})
        parts.Set(type, 1);
    _item->SetData(&parts);
    EXPECT_TRUE(_mark->activeSelf());
    EXPECT_FALSE(_placeholder->activeSelf());
    // Pattern and symbol names are joined with their colour's name, "pattern_01" + "color_01",
    // while the border takes no colour. Five entries thus fill three sprites.
    EXPECT_EQ(Sprite("1_Pattern"), "pattern_01color_01");
    EXPECT_EQ(Sprite("2_Symbol"), "symbol_01color_01");
    EXPECT_EQ(Sprite("3_Frame"), "border_01");
}

TEST_F(KingdomMarkItemTest, AnIncompleteOrUnknownEmblemDrawsThePlaceholder) {
    struct Case {
        const char* what;
        int border;                  // the Border row; 0: no Border entry
        bool withNone;               // an entry of no part, to keep five entries
        std::optional<int> entries;  // draw only this many of the parts
        const char* logged;
    };
    const Case cases[] = {
        {"a border row the table does not offer", 3, false, {}, "tempKingdomLogoUnitData == null. logoType= Border"},
        {"four entries", 1, false, 4, nullptr},
        {"no Border among five entries", 0, true, {}, "kingdomMarkTableNoDictionary not contain LogoType.Border"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        // A full emblem is set first, so each case has to replace a drawn mark and cannot pass on
        // the initial state.
        _item->SetData(1, 1, 1, 1, 1);
        KingdomMarkItem::MarkTableNoDictionary parts;
        // The filler brings the count to 4 + 1 = 5, so the check for the Border entry is reached
        // instead of the silent check of the count.
        if (c.withNone) parts.Set(LogoType::NONE, 1);
        int added = 0;
        for (LogoType type : {LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol, LogoType::SymbolColor}) {
            if (c.entries && added == *c.entries) break;
            parts.Set(type, 1);
            ++added;
        }
        // With a limit of four, the loop has already added four parts, 4 < 4 is false, and the
        // Border is left out.
        if (c.border && (!c.entries || added < *c.entries)) parts.Set(LogoType::Border, c.border);
        _item->SetData(&parts);
        EXPECT_TRUE(_placeholder->activeSelf());
        EXPECT_FALSE(_mark->activeSelf());
        // A case without a message demands an empty log, which also covers the full emblem set at
        // the start of the round.
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_TRUE(log.Lines().empty());
    }
    engine::LogCapture log;
    _item->SetData(nullptr);
    EXPECT_TRUE(_item->isNoKingdomMarkShown());
    EXPECT_TRUE(log.Contains("[KingdomMarkItem] SetData, kingdomMarkTableNoDictionary is null"));
}

}  // namespace
