/*
 * Plays waves of spawns taken from the layout. ReadFields fills the six lists; Initialize, run
 * from Awake, binds the buttons, resets the counters and readies views; each press of Run then
 * queues one wave for both sides. The lists must be filled before Initialize, because SummitTable
 * walks them to learn which cards need views.
 */
#include "devtools/ProtoTypeInGameUI.h"

#include <string>

#include "battle/field/BattleManagerBase.h"
#include "battleui/RunningBattle.h"
#include "devtools/TestBattleSupport.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/LineType.h"
#include "tables/battle/CardTables.h"

namespace krov {

namespace {

// An entry with an unknown line is logged and left out, and the others keep their order. An entry
// that gives no level gets level 1.
ProtoTypeInGameUI::WaveList ReadWave(const engine::Fields& fields, const std::string& key) {
    ProtoTypeInGameUI::WaveList wave;
    for (const engine::Fields& entry : fields.Children(key)) {
        const auto line = EnumFromName<LineType>(entry.GetString("line"));
        if (!line) {
            engine::Log::Warning("[ProtoTypeInGameUI] " + key + ", unknown line " + entry.GetString("line"));
            continue;
        }
        wave.push_back({entry.GetInt("cardTableNo"), entry.GetInt("cardLevel", 1), *line, entry.GetInt("tile")});
    }
    return wave;
}

}  // namespace

// Returns a reference so that ReadFields can assign through it. Any side but 0 means right and any
// wave but 1 or 2 means the third, so raising MAX_WAVE without adding lists would make wave 4
// share wave 3's list.
ProtoTypeInGameUI::WaveList& ProtoTypeInGameUI::Wave(int side, int wave) {
    if (side == 0) return wave == 1 ? leftWave1SummonData : wave == 2 ? leftWave2SummonData : leftWave3SummonData;
    return wave == 1 ? rightWave1SummonData : wave == 2 ? rightWave2SummonData : rightWave3SummonData;
}

void ProtoTypeInGameUI::ReadFields(const engine::Fields& fields) {
    for (int i = 0; i < MAX_WAVE; ++i) {
        // For i = 0 the keys become "leftWave1SummonData" and "rightWave1SummonData"; the layout
        // must spell them the same way.
        const std::string wave = "Wave" + std::to_string(i + 1) + "SummonData";
        Wave(0, i + 1) = ReadWave(fields, "left" + wave);
        Wave(1, i + 1) = ReadWave(fields, "right" + wave);
    }
}

void ProtoTypeInGameUI::Initialize() {
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    BindPartButton(parts, ToInt(Parts::Run), [this] { RunSummon(); });
    _waveLabel = PartOf<engine::UILabel>(parts, ToInt(Parts::Wave));
    BindGameSpeedButtons(parts, {ToInt(Parts::GameSpeedHalfBtn), ToInt(Parts::GameSpeedx1Btn),
                                 ToInt(Parts::GameSpeedx2Btn), ToInt(Parts::GameSpeedx4Btn)},
                         *this);
    BindDestroyButtons(parts, {ToInt(Parts::DestroyGuardian), ToInt(Parts::DestroyFieldUnit),
                               ToInt(Parts::DestroyLeftFieldUnitBtn), ToInt(Parts::DestroyRightFieldUnitBtn)},
                       *this);
    // Zero means no wave played yet, so the first press gives wave 1.
    _wave = 0;
    _unitSeqNo = 7;
    _unitNo = 1;
    SummitTable();
}

void ProtoTypeInGameUI::GameSpeedHalf() { SetGameSpeed(0.5f); }
void ProtoTypeInGameUI::GameSpeedx1() { SetGameSpeed(1); }
void ProtoTypeInGameUI::GameSpeedx2() { SetGameSpeed(2); }
void ProtoTypeInGameUI::GameSpeedx4() { SetGameSpeed(4); }

void ProtoTypeInGameUI::SummitTable() {
    // The waves ready the units they fuse into, not those units' minions.
    TestUnitViewWarmer views(TestUnitViewWarmer::OnMissingView::SkipUnit,
                             TestUnitViewWarmer::FusionResultMinions::Skip);
    // Take's result can be ignored, since with SkipUnit it does not return false. Cards without a
    // table row are passed over here and logged when their wave is played.
    for (int side : {0, 1})
        for (int wave = 1; wave <= MAX_WAVE; ++wave)
            for (const WaveSpawnData& entry : Wave(side, wave))
                if (const TableCardData* card = TableCard::GetData(entry.cardTableNo)) views.Take(*card);
    // Released only after all six lists, so cards that share a unit each get views of their own.
    views.ReleaseAll();
}

void ProtoTypeInGameUI::RunSummon() {
    // Gives 1, 2, 3 and then 3 % 3 + 1 = 1 again. The wave and its label advance even when no
    // battle is running.
    _wave = _wave % MAX_WAVE + 1;
    if (_waveLabel) _waveLabel->SetText(std::to_string(_wave));
    BattleManagerBase* manager = RunningBattleManager();
    if (!manager) {
        engine::Log::Warning("[ProtoTypeInGameUI] RunSummon, no battle is running");
        return;
    }
    const auto queue = [&](const WaveList& wave, uint64_t userNo) {
        for (const WaveSpawnData& entry : wave) {
            const TableCardData* card = TableCard::GetData(entry.cardTableNo);
            if (!card) {
                engine::Log::Warning("[ProtoTypeInGameUI] RunSummon, no card " + std::to_string(entry.cardTableNo));
                continue;
            }
            // `_unitNo` rises once per card, while `_unitSeqNo` is passed by reference and rises
            // per unit. Both sides draw on the same counters, so their numbers do not collide.
            QueueTestSpawn(*manager, {userNo, _unitNo++, card, entry.cardLevel, entry.line, entry.tile}, _unitSeqNo);
        }
    };
    queue(Wave(0, _wave), 0);
    queue(Wave(1, _wave), 1);
}

}  // namespace krov
