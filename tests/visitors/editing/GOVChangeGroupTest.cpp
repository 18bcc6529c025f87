// Grouping and ungrouping run as action lists over a file pikepdf wrote; pikepdf reads the
// marked-content sections back from the saved content, pdftoppm renders the output like the
// input, and qpdf accepts it.
#include "visitors/editing/GOVChangeGroup.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchangegrouptest {

using runlistfixture::Entries;

class GroupTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_transform_fixtures.py",
                                           sFolder);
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

    template <class T>
    void RunAndSave(const std::string& input, const std::string& output, const T& action) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        T* fix = runlistfixture::EntryOf<T>(entries);
        mInstances = Instances(document, fix ? fix->GetRecordConfiguration() : nullptr);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
    }

    // Per painting operator of the saved content, the group ids of the sections around it
    // (inline or named in /Properties), outermost first, each as its index in order of
    // appearance: "f:0,1" is a fill inside the first and the second group seen; "T" is a text.
    static std::string Groups(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c \"import pikepdf,sys\n"
                     "pdf=pikepdf.open(sys.argv[1]); ids=[]; stack=[]; out=[]\n"
                     "for ops,op in pikepdf.parse_content_stream(pdf.pages[0]):\n"
                     "  op=str(op)\n"
                     "  if op=='BDC':\n"
                     "    assert str(ops[0])=='/TOLK:Group', ops\n"
                     "    p=ops[1]\n"
                     "    p=pdf.pages[0].Resources.Properties[p] if isinstance(p,pikepdf.Name) else p\n"
                     "    g=bytes(p.GroupID)\n"
                     "    assert len(g)==17, g\n"
                     "    ids.append(g) if g not in ids else None; stack.append(ids.index(g))\n"
                     "  elif op=='EMC': stack.pop()\n"
                     "  elif op in ('f','Tj','TJ'): out.append(op[0]+':'+','.join(map(str,stack)))\n"
                     "print(' '.join(out))\" '" +
                     file + "'");
    }

    static double OffPixels(const std::string& a, const std::string& b) {
        Shell("pdftoppm -r 36 '" + a + "' '" + a + "-page'");
        Shell("pdftoppm -r 36 '" + b + "' '" + b + "-page'");
        return std::stod(Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "d=ImageChops.difference(a,b).getdata()\n"
            "print(sum(1 for p in d if max(p)>24)/float(len(d)))\" '" +
            a + "-page-1.ppm' '" + b + "-page-1.ppm'"));
    }

    int mInstances = 0;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> GroupTest::sFolder;

// One run puts every object in one group; a second run nests a new group inside; ungrouping
// once takes the inner one away; ungrouping what has no group changes nothing.
TEST_F(GroupTest, GroupsNestAndUngroupingRemovesTheInnermost) {
    const std::string once = Fixture("group-once.pdf");
    const std::string twice = Fixture("group-twice.pdf");
    const std::string undone = Fixture("group-undone.pdf");
    GOVChangeGroup group;
    group.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("group.pdf"), once, group);
    EXPECT_EQ(mInstances, 3);
    EXPECT_EQ(Groups(once), "f:0 f:0 T:0\n");
    GOVChangeGroup again;
    again.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(once, twice, again);
    EXPECT_EQ(Groups(twice), "f:0,1 f:0,1 T:0,1\n");
    GOVChangeUngroup ungroup;
    ungroup.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(twice, undone, ungroup);
    EXPECT_EQ(mInstances, 3);
    EXPECT_EQ(Groups(undone), "f:0 f:0 T:0\n");
    for (const std::string& file : {once, twice, undone})
        EXPECT_LT(OffPixels(file, Fixture("group.pdf")), 0.001) << file;

    const std::string plain = Fixture("ungroup-plain.pdf");
    GOVChangeUngroup nothing;
    nothing.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("group.pdf"), plain, nothing);
    EXPECT_EQ(mInstances, 0);
    EXPECT_EQ(Groups(plain), "f: f: T:\n");
}

} // namespace govchangegrouptest
