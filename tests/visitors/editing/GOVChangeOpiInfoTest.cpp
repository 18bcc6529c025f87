// The OPI-information change runs as an action list over a file pikepdf wrote; pikepdf reads the
// OPI dictionaries of the written file and qpdf accepts it.
#include "visitors/editing/GOVChangeOpiInfo.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchangeopiinfotest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

class ChangeOpiInfoTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_opi_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The OPI versions and file names of the page's XObjects, in the order the content draws
    // them.
    static std::string OPIOf(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c \"import pikepdf,sys\n"
                     "pdf=pikepdf.open(sys.argv[1]); p=pdf.pages[0]; x=p.Resources.XObject\n"
                     "for o,op in pikepdf.parse_content_stream(p):\n"
                     "  if str(op)!='Do': continue\n"
                     "  opi=x[str(o[0])].get('/OPI'); out=[]\n"
                     "  for v in ('/1.3','/2.0'):\n"
                     "    if opi is not None and v in opi:\n"
                     "      f=opi[v].F; f=f.F if isinstance(f,pikepdf.Dictionary) else f\n"
                     "      out.append(v[1:]+' '+str(f)+' '+str([float(n) for n in opi[v].get('/Size',[])])+' '+"
                     "str(opi[v].get('/Inks','')))\n"
                     "  print(' | '.join(out) or 'none')\" '" +
                     file + "'");
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ChangeOpiInfoTest::sFolder;

TEST_F(ChangeOpiInfoTest, EveryImageAndFormWithOPIIsReportedAndKeepsItsDictionary) {
    const std::string input = Fixture("opi.pdf");
    const std::string output = Fixture("opi-out.pdf");
    GODocument document(pikepdffixtures::PathOf(input));
    GOVChangeOpiInfo change;
    change.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    runlistfixture::Expand({&change}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    // The image and the form with OPI; the image without is not reported.
    EXPECT_EQ(PageInstances(document,
                            runlistfixture::EntryOf<GOVChangeOpiInfo>(entries)
                                ->GetRecordConfiguration()),
              std::vector<int>{2});
    for (const GSharedObject<GOPage>& page : pages)
        page->CommitContent(true);
    document.SetSavePath(pikepdffixtures::PathOf(output));
    document.Save(nullptr);
    Shell("qpdf --check '" + output + "'");
    // The record carries no version: the dictionaries stay as they were.
    const std::string before = OPIOf(input);
    EXPECT_NE(before.find("low.tif"), std::string::npos) << before;
    EXPECT_NE(before.find("art.eps"), std::string::npos) << before;
    EXPECT_EQ(OPIOf(output), before);
}

} // namespace govchangeopiinfotest
