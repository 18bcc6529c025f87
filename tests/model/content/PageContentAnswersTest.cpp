// The answers page_content_answers.py gives from one reading of a file's page contents are,
// section by section, what the scripts it stands for print on their own about the same file: the
// paint events script run on the file (no lines when it fails), and the object and painting
// counts of the folder scripts' per-file step.

#include "tests/model/content/PageContentAnswers.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace pagecontentanswerstest {

const std::string kFolder = QZV_SOURCE_DIR "/tests/model/content";

std::string CountsOfFile(const std::string& module, const std::string& file) {
    std::string output;
    const int status = shellcommand::RunCommand(
        std::string(pikepdffixtures::kPython) + " -c 'import sys; sys.path.insert(0, \"" + kFolder +
            "\"); import " + module +
            " as m; print(\"\".join(l + \"\\n\" for l in m.count_file(sys.argv[1])), end=\"\")' '" +
            file + "' 2>/dev/null",
        &output);
    EXPECT_EQ(status, 0) << module << " on " << file;
    return output;
}

TEST(PageContentAnswersTest, EachSectionIsWhatItsOwnScriptPrints) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    // Several pages, inline images (their bytes; two on one page), forms with inline images, and
    // a file the paint events script stops on.
    for (const char* inside : {"pdfjs/calgray.pdf", "qpdf/large-inline-image-ii-some.pdf",
                               "qpdf/nested-form-xobjects-inline-images-ii-all.pdf",
                               "qpdf/nested-form-xobjects-inline-images.pdf",
                               "qpdf/fx-overlay-59.pdf", "pdfjs/issue19484_1.pdf"}) {
        const std::string file = testtools::CorpusPath(inside);
        SCOPED_TRACE(file);
        std::string output;
        ASSERT_EQ(pagecontentanswers::AllSections(file, output), 0);
        std::string events;
        const int status =
            shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " " + kFolder +
                                         "/content_paint_events.py '" + file + "' 2>/dev/null",
                                     &events);
        EXPECT_EQ(pagecontentanswers::SectionOf(output, "events"), status == 0 ? events : "");
        EXPECT_EQ(pagecontentanswers::SectionOf(output, "objects"),
                  CountsOfFile("list_content_object_counts", file));
        EXPECT_EQ(pagecontentanswers::SectionOf(output, "painting"),
                  CountsOfFile("list_page_painting_counts", file));
    }
    EXPECT_EQ(pagecontentanswers::SectionOf("objects a|0\nevents page 0 P0\nobjectsx\n", "objects"),
              "a|0\n");
}

} // namespace pagecontentanswerstest
