// Grouping and ungrouping run as action lists over a file pikepdf wrote; pikepdf reads the
// marked-content sections back from the saved content and qpdf --json their nesting and ids,
// pdftoppm renders the output like the input, and qpdf accepts it.
#include "visitors/editing/GOVChangeGroup.h"
#include "visitors/editing/GOVChangeSelectionToForm.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "model/resources/GOColorSpaceResource.h"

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
    void RunAndSave(const std::string& input, const std::string& output, const T& action,
                    const GOVisitorBase* select = nullptr) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        if (select != nullptr)
            runlistfixture::Expand({select, &action}, entries);
        else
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
                     "    assert len(g)==33 and all(c in b'0123456789abcdef' for c in g[1:]), g\n"
                     "    ids.append(g) if g not in ids else None; stack.append(ids.index(g))\n"
                     "  elif op=='EMC': stack.pop()\n"
                     "  elif op in ('f','Tj','TJ'): out.append(op[0]+':'+','.join(map(str,stack)))\n"
                     "print(' '.join(out))\" '" +
                     file + "'");
    }

    // The nesting depth of the group sections and the number of group ids, as qpdf --json
    // shows the page's content and properties.
    static std::string QpdfGroups(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/editing/qpdf_json_probe.py groups '" +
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
    EXPECT_EQ(QpdfGroups(once), "depth 1 ids 1\n");
    GOVChangeGroup again;
    again.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(once, twice, again);
    EXPECT_EQ(Groups(twice), "f:0,1 f:0,1 T:0,1\n");
    EXPECT_EQ(QpdfGroups(twice), "depth 2 ids 2\n");
    GOVChangeUngroup ungroup;
    ungroup.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(twice, undone, ungroup);
    EXPECT_EQ(mInstances, 3);
    EXPECT_EQ(Groups(undone), "f:0 f:0 T:0\n");
    EXPECT_EQ(QpdfGroups(undone), "depth 1 ids 1\n");
    for (const std::string& file : {once, twice, undone})
        EXPECT_LT(OffPixels(file, Fixture("group.pdf")), 0.001) << file;

    const std::string plain = Fixture("ungroup-plain.pdf");
    GOVChangeUngroup nothing;
    nothing.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("group.pdf"), plain, nothing);
    EXPECT_EQ(mInstances, 0);
    EXPECT_EQ(Groups(plain), "f: f: T:\n");
    EXPECT_EQ(QpdfGroups(plain), "depth 0 ids 0\n");
}

// The page's painting operators as pikepdf reads them, forms opened: "r" a red fill, "b" a
// blue one (a form's content paints in the colour of its placement until it sets its own),
// "[...]" a form placed, with its BBox after a colon when it is not the page's.
std::string Painted(const std::string& file) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c \"import pikepdf,sys\n"
                      "pdf=pikepdf.open(sys.argv[1])\n"
                      "def walk(ops,res,c):\n"
                      "  out=[]; saved=[]\n"
                      "  for o,op in ops:\n"
                      "    op=str(op)\n"
                      "    if op=='q': saved.append(c)\n"
                      "    elif op=='Q': c=saved.pop()\n"
                      "    elif op in ('rg','sc','scn') and len(o)==3:\n"
                      "      c='r' if float(o[0])==1 else 'b'\n"
                      "    elif op=='f': out.append(c)\n"
                      "    elif op=='Do':\n"
                      "      x=res.XObject[o[0]]\n"
                      "      b=[float(v) for v in x.BBox]\n"
                      "      box='' if b==[0,0,400,400] else ':'+','.join('%g'%v for v in b)\n"
                      "      r=x.get('/Resources',res)\n"
                      "      out.append('['+walk(pikepdf.parse_content_stream(x),r,c)+']'+box)\n"
                      "  return ' '.join(out)\n"
                      "p=pdf.pages[0]\n"
                      "print(walk(pikepdf.parse_content_stream(p),p.Resources,''))\" '" +
                      file + "' 2>&1",
                  &output),
              0)
        << output;
    return output;
}

// Selected objects leave their contents: those of the page for one new form painted last,
// those of a form for a copy of it (its box trimmed to them) inside that new form; a form left
// with nothing goes. Nothing selected, nothing changes. Painted as before in every case.
TEST_F(GroupTest, SelectionGoesIntoFormsOnTopOfThePage) {
    struct Case {
        const char* name;
        // Red fills (0), none (1) or everything (2).
        int selected;
        const char* painted;
        int instances;
    };
    const Case cases[] = {
        {"red fills", 0, "b [b] [r [r]:20,200,60,240]:20,20,60,240\n", 1},
        {"nothing", 1, "r b [r b]\n", 0},
        {"everything", 2, "[r b [r b]:20,200,140,240]:20,20,140,240\n", 1},
    };
    const std::string input = Fixture("selection.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("selection-") + c.name + ".pdf");
        GOVChangeSelectionToForm fix;
        fix.SetSeverity(GrDefaultLogging::kWarning);
        const GOVSelectColorRange red(0.99, 1, 0, 0.01, 0, 0.01, GOVSelectColorRange::kFill,
                                      GOColorSpaceResource::kDeviceRGB);
        const GOVSelectColorRange green(0, 0.01, 0.99, 1, 0, 0.01, GOVSelectColorRange::kFill,
                                        GOColorSpaceResource::kDeviceRGB);
        RunAndSave(input, output, fix,
                   c.selected == 0 ? &red : c.selected == 1 ? &green : nullptr);
        EXPECT_EQ(mInstances, c.instances);
        EXPECT_EQ(Painted(output), c.painted);
        EXPECT_LT(OffPixels(output, input), 0.001);
    }
}

} // namespace govchangegrouptest
