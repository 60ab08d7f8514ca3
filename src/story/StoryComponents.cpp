/*
 * Enters the story module's component classes into the engine's global component registry under
 * text names. It is one flat run of Register calls without conditions, covering speech, synopsis,
 * tips and help, tutorial and story mode panels. A new component needs its header included above
 * and a line in the function below.
 */
#include "story/StoryComponents.h"

#include "engine/Layout.h"
#include "story/help/GameTips.h"
#include "story/help/HelpPopups.h"
#include "story/panel/BattleMenuPageModeDetailComponentStory.h"
#include "story/panel/MapInfoPage.h"
#include "story/panel/ModeDetailPartStory.h"
#include "story/panel/StageSelectUI.h"
#include "story/panel/StoryCardInfoItem.h"
#include "story/panel/StoryModeMapDioramaObject.h"
#include "story/panel/StoryModeRewardPopup.h"
#include "story/panel/StoryModeSpecialOfferPopup.h"
#include "story/panel/WorldOpenPopup.h"
#include "story/speech/SpeechParts.h"
#include "story/speech/SpeechSystem.h"
#include "story/speech/SpeechViewer.h"
#include "story/synopsis/SynopsisControlComponent.h"
#include "story/synopsis/SynopsisPlayPopup.h"
#include "story/synopsis/SynopsisView.h"
#include "story/tutorial/SoftTutorialPopup.h"
#include "story/tutorial/TutorialCardSelectPopup.h"
#include "story/tutorial/TutorialFinger.h"
#include "story/tutorial/TutorialHighlights.h"
#include "story/tutorial/TutorialInfoViews.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

// The template argument selects the class and the text is the name it is registered under. The
// compiler does not compare the two, so renaming a class leaves the old text in place, and a
// mistyped name still builds. Nothing here records that the function has run; a second call would
// repeat every registration on the same registry.
void RegisterStoryComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<SpeechSystem>("SpeechSystem");
    registry.Register<SpeechViewer>("SpeechViewer");
    // The plain and the soft speech component are separate entries, as registering one class does
    // not cover another with a similar name.
    registry.Register<SpeechUIComponent>("SpeechUIComponent");
    registry.Register<SoftSpeechUIComponent>("SoftSpeechUIComponent");
    registry.Register<SynopsisControlComponent>("SynopsisControlComponent");
    registry.Register<SynopsisEffectAudioPlayComponent>("SynopsisEffectAudioPlayComponent");
    registry.Register<SynopsisView>("SynopsisView");
    registry.Register<SynopsisUIRoot>("SynopsisUIRoot");
    registry.Register<SynopsisPlayPopup>("SynopsisPlayPopup");
    registry.Register<GameTipPopup>("GameTipPopup");
    registry.Register<GameTipPageItem>("GameTipPageItem");
    registry.Register<GameTipObject>("GameTipObject");
    registry.Register<HelpPopup>("HelpPopup");
    registry.Register<HelpDetailPopup>("HelpDetailPopup");
    registry.Register<HelpButton>("HelpButton");
    registry.Register<TutorialFinger>("TutorialFinger");
    registry.Register<SoftTutorialPopup>("SoftTutorialPopup");
    registry.Register<TutorialEffectGlowPlacement>("TutorialEffectGlowPlacement");
    registry.Register<TutorialEffectGlowTile>("TutorialEffectGlowTile");
    registry.Register<TutorialMaxManaEffectActive>("TutorialMaxManaEffectActive");
    registry.Register<TutorialBattleWinCountUI>("TutorialBattleWinCountUI");
    // TutorialCardInfo, TutorialCardInfoItem and StoryCardInfoItem differ only slightly in name
    // but are three classes with three entries; check the full name when editing one.
    registry.Register<TutorialCardInfo>("TutorialCardInfo");
    registry.Register<TutorialBuildingInfo>("TutorialBuildingInfo");
    registry.Register<TutorialSpellInfo>("TutorialSpellInfo");
    registry.Register<TutorialCardSelectPopup>("TutorialCardSelectPopup");
    registry.Register<InitSelectCardEmoticonItem>("InitSelectCardEmoticonItem");
    registry.Register<TutorialCardInfoItem>("TutorialCardInfoItem");
    registry.Register<BattleMenuPageModeDetailComponentStory>("BattleMenuPageModeDetailComponentStory");
    registry.Register<BattleButtonStory>("BattleButtonStory");
    registry.Register<StoryMapDioramaSwipe>("StoryMapDioramaSwipe");
    registry.Register<StageSelectUI>("StageSelectUI");
    registry.Register<SelectedStageInfo>("SelectedStageInfo");
    registry.Register<StoryModeStageInfoItem>("StoryModeStageInfoItem");
    registry.Register<StoryModeClearConditionInfo>("StoryModeClearConditionInfo");
    registry.Register<StoryModeMapDioramaObject>("StoryModeMapDioramaObject");
    registry.Register<MapInfoPage>("MapInfoPage");
    registry.Register<StoryCardInfoItem>("StoryCardInfoItem");
    registry.Register<ModeDetailPartStory>("ModeDetailPartStory");
    registry.Register<StoryModeRewardPopup>("StoryModeRewardPopup");
    // The one nested class in the list: its text leaves out the enclosing StoryModeRewardPopup, so
    // the name used for lookup is not the qualified C++ name. A button class of the same short
    // name in another popup would need a different text.
    registry.Register<StoryModeRewardPopup::RewardPopupStageButton>("RewardPopupStageButton");
    registry.Register<StoryModeSpecialOfferPopup>("StoryModeSpecialOfferPopup");
    registry.Register<WorldOpenPopup>("WorldOpenPopup");
}

}  // namespace krov
