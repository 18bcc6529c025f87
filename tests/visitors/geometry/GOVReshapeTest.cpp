// The aspect ratio and the angle of selected objects changed as actions of a list: each result
// renders as the page pikepdf wrote with the image under the expected cm, and a second run
// changes nothing.
#include "visitors/geometry/GOVChangeAngle.h"
#include "visitors/geometry/GOVChangeAspectRatio.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govreshapetest {

using runlistfixture::Entries;

// Changes the shape of objects in small fixture PDFs, saves the result and judges it by rendering
// it beside a PDF that already has the expected shape. Each saved result is then fed through the
// same action again, which must find nothing to do. The fixtures are written once per process and
// shared, while every test object has its own output folder. A separate test passes one record
// between the two actions to show that they store their value alike.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_reshape_fixtures.py", sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

class ReshapeTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // A fatal failure inside the helper only leaves the helper; this wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    // Runs the action over the file and saves the result; the instances come back.
    int RunAndSave(const GOVisitorBase& action, const std::string& in, const std::string& out) {
        int instances = 0;
        {
            // The inner scope closes the document before qpdf opens the saved file.
            GODocument document(pikepdffixtures::PathOf(in));
            Entries entries;
            runlistfixture::Expand({&action}, entries);
            // The action is const, so the severity is set on the entries made from it.
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            // Counted while the document is still open, and from the last entry only, so the
            // action's reporting entry must come last in its expansion.
            instances = Instances(document, entries.back()->GetRecordConfiguration());
            // The order counts: commit the content of each page, let go of the pages, then save.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        std::string check;
        // qpdf exits with 0 only when it has neither errors nor warnings, so a mere warning fails
        // too.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        return instances;
    }

    double RenderDifference(const std::string& a, const std::string& b) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/geometry/compare_renders.py '" +
                                               a + "' 1 72 '" + b + "' 1 72 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream words(output);
        // Empty output leaves this at 1, far above the 0.01 that counts as a match.
        double off = 1;
        words >> off;
        return off;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
};

TEST_F(ReshapeTest, ObjectsTakeTheRatioOrTheAngleAboutTheirCentreOnce) {
    const GOVChangeAspectRatio square(1.0);
    const GOVChangeAngle straight(0.0);
    const struct {
        const char* what;
        const GOVisitorBase* action;
        const char* input;
        const char* expected;
    } cases[] = {
        {"100 x 50 to a square", &square, "wide.pdf", "wide-square.pdf"},
        {"30 degrees back to 0", &straight, "turned.pdf", "turned-straight.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string in = mFolder + "/" + c.input;
        // The input name is part of the output name, so the two cases do not overwrite each other.
        const std::string once = mOut.Path() + "/once-" + c.input;
        const std::string twice = mOut.Path() + "/twice-" + c.input;
        EXPECT_EQ(RunAndSave(*c.action, in, once), 1);
        EXPECT_LE(RenderDifference(once, mFolder + "/" + c.expected), 0.01);
        // The result must also differ from its input; otherwise an action that did nothing could
        // pass wherever input and expectation render alike.
        EXPECT_GT(RenderDifference(once, in), 0.01);
        // Already of the ratio or the angle: nothing more to do.
        EXPECT_EQ(RunAndSave(*c.action, once, twice), 0);
    }
}

// The ratio action writes 1.5 and the angle action reads it from the same record, which works only
// because both keep a double under tag 0.
TEST_F(ReshapeTest, TheValueLivesInTagZeroAndTheDescription) {
    GOVChangeAspectRatio ratio(1.5);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    ratio.WriteSettings(record);
    double stored = 0;
    ASSERT_TRUE(record.ReadDouble(0, stored));
    EXPECT_EQ(stored, 1.5);
    // Starts at 0, so the 1.5 below has to come from the record.
    GOVChangeAngle angle(0);
    ASSERT_TRUE(angle.ReadSettings(record));
    EXPECT_EQ(angle.GetAngle(), 1.5);
    GString text;
    angle.GetDescription(text);
    // The number is printed with six decimals, so 1.5 reads 1.500000.
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Change angle to 1.500000");
    ratio.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Change aspect ratio to 1.500000");
}

} // namespace govreshapetest
