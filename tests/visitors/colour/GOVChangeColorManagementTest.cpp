// The colour-management settings action: registration, keys and defaults, the two numberings of
// its setters, the version its record takes, and records written into an action-list file on
// disk and read back as the editor reads them, with the profiles in the file's repository.
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchangecolormanagementtest {

using objectcolourtest::ProfileAt;
using Handle = NamedColorSpace::ProfileHandle;

// Paths of the profiles the tests load. Two different RGB profiles are needed: one test compares
// choices that hold different profiles, another gives the objects and the images different RGB
// sources.
const std::string kISOCoated = objectcolourtest::kCMYKProfile;
const std::string kSRGB = objectcolourtest::kRGBProfile;
const std::string kAdobeRGB = objectcolourtest::kOtherRGBProfile;
const std::string kGray = objectcolourtest::kGrayProfile;
const std::string kLab = objectcolourtest::kLabProfile;

// Keys of the choices in the order GetChoice counts them, the source before the target of each
// family. The images' keys are these with _Images appended, so SourceLab has the partner
// SourceLab_Images.
const char* const kChoiceKeys[] = {"SourceDeviceGray", "TargetDeviceGray", "SourceDeviceRGB",
                                   "TargetDeviceRGB",  "SourceDeviceCMYK", "TargetDeviceCMYK",
                                   "SourceLab",        "TargetLab"};
// Kind expected at each choice index, parallel to kChoiceKeys: gray 2, RGB 3, CMYK 4, Lab 8, each
// twice for source and target. Loops up to kChoiceCount index both arrays, so a new choice needs
// an entry in each.
const int32_t kChoiceKinds[] = {2, 2, 3, 3, 4, 4, 8, 8};

// The visitor library's end also ends the ICC space map the suite's environment started; the
// suites after it need it again.
void KeepSpaceMap() {
    // The test for an instance lets the helper be called whether or not the shutdown before it
    // ended the map.
    if (GOICC2GCICCSpaceMap::Instance() == nullptr)
        GOICC2GCICCSpaceMap::Startup();
}

// UTF-8 makes names comparable with string literals and printable when an assertion fails.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The name a choice takes when it is given a profile; the setter test compares a choice's name
// with this text.
std::string Description(const std::string& path) {
    GString out;
    ProfileAt(path)->GetDescription(out);
    return Utf8(out);
}

// Reads the published, keyed value of a setting and not the member behind it, so a test can hold
// the two against each other. The key is a std::string so that callers can append a suffix to it.
template <class T>
const T* Setting(const GOVisitorBase& visitor, const std::string& key) {
    return GetValueAs<T>(visitor.GetSetting(GBuffer(key.c_str())).Get());
}

// Creates each visitor through the registration and compares it with its row in the id table.
// After the prototypes are removed, the same ids must create nothing.
TEST(GOVColourVisitorsTest, TheLibraryRegistersThePrototypesAsTheirRowsSay) {
    // An id added here needs a row in the id table as well, since the row supplies the expected
    // kind, flags, sub-kind and name. The list is walked a second time after the removal.
    const int32_t ids[] = {2095, 4804, 4805, 3200, 3201, 3202, 2066, 2074, 3171, 4521,
                           1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144,
                           1240, 2078, 1229, 2104, 4335,
                           3192, 3193, 4733, 2011,
                           4871,
                           1145, 3303,
                           3184, 3158, 4723,
                           3159,
                           2006, 3156,
                           4819,
                           3191,
                           2009,
                           2069,
                           4866};
    // The prototypes are installed before the library starts and removed after it ends; the file
    // fixture below keeps the same order.
    GOVInstallColourVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        // The row is dereferenced from here on, so a missing one has to stop the test instead of
        // only counting as a failure.
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        GString name;
        visitor->GetName(name);
        GString expected;
        // The expected name is looked up by the row's message id at run time, so the check doesn't
        // depend on the language of the loaded strings.
        LookupLocalizedString(int32_t(row->nameMessage), expected);
        EXPECT_TRUE(name == expected);
        // The tagging fix, the ICC-tag, colour-type and colour-range actions, the gray select
        // and the colour select describe themselves with their settings.
        if (id != 2066 && id != 3171 && row->className != std::string("GOVCheckColorType") &&
            id != 1229 && id != 4733 && id != 2011
            && id != 1145
            && id != 3184
            && id != 2006 && id != 3156
            && id != 4819
            && id != 2009
            && id != 4866) {
            // The ids not excluded above describe themselves by their plain name, hence the same
            // expected string.
            GString description;
            visitor->GetDescription(description);
            EXPECT_TRUE(description == expected);
        }
        // Control actions work on no selection and change nothing; the fixes change page
        // contents; selects and checks change nothing.
        const bool control = row->kind == GOVisitorBase::kControl;
        if (control) {
            EXPECT_EQ(visitor->OperandCount(), 0);
        }
        EXPECT_EQ(visitor->ModificationFlags(), row->kind == GOVisitorBase::kChange ? 4 : 0);
    }
    GOVLibraryShutdown();
    KeepSpaceMap();
    GOVRemoveColourVisitors();
    // With the prototypes gone CreateVisitor returns null for these ids, so no registration from
    // this test reaches the tests that run after it.
    for (int32_t id : ids)
        EXPECT_EQ(std::unique_ptr<GOVisitorBase>(CreateVisitor(id)), nullptr);
}

// The twenty-nine keys with their defaults; the published choices carry role -1 and kind 0
// while the members have theirs.
TEST(GOVChangeColorManagementTest, KeysAndDefaults) {
    // The keys are read straight after construction, with no PublishValues in between: the
    // constructor itself publishes the defaults.
    const GOVChangeColorManagement visitor;
    // Three keys are shared by both sets. Each set adds five plain settings and eight choices, so
    // 3 + 2 * (5 + 8) = 29. A new setting that exists per set raises the count by two.
    EXPECT_EQ(visitor.GetSettings().Count(), 29);
    ASSERT_NE(Setting<bool>(visitor, "AllObjectsSame"), nullptr);
    EXPECT_TRUE(*Setting<bool>(visitor, "AllObjectsSame"));
    EXPECT_EQ(*Setting<int32_t>(visitor, "EngineType"), -1);
    EXPECT_FALSE(*Setting<bool>(visitor, "UseBlackPointCompensation"));
    // One pass reads the objects' keys, the other the images' keys, which end in _Images; both
    // sets must start from the same defaults.
    for (const std::string suffix : {"", "_Images"}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(*Setting<int32_t>(visitor, "CMMMode" + suffix), 0);
        EXPECT_EQ(*Setting<int32_t>(visitor, "RenderingIntent" + suffix), -2);
        EXPECT_FALSE(*Setting<bool>(visitor, "SameAsSource" + suffix));
        EXPECT_EQ(*Setting<int32_t>(visitor, "OverrideSourceProfiles" + suffix), 0);
        EXPECT_EQ(*Setting<int32_t>(visitor, "OverrideTargetProfiles" + suffix), 0);
        for (const char* key : kChoiceKeys) {
            const NamedColorSpace* choice = Setting<NamedColorSpace>(visitor, key + suffix);
            ASSERT_NE(choice, nullptr) << key;
            EXPECT_EQ(Utf8(choice->GetName()), "(Default)");
            EXPECT_FALSE(choice->HasProfile());
            EXPECT_EQ(choice->GetRole(), -1);
            EXPECT_EQ(choice->GetKind(), 0);
        }
    }
    for (int32_t set : {GOVChangeColorManagement::kSetObjects, GOVChangeColorManagement::kSetImages})
        for (int32_t i = 0; i < GOVChangeColorManagement::kChoiceCount; ++i) {
            // Even indices are sources with role 1, odd ones targets with role 0. Index 3, the RGB
            // target, therefore expects role 0 and kind 3.
            EXPECT_EQ(visitor.GetChoice(set, i).GetRole(), i % 2 == 0 ? 1 : 0);
            EXPECT_EQ(visitor.GetChoice(set, i).GetKind(), kChoiceKinds[i]);
        }
    // Pins the type number of the value that holds a choice, so that a renumbering shows up here.
    EXPECT_EQ(GConcreteValueImp<NamedColorSpace>::kType, 1028);
}

// Modes, intents and overrides number the objects 1 and the images 0; the profile setters the
// objects 0 and the images 1; any other number changes nothing.
TEST(GOVChangeColorManagementTest, TheSettersNumberTheSetsTheirOwnWay) {
    const Handle srgb = ProfileAt(kSRGB);
    // With 0 the mode goes to the images while the RGB target goes to the objects; with 1 it is
    // the other way round. 2 and -1 belong to no set in either numbering.
    for (int32_t set : {0, 1, 2, -1}) {
        SCOPED_TRACE(set);
        GOVChangeColorManagement visitor;
        visitor.SetModeForRole(2, set);
        visitor.SetRenderingIntent(4, set);
        visitor.SetOverrideSourceProfiles(1, set);
        visitor.SetOverrideTargetProfiles(2, set);
        visitor.SetTargetDeviceRGB(srgb, set);
        const bool objects = set == 1;
        const bool images = set == 0;
        for (int32_t which : {GOVChangeColorManagement::kSetObjects,
                              GOVChangeColorManagement::kSetImages}) {
            // Says whether the number passed above addresses the set being looked at, in the
            // numbering of modes, intents and overrides. With set 1 the objects must show the new
            // values and the images the old ones.
            const bool hit = which == GOVChangeColorManagement::kSetObjects ? objects : images;
            // A setter that doesn't hit leaves the constructor's values: mode 0, intent -2 and
            // both overrides 0.
            EXPECT_EQ(visitor.GetMode(which), hit ? 2 : 0);
            EXPECT_EQ(visitor.GetRenderingIntent(which), hit ? 4 : -2);
            EXPECT_EQ(visitor.GetOverrideSourceProfiles(which), hit ? 1 : 0);
            EXPECT_EQ(visitor.GetOverrideTargetProfiles(which), hit ? 2 : 0);
        }
        // The profile numbering: 0 objects, 1 images.
        const NamedColorSpace& objectsRGB = visitor.GetChoice(GOVChangeColorManagement::kSetObjects,
                                                              GOVChangeColorManagement::kTargetRGB);
        const NamedColorSpace& imagesRGB = visitor.GetChoice(GOVChangeColorManagement::kSetImages,
                                                             GOVChangeColorManagement::kTargetRGB);
        EXPECT_EQ(objectsRGB.HasProfile(), set == 0);
        EXPECT_EQ(imagesRGB.HasProfile(), set == 1);
        // A choice that is given a profile takes the profile's description as its name and keeps
        // the role and kind of its place: 0 for a target, 3 for RGB.
        if (set == 1) {
            EXPECT_EQ(Utf8(imagesRGB.GetName()), Description(kSRGB));
            EXPECT_EQ(imagesRGB.GetRole(), 0);
            EXPECT_EQ(imagesRGB.GetKind(), 3);
        }
        // The other choices of both sets must still be without a profile, which catches a setter
        // that writes to a neighbouring place.
        for (int32_t i = 0; i < GOVChangeColorManagement::kChoiceCount; ++i)
            if (i != GOVChangeColorManagement::kTargetRGB) {
                EXPECT_FALSE(visitor.GetChoice(1, i).HasProfile());
                EXPECT_FALSE(visitor.GetChoice(0, i).HasProfile());
            }
    }
}

// A choice made empty gets no name; equal choices need equal roles, kinds, names and profiles.
TEST(GOVChangeColorManagementTest, ChoicesCompareByRoleKindNameAndProfile) {
    // Two choices made from the same path are equal; changing the role of one of them is enough to
    // part them.
    NamedColorSpace a(ProfileAt(kSRGB));
    NamedColorSpace b(ProfileAt(kSRGB));
    EXPECT_TRUE(a == b);
    b.SetRole(1);
    EXPECT_FALSE(a == b);
    NamedColorSpace c(ProfileAt(kAdobeRGB));
    // Setting a name drops the profile the choice held. c ends with the name of a but without a
    // profile, so an equal name doesn't make the two equal.
    c.SetName(a.GetName());
    EXPECT_FALSE(c.HasProfile());
    EXPECT_FALSE(a == c);
    NamedColorSpace d;
    d.SetProfile(Handle());
    EXPECT_EQ(Utf8(d.GetName()), "");
    EXPECT_EQ(Utf8(NamedColorSpace().GetName()), "(Default)");
}

// The version rises only as far as the settings need it. Version 5 is enough for overrides that
// are all set, an override of 0 or device links in use need 7, and black-point compensation needs
// 8.
TEST(GOVChangeColorManagementTest, TheRecordTakesTheLowestVersionThatHoldsTheSettings) {
    GCDeviceLinkMapping links;
    // One entry makes the mapping count as links; no colour is converted with it here.
    links.SetLink(4, 3, ProfileAt(kSRGB));
    struct Case {
        const char* name;
        bool blackPoint;
        // In the order of the setter calls below: the objects' source and target, then the images'
        // source and target.
        int32_t overrides[4];
        bool objectLinks;
        bool imageLinks;
        bool allSame;
        int32_t version;
    };
    // Apart from the first and third rows every override is non-zero. Without a further cause such
    // a row stays at version 5, so whatever lifts it to 7 or 8 is the setting the row is named
    // after.
    const Case cases[] = {
        {"defaults: overrides 0", false, {0, 0, 0, 0}, false, false, true, 7},
        {"all overrides set", false, {1, 2, 2, 1}, false, false, true, 5},
        {"one override 0", false, {1, 2, 0, 1}, false, false, true, 7},
        {"black-point compensation", true, {1, 1, 1, 1}, false, false, true, 8},
        {"object links", false, {1, 1, 1, 1}, true, false, true, 7},
        {"image links, images follow objects", false, {1, 1, 1, 1}, false, true, true, 5},
        {"image links, own images", false, {1, 1, 1, 1}, false, true, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeColorManagement visitor;
        visitor.SetUseBlackPointCompensation(c.blackPoint);
        visitor.SetOverrideSourceProfiles(c.overrides[0], 1);
        visitor.SetOverrideTargetProfiles(c.overrides[1], 1);
        visitor.SetOverrideSourceProfiles(c.overrides[2], 0);
        visitor.SetOverrideTargetProfiles(c.overrides[3], 0);
        // Device links are numbered like the modes: 1 for the objects, 0 for the images.
        if (c.objectLinks)
            visitor.SetDeviceLinks(links, 1);
        if (c.imageLinks)
            visitor.SetDeviceLinks(links, 0);
        // This decides whether the images' links count. With the images following the objects the
        // row stays at version 5, with settings of their own it needs 7.
        visitor.SetAllObjectsSame(c.allSame);
        EXPECT_EQ(visitor.StoredVersion(), c.version);
        // Links are copied by a clone.
        std::unique_ptr<GOVisitorBase> clone(visitor.Clone());
        // A clone that lost its links would fall back to version 5 in the row with object links,
        // so comparing the version is enough to see that they were copied.
        EXPECT_EQ(static_cast<GOVChangeColorManagement&>(*clone).StoredVersion(), c.version);
    }
}

// Records without a repository entry name are not read; any readable record starts from the
// reading defaults, and tags a version does not have keep them.
TEST(GOVChangeColorManagementTest, RecordsWithoutTheEntryNameAreNotRead) {
    recordfile::RecordDocument document;
    {
        GOTaggedRecord record(document.Record(), false, false);
        // The intent is stored, but the record has no string under kMaxID. Reading still returns
        // true and leaves the constructor's values, -2 for the intent and -1 for the engine.
        record.WriteLong(6, 3);
        GOVChangeColorManagement visitor;
        EXPECT_TRUE(visitor.ReadSettings(record));
        EXPECT_EQ(visitor.GetRenderingIntent(1), -2);
        EXPECT_EQ(visitor.GetEngineType(), -1);
    }
    // The expected results of reading one and the same record under different versions. The mode
    // of tag 4 counts from version 3 and the intent of tag 6 from version 4; under version 3 the
    // intent is therefore 0, the reading default, and not the constructor's -2.
    struct Case {
        int32_t version;  // 0: no version list
        int32_t intent;
        int32_t mode;
        // Tag 8 is read from version 5 on. Before that the reading default 1 applies, which
        // differs from the constructor's -1.
        int32_t engine;
        // Versions 5 and 6 take the flag of tag 10, whose true reads as 1. From version 7 on the
        // number in tag 14 counts, here 2.
        int32_t overrideSource;
        // This doesn't simply switch on at some version: 6 and 8 have tag 18 and 7 does not, so
        // its true is read under 6, passed over under 7 and read again under 8.
        bool blackPoint;
    };
    // Version 9 is newer than the class: such a list reads as the newest version. Every record
    // here holds tag 4 = 1, 6 = 3, 8 = 3, 10 = true, 14 = 2 and 18 = true.
    const Case cases[] = {
        {0, 0, 0, 1, 0, false},  {2, 0, 0, 1, 0, false}, {3, 0, 1, 1, 0, false},
        {4, 3, 1, 1, 0, false},  {5, 3, 1, 3, 1, false}, {6, 3, 1, 3, 1, true},
        {7, 3, 1, 3, 2, false},  {8, 3, 1, 3, 2, true},  {9, 3, 1, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        recordfile::RecordDocument each;
        GOTaggedRecord record(each.Record(), false, false);
        // The entry name that makes a record readable; it stays the same in all cases, so the
        // differences come from the version list.
        record.WriteString(GOVisitorIdentity::kMaxID, GBuffer("2095"), true);
        record.WriteLong(4, 1);
        record.WriteLong(6, 3);
        record.WriteLong(8, 3);
        record.WriteBool(10, true);
        record.WriteLong(14, 2);
        record.WriteBool(18, true);
        // Without a list the record reads as one of version 2 does: the first two rows expect the
        // same values.
        if (c.version > 0)
            record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{c.version});
        GOVChangeColorManagement visitor;
        EXPECT_TRUE(visitor.ReadSettings(record));
        EXPECT_EQ(visitor.GetRenderingIntent(1), c.intent);
        EXPECT_EQ(visitor.GetMode(1), c.mode);
        EXPECT_EQ(visitor.GetEngineType(), c.engine);
        EXPECT_EQ(visitor.GetOverrideSourceProfiles(1), c.overrideSource);
        EXPECT_EQ(visitor.GetUseBlackPointCompensation(), c.blackPoint);
        // Nothing written above concerns this setting, so it has to come back as true.
        EXPECT_TRUE(visitor.GetAllObjectsSame());
        // The keyed settings follow what was read.
        EXPECT_EQ(*Setting<int32_t>(visitor, "EngineType"), visitor.GetEngineType());
    }
}

// Sends an action through a real file: SaveNew writes it and Reopen builds a new one from what is
// on disk. GoogleTest makes a new fixture object for each test, so each has its own scratch folder
// and tag flags.
class ChangeColorManagementFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& path : {kISOCoated, kSRGB, kAdobeRGB, kGray, kLab})
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        GOVInstallColourVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        mPath = mFolder.Path("settings.oal");
    }
    void TearDown() override {
        GOVLibraryShutdown();
        KeepSpaceMap();
        GOVRemoveColourVisitors();
    }

    // A new file holding the action, saved.
    void SaveNew(const GOVisitorBase& visitor) {
        GmActionListFile file(recordfile::PathOf(mPath), true);
        ASSERT_NE(file.GetActionList(), nullptr);
        GmtVisitorNode root;
        std::unique_ptr<GOVisitorBase> held(visitor.Clone());
        root.AppendChild(held.get());
        WriteVisitorTree(root, *file.GetActionList());
        // This frees the nodes and not the visitors they point to. held remains the owner of the
        // clone and frees it at the end of the function; Reopen relies on the same split.
        GmtVisitorNode::DeleteChildren(root);
        ASSERT_TRUE(file.Save());
    }
    // Returns the action read from the file, or null when the file is not valid or doesn't hold
    // exactly one visitor. version becomes -1 unless the record's version list has exactly one
    // entry, and it is left alone when the file is not valid.
    std::unique_ptr<GOVChangeColorManagement> Reopen(int32_t* version) {
        GmActionListFile file(recordfile::PathOf(mPath), false);
        EXPECT_TRUE(file.IsValid());
        if (!file.IsValid())
            return nullptr;
        // The raw record is looked at before the tree is built, so the tests see what is stored
        // and not what the action made of it.
        GOTaggedRecord record(false, false);
        file.GetActionList()->GetItemRecord(0, record);
        GTable<int32_t> versions;
        *version = record.ReadLongTable(GOTaggedRecord::kTagVersions, versions) &&
                           versions.GetCount() == 1
                       ? versions[0]
                       : -1;
        // Tag 14 holds an override as a number and tag 18 the black-point flag. Whether they are
        // stored at all is what tells the record versions apart.
        mHasTag14 = record.Has(14);
        mHasTag18 = record.Has(18);
        GmtVisitorNode root;
        EXPECT_EQ(BuildTree(*file.GetActionList(), root, nullptr), 0);
        GTable<GOVisitorBase*> visitors;
        GmtVisitorNode::CollectVisitors(root, visitors);
        // The collected visitor outlives its node, and the unique_ptr returned below takes it
        // over.
        GmtVisitorNode::DeleteChildren(root);
        EXPECT_EQ(visitors.GetCount(), 1);
        if (visitors.GetCount() != 1)
            return nullptr;
        return std::unique_ptr<GOVChangeColorManagement>(
            dynamic_cast<GOVChangeColorManagement*>(visitors[0]));
    }

    scratch::ScratchFolder mFolder;
    std::string mPath;
    // State of the record Reopen looked at last; both flags are valid only after a Reopen that got
    // as far as the record.
    bool mHasTag14 = false;
    bool mHasTag18 = false;
};

// Compares the members of two actions set by set. An ASSERT in here leaves this function but not
// the calling test.
void ExpectSameSettings(const GOVChangeColorManagement& got, const GOVChangeColorManagement& want) {
    EXPECT_EQ(got.GetAllObjectsSame(), want.GetAllObjectsSame());
    EXPECT_EQ(got.GetEngineType(), want.GetEngineType());
    EXPECT_EQ(got.GetUseBlackPointCompensation(), want.GetUseBlackPointCompensation());
    for (int32_t set : {1, 0}) {
        SCOPED_TRACE(set);
        EXPECT_EQ(got.GetMode(set), want.GetMode(set));
        EXPECT_EQ(got.GetRenderingIntent(set), want.GetRenderingIntent(set));
        EXPECT_EQ(got.GetSameAsSource(set), want.GetSameAsSource(set));
        EXPECT_EQ(got.GetOverrideSourceProfiles(set), want.GetOverrideSourceProfiles(set));
        EXPECT_EQ(got.GetOverrideTargetProfiles(set), want.GetOverrideTargetProfiles(set));
        for (int32_t i = 0; i < GOVChangeColorManagement::kChoiceCount; ++i) {
            SCOPED_TRACE(kChoiceKeys[i]);
            const NamedColorSpace& a = got.GetChoice(set, i);
            const NamedColorSpace& b = want.GetChoice(set, i);
            EXPECT_EQ(Utf8(a.GetName()), Utf8(b.GetName()));
            EXPECT_TRUE(a == b);
            // Both profiles are read below, so a profile on one side alone has to end the
            // comparison here.
            ASSERT_EQ(a.HasProfile(), b.HasProfile());
            if (a.HasProfile()) {
                // The profiles' data is compared besides the choices, so a carrier that came back
                // with the right name but other contents fails.
                GBuffer first;
                GBuffer second;
                a.GetProfile()->ReadData(first);
                b.GetProfile()->ReadData(second);
                EXPECT_TRUE(first == second) << "the profile's bytes";
            }
        }
    }
}

// Every choice comes back: profiles from the repository's carriers, "(None)", "(Default)" and
// the name of a profile that is not available; the version-8 record keeps every number.
TEST_F(ChangeColorManagementFileTest, RecordsKeepEveryChoiceThroughTheFile) {
    QZV_NEED_TOOLS("qpdf");
    GOVChangeColorManagement written;
    written.SetAllObjectsSame(false);
    written.SetEngineType(3);
    written.SetUseBlackPointCompensation(true);
    // In the pairs of calls below the objects and the images get different values, so a record
    // that swaps the two sets can't pass.
    written.SetModeForRole(1, 1);
    written.SetModeForRole(2, 0);
    written.SetRenderingIntent(3, 1);
    written.SetRenderingIntent(1, 0);
    written.SetOverrideSourceProfiles(1, 1);
    written.SetOverrideTargetProfiles(0, 1);
    written.SetOverrideSourceProfiles(2, 0);
    written.SetOverrideTargetProfiles(1, 0);
    written.SetSameAsSource(true, 0);
    // Profile setters count 0 for the objects and 1 for the images. Four profiles go to the
    // objects and two to the images, the six carriers counted at the end.
    written.SetSourceDeviceGray(ProfileAt(kGray), 0);
    written.SetSourceDeviceRGB(ProfileAt(kSRGB), 0);
    written.SetTargetDeviceCMYK(ProfileAt(kISOCoated), 0);
    written.SetTargetLab(ProfileAt(kLab), 0);
    written.SetSourceDeviceRGB(ProfileAt(kAdobeRGB), 1);
    written.SetTargetDeviceCMYK(ProfileAt(kISOCoated), 1);
    // The members go into the keyed settings before two keys are replaced, because LoadSettings
    // below takes the members back from the keys.
    written.PublishValues();
    // "(None)" and a profile not available, given as the pane gives them.
    NamedColorSpace none;
    none.SetName(GString("(None)"));
    written.SetSetting(GBuffer("TargetDeviceGray"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<NamedColorSpace>(none)));
    NamedColorSpace missing;
    missing.SetName(GString("Gone Profile v1"));
    written.SetSetting(GBuffer("SourceDeviceCMYK_Images"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<NamedColorSpace>(missing)));
    written.LoadSettings();
    // The loaded choices took role and kind from the values; the record gives them back their
    // own, as does this copy of what is expected.
    GOVChangeColorManagement expected(written);
    {
        NamedColorSpace noneChoice = none;
        // The place of TargetDeviceGray: target role 0, gray kind 2.
        noneChoice.SetRole(0);
        noneChoice.SetKind(2);
        expected.SetSetting(GBuffer("TargetDeviceGray"),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<NamedColorSpace>(noneChoice)));
        NamedColorSpace missingChoice = missing;
        // The place of SourceDeviceCMYK_Images: source role 1, CMYK kind 4.
        missingChoice.SetRole(1);
        missingChoice.SetKind(4);
        expected.SetSetting(GBuffer("SourceDeviceCMYK_Images"),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<NamedColorSpace>(missingChoice)));
        expected.LoadSettings();
    }
    // Black-point compensation is on, which needs version 8 whatever the overrides are.
    ASSERT_EQ(written.StoredVersion(), 8);
    SaveNew(written);
    int32_t version = 0;
    const std::unique_ptr<GOVChangeColorManagement> read = Reopen(&version);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(version, 8);
    EXPECT_TRUE(mHasTag14);
    EXPECT_TRUE(mHasTag18);
    ExpectSameSettings(*read, expected);
    // The file is sound, and the profiles travel as ICCBased carriers marked with the action's
    // tag: six carriers, one per choice with a profile.
    std::string check;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + mPath + "' 2>&1", &check), 0) << check;
    std::string content;
    // The qdf form writes streams and dictionaries out readably, and grep -c counts the lines that
    // match, so each marked carrier has to give one line. The pipeline's status is grep's, and 0
    // means at least one match.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --qdf --object-streams=disable '" + mPath +
                                           "' - | grep -ac '/ChangeColorRemapping'",
                                       &content),
              0);
    EXPECT_EQ(std::stoi(content), 6);
    std::string icc;
    shellcommand::RunCommand("qpdf --qdf --object-streams=disable '" + mPath +
                                 "' - | grep -ac '/ICCBased'",
                             &icc);
    // The six choices use five different profiles, one of them twice, so this count is held only
    // against a lower bound.
    EXPECT_GE(std::stoi(icc), 4);
}

// A record of version 5 keeps the overrides only as flags; with any override 0 the record is of
// version 7 and reads back exactly; neither holds tag 18.
TEST_F(ChangeColorManagementFileTest, OverridesReadBackAsTheirVersionStoresThem) {
    struct Case {
        int32_t overrides[4];
        int32_t version;
        // Differs from the written numbers where version 5 can't hold them. In the second row the
        // objects' target override 3 is kept as a flag and comes back as 2.
        int32_t readBack[4];
    };
    const Case cases[] = {
        {{1, 2, 2, 1}, 5, {1, 2, 2, 1}},
        {{1, 3, 1, 1}, 5, {1, 2, 1, 1}},
        {{0, 2, 1, 0}, 7, {0, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GOVChangeColorManagement written;
        written.SetOverrideSourceProfiles(c.overrides[0], 1);
        written.SetOverrideTargetProfiles(c.overrides[1], 1);
        written.SetOverrideSourceProfiles(c.overrides[2], 0);
        written.SetOverrideTargetProfiles(c.overrides[3], 0);
        written.SetEngineType(2);
        SaveNew(written);
        int32_t version = 0;
        const std::unique_ptr<GOVChangeColorManagement> read = Reopen(&version);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(mHasTag14, c.version == 7);
        EXPECT_FALSE(mHasTag18);
        EXPECT_EQ(read->GetOverrideSourceProfiles(1), c.readBack[0]);
        EXPECT_EQ(read->GetOverrideTargetProfiles(1), c.readBack[1]);
        EXPECT_EQ(read->GetOverrideSourceProfiles(0), c.readBack[2]);
        EXPECT_EQ(read->GetOverrideTargetProfiles(0), c.readBack[3]);
        EXPECT_EQ(read->GetEngineType(), 2);
        // The constructor's intent -2 travels as written.
        EXPECT_EQ(read->GetRenderingIntent(1), -2);
    }
}

} // namespace govchangecolormanagementtest
