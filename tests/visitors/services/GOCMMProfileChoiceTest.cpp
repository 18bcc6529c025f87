// One colour-management profile choice: what a new choice and a choice made from a profile
// hold, what setting a profile or a name keeps, and when two choices are equal.
#include "visitors/services/GOCMMProfileChoice.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "graphics/colour/GCICCProfile.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <string>

namespace {

using Handle = GSharedObject<GCICCProfile>;

const std::string kSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kGray = "/usr/share/color/icc/Gray.icc";

// Reads the description with Little CMS directly, so the names expected below don't come from the
// class under test. An empty result also tells the tests that the profile can't be opened.
std::string LcmsDescription(const std::string& path) {
    cmsHPROFILE profile = cmsOpenProfileFromFile(path.c_str(), "r");
    if (!profile)
        return std::string();
    // Zeroed, so the result is an empty string if the library writes nothing; a description over
    // 255 characters is cut.
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    cmsCloseProfile(profile);
    return text;
}

// Each call makes a new profile object, even for a path opened before.
Handle Open(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return Handle(new GCICCProfile(path));
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

TEST(GOCMMProfileChoiceTest, FreshAndFromAProfile) {
    QZV_NEED(!LcmsDescription(kSRGB).empty(), kSRGB + " (icc-profiles-free)");
    const GOCMMProfileChoice fresh;
    EXPECT_TRUE(fresh.GetProfile().IsNull());
    EXPECT_EQ(Utf8(fresh.GetName()), "(Default)");
    EXPECT_EQ(fresh.GetIndex(), -1);
    EXPECT_EQ(fresh.GetFlag(), 0);

    const GOCMMProfileChoice made(Open(kSRGB));
    EXPECT_FALSE(made.GetProfile().IsNull());
    EXPECT_EQ(Utf8(made.GetName()), LcmsDescription(kSRGB));
    EXPECT_EQ(made.GetIndex(), -1);
    EXPECT_EQ(made.GetFlag(), 0);

    // Index and flag leave their defaults of -1 and 0 first; otherwise a SetProfile that reset
    // them would go unnoticed.
    GOCMMProfileChoice changed;
    changed.SetIndex(3);
    changed.SetFlag(1);
    changed.SetProfile(Open(kSRGB));
    EXPECT_EQ(Utf8(changed.GetName()), LcmsDescription(kSRGB));
    EXPECT_EQ(changed.GetIndex(), 3);
    EXPECT_EQ(changed.GetFlag(), 1);
    // A null profile leaves the name empty; it does not bring back "(Default)".
    changed.SetProfile(Handle());
    EXPECT_TRUE(changed.GetName().IsEmpty());
    // A profile must be held again here, or the null check after SetName would pass on the null
    // handle set just before.
    changed.SetProfile(Open(kSRGB));
    changed.SetName(GString("(None)"));
    EXPECT_TRUE(changed.GetProfile().IsNull());
    EXPECT_EQ(Utf8(changed.GetName()), "(None)");
    // The 3 has outlasted three SetProfile calls and one SetName.
    EXPECT_EQ(changed.GetIndex(), 3);
}

TEST(GOCMMProfileChoiceTest, Equality) {
    QZV_NEED(!LcmsDescription(kSRGB).empty() && !LcmsDescription(kGray).empty(),
             kSRGB + " and " + kGray + " (icc-profiles-free)");
    struct Case {
        const char* name;
        GOCMMProfileChoice a;
        GOCMMProfileChoice b;
        bool equal;
    };
    GOCMMProfileChoice otherIndex(Open(kSRGB));
    otherIndex.SetIndex(2);
    GOCMMProfileChoice otherFlag(Open(kSRGB));
    otherFlag.SetFlag(1);
    GOCMMProfileChoice grayNamedLikeRGB(Open(kGray));
    grayNamedLikeRGB.SetProfile(Open(kGray));
    // Setting a name leaves the profile null, so this choice shares name, index -1 and flag 0 with
    // an sRGB choice and differs in the profile alone.
    GOCMMProfileChoice nameOnly;
    nameOnly.SetName(GOCMMProfileChoice(Open(kSRGB)).GetName());
    // The second row compares two separate profile objects of one file, so equality can't rest on
    // object identity.
    const Case cases[] = {
        {"two fresh choices", GOCMMProfileChoice(), GOCMMProfileChoice(), true},
        {"one file opened twice", GOCMMProfileChoice(Open(kSRGB)), GOCMMProfileChoice(Open(kSRGB)),
         true},
        {"other index", GOCMMProfileChoice(Open(kSRGB)), otherIndex, false},
        {"other flag", GOCMMProfileChoice(Open(kSRGB)), otherFlag, false},
        {"other profile", GOCMMProfileChoice(Open(kSRGB)), grayNamedLikeRGB, false},
        {"same name without a profile", GOCMMProfileChoice(Open(kSRGB)), nameOnly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Asked both ways round, since a comparison could treat a null profile differently on its
        // left and right side.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

} // namespace
