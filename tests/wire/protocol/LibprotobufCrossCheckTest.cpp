// libprotobuf as an independent reader and writer of the battle records: it
// parses what we write and we parse what it writes. Every battle record is
// written in ascending field order, so the two agree byte for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/BattleUserRecords.h"

#include <memory>
#include <string>

namespace {

namespace gp = google::protobuf;
using krov::proto::Bytes;
using krov::proto::test::ToHex;
using FieldProto = gp::FieldDescriptorProto;
using testing::ElementsAre;

// One row of a message's field table. A scalar optional field needs just the first three values;
// the defaults supply the rest.
struct FieldEntry {
    const char* name;
    int number;
    FieldProto::Type type;
    FieldProto::Label label = FieldProto::LABEL_OPTIONAL;
    // Set for message and enum fields alone; the leading dot in these names makes them absolute,
    // so no enclosing scope is searched.
    const char* typeName = "";
};

constexpr auto kRepeated = FieldProto::LABEL_REPEATED;
constexpr auto kRequired = FieldProto::LABEL_REQUIRED;

// The battle records as a proto2 file built in memory.
class BattleSchema {
public:
    // Describes the records by hand, independently of the record classes, and builds the
    // description once it is complete. A field added to or renumbered in one of these records has
    // to be changed here too, or it can turn up as an unknown field when libprotobuf parses our
    // bytes.
    BattleSchema() {
        gp::FileDescriptorProto file;
        file.set_name("battle_records.proto");
        file.set_package("Protocol");
        // proto2 allows required fields, tracks whether a scalar was present even when it is zero,
        // and writes repeated numbers unpacked unless told otherwise. Because of the second point,
        // a zero we send is written back.
        file.set_syntax("proto2");
        // An enum's first value is its default in proto2, so the zero member stays in front.
        AddEnum(file, "TeamDirection", {{"NONE_TD", 0}, {"TEAM_LEFT", 1}, {"TEAM_RIGHT", 2}, {"DOUBT_TEAM_START", 100}});
        AddEnum(file, "UserType", {{"NONE_UT", 0}, {"OBSERVER", 1}, {"PLAYER", 2}});
        AddMessage(file, "Unit",
                   {{"UnitSeq", 1, FieldProto::TYPE_UINT64},
                    {"TableNo", 2, FieldProto::TYPE_INT32},
                    {"Level", 3, FieldProto::TYPE_INT32},
                    {"UnitLinkStat", 4, FieldProto::TYPE_INT32},
                    {"SummonType", 5, FieldProto::TYPE_INT32}});
        // Unit is required: parsing a placement without it makes ParseFromString return false.
        AddMessage(file, "PlacementUnit",
                   {{"CardTableNo", 1, FieldProto::TYPE_INT32},
                    {"Unit", 2, FieldProto::TYPE_MESSAGE, kRequired, ".Protocol.Unit"}});
        AddMessage(file, "BattleRoundScore",
                   {{"TeamDir", 1, FieldProto::TYPE_ENUM, FieldProto::LABEL_OPTIONAL, ".Protocol.TeamDirection"},
                    {"Score", 2, FieldProto::TYPE_FLOAT},
                    {"BonusScore", 3, FieldProto::TYPE_FLOAT}});
        AddMessage(file, "BattleRound",
                   {{"RoundNo", 1, FieldProto::TYPE_INT32},
                    {"StartTime", 2, FieldProto::TYPE_INT64},
                    {"Scores", 3, FieldProto::TYPE_MESSAGE, kRepeated, ".Protocol.BattleRoundScore"},
                    {"EndTime", 4, FieldProto::TYPE_INT64}});
        // Rank follows Qty at number 6, so a value sent under 5 lands among the unknown fields.
        AddMessage(file, "Card",
                   {{"CardNo", 1, FieldProto::TYPE_UINT64},
                    {"TableNo", 2, FieldProto::TYPE_INT32},
                    {"Level", 3, FieldProto::TYPE_INT32},
                    {"Qty", 4, FieldProto::TYPE_INT32},
                    {"Rank", 6, FieldProto::TYPE_INT32},
                    {"Trophy", 7, FieldProto::TYPE_INT32}});
        AddMessage(file, "CardSlot",
                   {{"BaseCardNo", 1, FieldProto::TYPE_UINT64}, {"EquipedCardNo", 2, FieldProto::TYPE_UINT64}});
        // CardNos has no packed option, so each number is written with its own key: {5, 7} becomes
        // 10 05 10 07 in hex.
        AddMessage(file, "WaveInfo",
                   {{"WaveNo", 1, FieldProto::TYPE_INT32}, {"CardNos", 2, FieldProto::TYPE_UINT64, kRepeated}});
        AddMessage(file, "PlunderAbleCard",
                   {{"CardNo", 1, FieldProto::TYPE_UINT64},
                    {"TableNo", 2, FieldProto::TYPE_INT32},
                    {"Level", 3, FieldProto::TYPE_INT32},
                    {"Qty", 4, FieldProto::TYPE_INT32}});
        // Numbers 13 to 16 are not used; CardSlots goes on at 17. From 16 up a key takes two
        // bytes, as 17 << 3 is 136 and no longer fits in seven bits.
        AddMessage(file, "User",
                   {{"UserNo", 1, FieldProto::TYPE_UINT64},
                    {"Nick", 2, FieldProto::TYPE_STRING},
                    {"Level", 3, FieldProto::TYPE_INT32},
                    {"Tier", 4, FieldProto::TYPE_INT32},
                    {"LadderPoint", 5, FieldProto::TYPE_INT32},
                    {"Cards", 6, FieldProto::TYPE_MESSAGE, kRepeated, ".Protocol.Card"},
                    {"Location", 7, FieldProto::TYPE_INT32},
                    {"Emoticon", 8, FieldProto::TYPE_INT32},
                    {"PlacementUnits", 9, FieldProto::TYPE_MESSAGE, kRepeated, ".Protocol.PlacementUnit"},
                    {"KingdomNo", 10, FieldProto::TYPE_UINT64},
                    {"UserType", 11, FieldProto::TYPE_ENUM, FieldProto::LABEL_OPTIONAL, ".Protocol.UserType"},
                    {"Team", 12, FieldProto::TYPE_ENUM, FieldProto::LABEL_OPTIONAL, ".Protocol.TeamDirection"},
                    {"CardSlots", 17, FieldProto::TYPE_MESSAGE, kRepeated, ".Protocol.CardSlot"},
                    {"Waves", 18, FieldProto::TYPE_MESSAGE, kRepeated, ".Protocol.WaveInfo"},
                    {"MapEffectUnit", 19, FieldProto::TYPE_MESSAGE, FieldProto::LABEL_OPTIONAL, ".Protocol.Unit"},
                    {"WinningStreakCount", 20, FieldProto::TYPE_INT32},
                    {"PlunderAbleCards", 21, FieldProto::TYPE_MESSAGE, kRepeated, ".Protocol.PlunderAbleCard"},
                    {"WinCardLevel", 22, FieldProto::TYPE_INT32},
                    {"WinCardPoint", 23, FieldProto::TYPE_INT32}});
        // PlacementUnits holds Unit directly here, whereas in User the field of the same name
        // holds PlacementUnit records that wrap a Unit.
        AddMessage(file, "Kingdom",
                   {{"KingdomNo", 1, FieldProto::TYPE_UINT64},
                    {"KingdomName", 2, FieldProto::TYPE_STRING},
                    {"KingdomLevel", 3, FieldProto::TYPE_INT32},
                    {"Cards", 4, FieldProto::TYPE_MESSAGE, kRepeated, ".Protocol.Card"},
                    {"PlacementUnits", 5, FieldProto::TYPE_MESSAGE, kRepeated, ".Protocol.Unit"},
                    {"RoundScore", 6, FieldProto::TYPE_INT32},
                    {"SeasonScore", 7, FieldProto::TYPE_INT32},
                    {"KingdomMarkSymbol", 8, FieldProto::TYPE_INT32},
                    {"KingdomMarkSymbolColor", 9, FieldProto::TYPE_INT32},
                    {"KingdomMarkPattern", 10, FieldProto::TYPE_INT32},
                    {"KingdomMarkPatternColor", 11, FieldProto::TYPE_INT32},
                    {"KingdomMarkBorder", 12, FieldProto::TYPE_INT32},
                    {"KingdomLocation", 13, FieldProto::TYPE_INT32}});
        // The pool keeps its own copy, so the local description may go out of scope. Null comes
        // back when the description is invalid, for instance for a type name that does not resolve
        // or a number used twice in a message.
        const gp::FileDescriptor* built = pool_.BuildFile(file);
        // A fatal ASSERT cannot be used in a constructor, so a failed build is recorded and the
        // run goes on.
        EXPECT_NE(built, nullptr);
    }

    // Looks the type up in the pool by its name without the package and makes an empty message
    // from the factory's prototype. The caller owns the message, but its type data belongs to the
    // pool and factory, so it must be gone before this object is. The name has to be one added in
    // the constructor.
    std::unique_ptr<gp::Message> New(const std::string& name) {
        const gp::Descriptor* descriptor = pool_.FindMessageTypeByName("Protocol." + name);
        return std::unique_ptr<gp::Message>(factory_.GetPrototype(descriptor)->New());
    }

private:
    static void AddEnum(gp::FileDescriptorProto& file, const char* name,
                        std::initializer_list<std::pair<const char*, int>> values) {
        auto* proto = file.add_enum_type();
        proto->set_name(name);
        for (const auto& [member, number] : values) {
            auto* value = proto->add_value();
            value->set_name(member);
            value->set_number(number);
        }
    }

    static void AddMessage(gp::FileDescriptorProto& file, const char* name, std::initializer_list<FieldEntry> fields) {
        auto* proto = file.add_message_type();
        proto->set_name(name);
        for (const FieldEntry& entry : fields) {
            auto* field = proto->add_field();
            field->set_name(entry.name);
            field->set_number(entry.number);
            field->set_type(entry.type);
            field->set_label(entry.label);
            // Scalars leave the type name unset, as the pool rejects a field of scalar type that
            // has one.
            if (*entry.typeName) field->set_type_name(entry.typeName);
        }
    }

    // Must stay declared before the factory: the factory is built on the pool and has to be
    // destroyed first.
    gp::DescriptorPool pool_;
    gp::DynamicMessageFactory factory_{&pool_};
};

// A descriptor fits only messages of the type it came from, so nested records are looked up
// through the nested message itself. A misspelt name is reported with the name before the null
// reaches a reflection call.
const gp::FieldDescriptor* FieldOf(const gp::Message& message, const char* name) {
    const gp::FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    EXPECT_NE(field, nullptr) << name;
    return field;
}

// Built from the iterator range, so zero bytes inside the encoding are kept.
std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

class LibprotobufCrossCheckTest : public testing::Test {
protected:
    // Made anew for each test and destroyed after the test body, hence after the messages the body
    // creates.
    BattleSchema schema;
};

TEST_F(LibprotobufCrossCheckTest, ReadsWhatWeWrite) {
    Protocol::User user;
    // Past the signed 64-bit range, so a signed reading would come out negative.
    user.UserNo = (1ull << 63) + 9;
    user.Nick = "Kr\xC3\xB6v";
    // A negative int32 is sign-extended to 64 bits and takes ten bytes as a varint; a five-byte
    // form would fail the byte comparison.
    user.Level = -3;
    user.Cards.resize(2);
    user.Cards[0].CardNo = 101;
    user.Cards[1].Trophy = 55;
    user.PlacementUnits.resize(1);
    user.PlacementUnits[0].CardTableNo = 70;
    // Required, so the record does not encode until this is set.
    user.PlacementUnits[0].Unit.emplace();
    user.PlacementUnits[0].Unit->UnitSeq = 3;
    user.KingdomNo = 12;
    user.UserType = Protocol::UserType::PLAYER;
    user.Team = Protocol::TeamDirection::TEAM_LEFT;
    user.CardSlots.resize(1);
    user.CardSlots[0].EquipedCardNo = 101;
    user.Waves.resize(1);
    user.Waves[0].WaveNo = 2;
    user.Waves[0].CardNos = {5, 7};
    user.MapEffectUnit.emplace();
    user.MapEffectUnit->SummonType = 4;
    user.PlunderAbleCards.resize(1);
    user.WinCardPoint = 1000;
    const Bytes ours = Protocol::User::SerializeToBytes(user);

    auto theirs = schema.New("User");
    ASSERT_TRUE(theirs->ParseFromString(ToString(ours)));
    const gp::Reflection* reflection = theirs->GetReflection();
    // Covers the user's own fields only; a nested message keeps unknown fields in a set of its
    // own.
    EXPECT_TRUE(reflection->GetUnknownFields(*theirs).empty());
    EXPECT_EQ(reflection->GetUInt64(*theirs, FieldOf(*theirs, "UserNo")), user.UserNo);
    EXPECT_EQ(reflection->GetString(*theirs, FieldOf(*theirs, "Nick")), *user.Nick);
    EXPECT_EQ(reflection->GetInt32(*theirs, FieldOf(*theirs, "Level")), -3);
    EXPECT_EQ(reflection->GetEnumValue(*theirs, FieldOf(*theirs, "UserType")), 2);
    EXPECT_EQ(reflection->FieldSize(*theirs, FieldOf(*theirs, "Cards")), 2);
    const gp::Message& wave = reflection->GetRepeatedMessage(*theirs, FieldOf(*theirs, "Waves"), 0);
    const gp::FieldDescriptor* cardNos = FieldOf(wave, "CardNos");
    ASSERT_EQ(wave.GetReflection()->FieldSize(wave, cardNos), 2);
    EXPECT_EQ(wave.GetReflection()->GetRepeatedUInt64(wave, cardNos, 1), 7u);
    // libprotobuf remembers which fields were present and writes them by number, so a field we
    // wrote out of order or in a longer form than needed would differ. Hex makes the differing
    // byte readable.
    EXPECT_EQ(ToHex(ToBytes(theirs->SerializeAsString())), ToHex(ours)) << "same bytes written back";
}

TEST_F(LibprotobufCrossCheckTest, WeReadWhatItWrites) {
    auto round = schema.New("BattleRound");
    const gp::Reflection* reflection = round->GetReflection();
    reflection->SetInt32(round.get(), FieldOf(*round, "RoundNo"), 3);
    reflection->SetInt64(round.get(), FieldOf(*round, "StartTime"), -40'000);
    // side is both the TeamDirection number and the factor for the score: 1 gives TEAM_LEFT with
    // 2.5, 2 gives TEAM_RIGHT with 5.0. Both scores are exact in a float, so they compare equal
    // without tolerance.
    for (int side : {1, 2}) {
        gp::Message* score = reflection->AddMessage(round.get(), FieldOf(*round, "Scores"));
        score->GetReflection()->SetEnumValue(score, FieldOf(*score, "TeamDir"), side);
        score->GetReflection()->SetFloat(score, FieldOf(*score, "Score"), 2.5f * static_cast<float>(side));
    }
    const Protocol::BattleRound ours = Protocol::BattleRound::Deserialize(ToBytes(round->SerializeAsString()));
    EXPECT_EQ(ours.RoundNo, 3);
    EXPECT_EQ(ours.StartTime, -40'000);
    EXPECT_EQ(ours.EndTime, 0) << "not sent";
    ASSERT_EQ(ours.Scores.size(), 2u);
    EXPECT_EQ(ours.Scores[1].TeamDir, Protocol::TeamDirection::TEAM_RIGHT);
    EXPECT_EQ(ours.Scores[1].Score, 5.0f);

    auto user = schema.New("User");
    const gp::Reflection* userReflection = user->GetReflection();
    userReflection->SetUInt64(user.get(), FieldOf(*user, "UserNo"), ~0ull);
    userReflection->SetString(user.get(), FieldOf(*user, "Nick"), "abc");
    userReflection->SetInt32(user.get(), FieldOf(*user, "WinCardLevel"), -7);
    userReflection->SetEnumValue(user.get(), FieldOf(*user, "Team"), 2);
    gp::Message* wave = userReflection->AddMessage(user.get(), FieldOf(*user, "Waves"));
    // Added in two calls and written as two entries, which the decoder has to gather in order into
    // one list.
    wave->GetReflection()->AddUInt64(wave, FieldOf(*wave, "CardNos"), 8);
    wave->GetReflection()->AddUInt64(wave, FieldOf(*wave, "CardNos"), 9);
    // MutableMessage creates the nested unit and marks it present, so it would be sent even with
    // no field set.
    gp::Message* effect = userReflection->MutableMessage(user.get(), FieldOf(*user, "MapEffectUnit"));
    effect->GetReflection()->SetInt32(effect, FieldOf(*effect, "TableNo"), 44);
    const Protocol::User decoded = Protocol::User::Deserialize(ToBytes(user->SerializeAsString()));
    EXPECT_EQ(decoded.UserNo, ~0ull);
    EXPECT_EQ(decoded.Nick, "abc");
    EXPECT_EQ(decoded.WinCardLevel, -7);
    EXPECT_EQ(decoded.Team, Protocol::TeamDirection::TEAM_RIGHT);
    EXPECT_EQ(decoded.UserType, Protocol::UserType::NONE_UT);
    ASSERT_EQ(decoded.Waves.size(), 1u);
    EXPECT_THAT(decoded.Waves[0].CardNos, ElementsAre(8u, 9u));
    ASSERT_TRUE(decoded.MapEffectUnit.has_value());
    EXPECT_EQ(decoded.MapEffectUnit->TableNo, 44);
}

// The kingdoms of the matching answer and the deck records inside users and
// kingdoms: each field under its own number, Card's unused number 5 left out.
TEST_F(LibprotobufCrossCheckTest, KingdomsAndDeckRecordsAgreeBothWays) {
    Protocol::Kingdom kingdom;
    kingdom.KingdomNo = 500;
    kingdom.KingdomName = "Nord";
    kingdom.KingdomLevel = 3;
    kingdom.Cards.resize(1);
    kingdom.Cards[0].CardNo = 41;
    kingdom.Cards[0].Qty = -2;
    // Rank and Trophy carry their own field numbers, 6 and 7, as values. A card numbered without
    // the gap at 5 would send Rank under 5 and fail the checks below.
    kingdom.Cards[0].Rank = 6;
    kingdom.Cards[0].Trophy = 7;
    kingdom.PlacementUnits.resize(1);
    kingdom.PlacementUnits[0].UnitSeq = 2;
    kingdom.RoundScore = 120;
    kingdom.SeasonScore = 900;
    // From here to KingdomMarkBorder each value equals its field's number, 8 to 12, so two swapped
    // fields show up as a wrong value.
    kingdom.KingdomMarkSymbol = 8;
    kingdom.KingdomMarkSymbolColor = 9;
    kingdom.KingdomMarkPattern = 10;
    kingdom.KingdomMarkPatternColor = 11;
    kingdom.KingdomMarkBorder = 12;
    kingdom.KingdomLocation = 82;
    const Bytes ours = Protocol::Kingdom::SerializeToBytes(kingdom);

    auto theirs = schema.New("Kingdom");
    ASSERT_TRUE(theirs->ParseFromString(ToString(ours)));
    const gp::Reflection* reflection = theirs->GetReflection();
    EXPECT_TRUE(reflection->GetUnknownFields(*theirs).empty());
    EXPECT_EQ(reflection->GetString(*theirs, FieldOf(*theirs, "KingdomName")), "Nord");
    EXPECT_EQ(reflection->GetInt32(*theirs, FieldOf(*theirs, "RoundScore")), 120);
    // The emblem fields, in wire order symbol, symbol colour, pattern, pattern colour, border.
    for (const auto& [name, value] : {std::pair{"KingdomMarkSymbol", 8}, {"KingdomMarkSymbolColor", 9},
                                      {"KingdomMarkPattern", 10}, {"KingdomMarkPatternColor", 11},
                                      {"KingdomMarkBorder", 12}})
        EXPECT_EQ(reflection->GetInt32(*theirs, FieldOf(*theirs, name)), value) << name;
    const gp::Message& card = reflection->GetRepeatedMessage(*theirs, FieldOf(*theirs, "Cards"), 0);
    EXPECT_EQ(card.GetReflection()->GetInt32(card, FieldOf(card, "Qty")), -2);
    EXPECT_EQ(card.GetReflection()->GetInt32(card, FieldOf(card, "Trophy")), 7);
    EXPECT_EQ(ToHex(ToBytes(theirs->SerializeAsString())), ToHex(ours)) << "same bytes written back";

    // Written by libprotobuf, with a value under Card's unused number 5: it is skipped.
    auto slotted = schema.New("User");
    // Despite its name this is the reflection of User; the message itself is slotted.
    const gp::Reflection* user = slotted->GetReflection();
    gp::Message* deckCard = user->AddMessage(slotted.get(), FieldOf(*slotted, "Cards"));
    deckCard->GetReflection()->SetUInt64(deckCard, FieldOf(*deckCard, "CardNo"), 41);
    deckCard->GetReflection()->SetInt32(deckCard, FieldOf(*deckCard, "Rank"), 6);
    // Goes out as key 0x28, which is 5 << 3 with wire type 0, then 99. libprotobuf writes unknown
    // fields after the known ones, so the decoder meets number 5 behind 6 and has to accept that
    // order.
    deckCard->GetReflection()->MutableUnknownFields(deckCard)->AddVarint(5, 99);
    gp::Message* slot = user->AddMessage(slotted.get(), FieldOf(*slotted, "CardSlots"));
    slot->GetReflection()->SetUInt64(slot, FieldOf(*slot, "BaseCardNo"), 40);
    slot->GetReflection()->SetUInt64(slot, FieldOf(*slot, "EquipedCardNo"), 41);
    gp::Message* offer = user->AddMessage(slotted.get(), FieldOf(*slotted, "PlunderAbleCards"));
    // A zero that was set is still sent in proto2, and TableNo goes out ahead of Qty whatever the
    // order of these calls.
    offer->GetReflection()->SetInt32(offer, FieldOf(*offer, "Qty"), 0);
    offer->GetReflection()->SetInt32(offer, FieldOf(*offer, "TableNo"), 1701);
    const Protocol::User decoded = Protocol::User::Deserialize(ToBytes(slotted->SerializeAsString()));
    ASSERT_EQ(decoded.Cards.size(), 1u);
    EXPECT_EQ(decoded.Cards[0].CardNo, 41u);
    EXPECT_EQ(decoded.Cards[0].Rank, 6);
    EXPECT_EQ(decoded.Cards[0].Qty, 0) << "field 5 is no quantity";
    ASSERT_EQ(decoded.CardSlots.size(), 1u);
    EXPECT_EQ(decoded.CardSlots[0].BaseCardNo, 40u);
    EXPECT_EQ(decoded.CardSlots[0].EquipedCardNo, 41u);
    ASSERT_EQ(decoded.PlunderAbleCards.size(), 1u);
    EXPECT_EQ(decoded.PlunderAbleCards[0].TableNo, 1701);
}

}  // namespace
