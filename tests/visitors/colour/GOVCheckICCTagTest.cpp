// The ICC-tag check through an action list's run list over a pikepdf page of seven objects
// (DeviceCMYK fill, ICC CMYK fill, ICC RGB fill, Indexed over ICC RGB, Separation over ICC CMYK,
// ICC CMYK stroke, ICC RGB fill stroked in DeviceRGB), and the records of the check and select.
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/GOObjectRepository.h"
#include "model/resources/GOICCSpace.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOICCSpaceValue.h"
#include "visitors/colour/GOVCheckICCTag.h"
#include "visitors/colour/GOVSelectICCTag.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govcheckicctagtest {

class CheckICCTagTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_icc_check_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }

    int Reported(GOVCheckICCTag& check) {
        GODocument document(pikepdffixtures::PathOf(Folder()->Path("objects.pdf")));
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        return Instances(document,
                         runlistfixture::EntryOf<GOVCheckICCTag>(entries)->GetRecordConfiguration());
    }
};

TEST_F(CheckICCTagTest, TheCheckReportsWhatTheInvertedSelectChooses) {
    struct Case {
        const char* name;
        int32_t checkType;
        int32_t fillStroke;
        int reported;
    };
    const Case cases[] = {
        // Not tagged: the DeviceCMYK fill, the Separation and the DeviceRGB stroke.
        {"any profile", 0, 2, 3},
        // Tagged: the ICC fills, the Indexed over ICC and the ICC stroke.
        {"not tagged", 2, 2, 5},
        // Of the CMYK kind and not tagged with the chosen CMYK profile: the DeviceCMYK fill only.
        {"chosen CMYK profile", 1, 2, 1},
        // Fill only: the two device fills and the Separation.
        {"any profile, fills", 0, 0, 2},
        // Stroke only: the DeviceRGB stroke; unstroked objects are left out.
        {"any profile, strokes", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckICCTag check(c.checkType, objectcolourtest::ProfileAt(objectcolourtest::kCMYKProfile));
        check.SetSetting(GBuffer("FillStrokeType"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.fillStroke)));
        check.LoadSettings();
        GString why;
        EXPECT_TRUE(check.Validate(why));
        EXPECT_EQ(Reported(check), c.reported);
    }
}

// The select alone in a run list: which of the seven objects it leaves selected.
TEST_F(CheckICCTagTest, TheSelectAloneChoosesTheObjectsThatMeetTheTest) {
    struct Case {
        const char* name;
        int32_t checkType;
        int32_t fillStroke;
        std::vector<bool> picks;
    };
    const Case cases[] = {
        // Tagged: the ICC fills, the Indexed over ICC, the ICC stroke, the ICC fill stroked in
        // DeviceRGB; a Separation is never tagged.
        {"any profile", 0, 2, {false, true, true, true, false, true, true}},
        {"not tagged", 2, 2, {true, false, false, false, true, false, true}},
        // CMYK kind only, tagged with the chosen profile.
        {"chosen CMYK profile", 1, 2, {false, true, false, false, false, true, false}},
        // Fill only: the stroked-only object is left out.
        {"any profile, fills", 0, 0, {false, true, true, true, false, false, true}},
        {"not tagged, strokes", 2, 1, {false, false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckICCTag check(c.checkType, objectcolourtest::ProfileAt(objectcolourtest::kCMYKProfile));
        const GOVSelectICCTag select(c.checkType, c.fillStroke, check.Select()->GetColorKind(),
                                     check.Select()->GetSpace(), GString(), false);
        GODocument document(pikepdffixtures::PathOf(Folder()->Path("objects.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        ASSERT_FALSE(pages.empty());
        GOContent* content = pages[0]->GetContent();
        ASSERT_NE(content, nullptr);
        std::vector<bool> picks;
        for (int32_t i = 0; i < content->GetCount(); ++i)
            picks.push_back(content->GetAt(i)->IsSelected());
        EXPECT_EQ(picks, c.picks);
    }
}

TEST_F(CheckICCTagTest, RecordsKeepTheProfileAndTheirVersions) {
    GODocument document(pikepdffixtures::PathOf(Folder()->Path("objects.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    struct Case {
        int32_t checkType;
        int32_t fillStroke;
        int32_t checkVersion;
        int32_t selectVersion;
    };
    const Case cases[] = {{0, 2, 1, 1}, {1, 2, 2, 2}, {1, 0, 3, 2}, {2, 1, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.checkType) + "/" + std::to_string(c.fillStroke));
        GOVCheckICCTag written(c.checkType,
                               objectcolourtest::ProfileAt(objectcolourtest::kCMYKProfile));
        written.SetSetting(GBuffer("FillStrokeType"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.fillStroke)));
        written.LoadSettings();
        for (const bool asCheck : {true, false}) {
            GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect),
                                  false, false);
            record.SetRepository(&repository);
            if (asCheck)
                written.WriteSettings(record);
            else
                written.Select()->WriteSettings(record);
            GTable<int32_t> versions;
            ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
            EXPECT_EQ(versions[0], asCheck ? c.checkVersion : c.selectVersion);
            EXPECT_EQ(record.Has(5), c.fillStroke != 2);
            EXPECT_EQ(record.Has(GOVisitorIdentity::kMaxID), c.checkType == 1);
            int32_t stored = 0;
            ASSERT_TRUE(record.ReadLong(2, stored));
            EXPECT_EQ(stored, c.checkType == 1 ? 3 : 1);
            // Each class reads its own record back.
            GOVCheckICCTag readCheck(0, GSharedObject<GCICCProfile>());
            GOVSelectICCTag readSelect(0, 2, 2, GOVSelectICCTag::Space(), GString(), false);
            if (asCheck)
                ASSERT_TRUE(readCheck.ReadSettings(record));
            else
                ASSERT_TRUE(readSelect.ReadSettings(record));
            const GOVSelectICCTag& read = asCheck ? *readCheck.Select() : readSelect;
            EXPECT_EQ(read.GetCheckType(), c.checkType);
            EXPECT_EQ(read.GetFillStroke(), c.fillStroke);
            EXPECT_EQ(read.IsInverted(), asCheck);
            EXPECT_EQ(read.GetSpace().IsNull(), c.checkType != 1);
            if (c.checkType == 1) {
                EXPECT_EQ(read.GetColorKind(), 4);
                EXPECT_TRUE(read.GetSpace()->IsEquivalent(*written.Select()->GetSpace()));
            }
            // A check reads tag 5 only from its own version 3: a select's record of version 2
            // gives the check fill or stroke.
            if (!asCheck && c.fillStroke != 2) {
                GOVCheckICCTag other(0, GSharedObject<GCICCProfile>());
                ASSERT_TRUE(other.ReadSettings(record));
                EXPECT_EQ(other.Select()->GetFillStroke(), 2);
            }
        }
    }
    // A record of version 1 with check type 1 has no profile: it reads without one and is
    // invalid.
    recordfile::RecordDocument old;
    GOTaggedRecord record(old.Record(), false, false);
    record.WriteLong(1, 1);
    record.WriteLong(2, 3);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVCheckICCTag read(0, GSharedObject<GCICCProfile>());
    ASSERT_TRUE(read.ReadSettings(record));
    GString why;
    EXPECT_FALSE(read.Validate(why));
    EXPECT_NE(why.Find(GString("No ICC profile selected"), 0), -1);
}

} // namespace govcheckicctagtest
