// The zero-fill line-art check and the colour-management presence check run as actions of a list
// over pages pikepdf wrote; which sub-paths enclose no area follows from the outlines the fixture
// script lists, as the check's rule defines it.
#include "visitors/output/GOVCheckICMPresent.h"
#include "visitors/output/GOVCheckZeroFillLineArt.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govzerofilllineart {

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class ZeroFillLineArtTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/output/make_zero_fill_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
    }
    std::string mFolder;
};

TEST_F(ZeroFillLineArtTest, SubPathsThatEncloseNoAreaAreReportedOneByOne) {
    GODocument document(pikepdffixtures::PathOf(mFolder + "/zero-fill.pdf"));
    GOVCheckZeroFillLineArt check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&check}, entries);
    Run(entries, document);
    auto* run = runlistfixture::EntryOf<GOVCheckZeroFillLineArt>(entries);
    ASSERT_NE(run, nullptr);
    GrRecordConfiguration* configuration = run->GetRecordConfiguration();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4312300);
    // The pages in the order of the fixture script's list.
    EXPECT_EQ(PageInstances(document, configuration),
              (std::vector<int>{1, 0, 0, 1, 1, 1, 2, 1, 0, 0}));
}

// Points are the same within the engine's tolerance; a control point never cancels an end point
// at the same place.
TEST(ZeroFillLineArtOutlineTest, OutlinesCollapseAsTheRuleSays) {
    using P = GPointBase<double>;
    GOPathSegments almost;
    almost.MoveTo(P{10, 10});
    almost.LineTo(P{100, 100});
    almost.LineTo(P{10.0000000001, 10});
    EXPECT_TRUE(GOVCheckZeroFillLineArt::EnclosesNoArea(almost));
    GOPathSegments apart;
    apart.MoveTo(P{10, 10});
    apart.LineTo(P{100, 100});
    apart.LineTo(P{10.5, 10});
    EXPECT_FALSE(GOVCheckZeroFillLineArt::EnclosesNoArea(apart));
    GOPathSegments curve;
    curve.MoveTo(P{10, 10});
    curve.CurveTo(P{50, 90}, P{10, 10}, P{10, 10});
    EXPECT_FALSE(GOVCheckZeroFillLineArt::EnclosesNoArea(curve));
    GOPathSegments point;
    point.MoveTo(P{10, 10});
    EXPECT_TRUE(GOVCheckZeroFillLineArt::EnclosesNoArea(point));
}

TEST(ZeroFillLineArtOutlineTest, IdentitiesOfBothChecks) {
    GOVCheckZeroFillLineArt zero;
    GOVCheckICMPresent icm;
    GString name;
    zero.GetName(name);
    EXPECT_EQ(Text(name), "Check for zero fill line art");
    zero.GetDescription(name);
    EXPECT_EQ(Text(name), "Check for zero fill line art");
    icm.GetName(name);
    EXPECT_EQ(Text(name), "Check for color management presence");
    EXPECT_EQ(zero.GetFlags(), 0xC01F080u);
    EXPECT_EQ(icm.GetFlags(), 0u);
    EXPECT_TRUE(icm.CanReportFailure());
    EXPECT_EQ(icm.GetSelectVisitor(), nullptr);
}

} // namespace govzerofilllineart
