// The variable views' module start: counted, with its texts, the constant and calculation
// plug-ins, the variable-set client and the shared checker.
#include "ui/variableviews/GvvModule.h"

#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GvvVariablePluginRegistry.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/variableviews/GvvSharedChecker.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include <gtest/gtest.h>

// The registry read here outlives a single test, so each test must pair its GvvModuleInit with a
// GvvModuleExit. A start left open by an earlier test would keep the count at 3 where this one
// expects 0 after its second end.
TEST(GvvModuleTest, CountedStartRegistersOnceAndLastEndClears) {
    ASSERT_TRUE(GvvModuleInit());
    // The second start only counts. Registering again would make the list longer than the three
    // types expected below.
    ASSERT_TRUE(GvvModuleInit());
    // Constant first, then the rules and the calculations, in the order the definition pane
    // offers them.
    ASSERT_EQ(GetRegisteredVariableTypes().GetCount(), 3);
    EXPECT_EQ(GetRegisteredVariableTypes()[0], GName(kGvSourceTypeInline));
    EXPECT_EQ(GetRegisteredVariableTypes()[1], GName(kGvSourceTypeRuleBased));
    EXPECT_EQ(GetRegisteredVariableTypes()[2], GName(kGvSourceTypeCalculationBased));
    EXPECT_EQ(GetVariablePluginName(GName(kGvSourceTypeInline)), QStringLiteral("Constant"));
    EXPECT_EQ(GetVariablePluginName(GName(kGvSourceTypeRuleBased)), QStringLiteral("Rule Based"));
    EXPECT_EQ(GetVariablePluginName(GName(kGvSourceTypeCalculationBased)),
              QStringLiteral("Calculation Based"));
    EXPECT_NE(GfmvFindToolClient(FindFileType(42)), nullptr);
    GvvModuleExit();
    // One start is still open.
    EXPECT_EQ(GetRegisteredVariableTypes().GetCount(), 3);
    // Balances the second start. Only now, with no start open, are the types removed.
    GvvModuleExit();
    EXPECT_EQ(GetRegisteredVariableTypes().GetCount(), 0);
    // An end without a start does nothing.
    GvvModuleExit();
    EXPECT_EQ(GetRegisteredVariableTypes().GetCount(), 0);
}

TEST(GvvModuleTest, TextsAreTheViewsOwn) {
    ASSERT_TRUE(GvvModuleInit());
    struct Case {
        int32_t id;
        const char* text;
    };
    // The expected texts keep %1 and %2 unfilled, because the lookup returns the raw text and
    // filling them is left to the caller.
    const Case cases[] = {
        {4400010, "Changes cannot be saved in a read-only location. Do you want to save the "
                  "Variable Set in the \"Local\" category instead?"},
        {4400017, "Ostrivo Variable Set Editor - %1"},
        {4400051, "The variable name \"%1\" is already used.  Please use a different name."},
        {4400054, "This variable is used by other variables. Removing it will invalidate the "
                  "following variables:\n\n%1\n\nAre you sure you wish to remove '%2'?"},
        {4400070, "Constant"},
        {4400256, "%1 result type is not supported for %2 variables."},
        {4400637, "Clear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetLocalizedQString(c.id), QString::fromUtf8(c.text));
    }
    // Every listed text, each id once.
    EXPECT_EQ(GvvTextCount(), 158);
    GvvModuleExit();
}

TEST(GvvModuleTest, SharedCheckerRefusesResultTypesThePluginDoesNotAllow) {
    ASSERT_TRUE(GvvModuleInit());
    struct Case {
        const char* sourceType;
        int32_t resultType;
        const char* message;
    };
    // Variant is refused for each source type that has a plug-in, and the message is built from
    // the type's name and the plug-in's name: Variant and Constant in the first row. An empty
    // message marks a row that must pass.
    const Case cases[] = {
        {kGvSourceTypeInline, GvVariableTypes::kVariant,
         "Variant result type is not supported for Constant variables."},
        {kGvSourceTypeInline, GvVariableTypes::kLength, ""},
        {kGvSourceTypeInline, GvVariableTypes::kBoolean, ""},
        {kGvSourceTypeRuleBased, GvVariableTypes::kVariant,
         "Variant result type is not supported for Rule Based variables."},
        {kGvSourceTypeRuleBased, GvVariableTypes::kNumber, ""},
        {kGvSourceTypeCalculationBased, GvVariableTypes::kVariant,
         "Variant result type is not supported for Calculation Based variables."},
        {kGvSourceTypeCalculationBased, GvVariableTypes::kString, ""},
        // A type without plug-in passes.
        {kGvSourceTypeExternalXml, GvVariableTypes::kVariant, ""},
    };
    // Stays empty throughout. The variable under test is never added to it, so the checker has to
    // judge the variable it is handed.
    GvVariableSet set;
    GvvSharedChecker checker;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sourceType) + " " + std::to_string(c.resultType));
        GvVariable variable;
        variable.Name = vvtest::Text("V");
        variable.SourceType = GName(c.sourceType);
        variable.ResultType = c.resultType;
        // Filled beforehand so that a passing check has to clear the message. If it merely left
        // the message alone, the rows that expect an empty text would find "stale".
        GString message("stale");
        const int32_t result = checker.Check(set, variable, message);
        EXPECT_EQ(QStringFromGString(message), QString::fromUtf8(c.message));
        // The result must be nonzero exactly in the rows that expect a message, so callers can go
        // by either one.
        EXPECT_EQ(result != 0, c.message[0] != 0);
    }
    GvvModuleExit();
}
