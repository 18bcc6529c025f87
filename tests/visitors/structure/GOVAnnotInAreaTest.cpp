// The annotations-in-area checks run as actions of a list over a file pikepdf wrote: pages with
// bleed and trim box, with an art box only, with the media box only and turned by a quarter, and
// annotations inside, partly inside, touching and outside those boxes.
#include "visitors/structure/GOVCheckAnnotInArea.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueStringID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace govannotinareatest {

using IdSets = std::vector<std::set<int32_t>>;

class AnnotInAreaTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        if (!sFolder)
            pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_annot_in_area_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
    }

    // Runs the check; per page the instances and the message ids filed under the key in the
    // record the findings go to.
    void RunCheck(int32_t mode, const char* key) {
        GODocument document(pikepdffixtures::PathOf(mFolder + "/areas.pdf"));
        GOVCheckAnnotInArea check(mode);
        check.CreateSharedState();
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        Run(entries, document);
        auto* run = runlistfixture::EntryOf<GOVCheckAnnotInArea>(entries);
        ASSERT_NE(run, nullptr);
        GrRecordConfiguration* findings = mode == GOVCheckAnnotInArea::kPrintableArea
                                              ? run->GetAreaConfiguration()
                                              : run->GetRecordConfiguration();
        ASSERT_NE(findings, nullptr);
        mInstances = PageInstances(document, findings);
        mIds.clear();
        for (const std::vector<GrValueRef>& values : PageValues(document, findings, key)) {
            std::set<int32_t> ids;
            for (const GrValueRef& value : values) {
                const auto* id = dynamic_cast<const GrValueStringID*>(value.Get());
                ids.insert(id ? id->GetID() : -1);
            }
            mIds.push_back(ids);
        }
        mViolated = run->IsViolated();
        mUnusedInstances = 0;
        if (mode == GOVCheckAnnotInArea::kPrintableArea)
            mUnusedInstances = Instances(document, run->GetRecordConfiguration());
    }

    std::string mFolder;
    std::vector<int> mInstances;
    IdSets mIds;
    bool mViolated = false;
    int mUnusedInstances = 0;
};

// Page 1: the bleed box holds a square, the signature widget partly, the text annotation partly,
// the text-field widget, the widget of no field and the custom annotation; the link only touches
// its edge. Page 2 has only an art box, page 3 only its media box, page 4 is turned.
TEST_F(AnnotInAreaTest, ThePrintableAreaCheckReportsEachAnnotationInsideOrOverlappingByType) {
    RunCheck(GOVCheckAnnotInArea::kPrintableArea, "AnnotationType");
    EXPECT_EQ(mInstances, (std::vector<int>{6, 1, 1, 2}));
    EXPECT_EQ(mIds, (IdSets{{1130004, 1130000, 4310972, 4310971, 1130016, 1130019},
                            {1130004},
                            {1130004},
                            {1130004}}));
    EXPECT_TRUE(mViolated);
    EXPECT_EQ(mUnusedInstances, 0);
}

TEST_F(AnnotInAreaTest, TheTrimBoxCheckReportsTheBoxItUsed) {
    RunCheck(GOVCheckAnnotInArea::kTrimOrArtBox, "PageBox");
    // The signature widget lies outside the trim box.
    EXPECT_EQ(mInstances, (std::vector<int>{5, 1, 1, 2}));
    EXPECT_EQ(mIds, (IdSets{{4308608}, {4308607}, {4308607}, {4308608}}));
    EXPECT_TRUE(mViolated);
}

} // namespace govannotinareatest
