// Image cropping runs as an action list over files pikepdf wrote: pikepdf reads the size,
// placement and soft mask of each painted image (tests/visitors/editing/image_probe.py), qpdf
// accepts the file, and Ghostscript renders it as its input.
#include "visitors/editing/GOVChangeCropImageToClip.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchangecropimagetocliptest {

using runlistfixture::Entries;

class CropImageTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "gs", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_crop_image_fixtures.py",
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

    static std::string Images(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/editing/image_probe.py '" + file + "'");
    }

    // The share of pixels of the two files' pages, rendered by Ghostscript, that differ by more
    // than 24 of 255 in a channel. Ghostscript paints each sample as a square, where poppler
    // blends neighbouring samples inside an image but not at its edges, so that an image cut
    // at a sample edge would differ there.
    static double OffPixels(const std::string& a, const std::string& b, const char* box) {
        for (const std::string& file : {a, b})
            Shell(std::string("gs -q -dNOPAUSE -dBATCH -sDEVICE=ppmraw -r72 ") + box + " -o '" +
                  file + "-page.ppm' '" + file + "'");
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

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> CropImageTest::sFolder;

struct CropCase {
    const char* name;
    bool useClip;
    bool usePageBox;
    int32_t pageBox;
    bool whiteBorder;
    // The image line afterwards; empty when the page stays as it was.
    const char* image;
};

TEST_F(CropImageTest, ImagesKeepTheSamplesThatCanBeSeenAndPaintThemWhereTheyWere) {
    const CropCase cases[] = {
        {"noclip", true, false, 1, false, nullptr},
        {"inside", true, false, 1, false, nullptr},
        // Columns 0 to trunc(500) + 2 of 1000.
        {"half", true, false, 1, false, "503 10 100.6 0 0 20 0 50 -\n"},
        // Columns 498 to 999: the kept columns' left edge stays at 498 / 1000 of the width.
        {"right", true, false, 1, false, "502 10 100.4 0 0 20 99.6 50 -\n"},
        {"miss", true, false, 1, false, nullptr},
        // The red block alone, at its place.
        {"border", false, false, 1, true, "30 30 60 0 0 60 60 100 -\n"},
        // The clip and the content do not meet: the top left sample alone stays.
        {"border-apart", true, false, 1, true, "1 1 2 0 0 2 0 198 -\n"},
        {"cmyk-border", false, false, 1, true, "30 30 60 0 0 60 60 100 -\n"},
        {"white", false, false, 1, true, nullptr},
        // The soft mask of half the resolution loses the same half.
        {"smask", true, false, 1, false, "53 100 106 0 0 200 0 0 27 50\n"},
        {"trim", false, true, GOPage::kTrimBox, false, "53 100 106 0 0 200 0 0 -\n"},
    };
    for (const CropCase& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeCropImageToClip crop;
        crop.mUseClip = c.useClip;
        crop.mUsePageBox = c.usePageBox;
        crop.mPageBox = c.pageBox;
        crop.mClipWhiteBorder = c.whiteBorder;
        crop.SetSeverity(GrDefaultLogging::kWarning);
        const std::string input = Fixture(std::string(c.name) + ".pdf");
        const std::string output = Fixture(std::string(c.name) + "-out.pdf");
        EXPECT_EQ(RunAndSave(crop, input, output), c.image ? 1 : 0);
        EXPECT_EQ(Images(output), c.image ? c.image : Images(input));
        // What the page box crops away is outside the box.
        EXPECT_LT(OffPixels(output, input, c.usePageBox ? "-dUseTrimBox" : ""), 0.01);
    }
}

TEST(GOVChangeCropImageToClipSettingsTest, RecordsWithoutTheWhiteBorderStayVersionOne) {
    for (bool white : {false, true}) {
        SCOPED_TRACE(white);
        GOVChangeCropImageToClip crop;
        crop.mClipWhiteBorder = white;
        crop.mPageBox = GOPage::kTrimBox;
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        crop.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], white ? 2 : 1);
        bool flag = false;
        EXPECT_EQ(record.ReadBool(GOVChangeCropImageToClip::kWhiteBorderTag, flag), white);
        GOVChangeCropImageToClip read;
        read.mClipWhiteBorder = !white;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.mClipWhiteBorder, white);
        EXPECT_EQ(read.mPageBox, GOPage::kTrimBox);
        EXPECT_TRUE(read.mUseClip);
    }
    // A version 1 record never turns the white border on, whatever tag 4 says.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteBool(GOVChangeCropImageToClip::kWhiteBorderTag, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVChangeCropImageToClip read;
    read.mClipWhiteBorder = true;
    read.ReadSettings(record);
    EXPECT_FALSE(read.mClipWhiteBorder);
}

TEST(GOVChangeCropImageToClipSettingsTest, DescriptionsAndLoadedValuesFollowTheSettings) {
    GOVChangeCropImageToClip crop;
    GString text;
    crop.GetDescription(text);
    EXPECT_EQ(text, GString("Crop images to the clip mask"));
    crop.SetSetting(GBuffer("UsePageBox"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    crop.SetSetting(GBuffer("PageBox"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    crop.SetSetting(GBuffer("ClipWhiteBorder"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    crop.LoadSettings();
    crop.GetDescription(text);
    EXPECT_EQ(text, GString("Crop images to the clip mask and the trim box, taking white border "
                            "into account"));
    crop.mUseClip = false;
    crop.GetDescription(text);
    EXPECT_EQ(text, GString("Crop images to the trim box, taking white border into account"));
    crop.mUsePageBox = false;
    crop.mClipWhiteBorder = false;
    crop.GetDescription(text);
    EXPECT_EQ(text, GString("Crop images"));
    // A page box of another value type loads as the media box.
    crop.SetSetting(GBuffer("PageBox"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    crop.LoadSettings();
    EXPECT_EQ(crop.mPageBox, 1);
}

} // namespace govchangecropimagetocliptest
