// Making and releasing masks run as action lists over files pikepdf wrote: pikepdf reads the
// paths of each written file (tests/visitors/editing/path_probe.py), qpdf accepts it, and
// pdftoppm renders it as the page pikepdf painted directly with the expected clip.
#include "visitors/editing/GOVChangeMakeClip.h"
#include "visitors/editing/GOVChangeReleaseClip.h"

#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govclipmasktest {

using runlistfixture::Entries;
using Lines = std::vector<std::string>;

class ClipMaskTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_clip_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        // The release's run list clears the last-added marker first.
        ASSERT_TRUE(GOVEditVisitorsStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVEditVisitorsShutdown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // A select-all run of the edit, saved; its instances on the only page.
    int RunAndSave(const GOVisitorBase& edit, const std::string& input,
                   const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&edit}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        int instances = -1;
        for (const auto& entry : entries)
            if (entry->GetID() == edit.GetID())
                instances = PageInstances(document, entry->GetRecordConfiguration()).at(0);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return instances;
    }

    static Lines Paths(const std::string& file) {
        std::istringstream probe(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR "/tests/visitors/editing/path_probe.py '" +
                                       file + "'"));
        Lines lines;
        for (std::string line; std::getline(probe, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

    // The share of pixels of the two files' pages, rendered by pdftoppm, that differ by more
    // than 24 of 255 in a channel.
    static double OffPixels(const std::string& a, const std::string& b) {
        Shell("pdftoppm -r 72 -singlefile '" + a + "' '" + a + "-page'");
        Shell("pdftoppm -r 72 -singlefile '" + b + "' '" + b + "-page'");
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "d=ImageChops.difference(a,b).getdata()\n"
            "print(sum(1 for p in d if max(p)>24)/float(len(d)))\" '" +
            a + "-page.ppm' '" + b + "-page.ppm'");
        return std::stod(out);
    }

    // The count of text-showing operators of the page, and of those shown as a clip only.
    static std::string Texts(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c \"import pikepdf,sys\n"
                     "shown=clip=0; mode=0; pdf=pikepdf.open(sys.argv[1])\n"
                     "for o,op in pikepdf.parse_content_stream(pdf.pages[0]):\n"
                     "  op=str(op)\n"
                     "  if op=='Tr': mode=int(o[0])\n"
                     "  if op in ('Tj','TJ'):\n"
                     "    shown+=1; clip+=mode==7\n"
                     "print(shown, clip)\" '" +
                     file + "'");
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ClipMaskTest::sFolder;

struct MaskCase {
    const char* name;
    bool release;
    int instances;
    // Empty: the page paints as its input.
    const char* expected;
    // The shown texts and those shown as clip only afterwards; empty when not asked.
    const char* texts;
};

TEST_F(ClipMaskTest, MasksAreMadeAndReleasedAsTheirPagesShow) {
    const MaskCase cases[] = {
        {"mask-path", false, 1, "mask-path-expected.pdf", "0 0\n"},
        {"only-path", false, 0, nullptr, nullptr},
        // Both texts form one clip of the square and are gone.
        {"texts", false, 1, "texts-expected.pdf", "2 2\n"},
        // The top text alone is the mask; the square and the lower text are clipped.
        {"text-path-text", false, 2, "text-path-text-expected.pdf", "2 1\n"},
        {"grouped", false, 1, "grouped-expected.pdf", nullptr},
        {"stroked-mask", false, 1, "stroked-mask-expected.pdf", nullptr},
        {"form", false, 1, "form-expected.pdf", nullptr},
        // The clip and the ten squares it clips.
        {"shared", true, 11, "shared-expected.pdf", nullptr},
        // The group's two members are selected clipping objects of their own; then the square.
        {"group-release", true, 3, "group-release-expected.pdf", "1 0\n"},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = Fixture(std::string(c.name) + ".pdf");
        const std::string output = Fixture(std::string(c.name) + "-out.pdf");
        std::unique_ptr<GOVisitorBase> edit;
        if (c.release)
            edit.reset(new GOVChangeReleaseClip);
        else
            edit.reset(new GOVChangeMakeClip);
        edit->SetSeverity(GrDefaultLogging::kWarning);
        EXPECT_EQ(RunAndSave(*edit, input, output), c.instances);
        if (c.expected) {
            EXPECT_LT(OffPixels(output, Fixture(c.expected)), 0.01);
        } else {
            EXPECT_EQ(Paths(output), Paths(input));
        }
        if (c.texts) {
            EXPECT_EQ(Texts(output), c.texts);
        }
    }
}

TEST_F(ClipMaskTest, TheMaskAndTheReleasedOutlineStandWhereThePartsSay) {
    GOVChangeMakeClip make;
    make.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(make, Fixture("mask-path.pdf"), Fixture("mask-path-probe.pdf"));
    EXPECT_EQ(Paths(Fixture("mask-path-probe.pdf")),
              (Lines{"page: re 60 60 80 80 : W n", "page: re 20 20 100 100 : f"}));
    // The form is clipped whole; its content stays as it was.
    RunAndSave(make, Fixture("form.pdf"), Fixture("form-probe.pdf"));
    const Lines form = Paths(Fixture("form-probe.pdf"));
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0], "page: re 60 60 80 80 : W n");
    EXPECT_EQ(form[1].substr(form[1].find(':')), ": re 0 0 200 200 : f");
    EXPECT_EQ(form[1].find("page"), std::string::npos);

    // One outline for the ten squares, directly above the topmost of them.
    GOVChangeReleaseClip release;
    release.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(release, Fixture("shared.pdf"), Fixture("shared-probe.pdf"));
    const Lines shared = Paths(Fixture("shared-probe.pdf"));
    ASSERT_EQ(shared.size(), 11u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(shared[i].find("W"), std::string::npos) << shared[i];
    EXPECT_EQ(shared[10], "page: re 20 20 100 100 : S");
}

TEST_F(ClipMaskTest, ReleasingMarksWhatItAddsAsLastAdded) {
    GOVChangeReleaseClip release;
    Entries entries;
    runlistfixture::Expand({&release}, entries);
    // Select all, then the marker cleared behind a select-all of its own, then the release.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[4]->GetID(), GOVChangeReleaseClip::kVisitorID);
    GOVChangeMakeClip make;
    Entries plain;
    runlistfixture::Expand({&make}, plain);
    ASSERT_EQ(plain.size(), 2u);
    GString name;
    make.GetDescription(name);
    EXPECT_EQ(name, GString("Make mask"));
    release.GetDescription(name);
    EXPECT_EQ(name, GString("Release mask"));
}

} // namespace govclipmasktest

namespace govclipmasktest {

// The family's start registers both at their rows, with the rows' flags and sub-kinds.
TEST(GOVClipMaskRegistrationTest, BothAreRegisteredAsTheirRowsSay) {
    GOVInstallEditingVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : {GOVChangeMakeClip::kVisitorID, GOVChangeReleaseClip::kVisitorID}) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        // Both walk their contents from the top object down.
        EXPECT_EQ(visitor->GetProcessingStrategy().GetContentOrder(),
                  GOProcessingStrategy::kLastToFirst);
    }
    GOVLibraryShutdown();
    GOVRemoveEditingVisitors();
}

} // namespace govclipmasktest
