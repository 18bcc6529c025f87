// Rendering-intent names from every place a content gives one: an ExtGState's RI, the ri
// operator and an inline image's own Intent, through the intent check's run list.
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrDefaultLogging.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/output/GOVChangeRenderingIntent.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govrenderingintentnamestest {

using Counts = std::vector<int>;

class RenderingIntentNamesTest
    : public pikepdfrunlisttest::PikepdfRunListTest<RenderingIntentNamesTest> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/conformance/make_intent_name_fixtures.py"));
    }

    // The instances per page the check's run entries leave.
    Counts PagesReported(GOVCheckRenderingIntent check, const std::string& file) {
        GODocument document(pikepdffixtures::PathOf(file));
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        GOVCheckRenderingIntent* run = runlistfixture::EntryOf<GOVCheckRenderingIntent>(entries);
        EXPECT_NE(run, nullptr);
        return run ? PageInstances(document, run->GetRecordConfiguration()) : Counts();
    }
};

// See make_intent_name_fixtures.py: 0 ExtGState RI /Custom, 1 "/Custom ri", 2 inline image
// /Intent /Custom, 3 inline image /Intent /Perceptual under "/Custom ri", 4 inline image under
// an ExtGState RI /Perceptual, 5 inline image /Intent /Saturation in a form.
TEST_F(RenderingIntentNamesTest, EveryPlaceOfAnIntentNameIsRead) {
    using C = GOVCheckRenderingIntent;
    struct Case {
        const char* name;
        int32_t checkOperator;
        const char* intent;
        int32_t purpose;
        Counts pages;
    };
    const Case kCases[] = {
        // The rule of the four standard names: a custom name wherever it is given.
        {"non-standard names", C::kNonStandard, "", C::kEveryElement, {1, 1, 1, 0, 0, 0}},
        {"perceptual images", C::kEquals, "Perceptual", C::kImages, {0, 0, 0, 1, 1, 0}},
        {"saturation images", C::kEquals, "Saturation", C::kImages, {0, 0, 0, 0, 0, 1}},
        {"images without an intent", C::kNoIntent, "", C::kImages, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            PagesReported(C(c.purpose, GBuffer(c.intent), c.checkOperator), Fixture("intents.pdf")),
            c.pages);
    }
}

// The fix replaces an inline image's own name, so the check finds the new one afterwards.
TEST_F(RenderingIntentNamesTest, TheFixReplacesAnInlineImagesOwnIntent) {
    const std::string output = Fixture("fixed.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(Fixture("intents.pdf")));
        GOVChangeRenderingIntent fix{GBuffer("Perceptual")};
        runlistfixture::Entries entries;
        fix.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Expand({&fix}, entries);
        // The pages are held until their contents are committed.
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }
    using C = GOVCheckRenderingIntent;
    EXPECT_EQ(PagesReported(C(C::kEveryElement, GBuffer(""), C::kNonStandard), output),
              Counts(6, 0));
    EXPECT_EQ(PagesReported(C(C::kImages, GBuffer("Saturation"), C::kEquals), output),
              Counts(6, 0));
    // pikepdf reads the inline image's own intent back.
    const std::string intent = Shell(
        std::string(pikepdffixtures::kPython) +
        " -c \"import pikepdf,sys; p=pikepdf.open(sys.argv[1]); "
        "[print(o[0].obj.get('/Intent')) for o, op in pikepdf.parse_content_stream(p.pages[2]) "
        "if str(op) == 'INLINE IMAGE']\" '" +
        output + "'");
    EXPECT_EQ(intent, "/Perceptual\n");
}

} // namespace govrenderingintentnamestest
