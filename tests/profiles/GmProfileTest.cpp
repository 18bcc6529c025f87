// The profile document over dictionaries made here: what opens, the stored version number,
// change dates and text setters, passwords, the older lock and the version-2 date rule, copying.

#include "profiles/GmProfile.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

// A fixed date in the past: a setter that records the current time must leave a different text, so
// comparing strings is enough to see whether the date moved.
constexpr const char* kOldDate = "D:20200102030405Z";

// The tests build a profile dictionary by hand, open a GmProfile over it, and look at the same
// dictionary afterwards. This works because GADict is a handle: copies refer to one dictionary, so
// changes made through the profile are visible in the test's own variable, and the other way
// round.
class GmProfileTest : public ::testing::Test {
protected:
    const GADoc& Doc() const { return mDocument.GetPDFDoc(); }

    void PutName(const GADict& dict, const char* key, const char* value) const {
        dict.Put(GName(key), GAName(Doc(), GBuffer(value), GAObjectImp::kCreateDirect));
    }
    void PutNumber(const GADict& dict, const char* key, double value) const {
        dict.Put(GName(key), GANumber(Doc(), value, GAObjectImp::kCreateDirect));
    }
    // Also used to store text where a name, number or dictionary belongs, for the cases that test
    // wrong types.
    void PutText(const GADict& dict, const char* key, const char* value) const {
        dict.Put(GName(key), GAString(Doc(), GString(value), GAObjectImp::kCreateDirect));
    }
    void PutStream(const GADict& dict, const char* key, const char* bytes) const {
        dict.Put(GName(key), GAStream(Doc(), GADict(Doc(), GAObjectImp::kCreateDirect),
                                      GBuffer(bytes), false, GTable<GAFilter>()));
    }
    // A profile dictionary as a file holds it, changed on the date of kOldDate.
    GADict MakeDict(double version) const {
        // Info and Data are separate indirect objects as well, as in a newly made profile. The
        // dictionary has everything needed to open, so a test can spoil one entry and know what
        // caused the result.
        const GADict dict(Doc(), GAObjectImp::kCreateIndirect);
        PutName(dict, "Type", "JobProfile");
        PutName(dict, "Creator", "Varlune");
        PutNumber(dict, "Version", version);
        const GADict info(Doc(), GAObjectImp::kCreateIndirect);
        PutText(info, "Name", "Stored");
        PutText(info, "LastChanged", kOldDate);
        dict.Put(GName("Info"), info);
        dict.Put(GName("Data"), GADict(Doc(), GAObjectImp::kCreateIndirect));
        return dict;
    }
    // An absent key gives an empty string, so comparing with "" cannot tell a missing entry from
    // an empty one.
    static std::string InfoText(const GmProfile& profile, const char* key) {
        GString text;
        profile.GetDict().GetDict(GName("Info")).TryGetText(GName(key), text);
        return GString::ToStdString(text, GUtf8EncodingGet());
    }

    // Owns the PDF document in which the test dictionaries are created, so it has to outlive the
    // profiles; as a fixture member it does.
    GODocument mDocument{true};
};

TEST_F(GmProfileTest, NewProfileIsVersionThreeWithEmptyDictionaries) {
    const GmProfile profile(Doc());
    ASSERT_TRUE(profile.IsValid());
    EXPECT_TRUE(profile.IsModified());
    const GADict& dict = profile.GetDict();
    // The stored number is the major version plus a thousandth for each minor one plus a margin of
    // 0.00004, so 3.0 is stored as 3.00004.
    EXPECT_NEAR(dict.GetNumber(GName("Version")).GetReal(), 3.00004, 1e-12);
    EXPECT_TRUE(dict.GetName(GName("Type")).EqualsChars("JobProfile"));
    EXPECT_TRUE(dict.GetName(GName("Creator")).EqualsChars("Varlune"));
    EXPECT_FALSE(dict.HasKey(GName("IDWithinDatabase")));
    // The change date is kept in the Info dictionary and not at the top level; it is the one entry
    // counted there below.
    EXPECT_FALSE(dict.HasKey(GName("LastChanged")));
    const GADict info = dict.GetDict(GName("Info"));
    const GADict data = dict.GetDict(GName("Data"));
    EXPECT_FALSE(info.IsDirect());
    EXPECT_FALSE(data.IsDirect());
    EXPECT_EQ(data.GetCount(), 0);
    EXPECT_EQ(info.GetCount(), 1);
    GDate changed;
    EXPECT_TRUE(profile.GetLastChanged(changed));
    int32_t major = 0;
    int32_t minor = 0;
    profile.GetVersion(major, minor);
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 0);
}

TEST_F(GmProfileTest, StoredVersionNumbersRead) {
    struct Case {
        double stored;
        int32_t major;
        int32_t minor;
    };
    // The reader has to tolerate rounding in both directions. Cutting 2.99999 down to its whole
    // part would give major 2, yet it must read as 3.0. Numbers without the margin, such as 4.0,
    // are accepted too, and 3.00204 gives major 3 and minor 2.
    const Case cases[] = {
        {2.99999, 3, 0}, {3.00004, 3, 0}, {3.00204, 3, 2}, {4.00104, 4, 1},
        {4.0, 4, 0},     {1.0, 1, 0},     {2.00004, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const GmProfile profile(MakeDict(c.stored));
        ASSERT_TRUE(profile.IsValid());
        int32_t major = 0;
        int32_t minor = 0;
        profile.GetVersion(major, minor);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
    }
}

TEST_F(GmProfileTest, SetVersionStoresMajorPlusThousandthsPlusTheMargin) {
    GmProfile profile(MakeDict(3.00004));
    profile.ClearModified();
    // This is the version already stored, so the call must not count as a change. The flag was
    // cleared first to make that visible.
    profile.SetVersion(3, 0);
    EXPECT_FALSE(profile.IsModified());
    profile.SetVersion(3, 2);
    EXPECT_TRUE(profile.IsModified());
    // 3 + 2 / 1000 + 0.00004 = 3.00204.
    EXPECT_NEAR(profile.GetDict().GetNumber(GName("Version")).GetReal(), 3.00204, 1e-12);
    profile.SetVersion(4, 0);
    EXPECT_NEAR(profile.GetDict().GetNumber(GName("Version")).GetReal(), 4.00004, 1e-12);
}

TEST_F(GmProfileTest, DictionariesThatAreNoProfilesDoNotOpen) {
    struct Case {
        const char* name;
        // Changes one thing in a dictionary that would otherwise open.
        std::function<void(const GADict&)> spoil;
    };
    const Case cases[] = {
        {"other type", [&](const GADict& d) { PutName(d, "Type", "ActionList"); }},
        {"other creator", [&](const GADict& d) { PutName(d, "Creator", "Other"); }},
        {"type as text", [&](const GADict& d) { PutText(d, "Type", "JobProfile"); }},
        {"no version", [](const GADict& d) { d.Remove(GName("Version")); }},
        {"version as text", [&](const GADict& d) { PutText(d, "Version", "3"); }},
        {"huge version", [&](const GADict& d) { PutNumber(d, "Version", 1e300); }},
        {"no info", [](const GADict& d) { d.Remove(GName("Info")); }},
        {"info as text", [&](const GADict& d) { PutText(d, "Info", "x"); }},
        {"no date", [](const GADict& d) { d.GetDict(GName("Info")).Remove(GName("LastChanged")); }},
        {"date as number",
         [&](const GADict& d) { PutNumber(d.GetDict(GName("Info")), "LastChanged", 2020); }},
        {"lock mode as text", [&](const GADict& d) { PutText(d, "Elm", "1"); }},
        {"locked without payload", [&](const GADict& d) { PutNumber(d, "Elm", 1); }},
        {"payload that does not decipher",
         [&](const GADict& d) {
             // Unlike the case before, all three payload streams are present, so opening fails at
             // the deciphering and not because something is missing.
             PutNumber(d, "Elm", 1);
             PutStream(d, "Epw", "key");
             PutStream(d, "Eal", "not a profile file");
             PutStream(d, "Emd5", "0123456789abcdef");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built again for each case, since spoiling changes the dictionary itself and would
        // otherwise carry over into the next one.
        const GADict dict = MakeDict(3.00004);
        // Has to come before the constructor, because a profile decides while it is being
        // constructed whether it is valid.
        c.spoil(dict);
        GmProfile profile(dict);
        EXPECT_FALSE(profile.IsValid());
        // Filled beforehand to show that the getter of an invalid profile empties its result and
        // does not just leave it alone.
        GString name("unchanged");
        profile.GetName(name);
        EXPECT_TRUE(name.IsEmpty());
        int32_t major = 0;
        int32_t minor = 0;
        profile.GetVersion(major, minor);
        EXPECT_EQ(major, -1);
        EXPECT_EQ(minor, -1);
        // Setters on an invalid profile do nothing, so not even the changed flag may be set.
        profile.SetName(GString("Changed"));
        EXPECT_FALSE(profile.IsModified());
    }
    // The braces matter: with round brackets this line would declare a function named empty
    // instead of an object.
    const GmProfile empty{GADict()};
    EXPECT_FALSE(empty.IsValid());
}

// A date text too short to read leaves the profile open, without a date to report.
TEST_F(GmProfileTest, UnreadableDateOpens) {
    const GADict dict = MakeDict(3.00004);
    // The entry is still text, which is enough to open. A missing date or one stored as a number
    // keeps a profile shut, as the cases above show.
    PutText(dict.GetDict(GName("Info")), "LastChanged", "D:20");
    const GmProfile profile(dict);
    ASSERT_TRUE(profile.IsValid());
    // Preset to a known year, so the check below can show that a failed read leaves the caller's
    // date untouched.
    GDate date(1, 2, 2003, true);
    EXPECT_FALSE(profile.GetLastChanged(date));
    EXPECT_EQ(date.GetYear(), 2003);
}

TEST_F(GmProfileTest, TextSettersTouchOnlyWhenTheTextChanges) {
    struct Case {
        const char* key;
        // A pointer to the setter, so that the four text fields go through the same steps.
        void (GmProfile::*set)(const GString&);
    };
    const Case cases[] = {
        {"Name", &GmProfile::SetName},
        {"Author", &GmProfile::SetAuthor},
        {"Company", &GmProfile::SetCompany},
        {"Description", &GmProfile::SetDescription},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const GADict dict = MakeDict(3.00004);
        // Written into the dictionary before the profile opens, so the text counts as stored
        // content and not as a change.
        PutText(dict.GetDict(GName("Info")), c.key, "Same");
        GmProfile profile(dict);
        ASSERT_TRUE(profile.IsValid());
        ASSERT_FALSE(profile.IsModified());
        (profile.*c.set)(GString("Same"));
        EXPECT_FALSE(profile.IsModified());
        EXPECT_EQ(InfoText(profile, "LastChanged"), kOldDate);
        (profile.*c.set)(GString("Other"));
        EXPECT_TRUE(profile.IsModified());
        // A real change moves the date along with the flag, while setting the equal text above
        // moved neither.
        EXPECT_NE(InfoText(profile, "LastChanged"), kOldDate);
        EXPECT_EQ(InfoText(profile, c.key), "Other");
    }
}

// Below version 3 the description lives under Info "Creator"; version 2 keeps a second date.
TEST_F(GmProfileTest, VersionTwoKeepsItsOwnKeys) {
    GmProfile profile(MakeDict(2.00004));
    ASSERT_TRUE(profile.IsValid());
    profile.SetDescription(GString("Old style"));
    // This is the "Creator" inside Info. The one at the top level identifies the dictionary as a
    // profile and has to keep its own value.
    EXPECT_EQ(InfoText(profile, "Creator"), "Old style");
    EXPECT_EQ(InfoText(profile, "Description"), "");
    GString description;
    profile.GetDescription(description);
    EXPECT_EQ(description, GString("Old style"));
    // Both dates must be written together, because a version-2 lock is dropped on opening when the
    // second date is behind the first.
    EXPECT_EQ(InfoText(profile, "LastChanged2"), InfoText(profile, "LastChanged"));
}

TEST_F(GmProfileTest, PasswordRules) {
    GmProfile profile(Doc());
    // Without a lock any password is accepted, even an empty one.
    EXPECT_TRUE(profile.CheckPassword(GBuffer()));
    EXPECT_TRUE(profile.CheckPassword(GBuffer("anything")));
    profile.SetPassword(GBuffer("tiger"));
    profile.SetLockMode(1);
    EXPECT_TRUE(profile.IsLocked());
    EXPECT_TRUE(profile.CheckPassword(GBuffer("tiger")));
    EXPECT_FALSE(profile.CheckPassword(GBuffer("Tiger")));
    EXPECT_FALSE(profile.CheckPassword(GBuffer()));
    // Cleared so that the flag checked next can come from SetPassword alone, not from the setup
    // above.
    profile.ClearModified();
    profile.SetPassword(GBuffer());
    EXPECT_TRUE(profile.IsModified());
    // An emptied check value matches no password.
    EXPECT_FALSE(profile.CheckPassword(GBuffer("tiger")));
    // With the lock mode back at 0 the check value no longer counts, so the password refused a
    // moment ago is accepted.
    profile.SetLockMode(0);
    EXPECT_TRUE(profile.CheckPassword(GBuffer("tiger")));
}

TEST_F(GmProfileTest, OlderLockIsConvertedWithoutMovingTheDate) {
    const GADict dict = MakeDict(3.00004);
    const GADict info = dict.GetDict(GName("Info"));
    // The older form keeps a flag and a readable password in Info. Opening the profile turns them
    // into lock mode 1 and a check value that still accepts "lion".
    info.Put(GName("LockState"), GABool(Doc(), true, GAObjectImp::kCreateDirect));
    PutText(info, "Password", "lion");
    const GmProfile profile(dict);
    ASSERT_TRUE(profile.IsValid());
    EXPECT_EQ(profile.GetLockMode(), 1);
    EXPECT_TRUE(profile.CheckPassword(GBuffer("lion")));
    EXPECT_FALSE(profile.CheckPassword(GBuffer("tiger")));
    // Changed, so that the next save drops the password the file holds in clear.
    EXPECT_TRUE(profile.IsModified());
    EXPECT_EQ(InfoText(profile, "Password"), "");
    EXPECT_FALSE(info.GetBool(GName("LockState")).GetValue());
    // Usually the flag and the date change together. Here just the flag is set, because the
    // conversion is no edit by a user and must not look like one.
    EXPECT_EQ(InfoText(profile, "LastChanged"), kOldDate);
}

// A version-2 lock whose second date fell behind was written by a program that did not keep
// it: it is dropped. With the dates in step it stays, and a payload that does not decipher
// keeps the profile shut.
TEST_F(GmProfileTest, VersionTwoLockNeedsDatesInStep) {
    struct Case {
        const char* secondDate;
        bool opens;
    };
    // In the first case the second date is one second behind, 04 against 05, which is enough to
    // drop the lock. In the second case the dates are equal, so the lock stays and its unreadable
    // payload prevents opening.
    const Case cases[] = {
        {"D:20200102030404Z", true},
        {kOldDate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondDate);
        const GADict dict = MakeDict(2.00004);
        PutText(dict.GetDict(GName("Info")), "LastChanged2", c.secondDate);
        PutNumber(dict, "Elm", 1);
        PutStream(dict, "Epw", "key");
        PutStream(dict, "Eal", "not a profile file");
        PutStream(dict, "Emd5", "0123456789abcdef");
        const GmProfile profile(dict);
        EXPECT_EQ(profile.IsValid(), c.opens);
        // The payload is gone exactly when the profile opens. The check uses the test's own
        // dictionary, so it also shows that the entries are removed from the stored data.
        EXPECT_EQ(dict.HasKey(GName("Eal")), !c.opens);
        if (c.opens) {
            EXPECT_FALSE(profile.IsLocked());
            EXPECT_FALSE(dict.HasKey(GName("Elm")));
        }
    }
}

TEST_F(GmProfileTest, LockModeZeroOpensWithoutDeciphering) {
    // The same payload makes a profile fail to open under lock mode 1. With mode 0 it is left
    // undeciphered but stays in the dictionary, so HasLockedPayload is true while IsLocked is
    // false.
    const GADict dict = MakeDict(3.00004);
    PutNumber(dict, "Elm", 0);
    PutStream(dict, "Epw", "key");
    PutStream(dict, "Eal", "not a profile file");
    PutStream(dict, "Emd5", "0123456789abcdef");
    const GmProfile profile(dict);
    ASSERT_TRUE(profile.IsValid());
    EXPECT_FALSE(profile.IsLocked());
    EXPECT_TRUE(profile.HasLockedPayload());
}

TEST_F(GmProfileTest, CopyTakesEverythingAndTouches) {
    const GADict source = MakeDict(3.00204);
    // Numbered settings are stored in Data under their number as text, so this entry is what
    // GetSettingText(100) finds.
    PutText(source.GetDict(GName("Data")), "100", "setting");
    GmProfile from(source);
    from.SetPassword(GBuffer("tiger"));
    from.SetLockMode(2);
    GmProfile to(Doc());
    ASSERT_TRUE(to.CopyFrom(from));
    EXPECT_TRUE(to.IsModified());
    EXPECT_EQ(to.GetLockMode(), 2);
    // The check value has to be copied together with the lock mode; a copied mode alone would
    // leave a lock that the old password cannot open.
    EXPECT_TRUE(to.CheckPassword(GBuffer("tiger")));
    GString name;
    to.GetName(name);
    EXPECT_EQ(name, GString("Stored"));
    GString setting;
    EXPECT_TRUE(to.GetSettingText(100, setting));
    EXPECT_EQ(setting, GString("setting"));
    // The copy is deep: changing it leaves the source alone.
    to.SetSetting(100, GString("changed"));
    // The setting was changed in the copy just before, so the old text here shows that the two
    // profiles do not share their Data dictionary.
    EXPECT_TRUE(from.GetSettingText(100, setting));
    EXPECT_EQ(setting, GString("setting"));

    // Two views of one dictionary: nothing to copy, yet the copy counts as a change.
    const GADict shared = MakeDict(3.00004);
    GmProfile first(shared);
    GmProfile second(shared);
    // Source and target are the same dictionary here. A copy that first emptied its target would
    // destroy the source with it, and the name read below would be lost.
    ASSERT_TRUE(second.CopyFrom(first));
    EXPECT_TRUE(second.IsModified());
    second.GetName(name);
    EXPECT_EQ(name, GString("Stored"));

    GmProfile invalid{GADict()};
    // Copying fails in both directions when one side is invalid, whether that is the source or the
    // target.
    EXPECT_FALSE(to.CopyFrom(invalid));
    EXPECT_FALSE(invalid.CopyFrom(from));
}

} // namespace
