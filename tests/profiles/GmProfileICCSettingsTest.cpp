// ICC profiles named by a legacy profile's numbered settings: the description under N and the
// data as a stream under N + 20, saved in a profile file that qpdf checks and from which qpdf
// extracts the stream again; pairs that name no profile; clearing and copying pairs.

#include "profiles/GmProfile.h"
#include "tests/FileBytes.h"

#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "pdf/objects/GANumber.h"
#include "profiles/GmProfileFile.h"
#include "tests/profiles/ProfileFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using profilefixture::ProfileFolder;
using profilefixture::Shell;
using Handle = GSharedObject<GCICCProfile>;

// SetUp checks that this file can be read. It is both the source of mProfile and the byte
// reference for the extracted stream.
const std::string kSRGB = "/usr/share/color/icc/sRGB.icc";

// Binary mode keeps line-ending bytes as they are, which a byte comparison of two ICC files
// depends on.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The profiles of the pairs come through the colour engine's cache and the ICC space map.
class GmProfileICCSettingsTest : public ::testing::Test {
protected:
    // gtest runs this once, before the first test of the suite. The cache is created before the
    // space map, and the teardown undoes them in reverse order.
    static void SetUpTestSuite() {
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
    }
    static void TearDownTestSuite() {
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
    }
    void SetUp() override {
        QZV_NEED(!Bytes(kSRGB).empty(), kSRGB + " (icc-profiles-free)");
        mProfile = GCICCProfileCache::Instance()->GetProfile(pikepdffixtures::PathOf(kSRGB));
    }

    // Fetched for each test and released with the fixture object, which gtest destroys before
    // TearDownTestSuite takes the cache down.
    Handle mProfile;
    ProfileFolder mFolder;
};

TEST_F(GmProfileICCSettingsTest, PairSavedInAProfileFile) {
    QZV_NEED_TOOLS("qpdf", "python3");
    {
        // True makes a new file, while false below opens the existing one. The enclosing block
        // ends this object's life before qpdf and the script read what was saved.
        GmProfileFile file(mFolder.PathOf("legacy.vpp"), true);
        ASSERT_TRUE(file.IsValid());
        GmProfile& profile = *file.GetProfile();
        // A new profile starts at version 3, so it is turned into a version 2.0 one before the
        // pair is set.
        profile.SetVersion(2, 0);
        profile.SetICCProfileSetting(9300, mProfile);
        ASSERT_TRUE(file.Save());
    }
    const std::string path = mFolder.Native("legacy.vpp");
    // Starts as a failure value, so that a status left unset cannot pass for the 0 of success.
    int status = -1;
    const std::string check = Shell("qpdf --check " + profilefixture::Quote(path), &status);
    EXPECT_EQ(status, 0) << check;
    const std::string extracted = mFolder.Native("9320.icc");
    const std::string output =
        Shell("python3 " QZV_SOURCE_DIR "/tests/profiles/setting_stream.py " +
                  profilefixture::Quote(path) + " 9320 " + profilefixture::Quote(extracted),
              &status);
    ASSERT_EQ(status, 0) << output;
    // Storing the profile may not rewrite it: the stream under 9300 + 20 = 9320 must give back the
    // ICC file byte for byte.
    EXPECT_EQ(Bytes(extracted), Bytes(kSRGB));

    GmProfileFile reopened(mFolder.PathOf("legacy.vpp"), false);
    ASSERT_TRUE(reopened.IsValid());
    const GmProfile& profile = *reopened.GetProfile();
    GString name;
    GString description;
    mProfile->GetDescription(description);
    EXPECT_EQ(Utf8(profile.GetSettingString(name, 9300)), Utf8(description));
    Handle read;
    ASSERT_TRUE(profile.HasICCProfileSetting(9300, read));
    EXPECT_TRUE(read->IsSameProfile(*mProfile));
    // At this point read still holds the profile found under 9300, so the null handle afterwards
    // shows that a failed lookup clears its result.
    EXPECT_FALSE(profile.HasICCProfileSetting(9301, read));
    EXPECT_TRUE(read.IsNull());
}

// Each case first stores a complete pair under 9300 and 9320 and then spoils one half, so the null
// result can be put down to that half.
TEST_F(GmProfileICCSettingsTest, PairsThatNameNoProfile) {
    struct Case {
        const char* name;
        const char* text;
        int32_t object; // 0 none, 1 the stream, 2 a number
    };
    const Case cases[] = {
        {"empty name with a stream", "", 1},
        {"name without anything under N + 20", "sRGB", 0},
        {"name with a number under N + 20", "sRGB", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GmProfileFile file(mFolder.PathOf("pairs.vpp"), true);
        GmProfile& profile = *file.GetProfile();
        profile.SetVersion(2, 0);
        profile.SetICCProfileSetting(9300, mProfile);
        GAObject stream;
        // Makes sure the pair really put something under 9320 before the case changes or removes
        // it.
        ASSERT_TRUE(profile.GetSetting(9320, stream));
        profile.SetSetting(9300, GString(c.text));
        // An object value of 1 takes neither branch: the stream stays, and the empty name alone
        // rules the pair out.
        if (c.object == 0)
            profile.RemoveSetting(9320);
        else if (c.object == 2)
            profile.SetSettingObject(
                9320, GANumber(profile.GetDict().GetDoc(), 3, GAObjectImp::kCreateDirect));
        EXPECT_TRUE(profile.GetICCProfileSetting(9300).IsNull());
    }
}

TEST_F(GmProfileICCSettingsTest, ClearingAndCopying) {
    GmProfileFile file(mFolder.PathOf("copy.vpp"), true);
    GmProfile& profile = *file.GetProfile();
    profile.SetVersion(2, 0);
    profile.SetICCProfileSetting(9300, mProfile);
    profile.SetICCProfileSetting(9302, mProfile);

    // A profile without a colour kind clears the pair.
    profile.SetICCProfileSetting(9302, Handle(new GCICCProfile()));
    // Filled beforehand, so that a lookup which left the buffer alone would show up as "stale"
    // instead of passing as empty.
    GString text("stale");
    EXPECT_TRUE(profile.GetSettingString(text, 9302).IsEmpty());
    EXPECT_FALSE(profile.HasSetting(9322));
    profile.SetICCProfileSetting(9300, mProfile);
    // Nothing was stored under 9304 before, so a null handle must not leave an entry under 9324
    // either.
    profile.SetICCProfileSetting(9304, Handle());
    EXPECT_FALSE(profile.HasSetting(9324));

    // Copying a pair shares its stream object.
    profile.CopyICCProfileSetting(9300, 9306);
    GAObject original;
    GAObject copied;
    ASSERT_TRUE(profile.GetSetting(9320, original));
    ASSERT_TRUE(profile.GetSetting(9326, copied));
    EXPECT_TRUE(original == copied);
    EXPECT_FALSE(profile.GetICCProfileSetting(9306).IsNull());

    // A source without a stream copies its name only; the target keeps its stream.
    profile.SetSetting(9308, GString("Named only"));
    // 9328 does not exist, so 9306 ends with the new name beside the stream it took from 9300
    // earlier.
    profile.CopyICCProfileSetting(9308, 9306);
    EXPECT_EQ(Utf8(profile.GetSettingString(text, 9306)), "Named only");
    ASSERT_TRUE(profile.GetSetting(9326, copied));
    EXPECT_TRUE(original == copied);
}

} // namespace
