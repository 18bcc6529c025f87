// The OPI record read from the OPI dictionaries of images in a file written by pikepdf, and file
// names written back, checked with qpdf --json after saving.

#include "visitors/services/OPIInfo.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace opiinfotest {

using pikepdffixtures::PathOf;

std::string Text(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// Follows the resources of the first page to the image stream and takes the OPI entry of its
// dictionary. Each call walks the document anew, so it also sees a dictionary that was put in
// place of an earlier one.
GADict OpiOf(GODocument& doc, const char* image) {
    const GADict page = doc.GetPage(0)->GetPageDict();
    const GAStream stream(
        page.GetDict(GName("Resources")).GetDict(GName("XObject")).Get(GName(image)));
    return stream.GetDict().GetDict(GName("OPI"));
}

class OPIInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in a helper only leaves the helper. The wrapper also ends SetUp, so no
        // document is opened when the fixtures could not be written.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_opi_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(PathOf(mFolder->Path("opi.pdf")));
    }
    // Starts from a fresh record, so a field the dictionary does not set shows its default in the
    // tests.
    OPIInfo Read(const char* image) {
        OPIInfo info;
        info.Read(OpiOf(*mDoc, image));
        return info;
    }

    // Members are destroyed in reverse order, so the document closes before its folder object
    // goes.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
};

TEST(OPIInfoDefaultsTest, DefaultsAndCopies) {
    OPIInfo info;
    EXPECT_EQ(info.versions, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info.cropRect13[i], 0);
        EXPECT_EQ(info.cropFixed[i], 0);
        // Colour, position, image type, tint, transparency and quality start at -1, because 0 can
        // be a value that was really read, as for the transparency of "Full13". The other numbers
        // start at 0.
        EXPECT_EQ(info.color[i], -1);
        EXPECT_EQ(info.cropRect20[i], 0);
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(info.position[i], -1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(info.imageType[i], -1);
        EXPECT_EQ(info.resolution[i], 0);
        EXPECT_EQ(info.size13[i], 0);
        EXPECT_EQ(info.size20[i], 0);
        EXPECT_EQ(info.includedImageDimensions[i], 0);
    }
    EXPECT_EQ(info.colorType, 0);
    EXPECT_EQ(info.tint, -1);
    EXPECT_EQ(info.transparency, -1);
    EXPECT_EQ(info.includedImageQuality, -1);
    EXPECT_EQ(info.inks, 0);
    EXPECT_FALSE(info.overprint13);
    EXPECT_FALSE(info.overprint20);
    EXPECT_FALSE(info.scitexAPR);
    // Lengths are not negative, so a sum of 0 proves that each of the five texts is empty.
    EXPECT_EQ(info.colorName.Length() + info.comments.Length() + info.fileName13.Length() +
                  info.mainImage.Length() + info.fileName20.Length(),
              0);

    info.fileName13 = GBuffer("x.tif");
    info.size20[1] = 4;
    OPIInfo copy(info);
    EXPECT_EQ(Text(copy.fileName13), "x.tif");
    EXPECT_EQ(copy.size20[1], 4);
    // Assignment to an existing record is tried apart from copy construction, since the two are
    // separate operations.
    OPIInfo assigned;
    assigned = info;
    EXPECT_EQ(Text(assigned.fileName13), "x.tif");

    // Not a dictionary: the defaults stay.
    OPIInfo none;
    none.Read(GAObject());
    EXPECT_EQ(none.versions, 0);
}

TEST_F(OPIInfoTest, FullVersion13Dictionary) {
    const OPIInfo info = Read("Full13");
    // The versions add up as bits: 1 for a 1.3 dictionary, 2 for a 2.0 dictionary, 3 for both.
    EXPECT_EQ(info.versions, 1);
    EXPECT_EQ(Text(info.fileName13), "hires13.tif");
    const int32_t crop[] = {1, 2, 301, 402};
    const double fixed[] = {0.5, 1.5, 2.5, 3.5};
    const double color[] = {0.1, 0.2, 0.3, 0.4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info.cropRect13[i], crop[i]) << i;
        EXPECT_DOUBLE_EQ(info.cropFixed[i], fixed[i]) << i;
        EXPECT_DOUBLE_EQ(info.color[i], color[i]) << i;
    }
    // Four corner points as x and y pairs: (0,0), (0,100), (100,100) and (100,0). Whole numbers
    // like these are exact in a double, so they are compared without tolerance.
    const double position[] = {0, 0, 0, 100, 100, 100, 100, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(info.position[i], position[i]) << i;
    EXPECT_EQ(info.size13[0], 640);
    EXPECT_EQ(info.size13[1], 480);
    EXPECT_EQ(Text(info.colorName), "Brand Blue");
    EXPECT_EQ(info.colorType, 1);
    EXPECT_EQ(Text(info.comments), "scanned");
    EXPECT_FALSE(info.scitexAPR);
    EXPECT_EQ(info.imageType[0], 4);
    EXPECT_EQ(info.imageType[1], 8);
    EXPECT_TRUE(info.overprint13);
    EXPECT_EQ(info.resolution[0], 300);
    EXPECT_EQ(info.resolution[1], 600);
    EXPECT_DOUBLE_EQ(info.tint, 0.75);
    // Zero was read from the dictionary here; an absent entry would have left -1.
    EXPECT_EQ(info.transparency, 0);
    EXPECT_EQ(info.inks, 0) << "no 2.0 dictionary";
}

TEST_F(OPIInfoTest, FullVersion20Dictionary) {
    const OPIInfo info = Read("Only20");
    EXPECT_EQ(info.versions, 2);
    EXPECT_EQ(Text(info.fileName20), "hires20.tif");
    // Each version keeps its own file name, so a 2.0 name must not turn up in the 1.3 field.
    EXPECT_EQ(info.fileName13.Length(), 0);
    EXPECT_DOUBLE_EQ(info.size20[0], 12.5);
    EXPECT_DOUBLE_EQ(info.size20[1], 7.25);
    const double crop[] = {0, 0, 10, 20};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(info.cropRect20[i], crop[i]) << i;
    EXPECT_EQ(info.includedImageDimensions[0], 320);
    EXPECT_EQ(info.includedImageDimensions[1], 240);
    EXPECT_EQ(info.includedImageQuality, 2);
    EXPECT_EQ(info.inks, 1);
    EXPECT_EQ(Text(info.mainImage), "main.tif");
    EXPECT_TRUE(info.overprint20);
    EXPECT_EQ(info.tint, -1) << "no 1.3 dictionary";
}

TEST_F(OPIInfoTest, VersionsInksAprAndFileNames) {
    struct Case {
        const char* image;
        int32_t versions;
        int32_t inks;
        bool apr;
        const char* name13;
        const char* name20;
    };
    const Case cases[] = {
        {"Both", 3, 0, false, "a.tif", "b.tif"},
        {"Apr", 1, 0, true, "", ""},
        {"InkArray", 2, 3, false, "", ""},
        {"Registration", 2, 2, false, "", ""},
        // Unix first on this platform, though DOS comes before it in the dictionary.
        {"PlatformKeys", 1, 0, false, "/srv/hires.tif", ""},
        // A platform key that is not a string is passed over.
        {"MacOnly", 2, 0, false, "", "Disk:hires"},
        {"WrongTypes", 1, 0, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        const OPIInfo info = Read(c.image);
        // "WrongTypes" still reports 1: the dictionary of a version counts by its presence, even
        // when its entries are unusable.
        EXPECT_EQ(info.versions, c.versions);
        EXPECT_EQ(info.inks, c.inks);
        EXPECT_EQ(info.scitexAPR, c.apr);
        EXPECT_EQ(Text(info.fileName13), c.name13);
        EXPECT_EQ(Text(info.fileName20), c.name20);
    }
}

TEST_F(OPIInfoTest, MistypedEntriesKeepTheirDefaults) {
    const OPIInfo info = Read("WrongTypes");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(info.cropRect13[i], 0) << i;
    // Arrays are read element by element. A wrong element keeps its own default while its
    // neighbour is taken, so the size becomes 0 and 7.
    EXPECT_EQ(info.size13[0], 0) << "a string element";
    EXPECT_EQ(info.size13[1], 7) << "a number element beside it";
    EXPECT_DOUBLE_EQ(info.color[0], 0.5);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(info.color[i], -1) << i;
    EXPECT_EQ(info.colorName.Length(), 0);
    EXPECT_EQ(info.colorType, 0);
    EXPECT_EQ(info.tint, -1);
    EXPECT_EQ(info.comments.Length(), 0);
    EXPECT_FALSE(info.overprint13) << "a number is not a boolean";
    EXPECT_EQ(info.transparency, -1);
    EXPECT_EQ(info.resolution[0], 0);
    EXPECT_EQ(info.resolution[1], 5);
    // A number that does not fit is dropped, not cut to its lower bits, and the default -1
    // remains.
    EXPECT_EQ(info.imageType[0], -1) << "beyond 32 bits";
    EXPECT_EQ(info.imageType[1], 8);
}

TEST_F(OPIInfoTest, WritingIntoASharedDictionaryChangesOneImageOnly) {
    {
        // "SharedA" and "SharedB" start with the same OPI name, kept in one shared dictionary.
        // Renaming it for one image must not reach the other.
        const GADict opi = OpiOf(*mDoc, "SharedA");
        OPIInfo info;
        info.Read(opi);
        ASSERT_EQ(Text(info.fileName13), "shared.tif");
        info.fileName13 = GBuffer("renamed.tif");
        info.WriteFileNames(opi);
        OPIInfo again;
        // Read through a new walk from the page, because the writing may give the image a
        // dictionary of its own, and the document's view is what counts.
        again.Read(OpiOf(*mDoc, "SharedA"));
        EXPECT_EQ(Text(again.fileName13), "renamed.tif");
        OPIInfo other;
        other.Read(OpiOf(*mDoc, "SharedB"));
        EXPECT_EQ(Text(other.fileName13), "shared.tif");
        // Saved under a new name, which leaves the fixture file as it was.
        mDoc->SetSavePath(PathOf(mFolder->Path("saved.pdf")));
        mDoc->Save(nullptr);
        // Closed before the outside tools open the saved file, so that they read a finished file.
        mDoc.reset();
    }
    const std::string saved = mFolder->Path("saved.pdf");
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/services/opi_file_names.py '" +
                                           saved + "' 2>&1",
                                       &output),
              0)
        << output;
    EXPECT_NE(output.find("SharedA renamed.tif"), std::string::npos) << output;
    EXPECT_NE(output.find("SharedB shared.tif"), std::string::npos) << output;
    // An image that was not touched keeps its name through the save as well.
    EXPECT_NE(output.find("Full13 hires13.tif"), std::string::npos) << output;
}

TEST_F(OPIInfoTest, WriteFileNamePlacesTheNameWhereTheFileDictionaryKeepsIt) {
    // WriteFileName works on the dictionary of one version, while WriteFileNames takes the OPI
    // dictionary above it.
    auto version = [&](const char* image, const char* key) {
        return OpiOf(*mDoc, image).GetDict(GName(key));
    };
    // A plain string F.
    GADict plain = version("Full13", "1.3");
    OPIInfo::WriteFileName(plain, GBuffer("n1.tif"));
    EXPECT_EQ(Text(plain.GetString(GName("F")).GetBytes()), "n1.tif");
    // A file dictionary without F: the platform key of this platform that holds a string.
    GADict fileDict = version("PlatformKeys", "1.3").GetDict(GName("F"));
    OPIInfo::WriteFileName(version("PlatformKeys", "1.3"), GBuffer("n2.tif"));
    EXPECT_EQ(Text(fileDict.GetString(GName("Unix")).GetBytes()), "n2.tif");
    // Just the key that is read on this platform changes. The DOS name stays as it was, and no F
    // entry is added beside the platform keys.
    EXPECT_EQ(Text(fileDict.GetString(GName("DOS")).GetBytes()), "C:\\HIRES.TIF");
    EXPECT_FALSE(fileDict.HasKey(GName("F")));
    // F a name: nothing is written.
    GADict wrong = version("WrongTypes", "1.3");
    OPIInfo::WriteFileName(wrong, GBuffer("n3.tif"));
    // The entry is still a name object, so it was neither overwritten nor turned into a string.
    EXPECT_EQ(wrong.Get(GName("F")).GetType(), GAObjectImp::kName);
}

} // namespace opiinfotest
