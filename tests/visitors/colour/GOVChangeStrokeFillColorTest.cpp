// The fill-and-stroke colour match through an action list's run list over a pikepdf page:
// pdftoppm renders the output like the page pikepdf made with the colours each setting asks
// for; objects painted on one side only or in one colour already are left and not counted; the
// stored record and the texts.
#include "visitors/colour/GOVChangeStrokeFillColor.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace govchangestrokefillcolortest {

// The tests share one scratch folder, filled with pikepdf-made files by the first SetUp that finds
// none. Inputs and expected files are found there by name through Fixture, and the outputs are
// written beside them.
class ChangeStrokeFillColorTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "pdftoppm");
        // A fatal failure while writing the fixtures returns from SetUp, so gtest does not run the
        // test body and no test dereferences an empty folder pointer.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_stroke_fill_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returned by reference so that WriteFixtures can fill the pointer on the first call. The
    // static lives until the program ends, which keeps the files for the later tests.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The largest difference of a channel between the two files' renderings at 72 dpi.
    static int RenderDifference(const std::string& a, const std::string& b) {
        std::string out;
        const std::string command =
            "pdftoppm -r 72 '" + a + "' '" + a + "-r' && pdftoppm -r 72 '" + b + "' '" + b +
            "-r' && " + pikepdffixtures::kPython +
            " -c \"import sys\n"
            "def read(p):\n"
            "  d=open(p,'rb').read().split(b'\\\\n',3)\n"
            "  return d[1],d[3]\n"
            "sa,pa=read(sys.argv[1]); sb,pb=read(sys.argv[2])\n"
            "print(max(abs(x-y) for x,y in zip(pa,pb)) if sa==sb and len(pa)==len(pb) else 999)\""
            " '" +
            a + "-r-1.ppm' '" + b + "-r-1.ppm' 2>&1";
        // The exit code has to be checked first: atoi turns an error text into 0, which alone
        // would read as equal pictures.
        EXPECT_EQ(shellcommand::RunCommand(command, &out), 0) << out;
        return std::atoi(out.c_str());
    }
};

TEST_F(ChangeStrokeFillColorTest, ObjectsFilledAndStrokedGetOneColour) {
    const struct {
        bool strokeFromFill;
        const char* output;
        const char* expected;
        int32_t message;
    } cases[] = {
        {true, "stroke-out.pdf", "stroke-from-fill.pdf", 4311250},
        {false, "fill-out.pdf", "fill-from-stroke.pdf", 4311251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        GOVChangeStrokeFillColor fix(c.strokeFromFill);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture("strokefill.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The record is read from the entry in the run list, not from the local fix that was
        // expanded into it.
        auto* entry = runlistfixture::EntryOf<GOVChangeStrokeFillColor>(entries);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->GetRecordConfiguration(), nullptr);
        EXPECT_EQ(entry->GetRecordConfiguration()->GetContext()->GetMessageID(), c.message);
        // The first path and the text; the gray path already has one colour.
        EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()), std::vector<int>{2});
        // The run changed the page objects it handed back, so their content is committed before
        // Save for the saved file to carry the new colours.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(c.output)), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
        std::string check;
        // qpdf exits with a nonzero code for warnings as well as errors, so 0 asks for a file with
        // neither.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(c.output) + "' 2>&1", &check),
                  0)
            << check;
        // Two steps of 255 leave room for rounding in the colours while still showing an object
        // that kept its old one.
        EXPECT_LE(RenderDifference(Fixture(c.output), Fixture(c.expected)), 2);
        // The input itself renders otherwise.
        EXPECT_GT(RenderDifference(Fixture("strokefill.pdf"), Fixture(c.expected)), 100);
    }
}

TEST_F(ChangeStrokeFillColorTest, TheSettingIsStoredUnderTagOne) {
    for (bool strokeFromFill : {true, false}) {
        SCOPED_TRACE(strokeFromFill);
        const GOVChangeStrokeFillColor fix(strokeFromFill);
        recordfile::RecordDocument document;
        fix.WriteSettings(GOTaggedRecord(document.Record(), false, false));
        const std::string path = Fixture(strokeFromFill ? "record-1.pdf" : "record-0.pdf");
        const GADict saved = document.SaveAndReopen(path);
        // Compares the whole map, so an extra entry in the record fails as well as a wrong value.
        EXPECT_EQ(recordfile::QpdfRecordEntries(path),
                  (std::map<std::string, std::string>{{"/1", strokeFromFill ? "true" : "false"}}));
        // Starts with the opposite setting, so the checks below pass only if ReadSettings really
        // replaced it.
        GOVChangeStrokeFillColor read(!strokeFromFill);
        ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
        EXPECT_EQ(read.GetStrokeFromFill(), strokeFromFill);
        GString text;
        read.GetDescription(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()),
                  strokeFromFill ? "Change the stroke color to match the fill color"
                                 : "Change the fill color to match the stroke color");
    }
}

} // namespace govchangestrokefillcolortest
