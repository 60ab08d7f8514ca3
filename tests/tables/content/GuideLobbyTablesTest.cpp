/*
 * Checks the column mapping, the empty-cell rules and the language switch of the tutorial, chat,
 * help, speech bubble, sound, push and mini-game tables. Each test writes its own rows, reads them
 * through the static accessors and, for tables with texts, changes the language halfway. The
 * fixture's strings read "ko n" and "en n", so an expected text shows both the string number and
 * the language it was resolved in. The change itself leaves the loaded rows alone: the next text
 * accessor of a table resolves its texts again, and row pointers taken earlier then see the new
 * text.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/Log.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/MiniGameEnums.h"
#include "framework/enums/SocialEnums.h"
#include "tables/content/ChatTables.h"
#include "tables/content/GuideTables.h"
#include "tables/content/HelpTables.h"
#include "tables/content/SoundTables.h"
#include "tables/content/TableZorpGame.h"
#include "tables/content/TutorialTables.h"

namespace {

using namespace krov;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GuideLobbyTablesTest : public testsupport::ContentFixture {};

// A tutorial row's character and text columns are read as lists of at most one entry: a filled
// cell gives one entry, a cell of -1 gives none.
TEST_F(GuideLobbyTablesTest, TutorialStepsHoldSingleCellLists) {
    // Row 1 fills the groups under test and leaves its other cells at the row's default. Row 2
    // sets the character image (column 26) and the text number (column 32) to -1, so both lists of
    // that row are empty.
    WriteRows("tabledata/702_Tutorial", 38,
              {SheetRow(1, 38)
                   .Run(1, {"120", "0", "3", "2", "1", "1", "1", "5", "2", "0.5", "-1"})
                   .Run(18, {"1", "1", "0", "45", "640", "360", "1"})
                   .Run(25, {"Character/", "npc", "-200", "-1", "1", "0", "0", "4"})
                   .Run(36, {"Background/", "bg"}),
               SheetRow(2, 38).Set(26, "-1").Set(32, "-1")});
    EXPECT_EQ(TableTutorial::GetTutorialLimitCondition(1), QuestTargetType::TutorialBattleClear);
    EXPECT_EQ(TableTutorial::GetPauseType(1), PauseType::Pause);
    EXPECT_EQ(TableTutorial::GetSkipSection(1), TutorialSkipType::Section2);
    EXPECT_EQ(TableTutorial::GetNextTutorialLink(1), 2);
    EXPECT_FLOAT_EQ(TableTutorial::GetDelayTime(1), 0.5f);
    EXPECT_EQ(TableTutorial::GetFingerType(1), FingerType::Finger);
    EXPECT_FLOAT_EQ(TableTutorial::GetYLocation(1), 360.0f);
    EXPECT_THAT(TableTutorial::GetTutorialCharacterIMGList(1), ElementsAre("npc"));
    // The y cell is -1, so this list is empty although the same character has an image.
    EXPECT_THAT(TableTutorial::GetCharacterYLocationList(1), IsEmpty());
    EXPECT_EQ(TableTutorial::GetTutorialCharacterDirectionByOrder(1, 0), TutorialCharacterDirectionType::Reversal);
    EXPECT_THAT(TableTutorial::GetTutorialTextTextList(1), ElementsAre("ko 4"));
    EXPECT_EQ(TableTutorial::GetTutorialBackGroundResourceNam(1), "bg");
    // The list has one entry, so order 1 is already past its end and throws; an empty list throws
    // at order 0, as row 2 shows below.
    EXPECT_THROW(TableTutorial::GetTutorialTextTextByOrder(1, 1), std::out_of_range);

    EXPECT_THAT(TableTutorial::GetTutorialCharacterIMGList(2), IsEmpty());
    EXPECT_THROW(TableTutorial::GetTutorialCharacterIMGByOrder(2, 0), std::out_of_range);
    // Both row pointers are taken before the language changes and read after it, to show that rows
    // are updated in place.
    const TableTutorialData* spoken = TableTutorial::GetData(1);
    const TableTutorialData* silent = TableTutorial::GetData(2);
    UseEnglish();
    EXPECT_THAT(TableTutorial::GetTutorialTextTextList(2), IsEmpty()) << "nothing to re-resolve";
    // This access resolves the text in English; the check through the old pointer has to come
    // after it.
    EXPECT_EQ(TableTutorial::GetTutorialTextTextByOrder(1, 0), "en 4");
    EXPECT_THAT(spoken->tutorialTextTextList(), ElementsAre("en 4")) << "the row holds the last re-localisation";
    EXPECT_THAT(silent->tutorialTextTextList(), IsEmpty());
}

TEST_F(GuideLobbyTablesTest, SoftTutorialAndCardSelection) {
    // The key is 3 while the row is the only one, so a lookup by position instead of by key would
    // fail.
    WriteRows("tabledata/711_SoftTutorial", 6, {SheetRow(3, 6).Run(1, {"1", "100", "4", "Guide/deck", "1"})});
    EXPECT_EQ(TableSoftTutorial::GetLimitLeagueTier(3), LadderTier::League1);
    EXPECT_EQ(TableSoftTutorial::GetGuidePrefabPath(3), "Guide/deck");
    WriteRows("tabledata/62_TutorialCardSelect", 12,
              {SheetRow(1, 12).Run(1, {"501", "-1", "503", "-1", "-1", "-1", "-1", "-1", "601", "602", "-1"})});
    EXPECT_THAT(TableTutorialCardSelect::GetFirstInitCardEmoticonDataList(1), ElementsAre(501, 503));
    EXPECT_THAT(TableTutorialCardSelect::GetSecondInitCardDataList(1), ElementsAre(601, 602));

    // Tables without texts still answer both language properties, and never follow the language.
    UseEnglish();
    EXPECT_EQ(TableSoftTutorial::localize(), LocalizingNations::NONE);
    EXPECT_EQ(TableSoftTutorial::localizedTableKeyNations(), LocalizingNations::NONE);
    EXPECT_EQ(TableTutorialCardSelect::localizedTableKeyNations(), LocalizingNations::NONE);
    // An order counts the filled cells, not the columns: 503 stands in the third cell but at order
    // 1, because the -1 before it was skipped.
    EXPECT_EQ(TableTutorialCardSelect::GetFirstInitCardEmoticonDataByOrder(1, 1), 503);
}

TEST_F(GuideLobbyTablesTest, FixedChatPhrasesFollowTheLanguage) {
    // The tab's detail number, 10, is the key of the phrase row written next.
    WriteRows("tabledata/1701_FixedChatting", 5, {SheetRow(1, 5).Run(1, {"1", "2", "10", "1"})});
    WriteRows("tabledata/1702_FixedChattingDetail", 4, {SheetRow(10, 4).Run(1, {"-1", "3", "2"})});
    EXPECT_EQ(TableFixedChatting::GetFixedChattingDetailInfo(1), 10);
    EXPECT_EQ(TableFixedChatting::GetButtonStringText(1), "ko 1");
    EXPECT_EQ(TableFixedChattingDetail::GetType(10), FixedChatType::Trophy);
    const TableFixedChattingDetailData* phrase = TableFixedChattingDetail::GetData(10);
    UseEnglish();
    // Reading the row directly resolves nothing, so it still shows Korean after the switch. The
    // accessor on the next line brings the text up to date, and the same pointer then gives "en
    // 2".
    EXPECT_EQ(phrase->fixedChattingContentText(), "ko 2") << "the last resolution";
    EXPECT_EQ(TableFixedChattingDetail::GetFixedChattingContentText(10), "en 2");
    EXPECT_EQ(phrase->fixedChattingContentText(), "en 2");
}

TEST_F(GuideLobbyTablesTest, WordListsKeepTheCellTextAsItStands) {
    WriteSheet("tabledata/1301_Prohibited", "no\tword\n1\t bad word \n2\n3\t\n");
    EXPECT_EQ(TableProhibited::GetTableCount(), 2) << "a line of one cell makes no row";
    EXPECT_EQ(TableProhibited::GetProhibitedString(1), " bad word ");
    EXPECT_EQ(TableProhibited::GetProhibitedString(3), "");
    // The line ends in a carriage return and a line feed, and neither may become part of the word.
    WriteSheet("tabledata/1302_UnProhibited", "no\tword\n4\tbadminton\r\n");
    EXPECT_EQ(TableUnProhibited::GetUnProhibitedString(4), "badminton");
}

TEST_F(GuideLobbyTablesTest, HelpEntriesAndPages) {
    // The entry announces 4 pages from page 5, yet only page 5 is written below: reading a control
    // row does not check its pages.
    WriteRows("tabledata/961_HelpControl", 7, {SheetRow(1, 7).Run(1, {"3", "1", "icon", "2", "4", "5"})});
    WriteRows("tabledata/962_Help", 6, {SheetRow(5, 6).Run(1, {"0", "2", "1", "3", "-1"})});
    EXPECT_EQ(TableHelpControl::GetHelpExposureOrder(1), 3);
    EXPECT_EQ(TableHelpControl::GetListImage(1), "icon");
    EXPECT_EQ(TableHelpControl::GetHelpLinkType(1), HelpType::Deck);
    EXPECT_EQ(TableHelpControl::GetListValue(1), 4);
    EXPECT_EQ(TableHelpControl::GetDetailDataBeginNo(1), 5);
    EXPECT_EQ(TableHelp::GetExplanationImage(5), "-1") << "a string cell keeps \"-1\"";
    EXPECT_EQ(TableHelpControl::GetHelpListNameText(1), "ko 1");
    EXPECT_EQ(TableHelp::GetListOrder(5), 0) << "a hidden page still answers";
    EXPECT_EQ(TableHelp::GetListNameText(5), "ko 2");
    EXPECT_EQ(TableHelp::GetExplanationStringText(5), "ko 3");
    EXPECT_EQ(TableHelp::GetHelpLinkSend(5), HelpType::User);
}

TEST_F(GuideLobbyTablesTest, SpeechBubbleListsAreSingleCellsFilledApart) {
    // Lists of one row are filled independently, so their sizes can differ. In row 1 the x cell is
    // -1 and the y cell is 80, which gives an empty x list beside a y list of one entry. Code that
    // walks them together cannot take the size of one for the other.
    WriteRows("tabledata/963_ContentsExplanation", 12,
              {SheetRow(1, 12).Run(1, {"2", "14", "3", "2", "1", "-1", "-1", "80", "1.5", "3", "5"}),
               SheetRow(2, 12).Run(1, {"0", "1", "3", "1"}).Set(9, "-1")});
    EXPECT_EQ(TableContentsExplanation::GetSpeechBubbleImgCondition(1), SpeechBubbleImgConditionType::PlunderModeNormalProgress);
    EXPECT_EQ(TableContentsExplanation::GetSpeechBubbleOnType(1), SpeechBubbleImgOnType::Wait);
    EXPECT_THAT(TableContentsExplanation::GetSpeechBubbleImgTypeList(1), ElementsAre(SpeechBubbleImgType::SpeechBubbleImg));
    EXPECT_THAT(TableContentsExplanation::GetSpeechBubbleImgXLocationList(1), IsEmpty());
    EXPECT_THAT(TableContentsExplanation::GetSpeechBubbleImgYLocationList(1), ElementsAre(80.0f));
    EXPECT_THAT(TableContentsExplanation::GetSpeechBubbleImgPlayTimeList(1), ElementsAre(1.5f));
    EXPECT_EQ(TableContentsExplanation::GetSpeechBubbleImgStringTextByOrder(1, 0), "ko 5");
    // A single text cell gives order 0 and nothing beyond it.
    EXPECT_THROW(TableContentsExplanation::GetSpeechBubbleImgStringTextByOrder(1, 1), std::out_of_range);
    EXPECT_THAT(TableContentsExplanation::GetSpeechBubbleImgPlayTimeList(2), IsEmpty()) << "not [-1]";
    EXPECT_THAT(TableContentsExplanation::GetSpeechBubbleImgStringTextList(2), IsEmpty());
    EXPECT_THROW(TableContentsExplanation::GetSpeechBubbleImgStringTextByOrder(2, 0), std::out_of_range);

    const TableContentsExplanationData* silent = TableContentsExplanation::GetData(2);
    UseEnglish();
    EXPECT_EQ(TableContentsExplanation::GetSpeechBubbleImgStringTextByOrder(1, 0), "en 5");
    // Checked after a text access, since it is the access that moves the table to the new
    // language.
    EXPECT_EQ(TableContentsExplanation::localizedTableKeyNations(), LocalizingNations::ENG);
    EXPECT_THAT(silent->speechBubbleImgStringTextList(), IsEmpty()) << "a language change resolves nothing there";
}

TEST_F(GuideLobbyTablesTest, SoundAndPushRowsAnswerWhateverTheirUseType) {
    // The cells hold different values, so an accessor that read a neighbouring column would give a
    // wrong answer.
    WriteRows("tabledata/1401_Sound", 5, {SheetRow(2, 5).Run(1, {"0", "5", "bgm_02", "6"})});
    EXPECT_EQ(TableSound::GetBGMActivateTier(2), LadderTier::Show4);
    EXPECT_EQ(TableSound::GetBGMResourceName(2), "bgm_02");
    EXPECT_EQ(TableSound::GetBGMTitleText(2), "ko 6");
    WriteRows("tabledata/1501_PushNotification", 6, {SheetRow(3, 6).Run(1, {"2", "1003", "600", "7", "8"})});
    EXPECT_EQ(TablePushNotification::GetPushNotificationUseType(3), 2);
    EXPECT_EQ(TablePushNotification::GetRegisterID(3), 1003);
    EXPECT_EQ(TablePushNotification::GetSecondValue(3), 600);
    UseEnglish();
    EXPECT_EQ(TablePushNotification::GetTitleText(3), "en 7");
    EXPECT_EQ(TablePushNotification::GetContentsText(3), "en 8");
}

TEST_F(GuideLobbyTablesTest, MiniGameHelpPairsAndTheLookupByType) {
    // Help pages are pairs of a picture and a text from column 13: help_1 with 3, -1 with 4,
    // help_3 with -1. Each list skips its own -1 cells, so the pictures become help_1, help_3 and
    // the texts 3, 4. Index 1 therefore joins the third page's picture to the second page's text.
    // Rows 5 and 1 share type 2 in column 6, for the lookup by type.
    WriteRows("tabledata/1601_ZorpGame", 26,
              {SheetRow(5, 26)
                   .Run(1, {"-1", "MiniGame/", "pack", "1", "2", "2", "-1", "3", "3", "6", "1", "5"})
                   .Run(13, {"help_1", "3", "-1", "4", "help_3", "-1"})
                   .Run(23, {"7", "-1", "9"}),
               SheetRow(1, 26).Run(1, {"1", "MiniGame/", "pack2", "1", "2", "2"}),
               SheetRow(3, 26).Set(4, 1).Set(5, 2).Set(6, 1)});
    EXPECT_THAT(TableZorpGame::GetGameHelpImageList(5), ElementsAre("help_1", "help_3"));
    EXPECT_THAT(TableZorpGame::GetGameHelpDescriptionTextList(5), ElementsAre("ko 3", "ko 4"))
        << "page 2 stands beside the second picture, not its own";
    EXPECT_THAT(TableZorpGame::GetRewardList(5), ElementsAre(7, 9));
    EXPECT_EQ(TableZorpGame::GetZorpGameLifeType(5), ZorpGameLifeType::Life);
    EXPECT_EQ(TableZorpGame::GetADWatchLifeType(5), ZorpGameLifeType::Count);
    EXPECT_EQ(TableZorpGame::GetADWatchAddLifeValue(5), 5);
    EXPECT_EQ(TableZorpGame::GetGameTitleText(5), "ko 1");

    // Stops the test here if the lookup finds nothing, because the next check dereferences the
    // result.
    ASSERT_NE(TableZorpGame::GetZorpGameDataByZorpGameType(static_cast<ZorpGameType>(2)), nullptr);
    EXPECT_EQ(TableZorpGame::GetZorpGameDataByZorpGameType(static_cast<ZorpGameType>(2))->no(), 5)
        << "the earlier row, even one not offered";
    EXPECT_EQ(TableZorpGame::GetZorpGameDataByZorpGameType(static_cast<ZorpGameType>(1))->no(), 3);
    // A type that no row has gives a null pointer, so callers must test the result before using
    // it.
    EXPECT_EQ(TableZorpGame::GetZorpGameDataByZorpGameType(static_cast<ZorpGameType>(4)), nullptr);
    // The row not offered (use type -1) is a row like the others for every accessor and the sheet.
    EXPECT_EQ(TableZorpGame::GetTableCount(), 3);
    EXPECT_EQ(TableZorpGame::GetZorpGameUseType(5), -1);
    // Row 5 was written first and comes first, although 1 and 3 are smaller keys.
    EXPECT_EQ(TableZorpGame::GetSheet().begin()->second->no(), 5) << "the sheet in file order";

    UseEnglish();
    // Order 1 is the second text kept, string 4, now in English.
    EXPECT_EQ(TableZorpGame::GetGameHelpDescriptionTextByOrder(5, 1), "en 4");
    EXPECT_THAT(TableZorpGame::GetGameHelpDescriptionTextList(3), IsEmpty());
    // Only help texts were asked for since the switch, yet the description has changed too: a text
    // access renews the row's other texts as well.
    EXPECT_EQ(TableZorpGame::GetData(3)->gameDescriptionText(), "en 2");
}

// The language switch happens before the key is looked up. Asking for row 2 throws, but row 1 has
// already been resolved in English by then, which the last check reads straight from the row.
TEST_F(GuideLobbyTablesTest, ATextAccessForAMissingRowStillSwitchesTheLanguage) {
    WriteRows("tabledata/964_GameTip", 2, {SheetRow(1, 2).Set(1, 9)});
    EXPECT_EQ(TableGameTip::GetGameTipStringText(1), "ko 9");
    UseEnglish();
    engine::LogCapture log;
    EXPECT_THROW(TableGameTip::GetGameTipStringText(2), TableKeyError);
    // The failed lookup is logged exactly once, besides the exception.
    EXPECT_EQ(log.Count("The key is not valid : 2"), 1);
    EXPECT_EQ(TableGameTip::GetData(1)->gameTipStringText(), "en 9");
}

}  // namespace
