// The colour-management item: its defaults, its stored record (read back by qpdf and read
// again), the settings its visitor is given, its summary texts and its comparison rules.

#include "profiles/items/GpetColorManagement.h"

#include "core/encodings/GEncoding.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <lcms2.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GpetColorManagementHandle = GpetProfileItem::ProfileHandle;

const std::string kGpetColorManagementSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kGray = "/usr/share/color/icc/Gray.icc";

// Opens the file with Little CMS directly instead of through the profile cache, so the
// precondition doesn't depend on the code that the tests then use. The handle is closed at once,
// since the answer is all that is wanted.
bool Readable(const std::string& path) {
    cmsHPROFILE profile = cmsOpenProfileFromFile(path.c_str(), "r");
    if (!profile)
        return false;
    cmsCloseProfile(profile);
    return true;
}

// Does not check the result, so a test calls Readable on the path first.
GpetColorManagementHandle OpenProfile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(recordfile::PathOf(path));
}

std::string GpetColorManagementUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Keeps the list's order, so a comparison with an expected vector also checks the sequence of the
// messages.
std::vector<std::string> Texts(const GpetMessageList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(GpetColorManagementUtf8(list.At(i).GetText()));
    return out;
}

// The template argument fixes the stored type. It has to match the type under which the key is
// read back, bool for switches such as 9298 and int32_t for numbers such as 9310.
void SetBool(GpetProfileItem& item, int32_t key, bool value) {
    item.SetSetting(key, MakeSettingValue<bool>(value));
}

void SetLong(GpetProfileItem& item, int32_t key, int32_t value) {
    item.SetSetting(key, MakeSettingValue<int32_t>(value));
}

// Starts from the defaults, so a test states just the settings in which its item differs from a
// new one.
std::unique_ptr<GpetColorManagement> NewItem() {
    auto item = std::make_unique<GpetColorManagement>();
    item->SetDefaults();
    return item;
}

// Registers the item classes before a test runs and supplies a document. The tests use that
// document in two ways: its record takes the item's stored tags, and its PDF document is what a
// GmProfile is built on.
class GpetColorManagementTest : public ::testing::Test {
protected:
    // Other suites may have put creators of their own under the type.
    void SetUp() override { RegisterProfileItemClasses(); }

    recordfile::RecordDocument mDoc;
};

// Stands in for the real maker to show that CreateFixVisitors reaches it. It counts the call and
// leaves the list untouched.
class RecordingMaker : public GpetColorManagementVisitorMaker {
public:
    explicit RecordingMaker(int32_t* calls) : mCalls(calls) {}
    void CreateVisitor(const GpetColorManagementVisitorSettings&, GOVisitorList&) const override {
        ++*mCalls;
    }

private:
    // Not owned. The counter lives in the test, because the maker itself is moved into
    // GpetColorManagement and is out of the test's reach; the counter must outlive the maker's
    // time in place.
    int32_t* mCalls;
};

TEST_F(GpetColorManagementTest, FactoryMakesTheItemWithItsDefaults) {
    const std::unique_ptr<GpetProfileItem> made =
        GpetProfileItemManager::Instance().CreateItem(GpetColorManagement::kTypeID);
    // The cast gives null both when no item was made and when it is of another class, so one check
    // covers the two and guards the calls below.
    ASSERT_NE(dynamic_cast<GpetColorManagement*>(made.get()), nullptr);
    EXPECT_EQ(made->GetNameID(), 205002);
    EXPECT_EQ(made->GetDescriptionID(), 0);
    EXPECT_TRUE(made->HasFix());
    EXPECT_TRUE(made->IsSingleInstance());
    EXPECT_EQ(made->GetVersion(), 1);
    EXPECT_EQ(made->GetClassCode(), 0);
    EXPECT_EQ(made->GetClassFlag(), 0);
    GString name;
    made->GetName(name);
    EXPECT_EQ(GpetColorManagementUtf8(name), "Color Management");

    struct Bool {
        int32_t key;
        bool value;
    };
    // Keys that belong to images lie 100 above those for the other objects: 9298 switches colour
    // management on for the others, 9398 for images. 9295, which uses the same settings for both,
    // is the one switch that starts as true.
    const Bool bools[] = {{9295, true},  {9298, false}, {9299, false}, {9312, false},
                          {9313, false}, {9398, false}, {9399, false}, {9412, false},
                          {9413, false}, {9414, false}};
    for (const Bool& b : bools) {
        SCOPED_TRACE(b.key);
        const GpetProfileItem::ValueHandle* stored = made->GetSetting(b.key);
        ASSERT_NE(stored, nullptr);
        ASSERT_NE(GetValueAs<bool>(stored->Get()), nullptr);
        EXPECT_EQ(*GetValueAs<bool>(stored->Get()), b.value);
    }
    // Reuses the Bool struct for numbers, which works because these defaults are 0 or 1; the cast
    // below turns false and true back into them. A default of 2 or more would need a struct with
    // an int32_t.
    const Bool longs[] = {{9310, 0}, {9410, 0}, {9311, 1}, {9411, 1}};
    for (const Bool& l : longs) {
        SCOPED_TRACE(l.key);
        const GpetProfileItem::ValueHandle* stored = made->GetSetting(l.key);
        ASSERT_NE(stored, nullptr);
        ASSERT_NE(GetValueAs<int32_t>(stored->Get()), nullptr);
        EXPECT_EQ(*GetValueAs<int32_t>(stored->Get()), int32_t(l.value));
    }
    // The sixteen profile slots, eight for the other objects and eight for images. Even keys are
    // sources and odd keys targets, in the order gray, RGB, CMYK, Lab.
    for (int32_t key : {9300, 9301, 9302, 9303, 9304, 9305, 9306, 9307, 9400, 9401, 9402, 9403,
                        9404, 9405, 9406, 9407}) {
        SCOPED_TRACE(key);
        // Starts with text so that an empty name afterwards proves the call has overwritten it.
        GString iccName("unchanged");
        made->GetICCProfileName(key, iccName);
        EXPECT_TRUE(iccName.IsEmpty());
        GpetColorManagementHandle profile;
        EXPECT_FALSE(made->GetICCProfileObject(key, profile));
    }
}

TEST_F(GpetColorManagementTest, RecordHoldsEverySettingAndReadsBack) {
    QZV_NEED_TOOLS("qpdf", "python3");
    QZV_NEED(Readable(kGpetColorManagementSRGB), kGpetColorManagementSRGB + " (icc-profiles-free)");
    scratch::ScratchFolder folder;
    auto item = NewItem();
    // The values set here differ from the defaults, 9295 for instance going from true to false. A
    // setting that was lost on the way would therefore show up when the record is read into an
    // item that has just been given its defaults.
    SetBool(*item, 9295, false);
    SetBool(*item, 9398, true);
    SetBool(*item, 9413, true);
    SetLong(*item, 9310, 4);
    SetLong(*item, 9411, 3);
    item->SetICCProfileSetting(9302, OpenProfile(kGpetColorManagementSRGB), GString("Screen"));
    item->Write(GOTaggedRecord(mDoc.Record(), false, false));
    const std::string path = folder.Path("item.pdf");
    // The saved file is checked twice: qpdf reads it from the path, independently of the library's
    // own reader, and the reopened dictionary feeds Read further down.
    const GADict reopened = mDoc.SaveAndReopen(path);

    const auto entries = recordfile::QpdfRecordEntries(path);
    ASSERT_FALSE(entries.empty());
    // Pairs a record key with the JSON text qpdf gives for its value. In that JSON a text string
    // carries the prefix "u:", so "u:" alone is an empty name. A slot without a profile is still
    // written, as a dictionary that holds just the empty name.
    struct Entry {
        const char* key;
        const char* json;
    };
    const Entry expected[] = {
        {"/100000", "140"},
        {"/100005", "1"},
        {"/9295", "false"},
        {"/9298", "false"},
        {"/9299", "false"},
        {"/9398", "true"},
        {"/9399", "false"},
        {"/9310", "4"},
        {"/9410", "0"},
        {"/9311", "1"},
        {"/9411", "3"},
        {"/9312", "false"},
        {"/9313", "false"},
        {"/9412", "false"},
        {"/9413", "true"},
        {"/9414", "false"},
        {"/9300", "{\"/ICCName\": \"u:\"}"},
        {"/9407", "{\"/ICCName\": \"u:\"}"},
    };
    for (const Entry& e : expected) {
        SCOPED_TRACE(e.key);
        // Ends the test if the key is missing, before at() would throw for it.
        ASSERT_EQ(entries.count(e.key), 1u);
        EXPECT_EQ(entries.at(e.key), e.json);
    }
    ASSERT_EQ(entries.count("/9302"), 1u);
    // Searched in part instead of compared whole, because this entry also holds the embedded
    // profile, whose value the test doesn't pin down.
    EXPECT_NE(entries.at("/9302").find("\"/ICCName\": \"u:Screen\""), std::string::npos);
    EXPECT_NE(entries.at("/9302").find("\"/ICCProfile\""), std::string::npos);

    GpetColorManagement read;
    // Read runs on top of the defaults, as it would for a new item, and the results are compared
    // with the item that was written, not with a second list of constants.
    read.SetDefaults();
    read.Read(GOTaggedRecord(reopened, false, false));
    for (int32_t key : {9295, 9298, 9299, 9312, 9313, 9398, 9399, 9412, 9413, 9414}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ReadBoolSetting(read, key), ReadBoolSetting(*item, key));
    }
    for (int32_t key : {9310, 9410, 9311, 9411}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ReadLongSetting(read, key), ReadLongSetting(*item, key));
    }
    GString name;
    read.GetICCProfileName(9302, name);
    EXPECT_EQ(GpetColorManagementUtf8(name), "Screen");
    GpetColorManagementHandle profile;
    EXPECT_TRUE(read.GetICCProfileObject(9302, profile));
}

TEST_F(GpetColorManagementTest, MissingTagsReadAsFalseAndZero) {
    QZV_NEED(Readable(kGpetColorManagementSRGB), kGpetColorManagementSRGB + " (icc-profiles-free)");
    const GOTaggedRecord record(mDoc.Record(), false, false);
    // The type tag is the one entry written, so the settings read below have no tag in the record.
    record.WriteLong(GOTaggedRecord::kTagID, 140);
    // A new item has 9295 true and 9311 and 9411 at 1. Getting false and 0 after Read shows that a
    // missing tag resets a switch or number and does not leave its default standing.
    auto item = NewItem();
    item->SetICCProfileSetting(9300, OpenProfile(kGpetColorManagementSRGB), GString("Kept"));
    item->Read(record);
    EXPECT_FALSE(ReadBoolSetting(*item, 9295));
    EXPECT_EQ(ReadLongSetting(*item, 9311), 0);
    EXPECT_EQ(ReadLongSetting(*item, 9411), 0);
    // A missing ICC tag leaves the setting as it was.
    GString name;
    item->GetICCProfileName(9300, name);
    EXPECT_EQ(GpetColorManagementUtf8(name), "Kept");
}

TEST_F(GpetColorManagementTest, RenderingIntentMapping) {
    // By the summary texts, the item counts 1 relative colorimetric, 2 absolute colorimetric, 3
    // saturation and 4 perceptual; the visitor gets 3, 4, 2 and 1 for them. Zero stays 0, and
    // values outside the range, here 5 and -1, become 0 too.
    const int32_t expected[][2] = {{0, 0}, {1, 3}, {2, 4}, {3, 2}, {4, 1}, {5, 0}, {-1, 0}};
    for (const auto& pair : expected) {
        SCOPED_TRACE(pair[0]);
        EXPECT_EQ(GpetColorManagement::MapRenderingIntent(pair[0]), pair[1]);
    }
}

TEST_F(GpetColorManagementTest, VisitorSettings) {
    QZV_NEED(Readable(kGpetColorManagementSRGB) && Readable(kGray),
             kGpetColorManagementSRGB + " and " + kGray + " (icc-profiles-free)");
    const GpetColorManagementHandle rgb = OpenProfile(kGpetColorManagementSRGB);
    const GpetColorManagementHandle gray = OpenProfile(kGray);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything and receive
        // the two profiles as arguments.
        void (*setup)(GpetColorManagement&, const GpetColorManagementHandle&,
                      const GpetColorManagementHandle&);
        // What GetVisitorSettings returns: true once a profile is handed over for either role.
        // Switching colour management on is not enough, and the cases without a profile expect
        // false.
        bool handed;
        // The engine as passed on. The stored values 0 and 7 come out as 1, while 3 is kept.
        int32_t engine;
        bool allSame;
        // A mode of 1 switches colour management on and 2 switches it off.
        int32_t otherMode;
        int32_t otherIntent;
        // 1 when key 9313 is on and 2 when it is off. It stays 0 when the other objects are not
        // managed or when their targets are the sources, as there is then no separate target to
        // override.
        int32_t overrideTarget;
        bool sameAsSource;
        // Looks at mSource[1]. The arrays are indexed by colour space, which is half the key's
        // distance from its role's first slot, rounded down: 9302 gives 1 for RGB, 9301 gives 0
        // for gray and 9407 gives 3 for Lab.
        bool rgbSource;
        bool grayTarget;
        // 0 while the images share the other objects' settings; once 9295 is off it follows 9398,
        // with 1 for on and 2 for off.
        int32_t imagesMode;
        bool imagesLabTarget;
    };
    const Case cases[] = {
        {"new item",
         [](GpetColorManagement&, const GpetColorManagementHandle&,
            const GpetColorManagementHandle&) {},
         false, 1, true, 2, 0, 0, false, false, false, 0, false},
        {"source RGB, perceptual",
         [](GpetColorManagement& i, const GpetColorManagementHandle& rgb,
            const GpetColorManagementHandle&) {
             SetBool(i, 9298, true);
             SetLong(i, 9310, 4);
             i.SetICCProfileSetting(9302, rgb, GString("P"));
         },
         true, 1, true, 1, 1, 2, false, true, false, 0, false},
        {"override target on",
         [](GpetColorManagement& i, const GpetColorManagementHandle& rgb,
            const GpetColorManagementHandle&) {
             SetBool(i, 9298, true);
             SetBool(i, 9313, true);
             i.SetICCProfileSetting(9302, rgb, GString("P"));
         },
         true, 1, true, 1, 0, 1, false, true, false, 0, false},
        {"targets are the sources",
         [](GpetColorManagement& i, const GpetColorManagementHandle& rgb,
            const GpetColorManagementHandle& gray) {
             SetBool(i, 9298, true);
             SetBool(i, 9299, true);
             // The target override is on and a gray target is stored below, yet the case expects
             // neither to be handed over: 9299, which makes the sources the targets, takes
             // precedence.
             SetBool(i, 9313, true);
             i.SetICCProfileSetting(9302, rgb, GString("P"));
             i.SetICCProfileSetting(9301, gray, GString("G"));
         },
         true, 1, true, 1, 0, 0, true, true, false, 0, false},
        {"images off",
         [](GpetColorManagement& i, const GpetColorManagementHandle& rgb,
            const GpetColorManagementHandle&) {
             // Separates the images while 9398 keeps its default of false, so they get an explicit
             // mode 2 instead of the 0 of shared settings.
             SetBool(i, 9295, false);
             SetBool(i, 9298, true);
             i.SetICCProfileSetting(9302, rgb, GString("P"));
         },
         true, 1, false, 1, 0, 2, false, true, false, 2, false},
        {"only an images target",
         [](GpetColorManagement& i, const GpetColorManagementHandle& rgb,
            const GpetColorManagementHandle&) {
             SetBool(i, 9295, false);
             SetBool(i, 9398, true);
             // A target for images is enough for the settings to be handed over, even though the
             // other objects stay off with mode 2.
             i.SetICCProfileSetting(9407, rgb, GString("L"));
         },
         true, 1, false, 2, 0, 0, false, false, false, 1, true},
        {"engine 0",
         [](GpetColorManagement& i, const GpetColorManagementHandle&,
            const GpetColorManagementHandle&) { SetLong(i, 9311, 0); },
         false, 1, true, 2, 0, 0, false, false, false, 0, false},
        {"engine 7",
         [](GpetColorManagement& i, const GpetColorManagementHandle&,
            const GpetColorManagementHandle&) { SetLong(i, 9311, 7); },
         false, 1, true, 2, 0, 0, false, false, false, 0, false},
        {"engine 3",
         [](GpetColorManagement& i, const GpetColorManagementHandle&,
            const GpetColorManagementHandle&) { SetLong(i, 9311, 3); },
         false, 3, true, 2, 0, 0, false, false, false, 0, false},
        {"gray target",
         [](GpetColorManagement& i, const GpetColorManagementHandle&,
            const GpetColorManagementHandle& gray) {
             SetBool(i, 9298, true);
             // A lone target counts as a profile just as a lone source does.
             i.SetICCProfileSetting(9301, gray, GString("G"));
         },
         true, 1, true, 1, 0, 2, false, false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = NewItem();
        c.setup(*item, rgb, gray);
        GpetColorManagementVisitorSettings settings;
        // The fields are compared whatever the result is, since the settings are filled in even
        // when false is returned: "engine 3" expects false and still an engine of 3.
        EXPECT_EQ(item->GetVisitorSettings(settings), c.handed);
        EXPECT_EQ(settings.mEngineType, c.engine);
        EXPECT_EQ(settings.mAllObjectsSame, c.allSame);
        EXPECT_EQ(settings.mOtherObjects.mMode, c.otherMode);
        EXPECT_EQ(settings.mOtherObjects.mRenderingIntent, c.otherIntent);
        EXPECT_EQ(settings.mOtherObjects.mOverrideTarget, c.overrideTarget);
        EXPECT_EQ(settings.mOtherObjects.mSameAsSource, c.sameAsSource);
        EXPECT_EQ(!settings.mOtherObjects.mSource[1].IsNull(), c.rgbSource);
        EXPECT_EQ(!settings.mOtherObjects.mTarget[0].IsNull(), c.grayTarget);
        EXPECT_EQ(settings.mImages.mMode, c.imagesMode);
        EXPECT_EQ(!settings.mImages.mTarget[3].IsNull(), c.imagesLabTarget);
        // No case touches 9312, so a managed role has the source override off, stated as 2. With
        // mode 2 the field is left unchecked.
        if (c.otherMode == 1) {
            EXPECT_EQ(settings.mOtherObjects.mOverrideSource, 2);
        }

        // The visitor comes only with a profile, and only through its maker.
        const GmProfile profile(mDoc.Record().GetDoc());
        GOVisitorList list(true);
        if (!c.handed) {
            // Runs with the installed maker in place, so an empty list shows that an item without
            // a profile adds no visitor.
            item->CreateFixVisitors(profile, true, list);
            EXPECT_EQ(list.GetCount(), 0);
            continue;
        }
        // Takes the maker out and keeps it. With none in place, an item that has something to hand
        // over must throw and not drop its fix silently.
        std::unique_ptr<GpetColorManagementVisitorMaker> startMaker =
            GpetColorManagement::SetVisitorMaker(nullptr);
        EXPECT_ANY_THROW(item->CreateFixVisitors(profile, true, list));
        // Local to this pass of the loop, so the maker that points to it has to be replaced before
        // the pass ends; otherwise the static maker would hold a dangling pointer.
        int32_t calls = 0;
        GpetColorManagement::SetVisitorMaker(std::make_unique<RecordingMaker>(&calls));
        // Passes false where the calls above pass true; the maker is expected to be called here as
        // well.
        item->CreateFixVisitors(profile, false, list);
        // The maker the library's start installed stays for the tests that run after this one.
        GpetColorManagement::SetVisitorMaker(std::move(startMaker));
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(GpetColorManagementTest, SummaryTexts) {
    QZV_NEED(Readable(kGpetColorManagementSRGB), kGpetColorManagementSRGB + " (icc-profiles-free)");
    const GpetColorManagementHandle rgb = OpenProfile(kGpetColorManagementSRGB);
    using Texts_ = std::vector<std::string>;
    // The expected texts are compared as a whole and in order, so a heading that appears without
    // its details is part of the expectation.
    struct Case {
        const char* name;
        void (*setup)(GpetColorManagement&, const GpetColorManagementHandle&);
        Texts_ expected;
    };
    const Case cases[] = {
        {"new item",
         [](GpetColorManagement&, const GpetColorManagementHandle&) {},
         {"Use the same settings for all objects", "All Objects", "CMM Engine", "System CMM"}},
        {"other objects with an RGB source",
         [](GpetColorManagement& i, const GpetColorManagementHandle& rgb) {
             SetBool(i, 9298, true);
             // Adds the line about the Output Intent under "Source:". Key 9413, used for the
             // images below, adds the same line at the end of "Target:".
             SetBool(i, 9312, true);
             SetLong(i, 9310, 4);
             i.SetICCProfileSetting(9302, rgb, GString("P"));
         },
         {"Use the same settings for all objects", "All Objects", "Enable color management",
          "Source:", "RGB:", "P", "The Output Intent overrides the selected ICC profiles",
          "Target:", "Use other ICC profile than source", "Rendering intent:", "Perceptual",
          "CMM Engine", "System CMM"}},
        {"targets are the sources",
         [](GpetColorManagement& i, const GpetColorManagementHandle& rgb) {
             SetBool(i, 9298, true);
             // With the targets taken from the sources, the whole "Target:" block is absent from
             // the expected texts.
             SetBool(i, 9299, true);
             SetLong(i, 9310, 1);
             // Lab is set before gray here, yet the texts name gray first: they follow the order
             // of the slots, not the order in which the profiles were set.
             i.SetICCProfileSetting(9306, rgb, GString("L"));
             i.SetICCProfileSetting(9300, rgb, GString("G"));
         },
         {"Use the same settings for all objects", "All Objects", "Enable color management",
          "Source:", "Gray:", "G", "Lab:", "L", "Rendering intent:", "Relative colorimetric",
          "CMM Engine", "System CMM"}},
        {"images apart",
         [](GpetColorManagement& i, const GpetColorManagementHandle& rgb) {
             // The images get a section of their own. The other objects are not enabled, so their
             // heading stands with nothing beneath it.
             SetBool(i, 9295, false);
             SetBool(i, 9398, true);
             SetBool(i, 9399, false);
             SetBool(i, 9413, true);
             SetLong(i, 9410, 3);
             SetLong(i, 9311, 3);
             SetBool(i, 9414, true);
             i.SetICCProfileSetting(9405, rgb, GString("C"));
         },
         {"Use other settings for images than for other objects", "Other Objects", "Images",
          "Enable color management", "Source:", "Target:", "Use other ICC profile than source",
          "CMYK:", "C", "The Output Intent overrides the selected ICC profiles",
          "Rendering intent:", "Saturation", "CMM Engine", "Little CMS",
          "Use black point compensation"}},
        {"black point with the system engine",
         [](GpetColorManagement& i, const GpetColorManagementHandle&) { SetBool(i, 9414, true); },
         {"Use the same settings for all objects", "All Objects", "CMM Engine", "System CMM"}},
        {"black point with engine 2",
         [](GpetColorManagement& i, const GpetColorManagementHandle&) {
             SetBool(i, 9414, true);
             // Black point compensation is mentioned with engine 2 here and with engine 3 above,
             // but not with the default engine 1, as the case before this one shows.
             SetLong(i, 9311, 2);
         },
         {"Use the same settings for all objects", "All Objects", "CMM Engine", "Adobe CMM",
          "Use black point compensation"}},
        {"engine 0 and intent 2",
         [](GpetColorManagement& i, const GpetColorManagementHandle&) {
             // Engine 0 is shown under the same name as engine 2.
             SetLong(i, 9311, 0);
             SetBool(i, 9298, true);
             SetBool(i, 9299, true);
             SetLong(i, 9310, 2);
         },
         {"Use the same settings for all objects", "All Objects", "Enable color management",
          "Source:", "Rendering intent:", "Absolute colorimetric", "CMM Engine", "Adobe CMM"}},
        {"intent 0 and unknown intent",
         [](GpetColorManagement& i, const GpetColorManagementHandle&) {
             SetBool(i, 9295, false);
             SetBool(i, 9298, true);
             SetBool(i, 9299, true);
             SetBool(i, 9398, true);
             SetBool(i, 9399, true);
             // An intent outside the known range is shown as "Perceptual", while the 0 that the
             // other objects keep is shown as "Object defined".
             SetLong(i, 9410, 9);
         },
         {"Use other settings for images than for other objects", "Other Objects",
          "Enable color management", "Source:", "Rendering intent:", "Object defined", "Images",
          "Enable color management", "Source:", "Rendering intent:", "Perceptual", "CMM Engine",
          "System CMM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = NewItem();
        c.setup(*item, rgb);
        GpetItemSummary summary;
        // Fills the summary beforehand to show that AppendSummary replaces what is there: the
        // earlier check piece must be gone, the fix pieces empty and the separator cleared.
        summary.mCheckPieces.Add(GLocalizedMessage(GString("earlier")));
        summary.mFixPieces.Add(GLocalizedMessage(GString("earlier fix")));
        summary.mSeparator = GLocalizedMessage(GString("separator"));
        item->AppendSummary(summary);
        EXPECT_EQ(Texts(summary.mCheckPieces), c.expected);
        EXPECT_EQ(summary.mFixPieces.GetCount(), 0);
        EXPECT_TRUE(summary.mSeparator.GetText().IsEmpty());
    }
}

TEST_F(GpetColorManagementTest, Comparison) {
    // One item in short form; make turns the fields into settings. An empty name stands for a slot
    // without a profile.
    struct Side {
        bool allSame;
        bool other;
        bool images;
        bool sameAsSource;
        int32_t intent;
        const char* rgbSource;
        const char* rgbTarget;
        bool overrideSource;
        bool overrideTarget;
        const char* imagesRgbSource;
    };
    struct Case {
        const char* name;
        Side a;
        Side b;
        // Expected in both directions, since equivalence has to be symmetric. Covering is listed
        // separately for the two sides; among these cases it holds just where one item manages
        // colours and the other does not, and two equal items do not cover each other.
        bool equivalent;
        bool aCoversB;
        bool bCoversA;
    };
    const Side off{true, false, false, false, 0, "", "", false, false, ""};
    // The base for several rows, which change one field at a time: intent 2 instead of 1, or the
    // name "Q" instead of "P", is enough to end the equivalence.
    const Side on{true, true, false, false, 1, "P", "", false, false, ""};
    const Case cases[] = {
        {"neither manages", off, off, true, false, false},
        {"only one manages", on, off, false, true, false},
        {"the same", on, on, true, false, false},
        {"other intent",
         on,
         {true, true, false, false, 2, "P", "", false, false, ""},
         false,
         false,
         false},
        {"other name",
         on,
         {true, true, false, false, 1, "Q", "", false, false, ""},
         false,
         false,
         false},
        // With all objects same the images repeat the other objects' names; apart, the images
        // read their own.
        {"images apart and off, own names differ",
         {true, true, false, false, 0, "P", "", false, false, ""},
         {false, true, false, false, 0, "P", "", false, false, ""},
         false,
         false,
         false},
        {"images apart and off, own names agree",
         {true, true, false, false, 0, "P", "", false, false, ""},
         {false, true, false, false, 0, "P", "", false, false, "P"},
         true,
         false,
         false},
        {"images only",
         {false, false, true, false, 0, "", "", false, false, ""},
         off,
         false,
         true,
         false},
        {"all same hides the images",
         {true, false, true, false, 0, "", "", false, false, ""},
         off,
         true,
         false,
         false},
        {"targets as sources against equal targets",
         {true, true, false, true, 1, "P", "", true, false, ""},
         {true, true, false, false, 1, "P", "P", true, true, ""},
         true,
         false,
         false},
        {"targets as sources against another override",
         {true, true, false, true, 1, "P", "", true, false, ""},
         {true, true, false, false, 1, "P", "P", true, false, ""},
         false,
         false,
         false},
    };
    QZV_NEED(Readable(kGpetColorManagementSRGB), kGpetColorManagementSRGB + " (icc-profiles-free)");
    // A name is stored only with a profile; the comparison reads the names alone.
    const GpetColorManagementHandle rgb = OpenProfile(kGpetColorManagementSRGB);
    // An empty text stores a null handle and so leaves the slot empty. Other names get the same
    // sRGB profile, so a difference between "P" and "Q" can come from the name alone.
    const auto name = [&](GpetColorManagement& item, int32_t key, const char* text) {
        item.SetICCProfileSetting(key, *text ? rgb : GpetColorManagementHandle(), GString(text));
    };
    const GmProfile profile(mDoc.Record().GetDoc());
    // Settings that Side doesn't list, such as the images' own intent 9410, keep their defaults on
    // both sides and can't cause a difference. Where the targets are the sources, the source's
    // name and override also count for the target: "P" overridden equals an explicit target "P"
    // with its override on, but not one with it off.
    const auto make = [&](const Side& s) {
        auto item = NewItem();
        SetBool(*item, 9295, s.allSame);
        SetBool(*item, 9298, s.other);
        SetBool(*item, 9398, s.images);
        SetBool(*item, 9299, s.sameAsSource);
        SetLong(*item, 9310, s.intent);
        SetBool(*item, 9312, s.overrideSource);
        SetBool(*item, 9313, s.overrideTarget);
        name(*item, 9302, s.rgbSource);
        name(*item, 9303, s.rgbTarget);
        name(*item, 9402, s.imagesRgbSource);
        return item;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = make(c.a);
        const auto b = make(c.b);
        // The same profile serves both sides, so the results depend on the two items' settings and
        // not on differing documents.
        EXPECT_EQ(a->IsEquivalentTo(*b, profile, profile), c.equivalent);
        EXPECT_EQ(b->IsEquivalentTo(*a, profile, profile), c.equivalent);
        EXPECT_EQ(a->Covers(*b, profile, profile), c.aCoversB);
        EXPECT_EQ(b->Covers(*a, profile, profile), c.bCoversA);
    }
}

} // namespace
