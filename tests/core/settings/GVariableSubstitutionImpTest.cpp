#include "core/settings/GVariableSubstitutionImp.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/text/GString.h"
#include "tests/core/settings/PrefsScratch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string VariableSubstitutionImpText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string Folder(int32_t id) {
    return VariableSubstitutionImpText(GPathName(id).GetPathString());
}

TEST(GVariableSubstitutionImpTest, ExpandsAndCollapsesEnabledPlaceholders) {
    prefs_test::ScratchFolders folders;
    // The user's folder inside the common one shows which row wins: the table's first.
    ::setenv(SpecialFolderVariable(-4).c_str(), (Folder(-3) + "/user").c_str(), 1);
    ClearSpecialFolders();

    struct Case {
        const char* name;
        int32_t flags;
        std::string before;
        std::string expanded;
    } cases[] = {
        {"temp", 0x4, "%SystemGlobalTemp%/x.tmp", Folder(-2) + "/x.tmp"},
        {"temp off", 0x1, "%SystemGlobalTemp%/x.tmp", "%SystemGlobalTemp%/x.tmp"},
        {"two kinds", -1, "%OstrivoResourceFolder%;%OstrivoUserPreferences%",
         Folder(11) + ";" + Folder(-4)},
        {"every occurrence", 0x1, "%OstrivoGlobalPreferences%%OstrivoGlobalPreferences%",
         Folder(-3) + Folder(-3)},
        {"other case", -1, "%systemglobaltemp%", "%systemglobaltemp%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GString text(c.before.c_str());
        GVariableSubstitutionImp(c.flags).Expand(text);
        EXPECT_EQ(VariableSubstitutionImpText(text), c.expanded);
    }

    GString path((Folder(-4) + "/a.txt").c_str());
    GVariableSubstitutionImp(-1).Collapse(path);
    EXPECT_EQ(VariableSubstitutionImpText(path), "%OstrivoGlobalPreferences%/user/a.txt");
    GVariableSubstitutionImp(-1).Expand(path);
    EXPECT_EQ(VariableSubstitutionImpText(path), Folder(-4) + "/a.txt");

    GString user((Folder(-4) + "/a.txt").c_str());
    GVariableSubstitutionImp(GVariableSubstitutionImp::kUserPreferences).Collapse(user);
    EXPECT_EQ(VariableSubstitutionImpText(user), "%OstrivoUserPreferences%/a.txt");

    EXPECT_TRUE(GVariableSubstitutionImp(0).AppliesTo(1));
    EXPECT_FALSE(GVariableSubstitutionImp(-1).AppliesTo(2));
}

} // namespace
