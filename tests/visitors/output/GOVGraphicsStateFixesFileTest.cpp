// The line- and text-state fixes run as an action list over a file pikepdf wrote: what they
// write passes qpdf, mutool reads the operators in force as they are in a file pikepdf wrote with
// the expected operators, and pdftoppm renders both the same.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/output/GOVChangeCharSpacing.h"
#include "visitors/output/GOVChangeDash.h"
#include "visitors/output/GOVChangeLineCap.h"
#include "visitors/output/GOVChangeLineJoin.h"
#include "visitors/output/GOVChangeMiterLimit.h"
#include "visitors/output/GOVChangeWordSpacing.h"

#include "model/content/GOContent.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace govgraphicsstatefixesfiletest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

class GraphicsStateFixesFileTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/output/make_graphics_state_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    std::string Fixture(const std::string& name) const { return sFolder->Path(name); }

    std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    void RunAndSave(const std::vector<const GOVisitorBase*>& actions, const std::string& input,
                    const std::string& output, std::vector<int>& instances) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        for (const auto& entry : entries)
            if (entry->GetKind() != GOVisitorBase::kSelect)
                instances.push_back(PageInstances(document, entry->GetRecordConfiguration()).at(0));
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }

    // The painting lines of mutool's trace: every stroke with its line state and every glyph
    // with its position.
    std::vector<std::string> Painting(const std::string& file) {
        std::istringstream trace(Run("mutool trace '" + file + "'"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(trace, line);)
            if (line.find("<stroke_path") != std::string::npos ||
                line.find("<fill_path") != std::string::npos ||
                line.find("<g ") != std::string::npos)
                lines.push_back(line.substr(line.find_first_not_of(' ')));
        return lines;
    }

    std::string Render(const std::string& file) {
        Run("pdftoppm -r 72 '" + file + "' '" + file + "-page'");
        std::ifstream in(file + "-page-1.ppm", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> GraphicsStateFixesFileTest::sFolder;

TEST_F(GraphicsStateFixesFileTest, TheFixesWriteWhatTheExpectedFileHolds) {
    const std::string input = Fixture("lines.pdf");
    const std::string output = Fixture("lines-fixed.pdf");
    const std::string expected = Fixture("lines-expected.pdf");
    GTable<double> dashes;
    dashes.Append(6);
    dashes.Append(2);
    GOVChangeLineCap cap(1);
    GOVChangeLineJoin join(2);
    GOVChangeMiterLimit miter(4);
    GOVChangeDash dash(dashes, 0);
    GOVChangeCharSpacing chars(0.1);
    GOVChangeWordSpacing words(0.5);
    std::vector<const GOVisitorBase*> actions = {&cap, &join, &miter, &dash, &chars, &words};
    for (GOVisitorBase* fix :
         std::vector<GOVisitorBase*>{&cap, &join, &miter, &dash, &chars, &words})
        fix->SetSeverity(GrDefaultLogging::kWarning);
    std::vector<int> instances;
    RunAndSave(actions, input, output, instances);
    // Two stroked paths and the stroked text; the filled square is left. One text for each
    // spacing.
    EXPECT_EQ(instances, (std::vector<int>{3, 3, 3, 3, 1, 1}));
    Run("qpdf --check '" + output + "'");
    const std::vector<std::string> painted = Painting(output);
    EXPECT_EQ(painted, Painting(expected));
    EXPECT_NE(painted, Painting(input));
    const std::string rendered = Render(output);
    ASSERT_FALSE(rendered.empty());
    EXPECT_TRUE(rendered == Render(expected));
}

TEST_F(GraphicsStateFixesFileTest, ASecondRunChangesNothing) {
    const std::string once = Fixture("lines-once.pdf");
    const std::string twice = Fixture("lines-twice.pdf");
    GTable<double> dashes;
    dashes.Append(6);
    dashes.Append(2);
    GOVChangeMiterLimit miter(4);
    GOVChangeDash dash(dashes, 0);
    miter.SetSeverity(GrDefaultLogging::kWarning);
    dash.SetSeverity(GrDefaultLogging::kWarning);
    std::vector<int> first;
    RunAndSave({&miter, &dash}, Fixture("lines.pdf"), once, first);
    EXPECT_EQ(first, (std::vector<int>{3, 3}));
    std::vector<int> second;
    RunAndSave({&miter, &dash}, once, twice, second);
    EXPECT_EQ(second, (std::vector<int>{0, 0}));
}

} // namespace govgraphicsstatefixesfiletest
