/*
 * Describes the per-language settings as one column list, from which the row type and then the
 * table class are built. Ten of the twelve columns are text; the exceptions are the
 * LocalizingNations value that names the language and the int isOpenBundlePopup.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// "tabledata/903_SettingLocalizing": the selectable languages and their web pages.
#define KROV_TABLE_SettingLocalizing(X)                                                   \
    X(SCALAR, LocalizingNations, localizingNations, LocalizingNations)                    \
    X(SCALAR, std::string, termsOfService, TermsOfService)                                \
    X(SCALAR, std::string, personalInformationCollection, PersonalInformationCollection) \
    X(SCALAR, std::string, questionAndAnswer, QuestionAndAnswer)                          \
    X(SCALAR, std::string, shoppingTerms, ShoppingTerms)                                  \
    X(SCALAR, std::string, facebook, Facebook)                                            \
    X(SCALAR, std::string, notice, Notice)                                                \
    X(SCALAR, std::string, patchNotes, PatchNotes)                                        \
    X(SCALAR, std::string, fAQ, FAQ)                                                      \
    X(SCALAR, int, isOpenBundlePopup, IsOpenBundlePopup)                                  \
    X(SCALAR, std::string, probability, Probability)                                      \
    X(SCALAR, std::string, drawLotsProbability, DrawLotsProbability)
// Expands the list into TableSettingLocalizingData, which the class below needs as a template
// argument. LocalizingNations must already be declared at this point, and the table header
// included above is what brings it in.
KROV_TABLE_ROW(SettingLocalizing)

class TableSettingLocalizing
    : public TableBase<TableSettingLocalizing, TableSettingLocalizingData, MissingRow::AnswerEmpty> {
public:
    // The bare name here has to match the one given to the row macro.
    KROV_TABLE_ACCESSORS(SettingLocalizing)
    TableSettingLocalizing();
};

}  // namespace krov
