/*
 * Checks which message, if any, the definition check gives for a variable, depending on its source
 * type, the version of that source and the checkers registered for it. The fixture registers the
 * test checkers before each test; Verdict then adds a variable to the fixture's set, gives it a
 * version and returns the text of the check, where an empty text means accepted.
 */
#include "variables/GvVariableChecker.h"
#include "variables/GvMessages.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include "tests/variables/CheckerTestSupport.h"
#include "tests/variables/VariablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vtest::Text;
using vtest::Utf8;

const std::string kGvVariableCheckerNotSupported =
    "This variable has settings not supported by this version of "
    "the software. These may be removed when saving.";

std::string UnknownType(const std::string& name) {
    return "This variable uses the unknown variable type \"" + name + "\" and cannot be edited.";
}

class GvVariableCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { vtest::RegisterTestCheckers(); }

    // The variable is added first because the version is set on it by name. The set keeps the
    // variables of earlier calls in the same test, so the rows use different names.
    std::string Verdict(const char* name, const char* sourceType, int32_t version) {
        mSet.AddVariable(Text(name), GName(sourceType), GvVariableTypes::kNumber);
        mSet.SetSourceVersion(Text(name), version);
        return Utf8(GvVariableTypes::CheckDefinition(mSet, mSet.GetVariable(Text(name))));
    }

    GvVariableSet mSet;
};

// The order of the steps decides which message wins: an unknown type, then the generic checkers,
// then for each checker of the type its version and its answer. At version 2 the first of the two
// checkers, which goes up to 3, answers before the second could refuse the version. The names
// matter too: "plain" and "generic-reject inline" have the same type and version and differ only
// in the name.
TEST_F(GvVariableCheckerTest, CombinedVerdict) {
    struct Case {
        const char* name;
        const char* sourceType;
        int32_t version;
        std::string message;
    };
    const Case cases[] = {
        {"plain", kGvSourceTypeInline, 1, ""},
        {"job", kGvSourceTypeExternalXml, 1, UnknownType("Job Ticket")},
        {"text", kGvSourceTypeTextWithVariables, 1, UnknownType("Text with Variables")},
        {"script", kGvSourceTypeScriptExpression, 1, UnknownType("Script Expression")},
        {"other", "com.example.variabletype.other", 1,
         UnknownType("com.example.variabletype.other")},
        {"too new", kGvSourceTypeInline, 2, kGvVariableCheckerNotSupported},
        {"rejected", vtest::kRejectingType, 1, "rejected by type"},
        // The type's first checker understands version 3, the second only 1.
        {"first answers before the second is asked", vtest::kTwoCheckersType, 2, "first of two"},
        {"first too old", vtest::kTwoCheckersType, 4, kGvVariableCheckerNotSupported},
        {"generic-reject inline", kGvSourceTypeInline, 1, "generic says no"},
        // Generic checkers run before the type's own, and not at all for unknown types.
        {"generic-reject typed", vtest::kRejectingType, 1, "generic says no"},
        {"generic-reject too new", kGvSourceTypeInline, 2, "generic says no"},
        {"generic-reject job", kGvSourceTypeExternalXml, 1, UnknownType("Job Ticket")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Verdict(c.name, c.sourceType, c.version), c.message);
    }
}

TEST_F(GvVariableCheckerTest, ACheckerOfAnOlderVersionIsNotRun) {
    const auto* rejecting =
        static_cast<vtest::RejectingChecker*>(vtest::RegisterTestCheckers().rejecting.Get());
    // Only the growth of the counter is tested, so calls made before this point do not matter.
    const int32_t before = rejecting->Calls();
    EXPECT_EQ(Verdict("newer", vtest::kRejectingType, 2), kGvVariableCheckerNotSupported);
    EXPECT_EQ(rejecting->Calls(), before);
    EXPECT_EQ(Verdict("current", vtest::kRejectingType, 1), "rejected by type");
    EXPECT_EQ(rejecting->Calls(), before + 1);
}

TEST_F(GvVariableCheckerTest, SupportedVersion) {
    struct Case {
        const char* sourceType;
        int32_t version;
    };
    const Case cases[] = {
        {kGvSourceTypeInline, 1},
        {kGvSourceTypeExternalXml, -1},
        {"com.example.variabletype.other", -1},
        // The lowest of the type's checkers; the generic checkers do not count.
        {vtest::kTwoCheckersType, 1},
        {vtest::kRejectingType, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceType);
        EXPECT_EQ(GvVariableTypes::SupportedVersion(GName(c.sourceType)), c.version);
    }
}

} // namespace
