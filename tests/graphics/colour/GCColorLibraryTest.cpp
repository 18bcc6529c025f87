/*
 * Checks what GCColorLibraryStartup sets up and what GCColorLibraryShutdown takes down again.
 * Startup registers texts by numeric id, creates the profile cache and the colour manipulation
 * object, and installs an XYZ profile if the ICC folder holds a suitable one. Starts are counted,
 * so the objects live until the matching last shutdown, while the texts remain. That count and the
 * special folders outlive a single test, so the fixture requires a count of 0 at the start and
 * restores it at the end.
 */
#include "graphics/colour/GCColorLibrary.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/IccProfileBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

// The 85 identifiers in row order, as the registered output conditions list them.
const char* const kIdentifiers[kGCOutputConditionCount] = {
    "CGATS TR 001",     "OF-COM-PO-P1-F60", "OF-COM-PO-P2-F60", "OF-COM-PO-P3-F60",
    "OF-COM-PO-P4-F60", "OF-COM-NE-P1-F60", "OF-COM-NE-P2-F60", "OF-COM-NE-P3-F60",
    "OF-COM-NE-P4-F60", "SC-GC2-CO-F30",    "NW-NE F40",        "FOGRA1",
    "FOGRA2",           "FOGRA3",           "FOGRA4",           "FOGRA5",
    "FOGRA6",           "FOGRA7",           "FOGRA8",           "FOGRA9",
    "FOGRA11",          "FOGRA12",          "FOGRA13",          "FOGRA14",
    "FOGRA15",          "FOGRA16",          "FOGRA17",          "FOGRA18",
    "FOGRA19",          "FOGRA20",          "FOGRA21",          "FOGRA22",
    "FOGRA23",          "FOGRA24",          "FOGRA25",          "FOGRA26",
    "FOGRA27",          "FOGRA28",          "FOGRA29",          "FOGRA30",
    "FOGRA31",          "FOGRA32",          "FOGRA33",          "FOGRA34",
    "FOGRA35",          "FOGRA36",          "FOGRA37",          "FOGRA38",
    "IFRA22",           "IFRA28",           "IFRA26",           "IFRA30",
    "JC200103",         "JC200104",         "JCN2002",          "JCW2003",
    "FOGRA39",          "FOGRA40",          "EUROSB104",        "EUROSB204",
    "CGATS TR 006",     "CGATS TR 003",     "CGATS TR 005",     "CGATS TR 002",
    "FOGRA41",          "FOGRA42",          "FOGRA43",          "FOGRA44",
    "FOGRA45",          "FOGRA46",          "FOGRA47",          "FOGRA48",
    "FOGRA49",          "FOGRA50",          "FOGRA51",          "FOGRA52",
    "FOGRA53",          "FOGRA54",          "CGATS21-2 CRPC1",  "CGATS21-2 CRPC2",
    "CGATS21-2 CRPC3",  "CGATS21-2 CRPC4",  "CGATS21-2 CRPC5",  "CGATS21-2 CRPC6",
    "CGATS21-2 CRPC7",
};

// Returns false for an id without a text and then leaves the caller's string as it was.
bool Lookup(int32_t id, std::string& text) {
    GString found;
    if (!LookupLocalizedString(id, found))
        return false;
    text = GString::ToStdString(found, GUtf8EncodingGet());
    return true;
}

// The tables store line breaks in the platform's form; the texts here are compared by their
// lines.
std::string Text(int32_t id) {
    std::string text;
    // A missing text is reported with its id, and the function returns an empty string, so a loop
    // over many rows goes on to the next one.
    EXPECT_TRUE(Lookup(id, text)) << "id " << id;
    // Erasing the carriage return moves the line feed to position at, so the search can go on from
    // there without skipping a pair that follows directly.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// Builds a small display profile in which only the colour space varies, so the XYZ, RGB and Lab
// cases differ in that field and nothing else.
std::string ProfileBytes(const char* colorSpace) {
    iccbytes::Header header;
    header.deviceClass = "mntr";
    header.colorSpace = colorSpace;
    return iccbytes::Build(header, {{"desc", iccbytes::TextDescription("test")}});
}

// Starts and ends the library around one test; the profile cache and the ICC folder are the
// test's own.
class GCColorLibraryTest : public ::testing::Test {
protected:
    // A start left over from elsewhere would make the test's own start a repeated one, which
    // creates nothing new.
    void SetUp() override { ASSERT_EQ(GCGetColorLibraryStartCount(), 0); }
    void TearDown() override {
        // An ASSERT that fails midway leaves the test before its shutdown calls, so the remaining
        // starts are undone here, however many there are.
        while (GCGetColorLibraryStartCount() > 0)
            GCColorLibraryShutdown();
        ClearSpecialFolders();
    }
};

TEST_F(GCColorLibraryTest, RegistersTheOutputConditionRows) {
    ASSERT_TRUE(GCColorLibraryStartup());
    std::string text;
    int32_t rows = 0;
    // Counts upwards until an id has no text. The result equals the number of conditions only if
    // the rows have no gap and the id straight after the last row is free.
    while (Lookup(kGCOutputConditionIdentifierBase + rows, text))
        ++rows;
    EXPECT_EQ(rows, kGCOutputConditionCount);
    EXPECT_FALSE(Lookup(kGCOutputConditionRegistryNameBase + kGCOutputConditionCount, text));
    EXPECT_FALSE(Lookup(kGCOutputConditionColorSpaceBase + kGCOutputConditionCount, text));

    // The text of row 0 serves as the reference: the rows must all name the same registry, and its
    // exact address isn't fixed here beyond the prefix.
    const std::string registry = Text(kGCOutputConditionRegistryNameBase);
    EXPECT_EQ(registry.rfind("http://", 0), 0u) << registry;
    for (int32_t row = 0; row < kGCOutputConditionCount; ++row) {
        SCOPED_TRACE(kIdentifiers[row]);
        EXPECT_EQ(Text(kGCOutputConditionIdentifierBase + row), kIdentifiers[row]);
        EXPECT_EQ(Text(kGCOutputConditionRegistryNameBase + row), registry);
        EXPECT_EQ(Text(kGCOutputConditionInfoBase + row), kIdentifiers[row]);
        EXPECT_EQ(Text(kGCOutputConditionColorSpaceBase + row), "CMYK");
        // Rows 0 to 10, up to NW-NE F40, start with the identifier, a space and a line break. From
        // row 11, FOGRA1, it is enough that the description isn't empty.
        const std::string description = Text(kGCOutputConditionDescriptionBase + row);
        // The first block names the condition before its description.
        if (row <= 10)
            EXPECT_EQ(description.rfind(std::string(kIdentifiers[row]) + " \n", 0), 0u);
        else
            EXPECT_FALSE(description.empty());
    }
}

TEST_F(GCColorLibraryTest, DescriptionsOfTheRowsTheRegistryFixes) {
    ASSERT_TRUE(GCColorLibraryStartup());
    // Rows 9 and 10 have nothing after the line break, so their whole description is the
    // identifier, a space and the break. Row 56 is FOGRA39, past the first block, and has no such
    // prefix.
    const struct {
        int32_t row;
        const char* description;
    } kCases[] = {
        {0, "CGATS TR 001 \nSWOP (Publication) printing in USA"},
        {9, "SC-GC2-CO-F30 \n"},
        {10, "NW-NE F40 \n"},
        {56, "OFCOM. ISO 12647-2:2004 / Amd 1, Offset commercial and specialty printing according "
             "to ISO 12647-2, paper type 1 or 2 (gloss or matte coated offset, 115 g/m2), screen "
             "frequency 60/cm."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Text(kGCOutputConditionDescriptionBase + c.row), c.description);
    }
    // The identifiers are neutral, the descriptions English.
    GString neutral;
    EXPECT_TRUE(GetLocalizedStringForLanguageInto(GString(kNeutralLanguageCode),
                                                  kGCOutputConditionIdentifierBase + 56, neutral));
    EXPECT_EQ(GString::ToStdString(neutral, GUtf8EncodingGet()), "FOGRA39");
    // Asking for one particular language must not fall back to another: the description exists in
    // English, yet the neutral language has to report it as missing.
    EXPECT_FALSE(GetLocalizedStringForLanguageInto(
        GString(kNeutralLanguageCode), kGCOutputConditionDescriptionBase + 56, neutral));
}

TEST_F(GCColorLibraryTest, RegistersTheEngineTexts) {
    ASSERT_TRUE(GCColorLibraryStartup());
    EXPECT_EQ(Text(1200000), "An internal error has occurred during color conversion");
    EXPECT_EQ(Text(1200005), "No XYZ ICC profile has been defined");
    EXPECT_EQ(Text(1200012), "Color conversion was not possible because the requested CMM engine "
                             "was not available.");
}

TEST_F(GCColorLibraryTest, OnlyTheLastEndEndsTheLibrary) {
    // Both objects must be absent before the first start, otherwise finding them afterwards would
    // not show that the start created them.
    ASSERT_EQ(GCICCProfileCache::Instance(), nullptr);
    ASSERT_EQ(GCColorManipulation::Instance(), nullptr);
    ASSERT_TRUE(GCColorLibraryStartup());
    GCICCProfileCache* const cache = GCICCProfileCache::Instance();
    ASSERT_NE(cache, nullptr);
    GCColorManipulation* const manipulation = GCColorManipulation::Instance();
    ASSERT_NE(manipulation, nullptr);
    // The second start only raises the count to 2. The cache must be the same object, since a new
    // one would leave pointers handed out earlier pointing to the old one.
    ASSERT_TRUE(GCColorLibraryStartup());
    EXPECT_EQ(GCICCProfileCache::Instance(), cache);
    // Takes the count from 2 to 1, so both objects must survive; the next call takes it to 0 and
    // removes them.
    GCColorLibraryShutdown();
    EXPECT_EQ(GCICCProfileCache::Instance(), cache);
    EXPECT_EQ(GCColorManipulation::Instance(), manipulation);
    EXPECT_EQ(GCGetColorLibraryStartCount(), 1);
    GCColorLibraryShutdown();
    EXPECT_EQ(GCICCProfileCache::Instance(), nullptr);
    EXPECT_EQ(GCColorManipulation::Instance(), nullptr);
    // An end too many changes nothing.
    GCColorLibraryShutdown();
    EXPECT_EQ(GCGetColorLibraryStartCount(), 0);
    // Texts stay after the last end.
    EXPECT_EQ(Text(kGCOutputConditionIdentifierBase + 56), "FOGRA39");
}

TEST_F(GCColorLibraryTest, InstallsOnlyAnXYZProfileAsTheXYZProfile) {
    const struct {
        const char* name;
        bool folder;
        bool file;
        std::string bytes;
        bool installed;
    } kCases[] = {
        {"no ICC folder", false, false, "", false},
        {"no file", true, false, "", false},
        {"RGB profile", true, true, ProfileBytes("RGB "), false},
        {"Lab profile", true, true, ProfileBytes("Lab "), false},
        {"no profile at all", true, true, "not a profile", false},
        {"empty file", true, true, "", false},
        {"XYZ profile", true, true, ProfileBytes("XYZ "), true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder root;
        const std::string folder = root.Path("ICC");
        // The folder is made in every case, even for 'no ICC folder'. That case differs by
        // registering the path 'none', which doesn't exist.
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        const std::string file = folder + "/" + GCColorManipulation::kXYZProfileFileName;
        // The unnamed stream is closed at the end of this statement, so the profile is completely
        // written before the library starts and looks for it.
        if (c.file)
            std::ofstream(file, std::ios::binary) << c.bytes;
        RegisterSpecialFolder(GCColorManipulation::kICCFolder,
                              GPathName(c.folder ? folder.c_str() : root.Path("none").c_str()));

        // Must come after the folder is registered, because the profile is installed during the
        // start. The start succeeds in all the cases: a missing or unsuitable profile is no reason
        // for it to fail.
        ASSERT_TRUE(GCColorLibraryStartup());
        GCColorManipulation* manipulation = GCColorManipulation::Instance();
        ASSERT_NE(manipulation, nullptr);
        if (c.installed) {
            // The handle lives only in this block and is released before the shutdown below.
            const GCColorManipulation::ProfileHandle xyz = manipulation->GetXYZProfile();
            EXPECT_EQ(xyz->GetColorKind(), GCICCProfile::kKindXYZ);
            EXPECT_EQ(GString::ToStdString(xyz->GetPathName().GetString(), GUtf8EncodingGet()),
                      file);
        } else {
            // Without an installed profile the getter throws instead of returning an empty handle,
            // so callers have to expect the exception.
            EXPECT_THROW(manipulation->GetXYZProfile(), GCSimpleException);
        }
        // Ends the library inside the loop, so that the next case is a first start again and looks
        // for the profile in its own folder.
        GCColorLibraryShutdown();
        ClearSpecialFolders();
    }
}

} // namespace
