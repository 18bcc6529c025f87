// The placement checks run as action lists over files pikepdf wrote; the matrices of each
// object are those the fixture script wrote, so the findings follow from them.
#include "visitors/fontsimages/GOVCheckFlipped.h"
#include "visitors/fontsimages/GOVCheckRotated.h"
#include "visitors/fontsimages/GOVCheckSkewed.h"
#include "visitors/fontsimages/GOVCheckXYScalingDifference.h"
#include "visitors/fontsimages/GOVSelectSingleImagePageImage.h"

#include "core/text/GComparatorBase.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVGetSelectedObjects.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace govcheckplacementtest {

using runlistfixture::Entries;

class CheckPlacementTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/fontsimages/make_placement_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    int Findings(const GOVisitorBase& check, const std::string& file) {
        GODocument document(pikepdffixtures::PathOf(sFolder->Path(file)));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        for (const auto& entry : entries)
            if (entry->GetID() == check.GetID())
                return PageInstances(document, entry->GetRecordConfiguration()).at(0);
        return -1;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> CheckPlacementTest::sFolder;

TEST_F(CheckPlacementTest, EachCheckReportsTheObjectsItsMatrixRuleNames) {
    struct Case {
        const char* name;
        std::function<GOVisitorBase*()> make;
        const char* file;
        int findings;
    };
    const Case cases[] = {
        // Only the mirrored square; the half turn keeps its orientation.
        {"flipped", [] { return new GOVCheckFlipped; }, "placement.pdf", 1},
        // 0.02 / 1.0002 is above 0.01745, 0.017 / 1.00014 is not.
        {"sheared", [] { return new GOVCheckSkewed; }, "placement.pdf", 1},
        // Every angle but those at a multiple of 90 degrees: 30, 3, 87 and 10.
        {"rotated", [] { return new GOVCheckRotated(0, 4, false, true); }, "placement.pdf", 4},
        // Folded angles above 0 and below 5: 3 and 87 (folded to 3).
        {"rotated below 5", [] { return new GOVCheckRotated(5, true); }, "placement.pdf", 2},
        // The page turn counts: the unturned square stands at 90 degrees, which is aligned.
        {"rotated page", [] { return new GOVCheckRotated(0, 4, false, true); }, "rotated-page.pdf",
         0},
        {"rotated page, aligned too", [] { return new GOVCheckRotated(0, 4, false, false); },
         "rotated-page.pdf", 1},
        // One image is stretched by 100 %; its difference and both scalings count one each.
        {"scaling", [] { return new GOVCheckXYScalingDifference(15); }, "scaling.pdf", 3},
        // 10 % is not above 10.05.
        {"scaling 10", [] { return new GOVCheckXYScalingDifference(10); }, "scaling.pdf", 3},
        {"scaling 9", [] { return new GOVCheckXYScalingDifference(9); }, "scaling.pdf", 6},
        // Images with an edge of no length paint nothing to compare: of the four only the one
        // stretched by 100 % counts, even with no difference allowed.
        {"edge of no length", [] { return new GOVCheckXYScalingDifference(0); }, "degenerate.pdf",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVisitorBase> check(c.make());
        check->SetSeverity(GrDefaultLogging::kWarning);
        EXPECT_EQ(Findings(*check, c.file), c.findings);
    }
}

// After the select, the selected images of the only page.
TEST_F(CheckPlacementTest, OnlyTheImageOfASingleImagePageIsSelected) {
    const struct {
        const char* file;
        int images;
    } cases[] = {
        {"scan.pdf", 1},
        // A clip path touching the TrimBox does not count as an object of its own.
        {"scan-clip.pdf", 1},
        {"scan-text.pdf", 0},
        {"scan-two.pdf", 0},
        // Covers the TrimBox only in part.
        {"scan-part.pdf", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(sFolder->Path(c.file)));
        GOVSelectSingleImagePageImage select;
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        GOVGetSelectedObjects collect;
        pages.at(0)->Process(collect);
        int images = 0;
        const GTable<GOObject*>& objects = *collect.GetObjects();
        for (int32_t i = 0; i < objects.GetCount(); ++i)
            if (objects[i]->GetKindSet().Intersects(GOObjectKindSet(52)))
                ++images;
        EXPECT_EQ(images, c.images);
        EXPECT_FALSE(pages.at(0)->IsSelected());
    }
}

TEST(GOVCheckRotatedSettingsTest, RecordsTakeTheLowestVersionThatHoldsTheSettings) {
    struct Case {
        int32_t angle;
        int32_t compare;
        bool normalize;
        bool ignoreAligned;
        int32_t version;
    };
    const Case cases[] = {
        {0, 4, false, true, 1},
        {5, GComparatorBase::kLessThan, true, true, 2},
        {5, GComparatorBase::kLessThan, true, false, 3},
        {0, 6, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVCheckRotated written(c.angle, c.compare, c.normalize, c.ignoreAligned);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        GOVCheckRotated read(99, 1, true, false);
        read.ReadSettings(record);
        EXPECT_EQ(read.mAngle, c.angle);
        EXPECT_EQ(read.mCompareRotation, c.compare);
        EXPECT_EQ(read.mNormalize, c.normalize);
        EXPECT_EQ(read.mIgnoreAligned, c.ignoreAligned);
    }
}

} // namespace govcheckplacementtest
