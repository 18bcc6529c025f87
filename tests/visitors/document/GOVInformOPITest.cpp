/*
 * Runs the OPI inventory over PDF fixtures and compares the findings it leaves with rows written
 * out by hand. Each run goes through the same steps: open a document, run the visitor on it, then
 * read back the rows stored for that document under one of the visitor's four record
 * configurations. The key lists decide which values of a row are compared and in which order. File
 * name lookup is tested apart from any run, on specifications built in memory.
 */
#include "visitors/document/GOVInformOPI.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/visitors/document/InventoryFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinformopitest {

using inventoryfixture::Row;

// The order here is the order of the columns in the expected rows, so moving a key means moving
// its value in the 1.3 and the combined rows alike. After the kind, the placeholder's 0 is column
// nine, ColorTint, and its 100x200 is column fifteen, PixelSize.
const std::vector<std::string> k13Keys = {"FileSpecification",  "CropRectangleFor1pt3",
                                          "CropFixed",          "Position",
                                          "ColorName",          "ColorValues",
                                          "ColorType",          "ColorTint",
                                          "Comments",           "ImageSamplesPerPixel",
                                          "ImageBitsPerSample", "IsOverprint",
                                          "Resolution",         "PixelSize",
                                          "Transparency"};
// File name and overprint carry names of their own here, so one finding can hold the values of
// both versions: 'both13.tif' and 'both20.eps' stand in the same row.
const std::vector<std::string> k20Keys = {
    "FileSpecificationFor2pt0", "ProxyPixelSize", "CropRectangleFor2pt0", "IncludedImageSize",
    "IncludedImageQuality",     "InksType",       "IsOverprintFor2pt0",   "MainImage"};

// The first list is taken by value and extended, so the shared key lists stay unchanged. Its keys
// come first in the result, followed by those of the second.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class GOVInformOPITest : public inventoryfixture::InventoryRunTest {};

TEST_F(GOVInformOPITest, EveryKindOfDictionaryOnItsConfiguration) {
    const auto document = Open("opi_kinds.pdf");
    GOVInformOPI inform;
    RunInventory(inform, *document);
    // Expected in the Position column where a 1.3 dictionary gives no position: eight numbers, all
    // -1.
    const std::string minusOnes = "(-1,-1,-1,-1,-1,-1,-1,-1)";
    struct Case {
        const char* what;
        GrRecordConfiguration* configuration;
        std::vector<std::string> keys;
        std::vector<std::string> rows;
    };
    // The combined case appends the eight 2.0 keys to these sixteen, so its row has 24 columns.
    const std::vector<std::string> keys13 = Joined({"OPIType"}, k13Keys);
    // Message ids: 4300546 "APR", 4300518 "No OPI", 4300519 "OPI 1.3", 4300520 "OPI 2.0",
    // 4300521 "OPI 1.3/2.0", 4306024 "Spot", 4306027 "full color", 4306029 "1-bit".
    const Case kCases[] = {
        {"1.3 only",
         inform.GetVersion13Configuration(),
         keys13,
         {// An automatic-picture-replacement placeholder; /Tint 0 is a tint.
          "#4300546 | 'apr.tif' | [0 0 100 200] | '' | " + minusOnes +
              " | '' | '' | '' | 0 | 'made by ScitexAPR 2' | 4 | 8 | false | '' | 100x200 | ''",
          // The Mac name of a file specification before the Unix one; everything else missing.
          "#4300519 | 'mac.tif' | [0 0 0 0] | '' | " + minusOnes +
              " | '' | '' | '' | '' | '' | '' | '' | false | '' | '' | ''",
          // A form XObject is reported like an image.
          "#4300519 | 'form.tif' | [0 0 0 0] | '' | " + minusOnes +
              " | '' | '' | '' | '' | '' | '' | '' | false | '' | '' | ''"}},
        {"2.0 only",
         inform.GetVersion20Configuration(),
         Joined({"OPIType"}, k20Keys),
         {"#4300520 | 'main.eps' | '' | '' | 640x480 | 2 | #4306029 | true | 'main image'"}},
        {"both",
         inform.GetBothConfiguration(),
         Joined(keys13, k20Keys),
         {"#4300521 | 'both13.tif' | [0 0 0 0] | '' | (0,0,0,10,10,10,10,0) | 'Spot 1' | "
          "(0,0.5,1,0) | #4306024 | '' | '' | '' | '' | false | 300x300 | '' | false | "
          "'both20.eps' | 10.5x20 | [1 2 3 4] | '' | '' | #4306027 | false | ''"}},
        // Neither version: the kind alone.
        {"neither",
         inform.GetNeitherConfiguration(),
         {"OPIType", "FileSpecification"},
         {"#4300518 | -"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.configuration, nullptr);
        std::vector<std::string> rows;
        for (const Row& row : Rows(*document, c.configuration)) {
            rows.push_back(Pick(row, c.keys));
            // Only the presence of this entry is checked; the key lists leave it out, so its value
            // is not compared.
            EXPECT_EQ(row.count("ObjectInfo"), 1u);
        }
        // Both sides are sorted, so the order in which rows were stored does not matter, while a
        // missing or repeated row still fails.
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> expected = c.rows;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected);
    }
    EXPECT_TRUE(inform.HasLogged());
}

TEST_F(GOVInformOPITest, FileNamesTakeTheSamePlatformOrderEverywhere) {
    const auto document = Open("opi_none.pdf");
    const GADoc doc = document->GetPDFDoc();
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        const char* name;
    };
    // The keys are put in a different order from the one they are looked up in, so insertion order
    // cannot explain a pass: Unix, Mac, DOS must still give DOS. UF alone yields an empty name.
    const Case kCases[] = {
        {"F first", {"Unix", "F", "DOS"}, "F"},
        {"DOS before Mac", {"Unix", "Mac", "DOS"}, "DOS"},
        {"Mac before Unix", {"Unix", "Mac"}, "Mac"},
        {"Unix alone", {"Unix"}, "Unix"},
        {"none", {"UF"}, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const GADict spec(doc, GAObjectImp::kCreateDirect);
        // Each entry's text is its own key, so the name read back tells which entry was chosen.
        for (const char* key : c.keys)
            spec.Put(GName(key), GAString(doc, GBuffer(key), GAObjectImp::kCreateDirect));
        GBuffer name;
        GOVInformOPI::ReadFileName(spec, name);
        EXPECT_EQ(std::string(name.Data(), size_t(name.Length())), c.name);
    }
    // A specification that is a plain string instead of a dictionary gives its text as the name.
    GBuffer name;
    GOVInformOPI::ReadFileName(GAString(doc, GBuffer("plain"), GAObjectImp::kCreateDirect), name);
    EXPECT_EQ(std::string(name.Data(), size_t(name.Length())), "plain");
}

TEST_F(GOVInformOPITest, ADocumentWithoutOPISaysSo) {
    const auto document = Open("opi_none.pdf");
    GOVInformOPI inform;
    EXPECT_EQ(inform.NothingFoundMessageID(), 4309870);
    RunInventory(inform, *document);
    EXPECT_FALSE(inform.HasLogged());
    // The neither configuration must be empty too: it takes dictionaries that hold no version, not
    // documents without any dictionary.
    for (GrRecordConfiguration* configuration :
         {inform.GetVersion13Configuration(), inform.GetVersion20Configuration(),
          inform.GetBothConfiguration(), inform.GetNeitherConfiguration()})
        EXPECT_TRUE(Rows(*document, configuration).empty());
}

} // namespace govinformopitest
