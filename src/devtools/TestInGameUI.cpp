/*
 * Reads a card number and a level typed on one side's panel, shows that card with its figures and
 * queues it as a test spawn in the running battle. Each side is one pack, bound to its own part of
 * the panel; a submit in a field leads to SummitTable, a lane button to RunSummon, and both go
 * through ReadTypedCard and then ShowCard. ShowCard takes a fresh played-card number from a
 * counter the two sides share, and RunSummon queues the spawn under the number just taken, so the
 * card has to be shown before it is queued. A pack must be initialized first, as SummitTable and
 * RunSummon otherwise log an error and do nothing.
 */
#include "devtools/TestInGameUI.h"

#include "battle/field/BattleManagerBase.h"
#include "battleui/RunningBattle.h"
#include "cards/info/LevelStats.h"
#include "devtools/TestBattleSupport.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Enum.h"
#include "framework/NumberText.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/LineType.h"
#include "state/CardRecords.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "widgets/InGameCard.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {

constexpr float kRefusalToastSeconds = 0.5f;

void Refuse(const char* toast, const char* log) {
    ToastMessage::SetMessage(toast, kRefusalToastSeconds, 0);
    engine::Log::Info(log);
}

}  // namespace

void TestInGameUI::Initialize() {
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    BindPartButton(parts, ToInt(Parts::TestRun), [this] { RunTestSummon(); });
    // The last argument is the user number that each side's spawns are queued under: 0 for the
    // left, 1 for the right.
    _leftSide.Initialize(PartOf<engine::GameObject>(parts, ToInt(Parts::LeftSide)), 0);
    _rightSide.Initialize(PartOf<engine::GameObject>(parts, ToInt(Parts::RightSide)), 1);
    BindGameSpeedButtons(parts, {ToInt(Parts::GameSpeedHalfBtn), ToInt(Parts::GameSpeedx1Btn),
                                 ToInt(Parts::GameSpeedx2Btn), ToInt(Parts::GameSpeedx4Btn)},
                         *this);
    BindDestroyButtons(parts, {ToInt(Parts::DestroyGuardian), ToInt(Parts::DestroyFieldUnit),
                               ToInt(Parts::DestroyLeftFieldUnitBtn), ToInt(Parts::DestroyRightFieldUnitBtn)},
                       *this);
}

// The namespace qualifier is needed: inside the class the plain name finds this member first,
// which would call itself without end.
void TestInGameUI::SetGameSpeed(float scale) { krov::SetGameSpeed(scale); }

// The sides are independent: when the left one's text is refused, the right one still summons.
// Running the left first also gives it the lower played-card number.
void TestInGameUI::RunTestSummon() {
    _leftSide.MiddleSummon();
    _rightSide.MiddleSummon();
}

void TestInGameUI::TestSummonPack::Initialize(engine::GameObject* root, uint64_t userNo) {
    // A second call would add another submit handler to both inputs and create another card. A
    // null root leaves the pack unbound, so a later call with a real one still binds it.
    if (_isInitialize || !root) return;
    _userNo = userNo;
    const auto parts = TREE::GetChildList<engine::GameObject>(root);
    _tableNo = PartOf<engine::UIInput>(parts, ToInt(Parts::TableNo));
    _level = PartOf<engine::UIInput>(parts, ToInt(Parts::Level));
    // Both inputs share one handler, so submitting either field reads both of them again.
    for (engine::UIInput* input : {_tableNo, _level})
        if (input) input->onSubmit.Add([this] { SummitTable(); });
    // Without the parent part or the prefab _card stays null; the figures and the summons go on
    // working without it.
    if (auto* parent = PartOf<engine::GameObject>(parts, ToInt(Parts::CardParent)))
        if (engine::GameObject* card =
                ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), parent, false))
            _card = card->GetComponent<InGameCard>();
    _attack = PartOf<engine::UILabel>(parts, ToInt(Parts::ATK));
    _hp = PartOf<engine::UILabel>(parts, ToInt(Parts::HP));
    _speed = PartOf<engine::UILabel>(parts, ToInt(Parts::SPD));
    _attackSpeed = PartOf<engine::UILabel>(parts, ToInt(Parts::ATKSPD));
    _attackPerSecond = PartOf<engine::UILabel>(parts, ToInt(Parts::ATK_S));
    _range = PartOf<engine::UILabel>(parts, ToInt(Parts::RANGE));
    BindPartButton(parts, ToInt(Parts::TopSummonButton), [this] { TopSummon(); });
    BindPartButton(parts, ToInt(Parts::MiddleSummonButton), [this] { MiddleSummon(); });
    BindPartButton(parts, ToInt(Parts::BottomSummonButton), [this] { BottomSummon(); });
    // Set before the call below, because SummitTable refuses to run while the flag is false.
    _isInitialize = true;
    SummitTable();
}

void TestInGameUI::TestSummonPack::TopSummon() { RunSummon(LineType::Top); }
void TestInGameUI::TestSummonPack::MiddleSummon() { RunSummon(LineType::Middle); }
void TestInGameUI::TestSummonPack::BottomSummon() { RunSummon(LineType::Bottom); }

std::optional<TestInGameUI::TestSummonPack::TypedCard> TestInGameUI::TestSummonPack::ReadTypedCard() const {
    int tableNo = 0;
    int level = 0;
    const TableCardData* row = nullptr;
    // A missing field, text that is no number and a number without a table row all leave row null
    // and end in the same refusal.
    if (_tableNo && TryParseInt32(_tableNo->value(), tableNo)) row = TableCard::GetData(tableNo);
    // The card is checked before the level, so when both are wrong only the message about the
    // table number appears.
    if (!row) {
        Refuse("Invalid Table No.", "Invalid Table No");
        return std::nullopt;
    }
    // Text that is no number reads as no level at all.
    if (!_level || !TryParseInt32(_level->value(), level) || level < 1) {
        Refuse("Invalid Level", "Invalid Level");
        return std::nullopt;
    }
    return TypedCard{row, level};
}

void TestInGameUI::TestSummonPack::SummitTable() {
    if (!_isInitialize) {
        engine::Log::Error("Not Initialize TestSummonPack");
        return;
    }
    if (const auto typed = ReadTypedCard()) ShowCard(*typed);
}

void TestInGameUI::TestSummonPack::ShowCard(const TypedCard& typed) {
    TestUnitViewWarmer views(TestUnitViewWarmer::OnMissingView::StopAll);
    // Leaves before the counter moves, so a card whose views can't be had uses up no number and
    // the panel keeps what it showed.
    if (!views.Take(*typed.row)) return;
    views.ReleaseAll();
    // Showing alone takes a number, so the numbers of queued units may have gaps. From 0,
    // submitting a card shows it as 1; summoning it then shows it again and queues it as 2.
    ++_unitNo;
    if (_card) _card->SetDataForTableNo(_unitNo, typed.row->no(), typed.level, nullptr);
    ShowFigures(typed);
    if (!_card) return;
    _card->SetButtonActive(true);
    // The card's button selects it for the battle, in place of the widget's own click.
    if (auto* button = _card->gameObject().GetComponent<engine::UIButton>())
        button->onClick.Set(engine::EventDelegate([this] { SelectCard(); }));
}

void TestInGameUI::TestSummonPack::ShowFigures(const TypedCard& typed) {
    const TableCardInfoControlData* info = TableCardInfoControl::GetData(typed.row->unitInfo());
    const TableUnitData* unit = info ? TableUnit::GetData(info->baseDataUnit()) : nullptr;
    const TableUnitStatControlData* control = info ? TableUnitStatControl::GetData(info->baseStat()) : nullptr;
    // Typed levels start at 1 and the lookup is given one less: level 1 asks for 0, level 5 for 4.
    // ReadTypedCard turns away levels below 1, so the index is never negative.
    const auto stats = control ? LevelStatsAt(control->statTableLinkList(), typed.level - 1, typed.row) : nullptr;
    // Each lookup feeds the next, and a gap anywhere in the chain ends here, with the labels still
    // holding the previous card's figures.
    if (!unit || !stats) {
        engine::Log::Warning("[TestSummonPack] SummitTable, no figures for card " + std::to_string(typed.row->no()));
        return;
    }
    // Labels the panel lacks are skipped. The per-second figure divides attack by attackSpeed,
    // which therefore counts as the time of one attack: 90 attack at 1.5 gives 60.
    const auto set = [](engine::UILabel* label, const std::string& text) {
        if (label) label->SetText(text);
    };
    set(_attack, std::to_string(stats->attack()));
    set(_hp, std::to_string(stats->baseHp()));
    set(_speed, OneDecimalText(unit->moveSpeed()));
    set(_attackSpeed, OneDecimalText(unit->attackSpeed()));
    set(_attackPerSecond, OneDecimalText(static_cast<float>(stats->attack()) / unit->attackSpeed()));
    set(_range, OneDecimalText(unit->attackReach()));
}

void TestInGameUI::TestSummonPack::SelectCard() {
    BattleManagerBase* manager = RunningBattleManager();
    // Without a battle, a card or data on the card, a click leaves the battle's selection as it
    // was.
    if (manager && _card && _card->cardData()) manager->setSelectedCardData(_card->cardData());
}

void TestInGameUI::TestSummonPack::RunSummon(LineType line) {
    if (!_isInitialize) {
        engine::Log::Error("Not Initialize TestSummonPack");
        return;
    }
    // Reads the fields again instead of taking the card last submitted, so a summon uses what is
    // typed at that moment.
    const auto typed = ReadTypedCard();
    if (!typed) return;
    ShowCard(*typed);
    BattleManagerBase* manager = RunningBattleManager();
    // Checked after ShowCard, so the panel shows the typed card even when no battle runs to
    // receive it.
    if (!manager) {
        engine::Log::Warning("[TestSummonPack] RunSummon, no battle is running");
        return;
    }
    // The sequence number is read into a local, handed to the queueing call and stored back, so
    // the next summon starts from whatever the call left in it.
    uint64_t unitSeqNo = manager->localUnitSeqOnlySingle();
    QueueTestSpawn(*manager, {_userNo, _unitNo, typed->row, typed->level, line, 0}, unitSeqNo);
    manager->setLocalUnitSeqOnlySingle(unitSeqNo);
}

}  // namespace krov
