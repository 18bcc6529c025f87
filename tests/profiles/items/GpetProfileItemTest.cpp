// The item base: the severity every item holds and what the visitors get from it, the header of
// the stored record (read back by qpdf), reading it again, ICC profile settings shared through
// one stream, and the check of variable bindings.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"
#include "profiles/items/GpetException.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/profiles/items/TestItem.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOVariableBindings.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <map>
#include <string>

namespace {

// The ICC sharing test first has Little CMS describe both files, so either one missing or
// unreadable is noticed before any item is built.
const std::string kGpetProfileItemSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kGpetProfileItemGray = "/usr/share/color/icc/Gray.icc";

GpetProfileItem::ProfileHandle GpetProfileItemOpenProfile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(recordfile::PathOf(path));
}

// The profile's description as Little CMS reads it.
std::string GpetProfileItemLcmsDescription(const std::string& path) {
    // A file that cannot be opened gives a null handle and so an empty answer, which the ICC
    // sharing test takes as the sign that the profile is not there.
    cmsHPROFILE profile = cmsOpenProfileFromFile(path.c_str(), "r");
    if (!profile)
        return {};
    // The zeroed buffer leaves an empty string when the profile has no description, since the
    // call's result is not looked at. A longer description is cut to fit and stays terminated.
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    cmsCloseProfile(profile);
    return text;
}

std::string GpetProfileItemUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// A missing key becomes the text "(absent)" rather than an empty string, so the tables can demand
// absence and a value that is present but empty still differs from it.
std::string ValueOf(const std::map<std::string, std::string>& entries, const std::string& key) {
    const auto found = entries.find(key);
    return found == entries.end() ? std::string("(absent)") : found->second;
}

// The reference under "/ICCProfile" in qpdf's JSON text of a dictionary; empty when none.
std::string ProfileRef(const std::string& dictJson) {
    // The opening quote of the value belongs to the search text, so a profile written in place as
    // a dictionary or a number is not found and gives an empty string.
    const std::string key = "\"/ICCProfile\": \"";
    const size_t start = dictJson.find(key);
    if (start == std::string::npos)
        return {};
    const size_t from = start + key.size();
    const size_t end = dictJson.find('"', from);
    const std::string ref = dictJson.substr(from, end - from);
    // Only a text ending in " R" counts as an indirect reference: "12 0 R" is returned, "u:Mine"
    // gives an empty string. The length test comes first, because size() - 2 would wrap for a
    // shorter text.
    return ref.size() > 2 && ref.compare(ref.size() - 2, 2, " R") == 0 ? ref : std::string();
}

TEST(GpetProfileItemTest, AFreshItemHoldsOnlyAWarningSeverity) {
    TestItem item;
    // The one setting is the severity. It is there before SetDefaults is called, so GetSeverity
    // has a value to read on a bare item.
    EXPECT_EQ(item.GetSettingCount(), 1);
    EXPECT_EQ(item.GetSeverity(), GpetProfileItem::kSeverityWarning);
    EXPECT_EQ(item.GetID(), TestItem::kTypeID);
    EXPECT_EQ(item.GetRestrictionID(), -1);
    GString name;
    item.GetName(name);
    EXPECT_EQ(GpetProfileItemUtf8(name), "Not restricted");
}

// The error names the item, in the text the profile model registers.
TEST(GpetProfileItemTest, MissingVisitorsRaiseTheModelsErrorWithTheItemsName) {
    TestItem item;
    try {
        item.ThrowVisitorsNotAvailable();
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // and fails the test on its own.
        ADD_FAILURE() << "no exception";
    } catch (const GpetException& error) {
        EXPECT_EQ(error.GetErrorId(), GpetException::kVisitorsNotAvailable);
        // The number is checked beside the constant, so renumbering the constant cannot pass
        // unnoticed.
        EXPECT_EQ(error.GetErrorId(), 15104);
        EXPECT_EQ(GString::ToStdString(error.GetMessageText(), GUtf8EncodingGet()),
                  "The visitors of \"Not restricted\" are not available yet");
    }
}

TEST(GpetProfileItemTest, SeverityGivesTheVisitorsLogSeverityAndSignOff) {
    struct Case {
        int32_t severity;
        int32_t logSeverity;
        bool signOff;
    };
    // Severity 2 is the one value that asks for sign-off, with the same log severity 3 as severity
    // 1. Values outside 0 to 2, here 5 and -1, fall back to log severity 1 without sign-off.
    const Case cases[] = {
        {0, 2, false}, {1, 3, false}, {2, 3, true}, {5, 1, false}, {-1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.severity);
        TestItem item;
        item.SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(c.severity));
        int32_t logSeverity = 0;
        // Starts as the opposite of the expected answer, so a call that leaves the output alone
        // fails. For the same reason logSeverity starts at 0, which no row expects.
        bool signOff = !c.signOff;
        item.GetLogSeverity(logSeverity, signOff);
        EXPECT_EQ(logSeverity, c.logSeverity);
        EXPECT_EQ(signOff, c.signOff);
    }
}

// Each record is checked twice, through qpdf and then through Read, because a mistake made alike
// in Write and Read would cancel out if only the item looked at its own output.
TEST(GpetProfileItemTest, WrittenHeaderAsQpdfReadsItAndReadBack) {
    QZV_NEED_TOOLS("qpdf", "python3");
    struct Case {
        const char* name;
        int32_t restriction;
        bool emptyBindings;
        bool bound;
        bool customText;
        // Expected entries; "(absent)" for a key that must not be there.
        std::map<std::string, std::string> expected;
    };
    // Restriction -1 leaves "/100010" out, while 0 is written as "0", so 0 is a real restriction
    // and must not be treated as none. Bindings without an entry and a message without text leave
    // their keys out as well.
    const Case cases[] = {
        {"defaults: no restriction, bindings or messages",
         -1,
         false,
         false,
         false,
         {{"/100000", "7"},
          {"/100005", "2"},
          {"/100004", "1"},
          {"/100008", "(absent)"},
          {"/100009", "(absent)"},
          {"/100010", "(absent)"},
          {"/30001", "5"},
          {"/30002", "1.5"}}},
        {"bindings made but empty, a message without text",
         0,
         true,
         false,
         false,
         {{"/100008", "(absent)"}, {"/100009", "(absent)"}, {"/100010", "0"}}},
        {"restricted, bound, customised", 4, false, true, true, {{"/100010", "4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder folder;
        recordfile::RecordDocument doc;
        TestItem item;
        item.SetDefaults();
        item.SetRestrictionID(c.restriction);
        // Asking for the bindings is enough to make them, so this item is written with a set that
        // exists but holds nothing.
        if (c.emptyBindings)
            item.GetVariableBindings();
        if (c.bound) {
            const GString variable("Copies");
            // A binding goes from the setting's number, written as a name, to the name of the
            // variable that supplies its value.
            item.GetVariableBindings().Rebind(GName("30001"), &variable);
        }
        // The message is appended in every row, but has a text only in the customised one. The
        // other rows therefore show that a message without text does not bring "/100009" into the
        // record.
        GRDBCustomMessage message(7001);
        if (c.customText)
            message.mTexts.Set(GString("enUS"), GString("Too many copies"));
        item.GetCustomMessages().Append(message);
        item.Write(GOTaggedRecord(doc.Record(), false, false));

        const std::string path = folder.Path("item.pdf");
        const GADict reopened = doc.SaveAndReopen(path);
        const auto entries = recordfile::QpdfRecordEntries(path);
        // Without this stop, an empty answer from the tools would satisfy every row that expects
        // "(absent)".
        ASSERT_FALSE(entries.empty());
        for (const auto& [key, value] : c.expected) {
            SCOPED_TRACE(key);
            EXPECT_EQ(ValueOf(entries, key), value);
        }
        if (c.bound) {
            EXPECT_NE(ValueOf(entries, "/100008").find("\"/VariableData\""), std::string::npos);
            EXPECT_NE(ValueOf(entries, "/100009").find("Too many copies"), std::string::npos);
        }

        TestItem read;
        read.SetDefaults();
        // No row stores 77, so Read has to replace it in each of them. In the first row, where the
        // record has no restriction, it must come back as -1.
        read.SetRestrictionID(77);
        read.Read(GOTaggedRecord(reopened, false, false));
        EXPECT_EQ(read.GetRestrictionID(), c.restriction);
        EXPECT_EQ(read.GetSeverity(), GpetProfileItem::kSeverityError);
        // False for the row whose bindings were made but left empty: nothing was stored, so
        // reading must not make a set either.
        EXPECT_EQ(read.HasVariableBindings(), c.bound);
        if (c.bound) {
            const GString* variable = read.GetVariableBindings().Find(GName("30001"));
            // A fatal check, because the next line follows the pointer.
            ASSERT_NE(variable, nullptr);
            EXPECT_EQ(GpetProfileItemUtf8(*variable), "Copies");
            EXPECT_TRUE(read.HasValidBindings());
        }
        EXPECT_EQ(read.GetCustomMessages().HasCustomText(), c.customText);
    }
}

TEST(GpetProfileItemTest, ReadingKeepsOrResetsWhatTheRecordLacks) {
    struct Case {
        const char* name;
        bool storeSeverity;
        bool storeRestriction;
        bool storeVersion;
        int32_t severity;
        int32_t restriction;
        int32_t version;
    };
    const Case cases[] = {
        {"empty record: class severity, no restriction, version 1", false, false, false, 1, -1, 1},
        {"everything stored", true, true, true, 2, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        // The entries are written by tag and not through an item, so each one can be left out on
        // its own.
        const GOTaggedRecord record(doc.Record(), false, false);
        if (c.storeSeverity)
            record.WriteLong(GOTaggedRecord::kTagSeverity, 2);
        if (c.storeRestriction)
            record.WriteLong(GOTaggedRecord::kTagRestriction, 3);
        if (c.storeVersion)
            record.WriteLong(GOTaggedRecord::kTagVersions, 3);
        TestItem item;
        // The defaults supply severity 1, which must survive an empty record. The restriction 9
        // must not: without an entry it goes back to -1. The two fields thus treat a missing entry
        // differently.
        item.SetDefaults();
        item.SetRestrictionID(9);
        // A record without a version entry answers 1, so the oldest records need no special case
        // in the caller.
        EXPECT_EQ(item.ReadVersion(record), c.version);
        item.Read(record);
        EXPECT_EQ(item.GetSeverity(), c.severity);
        EXPECT_EQ(item.GetRestrictionID(), c.restriction);
    }
}

TEST(GpetProfileItemTest, UnreadableBindingsStopTheRead) {
    struct Case {
        const char* name;
        const char* type;
        const char* version;
        int32_t error;
    };
    // A wrong type and a wrong version share one error, while a missing version has an error of
    // its own. Code that tells these apart by number depends on that.
    const Case cases[] = {
        {"another type", "Other", "1", GOVariableBindings::kBadVariableData},
        {"another version", "VariableData", "2", GOVariableBindings::kBadVariableData},
        {"no version at all", "VariableData", nullptr,
         GOVariableBindings::kBadVariableDataWithReason},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GADoc pdf = doc.Record().GetDoc();
        const GOTaggedRecord record(doc.Record(), false, false);
        // The dictionary is put together by hand, since a header with a wrong type or version is
        // what the reader has to meet here.
        const GADict bindings(pdf, GAObjectImp::kCreateDirect);
        bindings.Put(GName("Type"), GAName(pdf, GBuffer(c.type), GAObjectImp::kCreateDirect));
        // A null version leaves the entry out altogether, which is not the same as storing one
        // with an unexpected value.
        if (c.version)
            bindings.Put(GName("Version"),
                         GAName(pdf, GBuffer(c.version), GAObjectImp::kCreateDirect));
        record.Set(GOTaggedRecord::kTagVariableBindings, bindings);
        TestItem item;
        try {
            item.Read(record);
            ADD_FAILURE() << "read without an error";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), c.error);
        }
    }
}

TEST(GpetProfileItemTest, ICCSettingsNamingOneProfileShareOneStream) {
    QZV_NEED_TOOLS("qpdf", "python3");
    // Both descriptions must be readable, because the test compares one shared profile with one
    // that differs.
    QZV_NEED(!GpetProfileItemLcmsDescription(kGpetProfileItemSRGB).empty() &&
                 !GpetProfileItemLcmsDescription(kGpetProfileItemGray).empty(),
             kGpetProfileItemSRGB + " and " + kGpetProfileItemGray + " (icc-profiles-free)");
    const std::string srgbName = GpetProfileItemLcmsDescription(kGpetProfileItemSRGB);
    struct Setting {
        int32_t key;
        const std::string* path;
        const char* name;
    };
    // The third setting names another profile; the last entry takes its profile away again.
    const Setting settings[] = {{TestItem::kSourceProfileKey, &kGpetProfileItemSRGB, ""},
                                {TestItem::kTargetProfileKey, &kGpetProfileItemSRGB, "Mine"},
                                {30012, &kGpetProfileItemGray, "Gray"}};
    scratch::ScratchFolder folder;
    recordfile::RecordDocument doc;
    TestItem item;
    item.SetDefaults();
    for (const Setting& s : settings)
        item.SetICCProfileSetting(s.key, GpetProfileItemOpenProfile(*s.path), GString(s.name));
    GString name;
    // The source setting was given an empty name together with a profile, so the item answers with
    // the profile's own description. A name that is given, such as "Mine", is kept instead.
    item.GetICCProfileName(TestItem::kSourceProfileKey, name);
    EXPECT_EQ(GpetProfileItemUtf8(name), srgbName);
    item.Write(GOTaggedRecord(doc.Record(), false, false));

    // A setting without a profile keeps only its (empty) name.
    TestItem cleared(item);
    // The change is made on a copy, so item keeps its target profile for the checks below. With a
    // null handle the given name is dropped too: "ignored" must not reach the record.
    cleared.SetICCProfileSetting(TestItem::kTargetProfileKey, GpetProfileItem::ProfileHandle(),
                                 GString("ignored"));
    // Starts out holding a real profile, so a call that only answered false and left the output
    // alone would be caught by the null check.
    GpetProfileItem::ProfileHandle profile = GpetProfileItemOpenProfile(kGpetProfileItemGray);
    EXPECT_FALSE(cleared.GetICCProfileObject(TestItem::kTargetProfileKey, profile));
    EXPECT_TRUE(profile.IsNull());
    EXPECT_TRUE(item.GetICCProfileObject(TestItem::kTargetProfileKey, profile));
    recordfile::RecordDocument clearedDoc;
    cleared.Write(GOTaggedRecord(clearedDoc.Record(), false, false));

    const std::string path = folder.Path("icc.pdf");
    const GADict reopened = doc.SaveAndReopen(path);
    const auto entries = recordfile::QpdfRecordEntries(path);
    ASSERT_FALSE(entries.empty());
    const std::string source = ValueOf(entries, "/30010");
    const std::string target = ValueOf(entries, "/30011");
    const std::string gray = ValueOf(entries, "/30012");
    // qpdf writes "u:" before text strings in its JSON, hence the prefix in the expected value.
    EXPECT_NE(source.find("\"/ICCName\": \"u:" + srgbName + "\""), std::string::npos) << source;
    EXPECT_NE(target.find("\"/ICCName\": \"u:Mine\""), std::string::npos) << target;
    // The reference must be shown to exist first, because two empty answers from ProfileRef would
    // count as equal in the next check.
    EXPECT_FALSE(ProfileRef(source).empty()) << source;
    // Equal object references mean that the file holds the sRGB stream once, although the two
    // settings have different names.
    EXPECT_EQ(ProfileRef(source), ProfileRef(target));
    EXPECT_FALSE(ProfileRef(gray).empty()) << gray;
    EXPECT_NE(ProfileRef(gray), ProfileRef(source));

    const std::string clearedPath = folder.Path("cleared.pdf");
    clearedDoc.SaveAndReopen(clearedPath);
    const auto clearedEntries = recordfile::QpdfRecordEntries(clearedPath);
    // The whole dictionary is compared, so any further entry, a leftover "/ICCProfile" for
    // instance, makes this fail.
    EXPECT_EQ(ValueOf(clearedEntries, "/30011"), "{\"/ICCName\": \"u:\"}");

    // Read back: the names, and profiles whose description Little CMS gives.
    TestItem read;
    read.SetDefaults();
    read.Read(GOTaggedRecord(reopened, false, false));
    GString readName;
    read.GetICCProfileName(TestItem::kTargetProfileKey, readName);
    EXPECT_EQ(GpetProfileItemUtf8(readName), "Mine");
    GpetProfileItem::ProfileHandle readProfile;
    read.GetICCProfile(readProfile, TestItem::kTargetProfileKey);
    ASSERT_FALSE(readProfile.IsNull());
    GString description;
    readProfile->GetDescription(description);
    // The name of this setting is "Mine", so a description equal to the one from Little CMS can
    // only come from the stored profile itself.
    EXPECT_EQ(GpetProfileItemUtf8(description), srgbName);
}

TEST(GpetProfileItemTest, ICCSettingDictionariesOfOutsideFiles) {
    // Each value picks what is stored under the source key: a bare number, or a dictionary with a
    // name alone, an empty name, a number as its profile, or a stream of plain text.
    enum Stored { kNumber, kNameOnly, kEmptyName, kProfileNotStream, kGarbageStream };
    struct Case {
        const char* name;
        Stored stored;
        bool throws;
        const char* readName;
    };
    // A name that is not empty needs a stream beside it, otherwise the read throws. The name has
    // been taken over by then, so an item holds "Mine" even after the exception.
    const Case cases[] = {
        {"not a dictionary: nothing changes", kNumber, false, "before"},
        {"a name without a profile", kNameOnly, true, "Mine"},
        {"an empty name needs no profile", kEmptyName, false, ""},
        {"a profile that is no stream", kProfileNotStream, true, "Mine"},
        {"a stream that is no profile: the name and an unusable profile", kGarbageStream, false,
         "Mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GADoc pdf = doc.Record().GetDoc();
        const GOTaggedRecord record(doc.Record(), false, false);
        const GADict dict(pdf, GAObjectImp::kCreateDirect);
        const GString name(c.stored == kEmptyName ? "" : "Mine");
        dict.Put(GName("ICCName"), record.MakeText(name));
        if (c.stored == kProfileNotStream)
            dict.Put(GName("ICCProfile"), record.MakeLong(3));
        if (c.stored == kGarbageStream)
            dict.Put(GName("ICCProfile"),
                     GAStream(pdf, GADict(pdf, GAObjectImp::kCreateDirect),
                              GBuffer("not a profile"), false, GTable<GAFilter>()));
        // For this case the dictionary built above is left unused and a number takes its place
        // under the key.
        if (c.stored == kNumber)
            record.WriteLong(TestItem::kSourceProfileKey, 3);
        else
            record.Set(TestItem::kSourceProfileKey, dict);

        TestItem item;
        // The exception is noted and not treated as the end of the case, because the state it
        // leaves in the item is checked as well.
        bool threw = false;
        try {
            item.ReadICCProfileSetting(record, TestItem::kSourceProfileKey);
        } catch (const GException&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws);
        // The output stays as it was when the item has no name under the key.
        GString current("before");
        item.GetICCProfileName(TestItem::kSourceProfileKey, current);
        EXPECT_EQ(GpetProfileItemUtf8(current), c.readName);
        GpetProfileItem::ProfileHandle profile;
        const bool hasProfile = item.GetICCProfileObject(TestItem::kSourceProfileKey, profile);
        // Only a stream gives a profile object. Its content is not judged while reading: the bytes
        // "not a profile" yield an object that merely has no colour kind.
        EXPECT_EQ(hasProfile, c.stored == kGarbageStream);
        if (hasProfile) {
            EXPECT_FALSE(profile->HasColorKind());
        }
    }
}

TEST(GpetProfileItemTest, BindingsAreValidWhenEveryKeyNamesASetting) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        bool valid;
    };
    // Keys are compared as numbers and not as text: " 30002" is read as 30002, which the item has,
    // and "abc" as 0, which it lacks. One unknown key, such as 30009 next to 30001, makes the
    // whole set invalid.
    const Case cases[] = {
        {"no bindings", {}, true},
        {"a bound setting the item has", {"30001"}, true},
        {"leading blanks skipped", {" 30002"}, true},
        {"the severity is a setting too", {"100004"}, true},
        {"a setting the item lacks", {"30001", "30009"}, false},
        {"no digits read as 0", {"abc"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestItem item;
        item.SetDefaults();
        // Every key is bound to the same variable, so only the keys can decide the outcome.
        const GString variable("V");
        for (const char* key : c.keys)
            item.GetVariableBindings().Rebind(GName(key), &variable);
        EXPECT_EQ(item.HasValidBindings(), c.valid);
    }
}

TEST(GpetProfileItemTest, ACopySharesValuesAndOwnsItsBindings) {
    TestItem item;
    item.SetDefaults();
    item.SetRestrictionID(3);
    const GString variable("Copies");
    item.GetVariableBindings().Rebind(GName("30001"), &variable);

    TestItem copy(item);
    // Compares what Get returns before the number is taken out of it, so this is about one value
    // shared by both items and not about two equal numbers.
    EXPECT_EQ(copy.GetSetting(TestItem::kCountKey)->Get(),
              item.GetSetting(TestItem::kCountKey)->Get());
    EXPECT_EQ(copy.GetRestrictionID(), 3);
    // The copy's binding is changed with a null variable, and the original must still find its
    // own, which would fail if the two shared one set.
    copy.GetVariableBindings().Rebind(GName("30001"), nullptr);
    EXPECT_NE(item.GetVariableBindings().Find(GName("30001")), nullptr);
    // Setting a value replaces the copy's holder and does not write into the shared one. Otherwise
    // the original would read 8 here and not its default 5.
    copy.SetSetting(TestItem::kCountKey, MakeSettingValue<int32_t>(8));
    EXPECT_EQ(*GetValueAs<int32_t>(item.GetSetting(TestItem::kCountKey)->Get()), 5);
}

} // namespace
