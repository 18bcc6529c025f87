// The rendering-intent selection and fix over files pikepdf wrote: which content objects each
// comparator picks, what the fix sets and reports, and the stored records with their versions.
#include "visitors/output/GOVSelectByRenderingIntent.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace govrenderingintenttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Picks = std::vector<bool>;

class RenderingIntentTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_device_parameter_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // What the select picks of the first page's content objects, in content order.
    static Picks PicksOf(const std::string& file, GOVSelect& select) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        const GSharedObject<GOPage> page = document.GetPage(0);
        GOContent* content = page->GetContent();
        Picks picks;
        if (!content) {
            ADD_FAILURE() << "no content";
            return picks;
        }
        const GOContextStack::Token documentToken = GOContextStack::SetCurrentDocument(&document);
        const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
        const GOContextStack::Token contentToken = GOContextStack::PushContent(content);
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* object = content->GetAt(i);
            object->PushSelection(false);
            object->Process(select);
            picks.push_back(object->IsSelected());
            object->Pop();
            object->Pop();
        }
        GOContextStack::Pop(contentToken);
        GOContextStack::Pop(pageToken);
        GOContextStack::Pop(documentToken);
        return picks;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> RenderingIntentTest::sFolder;

// The intents of intents.pdf in content order, as mutool reads them (0 perceptual,
// 1 relative colorimetric, also for none and for an unknown name, 2 saturation, 3 absolute).
TEST_F(RenderingIntentTest, TheFixtureHoldsTheIntentsItSays) {
    QZV_NEED_TOOLS("mutool");
    std::string trace;
    ASSERT_EQ(shellcommand::RunCommand("mutool trace '" + Fixture("intents.pdf") + "'", &trace), 0);
    std::string intents;
    for (size_t at = trace.find(" ri=\""); at != std::string::npos;
         at = trace.find(" ri=\"", at + 1))
        intents += trace.substr(at + 5, 1);
    EXPECT_EQ(intents, "102113");
}

TEST_F(RenderingIntentTest, SelectsByComparatorAndObjectType) {
    using S = GOVSelectByRenderingIntent;
    struct Case {
        const char* name;
        const char* wanted;
        int32_t purpose;
        int32_t comparator;
        Picks expected;
    };
    // None, Perceptual (path), Saturation (text), RelativeColorimetric (image XObject),
    // perceptual (path), AbsoluteColorimetric (inline image).
    const Case cases[] = {
        {"equal", "Perceptual", S::kEveryElement, S::kEqual, {0, 1, 0, 0, 0, 0}},
        {"equal image", "RelativeColorimetric", S::kEveryElement, S::kEqual, {0, 0, 0, 1, 0, 0}},
        {"not equal", "Perceptual", S::kEveryElement, S::kNotEqual, {1, 0, 1, 1, 1, 1}},
        {"set", "", S::kEveryElement, S::kSet, {0, 1, 1, 1, 1, 1}},
        {"not set", "", S::kEveryElement, S::kNotSet, {1, 0, 0, 0, 0, 0}},
        {"none or standard", "", S::kEveryElement, S::kNoneOrStandard, {1, 1, 1, 1, 0, 1}},
        {"non-standard", "", S::kEveryElement, S::kNonStandard, {0, 0, 0, 0, 1, 0}},
        {"texts", "", S::kTexts, S::kSet, {0, 0, 1, 0, 0, 0}},
        {"paths", "", S::kPaths, S::kSet, {0, 1, 0, 0, 1, 0}},
        {"images", "", S::kImages, S::kSet, {0, 0, 0, 1, 0, 1}},
        {"texts never images", "AbsoluteColorimetric", S::kTexts, S::kEqual, {0, 0, 0, 0, 0, 0}},
        {"paths and texts", "", S::kPaths | S::kTexts, S::kNotSet, {1, 0, 0, 0, 0, 0}},
        {"no type", "", 0, S::kNotSet, {0, 0, 0, 0, 0, 0}},
        {"unknown comparator", "Perceptual", S::kEveryElement, 6975, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectByRenderingIntent select(GBuffer(c.wanted), c.purpose, c.comparator);
        EXPECT_EQ(PicksOf("intents.pdf", select), c.expected);
    }
}

TEST(GOVSelectByRenderingIntentTest, PartnerComparatorsSelectOppositeElements) {
    const char* intents[] = {"", "Perceptual", "perceptual", "Saturation", "Foo"};
    for (int32_t code = GOVSelectByRenderingIntent::kEqual;
         code <= GOVSelectByRenderingIntent::kNonStandard; code += 2)
        for (const char* intent : intents) {
            SCOPED_TRACE(std::to_string(code) + " " + intent);
            const GBuffer wanted("Perceptual");
            EXPECT_NE(GOVSelectByRenderingIntent::Matches(code, GBuffer(intent), wanted),
                      GOVSelectByRenderingIntent::Matches(code + 1, GBuffer(intent), wanted));
        }
}

class RenderingIntentRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc = GADoc(GAMakeInMemoryDocument()); }
    void TearDown() override { mDoc.Close(); }
    GOTaggedRecord NewRecord() const {
        return GOTaggedRecord(GADict(mDoc, GAObjectImp::kCreateIndirect), false, false);
    }
    static std::vector<int32_t> Versions(const GOTaggedRecord& record) {
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        std::vector<int32_t> out;
        for (int32_t i = 0; i < versions.GetCount(); ++i)
            out.push_back(versions[i]);
        return out;
    }
    GADoc mDoc;
};

TEST_F(RenderingIntentRecordsTest, SelectRecordsCarryTheVersionOlderReadersKnow) {
    using S = GOVSelectByRenderingIntent;
    struct Case {
        const char* wanted;
        int32_t comparator;
        int32_t code;
        int32_t version;
    };
    const Case cases[] = {
        {"AbsoluteColorimetric", S::kEqual, 666, 2}, {"RelativeColorimetric", S::kNotEqual, 667, 2},
        {"Perceptual", S::kNotSet, 668, 2},          {"Saturation", S::kNoneOrStandard, 669, 3},
        {"Saturation", S::kNonStandard, 669, 3},     {"perceptual", S::kEqual, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comparator);
        S written(GBuffer(c.wanted), S::kTexts, c.comparator);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), std::vector<int32_t>{c.version});
        int32_t code = -1;
        EXPECT_TRUE(record.ReadLong(S::kWantedIntentTag, code));
        EXPECT_EQ(code, c.code);
        S read(GBuffer("Saturation"), S::kEveryElement, S::kEqual);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPurpose(), S::kTexts);
        EXPECT_EQ(read.GetComparator(), c.comparator);
        // An unknown name is stored as 0, which leaves the intent the reader had.
        EXPECT_TRUE(read.GetWantedIntent() == GBuffer(c.code ? c.wanted : "Saturation"));
        EXPECT_TRUE(read.GetSetting(GBuffer("WantedIntent")).Get() != nullptr);
    }
}

TEST_F(RenderingIntentRecordsTest, AFirstVersionRecordReadsWithTheEqualComparator) {
    using S = GOVSelectByRenderingIntent;
    const GOTaggedRecord old = NewRecord();
    old.WriteLong(S::kPurposeTag, S::kPaths);
    old.WriteLong(S::kWantedIntentTag, 668);
    old.WriteLong(S::kComparatorTag, S::kNonStandard);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    S read(GBuffer("Saturation"), S::kEveryElement, S::kNotSet);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetPurpose(), S::kPaths);
    EXPECT_TRUE(read.GetWantedIntent() == GBuffer("Perceptual"));
    EXPECT_EQ(read.GetComparator(), S::kEqual);
    // A record of a newer version only is not read.
    const GOTaggedRecord newer = NewRecord();
    newer.WriteLong(S::kPurposeTag, S::kPaths);
    newer.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{4});
    S untouched(GBuffer("Saturation"), S::kImages, S::kNotSet);
    ASSERT_TRUE(untouched.ReadSettings(newer));
    EXPECT_EQ(untouched.GetPurpose(), S::kImages);
    EXPECT_EQ(untouched.GetComparator(), S::kNotSet);
}

TEST(GOVSelectByRenderingIntentTest, SettingsLoadOnlyByValueKind) {
    using S = GOVSelectByRenderingIntent;
    S select(GBuffer("AbsoluteColorimetric"), S::kImages, S::kEqual);
    select.SetSetting(GBuffer("Purpose"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(2048.0)));
    select.SetSetting(GBuffer("WantedIntent"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("Foo"))));
    select.LoadSettings();
    EXPECT_EQ(select.GetPurpose(), S::kImages);
    EXPECT_TRUE(select.GetWantedIntent() == GBuffer("Foo"));
    select.SetSetting(GBuffer("Purpose"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(S::kPaths)));
    select.SetSetting(GBuffer("WantedIntent"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    select.LoadSettings();
    EXPECT_EQ(select.GetPurpose(), S::kPaths);
    EXPECT_TRUE(select.GetWantedIntent() == GBuffer("Foo"));
}

} // namespace govrenderingintenttest
