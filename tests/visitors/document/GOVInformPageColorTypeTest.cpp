// The page colour type runs as an action of a list over pages pikepdf wrote: the type of each
// page against Ghostscript's ink coverage of the same page (inkcov at 72 dpi), its page numbers,
// the "No pages" finding and its identity.
#include "visitors/document/GOVInformPageColorType.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/GhostscriptInkCoverage.h"
#include "tests/visitors/document/RenderingStart.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govinformpagecolortypetest {

void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("gs", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_empty_page_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

class PageColorTypeTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(mRendering.Start());
    }

    // The entries of the inventory reporting at warning level.
    void Expand(runlistfixture::Entries& entries) {
        GOVInformPageColorType inform;
        inform.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Expand({&inform}, entries);
    }

    std::string mFolder;
    renderingstart::RenderingStart mRendering;
};

// The pages of the fixture cover white fills, black fills and text, cyan outside the crop box,
// a small cyan square in a corner, content in a hidden layer and magenta inside a form; the
// media box is what both render (Ghostscript renders the crop box, so it reads the copy without
// crop boxes).
TEST_F(PageColorTypeTest, EachPageHasTheTypeOfTheInkGhostscriptFinds) {
    const auto coverages = ghostscriptinkcoverage::PageCoverages(mFolder + "/media.pdf");
    ASSERT_EQ(coverages.size(), 10u);
    std::vector<int> expected;
    for (const auto& c : coverages)
        expected.push_back(ghostscriptinkcoverage::ColorType(c));
    // The fixture's intent, so that a Ghostscript that rendered nothing fails here.
    ASSERT_EQ(expected, (std::vector<int>{0, 0, 1, 2, 2, 0, 1, 0, 1, 2}));

    GODocument document(pikepdffixtures::PathOf(mFolder + "/pages.pdf"));
    runlistfixture::Entries entries;
    Expand(entries);
    Run(entries, document);
    auto* run = runlistfixture::EntryOf<GOVInformPageColorType>(entries);
    ASSERT_NE(run, nullptr);
    GrRecordConfiguration* configuration = run->GetRecordConfiguration();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4311820);
    const auto types = PageValues(document, configuration, "ColorType");
    const auto numbers = PageValues(document, configuration, "PageNumber");
    ASSERT_EQ(types.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(types[i].size(), 1u);
        EXPECT_TRUE(types[i][0]->Equals(GrValueNumber(expected[i])));
        ASSERT_EQ(numbers[i].size(), 1u);
        EXPECT_TRUE(numbers[i][0]->Equals(GrValueNumber(double(i))));
    }
    // Pages were scanned: no "No pages" finding under the document.
    EXPECT_EQ(run->GetColorType(), expected.back());
    EXPECT_TRUE(run->HasLogged());
}

// A document left without a page scanned says "No pages"; one blank page is type 0.
TEST_F(PageColorTypeTest, NoPagesAndABlankPage) {
    GODocument document(pikepdffixtures::PathOf(mFolder + "/one.pdf"));
    {
        runlistfixture::Entries entries;
        Expand(entries);
        auto* run = runlistfixture::EntryOf<GOVInformPageColorType>(entries);
        ASSERT_NE(run, nullptr);
        runlistfixture::RunEntry(*run, document, {});
        EXPECT_FALSE(run->HasLogged());
        GrRecordConfiguration* configuration = run->GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        // The nothing-found finding went to a configuration of its own.
        EXPECT_EQ(PageValues(document, configuration, "ColorType")[0].size(), 0u);
    }
    runlistfixture::Entries entries;
    Expand(entries);
    Run(entries, document);
    auto* run = runlistfixture::EntryOf<GOVInformPageColorType>(entries);
    ASSERT_NE(run, nullptr);
    const auto types = PageValues(document, run->GetRecordConfiguration(), "ColorType");
    ASSERT_EQ(types.size(), 1u);
    ASSERT_EQ(types[0].size(), 1u);
    EXPECT_TRUE(types[0][0]->Equals(GrValueNumber(0)));
}

// A page too large to render within the pixel limit is refused, through the exception handler,
// and the run goes on to the next page.
TEST_F(PageColorTypeTest, AHugePageIsRefusedAndTheRunGoesOn) {
    GODocument document(pikepdffixtures::PathOf(mFolder + "/huge.pdf"));
    runlistfixture::Entries entries;
    Expand(entries);
    Run(entries, document);
    auto* run = runlistfixture::EntryOf<GOVInformPageColorType>(entries);
    ASSERT_NE(run, nullptr);
    const auto types = PageValues(document, run->GetRecordConfiguration(), "ColorType");
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].size(), 0u);
    ASSERT_EQ(types[1].size(), 1u);
    EXPECT_TRUE(types[1][0]->Equals(GrValueNumber(1)));
}

TEST(PageColorTypeIdentityTest, NameCategoryAndStoredForm) {
    GOVInformPageColorType inform;
    EXPECT_EQ(inform.GetID(), 4874);
    EXPECT_EQ(inform.GetKind(), GOVisitorBase::kInform);
    EXPECT_EQ(inform.GetCategory(), 19);
    EXPECT_EQ(inform.NothingFoundMessageID(), 4309876);
    GString name;
    inform.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Gather page color type");
    // Without the colour family in this program the inventory runs as itself.
    if (GetRegisteredVisitorKind(4804) < 0) {
        GTable<GOVisitorBase*> list;
        inform.ExpandInto(list);
        ASSERT_EQ(list.GetCount(), 1);
        std::unique_ptr<GOVisitorBase> only(list[0]);
        EXPECT_NE(dynamic_cast<GOVInformPageColorType*>(only.get()), nullptr);
    }
}

} // namespace govinformpagecolortypetest
