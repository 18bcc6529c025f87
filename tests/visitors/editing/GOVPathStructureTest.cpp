// The path structure edits run as an action list over files pikepdf wrote: pikepdf reads the
// paths of each written file (tests/visitors/editing/path_probe.py), qpdf accepts it, and
// Ghostscript renders it as the input where the edit leaves the painted area as it was.
#include "visitors/editing/GOVChangeClosePath.h"
#include "visitors/editing/GOVChangeCombinePaths.h"
#include "visitors/editing/GOVChangeOpenPath.h"
#include "visitors/editing/GOVChangeReversePath.h"
#include "visitors/editing/GOVChangeSplitPath.h"

#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpathstructuretest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using Lines = std::vector<std::string>;

class PathStructureTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "gs", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_path_fixtures.py",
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

    // A select-all run of the edit; its instances on the only page.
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

    // Ghostscript's pixels: it paints a path of several rectangles as it paints the rectangles
    // one by one, where poppler's edge pixels differ.
    static std::string Render(const std::string& file) {
        Shell("gs -q -dNOPAUSE -dBATCH -sDEVICE=ppmraw -r72 -o '" + file + ".ppm' '" + file + "'");
        std::ifstream in(file + ".ppm", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static size_t SubPathCount(const std::string& line) {
        size_t count = 1;
        for (size_t at = line.find(" | "); at != std::string::npos; at = line.find(" | ", at + 1))
            ++count;
        return count;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> PathStructureTest::sFolder;

const Lines kInputPaths = {
    "page: m 10 10 l 60 10 l 35 50 : S",
    "page: m 10 70 l 60 70 l 35 110 h | m 70 70 l 120 70 l 95 110 : f",
    "page: re 10 130 20 20 | re 40 130 20 20 | re 70 130 20 20 : f",
    "page: re 130 10 30 30 | re 130 50 30 30 : W n",
    "page: re 120 0 60 100 : f",
};

struct EditCase {
    const char* name;
    std::function<GOVisitorBase*()> make;
    int instances;
    // Empty when the case checks its paths itself.
    Lines paths;
};

TEST_F(PathStructureTest, EachEditChangesTheSubPathsItNames) {
    const EditCase cases[] = {
        // The two open triangles get their closing segment; rectangles are closed already.
        {"close", [] { return new GOVChangeClosePath; }, 2,
         {"page: m 10 10 l 60 10 l 35 50 h : S",
          "page: m 10 70 l 60 70 l 35 110 h | m 70 70 l 120 70 l 95 110 h : f",
          kInputPaths[2], kInputPaths[3], kInputPaths[4]}},
        // The closed triangle and the four filled rectangles open: a rectangle becomes its
        // corners. The clip is no filled or stroked path.
        {"open", [] { return new GOVChangeOpenPath; }, 5,
         {kInputPaths[0], "page: m 10 70 l 60 70 l 35 110 | m 70 70 l 120 70 l 95 110 : f",
          "page: m 10 130 l 30 130 l 30 150 l 10 150 | m 40 130 l 60 130 l 60 150 l 40 150 | "
          "m 70 130 l 90 130 l 90 150 l 70 150 : f",
          kInputPaths[3], "page: m 120 0 l 180 0 l 180 100 l 120 100 : f"}},
        // One path per sub-path, in sub-path order where the path stood; the clip stays.
        {"split", [] { return new GOVChangeSplitPath; }, 5,
         {kInputPaths[0], "page: m 10 70 l 60 70 l 35 110 h : f",
          "page: m 70 70 l 120 70 l 95 110 : f", "page: re 10 130 20 20 : f",
          "page: re 40 130 20 20 : f", "page: re 70 130 20 20 : f", kInputPaths[3],
          kInputPaths[4]}},
        // Every sub-path of paths and of the clip path, each once.
        {"reverse", [] { return new GOVChangeReversePath; }, 9, {}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = Fixture("paths.pdf");
        const std::string output = Fixture(std::string("paths-") + c.name + ".pdf");
        const std::unique_ptr<GOVisitorBase> edit(c.make());
        edit->SetSeverity(GrDefaultLogging::kWarning);
        ASSERT_EQ(Paths(input), kInputPaths);
        EXPECT_EQ(RunAndSave(*edit, input, output), c.instances);
        Shell("qpdf --check '" + output + "'");
        const Lines paths = Paths(output);
        if (!c.paths.empty()) {
            EXPECT_EQ(paths, c.paths);
        } else {
            // The open triangle runs from its last point to its first; every path keeps its
            // sub-paths, the clip its clipping.
            ASSERT_EQ(paths.size(), kInputPaths.size());
            EXPECT_EQ(paths[0], "page: m 35 50 l 60 10 l 10 10 : S");
            for (size_t i = 1; i < paths.size(); ++i) {
                EXPECT_NE(paths[i], kInputPaths[i]);
                EXPECT_EQ(SubPathCount(paths[i]), SubPathCount(kInputPaths[i]));
            }
            EXPECT_NE(paths[3].find(": W n"), std::string::npos);
        }
        // Filled areas, the stroked open triangle and the clip paint as before; only closing
        // adds the stroke's closing edge.
        const std::string rendered = Render(output);
        ASSERT_FALSE(rendered.empty());
        EXPECT_EQ(rendered == Render(input), std::string(c.name) != "close");
    }
}

TEST_F(PathStructureTest, ASecondCloseOrOpenFindsNothingToDo) {
    for (bool close : {true, false}) {
        SCOPED_TRACE(close);
        const std::unique_ptr<GOVisitorBase> edit(
            close ? static_cast<GOVisitorBase*>(new GOVChangeClosePath)
                  : static_cast<GOVisitorBase*>(new GOVChangeOpenPath));
        edit->SetSeverity(GrDefaultLogging::kWarning);
        const std::string once = Fixture(std::string("twice-") + (close ? "c1" : "o1") + ".pdf");
        const std::string twice = Fixture(std::string("twice-") + (close ? "c2" : "o2") + ".pdf");
        EXPECT_GT(RunAndSave(*edit, Fixture("paths.pdf"), once), 0);
        EXPECT_EQ(RunAndSave(*edit, once, twice), 0);
        EXPECT_EQ(Paths(twice), Paths(once));
    }
}

TEST_F(PathStructureTest, CombiningKeepsEachContentsPathsInItsFirstPath) {
    const std::string input = Fixture("combine.pdf");
    const std::string output = Fixture("combine-out.pdf");
    GOVChangeCombinePaths combine;
    combine.SetSeverity(GrDefaultLogging::kWarning);
    // B and C go into A on the page, E into D in the form.
    EXPECT_EQ(RunAndSave(combine, input, output), 3);
    Shell("qpdf --check '" + output + "'");
    const Lines paths = Paths(output);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].rfind("page: re 10 10 30 30 | ", 0), 0u) << paths[0];
    EXPECT_EQ(SubPathCount(paths[0]), 3u);
    EXPECT_NE(paths[0].find("m 100 10 l 130 10 l 115 40 h"), std::string::npos) << paths[0];
    // The form's squares, under whatever name the form now has.
    EXPECT_EQ(paths[1].rfind("page: ", 0), std::string::npos);
    EXPECT_NE(paths[1].find(": re 10 150 20 20 | "), std::string::npos) << paths[1];
    EXPECT_EQ(SubPathCount(paths[1]), 2u);
    // B keeps its place on the page although A's matrix is not B's.
    const std::string rendered = Render(output);
    ASSERT_FALSE(rendered.empty());
    EXPECT_TRUE(rendered == Render(input));
}

TEST_F(PathStructureTest, TheEditsHaveNoSettings) {
    GOVChangeOpenPath open;
    GOVChangeClosePath close;
    GOVChangeReversePath reverse;
    GOVChangeCombinePaths combine;
    GOVChangeSplitPath split;
    for (GOVisitorBase* edit : std::vector<GOVisitorBase*>{&open, &close, &reverse, &combine,
                                                          &split}) {
        SCOPED_TRACE(edit->GetID());
        GString name;
        GString description;
        edit->GetName(name);
        edit->GetDescription(description);
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_TRUE(name == description);
        EXPECT_EQ(edit->GetFlags(), 16384u);
    }
}

} // namespace govpathstructuretest
