// Image indexing runs as an action list over a file pikepdf wrote: pdfimages lists the written
// images with their colour kind and depth, qpdf accepts the file, and Ghostscript renders it as
// the input.
#include "visitors/editing/GOVIndexImage.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govindeximagetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

class IndexImageTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "gs", "pdfimages", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_index_image_fixtures.py",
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

    int RunAndSave(const std::string& input, const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(input));
        GOVIndexImage indexing;
        indexing.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&indexing}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        const int instances = PageInstances(
            document, runlistfixture::EntryOf<GOVIndexImage>(entries)->GetRecordConfiguration())
                                  .at(0);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        return instances;
    }

    // "colour bits encoding" of each image pdfimages lists, in painting order.
    static std::vector<std::string> Images(const std::string& file) {
        std::istringstream list(Shell("pdfimages -list '" + file + "'"));
        std::vector<std::string> images;
        std::string line;
        std::getline(list, line);
        std::getline(list, line);
        while (std::getline(list, line)) {
            std::istringstream fields(line);
            std::string page, num, type, width, height, color, comp, bpc, enc;
            fields >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc;
            images.push_back(color + " " + bpc + " " + enc);
        }
        return images;
    }

    // Ghostscript's pixels: poppler converts an Indexed CMYK image otherwise than the same
    // CMYK samples, Ghostscript alike.
    static std::string Render(const std::string& file) {
        Shell("gs -q -dNOPAUSE -dBATCH -sDEVICE=ppmraw -r144 -o '" + file + ".ppm' '" + file + "'");
        std::ifstream in(file + ".ppm", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> IndexImageTest::sFolder;

TEST_F(IndexImageTest, ImagesOfFewColoursBecomeIndexedWhenThatIsSmaller) {
    const std::string input = Fixture("images.pdf");
    const std::string output = Fixture("images-indexed.pdf");
    ASSERT_EQ(Images(input), (std::vector<std::string>{"rgb 8 image", "rgb 8 image",
                                                        "gray 8 image", "rgb 8 jpeg",
                                                        "gray 4 image", "cmyk 8 image"}));
    // Two RGB colours take one bit; 300 colours stay; 200 grays would take as many bits; the
    // JPEG is never touched; three 4-bit grays and four CMYK colours take two bits.
    EXPECT_EQ(RunAndSave(input, output), 3);
    Shell("qpdf --check '" + output + "'");
    // The replaced images leave no entry the content no longer names.
    EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) +
                    " " QZV_SOURCE_DIR "/tests/visitors/editing/resource_probe.py '" + output +
                    "'"),
              "");
    EXPECT_EQ(Images(output), (std::vector<std::string>{"index 1 image", "rgb 8 image",
                                                         "gray 8 image", "rgb 8 jpeg",
                                                         "index 2 image", "index 2 image"}));
    const std::string rendered = Render(output);
    ASSERT_FALSE(rendered.empty());
    EXPECT_TRUE(rendered == Render(input));

    // Indexed images are left alone.
    const std::string twice = Fixture("images-twice.pdf");
    EXPECT_EQ(RunAndSave(output, twice), 0);
    EXPECT_EQ(Images(twice), Images(output));
}

} // namespace govindeximagetest
