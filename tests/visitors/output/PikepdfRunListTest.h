#pragma once

// A run-list test whose fixture files a pikepdf script writes once per test class, with the
// shell the tests ask the independent tools through and the comparison of rendered pages.

#include "report/database/GrDefaultLogging.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pikepdfrunlisttest {

// TestClass is the test class: each one has a folder of its own, written by its own script.
template <class TestClass>
class PikepdfRunListTest : public runlistfixture::RunListTest {
protected:
    // Writes the fixtures the first time, then sets the run-list test up. Call it from SetUp,
    // after the checks for the tools, through ASSERT_NO_FATAL_FAILURE.
    void SetUpWithFixtures(const char* generator) {
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(generator, Folder()));
        }
        ASSERT_TRUE(Folder());
        RunListTest::SetUp();
    }

    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The command's output with its errors; a command that fails fails the test.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Runs the actions as one run list over the fixture file, the document's leave and the end
    // of each entry's run included, each entry reporting at warning level; read(entries,
    // document) then takes the findings. The pages are then committed and the document saved as
    // the fixture tag-file, which qpdf must accept; its path comes back.
    template <class Read>
    std::string RunAndSave(const std::string& file,
                           const std::vector<const GOVisitorBase*>& actions, const std::string& tag,
                           Read read) {
        const std::string output = Fixture(tag + "-" + file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand(actions, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        read(entries, document);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return output;
    }

    // Whether pdftoppm renders the first page of both files at dpi to the same pixels; false
    // when the first renders nothing.
    static bool FirstPagesRenderAlike(const std::string& first, const std::string& second,
                                      int dpi) {
        for (const std::string& file : {first, second})
            Shell("pdftoppm -r " + std::to_string(dpi) + " '" + file + "' '" + file + "-page'");
        const std::string before = outputtestsupport::Slurp(first + "-page-1.ppm");
        return !before.empty() && before == outputtestsupport::Slurp(second + "-page-1.ppm");
    }
};

} // namespace pikepdfrunlisttest
