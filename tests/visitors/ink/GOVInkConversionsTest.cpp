// The missing-colorant, de-indexing and shading conversion fixes and the ink-schema select through
// an action list's run list over files pikepdf wrote: the colorant definitions of the DeviceN
// spaces as qpdf reads them afterwards, the instances of the fixed and failed records per page,
// pdftoppm's rendering before and after, qpdf --check on every output; which painting operators the
// select hands to the halftone-origin fix, as qpdf --json reads their graphics states, and the
// colorants it records on the page; the settings and stored records.
#include "visitors/ink/GOVChangeConvertShadingToSolid.h"
#include "visitors/ink/GOVChangeConvertToShading.h"
#include "visitors/ink/GOVChangeDeIndex.h"
#include "visitors/ink/GOVChangeFixMissingColorants.h"
#include "visitors/ink/GOVChangeHalftoneOrigin.h"
#include "visitors/ink/GOVInkAttributeValue.h"
#include "visitors/ink/GOVSelectSpotColorFromTolvaNormalizedPDFXMP.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/native/GOColorantSelectionProgram.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govinkconversionstest {

using Lines = std::vector<std::string>;

class InkConversionsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_ink_conversion_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Runs the entries over the input, commits the pages, saves the output and has qpdf check it.
    void RunAndSave(runlistfixture::Entries& entries, GODocument& document,
                    const std::string& output) {
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        EXPECT_NO_THROW(document.Save(nullptr));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
    }

    // The lines a helper script prints for the file.
    static Lines ScriptLines(const std::string& script, const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/visitors/ink/" + script +
                                               " '" + Fixture(file) + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::istringstream stream(out);
        Lines lines;
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    // pdftoppm's pages of the file at 36 pixels per inch, one PPM text each.
    static std::string Rendered(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -r 36 '" + Fixture(file) + "' | md5sum", &out),
                  0);
        return out;
    }
};

TEST_F(InkConversionsTest, MissingColorantsComeFromTheFirstSeparationOrTheSpaceItself) {
    const std::string unchanged1 = "page 1 names=Cyan,Spot B colorants=";
    const std::string process = "page 2 names=Cyan,Mine colorants=";
    const struct {
        bool create;
        const char* output;
        Lines spaces;
        // The instances of the fixed and of the failed record per page.
        std::vector<int> fixed;
        bool page1Fails;
    } cases[] = {
        // The first Separation met defines Spot A, the stray definition goes; Spot B has none.
        {false,
         "colorants-off.pdf",
         {"page 0 names=Cyan,Spot A colorants=Spot A=Spot A:DeviceCMYK:0 0.5 1 0", unchanged1,
          process},
         {2, 0, 0, 0},
         true},
        // Spot B from the DeviceN tint transform at (0, 1): (0, 0.25, 0.5, 0).
        {true,
         "colorants-on.pdf",
         {"page 0 names=Cyan,Spot A colorants=Spot A=Spot A:DeviceCMYK:0 0.5 1 0",
          "page 1 names=Cyan,Spot B colorants=Spot B=Spot B:DeviceCMYK:0 0.25 0.5 0", process},
         {2, 2, 0, 0},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        GOVChangeFixMissingColorants fix(c.create);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture("colorants.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        RunAndSave(entries, document, c.output);
        auto* entry = runlistfixture::EntryOf<GOVChangeFixMissingColorants>(entries);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(PageInstances(document, entry->GetFixedConfiguration()), c.fixed);
        const std::vector<int> failed = PageInstances(document, entry->GetFailedConfiguration());
        ASSERT_EQ(failed.size(), 4u);
        // Every use of the space that could not be completed is reported again.
        EXPECT_EQ(failed[1] >= 2, c.page1Fails) << failed[1];
        EXPECT_EQ(failed[0] + failed[2] + failed[3], 0);
        EXPECT_EQ(ScriptLines("devicen_colorants.py", c.output), c.spaces);
        // The definitions change no appearance.
        EXPECT_EQ(Rendered(c.output), Rendered("colorants.pdf"));
    }
}

// One run list over two files in turn: the Separation spaces the first file defines or that
// were made from its DeviceN spaces are no definitions for the second, which has Spot A and Spot
// B of its own.
TEST_F(InkConversionsTest, EachDocumentTakesItsColorantsFromItsOwnSpaces) {
    GOVChangeFixMissingColorants fix(true);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&fix}, entries);
    auto* entry = runlistfixture::EntryOf<GOVChangeFixMissingColorants>(entries);
    ASSERT_NE(entry, nullptr);
    const struct {
        const char* input;
        const char* output;
        Lines spaces;
        std::vector<int> fixed;
    } runs[] = {
        {"colorants.pdf",
         "sequence-first.pdf",
         {"page 0 names=Cyan,Spot A colorants=Spot A=Spot A:DeviceCMYK:0 0.5 1 0",
          "page 1 names=Cyan,Spot B colorants=Spot B=Spot B:DeviceCMYK:0 0.25 0.5 0",
          "page 2 names=Cyan,Mine colorants="},
         {2, 2, 0, 0}},
        // Spot A from the file's own Separation, Spot B from its own tint transform at (0, 1).
        {"colorants-next.pdf",
         "sequence-next.pdf",
         {"page 0 names=Cyan,Spot A colorants=Spot A=Spot A:DeviceCMYK:0.2 0 0 0.7",
          "page 1 names=Cyan,Spot B colorants=Spot B=Spot B:DeviceCMYK:0 1 0 0"},
         {2, 2}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.input);
        GODocument document(pikepdffixtures::PathOf(Fixture(run.input)));
        RunAndSave(entries, document, run.output);
        EXPECT_EQ(PageInstances(document, entry->GetFixedConfiguration()), run.fixed);
        const std::vector<int> failed = PageInstances(document, entry->GetFailedConfiguration());
        EXPECT_EQ(std::count(failed.begin(), failed.end(), 0), std::ptrdiff_t(failed.size()));
        EXPECT_EQ(ScriptLines("devicen_colorants.py", run.output), run.spaces);
        EXPECT_EQ(Rendered(run.output), Rendered(run.input));
    }
}

// For each painting operator of the first page, as press_states.py reads it: 1 when a halftone
// origin is in force there, else 0.
std::string Marks(const Lines& lines) {
    std::string marks;
    for (const std::string& line : lines)
        marks += line.find("HTO=-") == std::string::npos ? '1' : '0';
    return marks;
}

using Spot = GOVSelectSpotColorFromTolvaNormalizedPDFXMP;

// The page paints, in order: Separation PANTONE 185 C, a text in "pantone 185 c", DeviceN [Cyan
// PANTONE 185 C], DeviceCMYK, Indexed over the first, Gold, Varn, PANTONE 072 U; the inks are 185
// (pms1000c, offset, normal), Gold (metallic), Varn (offset, varnish), 072 (pms1000u).
TEST_F(InkConversionsTest, TheInkSchemaSelectsTheFilteredInksThroughTheirSpaces) {
    const struct {
        const char* output;
        bool byBook;
        const char* book;
        bool byMethod;
        bool byAttribute;
        Spot::tInkAttribute attribute;
        std::vector<std::string> names;
        const char* marks;
    } cases[] = {
        // An attribute none of the four passes whatever the value; an ink without attribute
        // does not.
        {"xmp-normal.pdf",
         false,
         "none",
         false,
         true,
         Spot::kNormal,
         {"PANTONE 185 C", "Gold"},
         "11101100"},
        {"xmp-default.pdf", false, "none", false, true, Spot::kTechnical, {"Gold"}, "00000100"},
        {"xmp-book.pdf",
         true,
         "pms1000u",
         false,
         false,
         Spot::kTechnical,
         {"PANTONE 072 U"},
         "00000001"},
        {"xmp-method.pdf", false, "none", true, true, Spot::kVarnish, {"Varn"}, "00000010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        Spot select;
        select.SetFilterByBook(c.byBook, GBuffer(c.book));
        select.SetFilterByMethod(c.byMethod, GBuffer("offset"));
        select.SetFilterByAttribute(c.byAttribute, c.attribute);
        GOVChangeHalftoneOrigin origin(0, 0, 0);
        origin.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture("xmp.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select, &origin}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<Spot>(entries);
        ASSERT_NE(entry, nullptr);
        std::vector<std::string> names;
        for (int32_t i = 0; i < entry->GetSpotNames().GetCount(); ++i)
            names.push_back(GBuffer::ToStdString(entry->GetSpotNames()[i]));
        EXPECT_EQ(names, c.names);
        ASSERT_EQ(pages.size(), 1u);
        if (c.names[0] == "PANTONE 185 C") {
            // Both spellings that caused a selection, never the process colorant beside them.
            const GOColorantSelectionProgram& program = pages[0]->GetColorantProgram();
            EXPECT_TRUE(program.Evaluate(GBuffer("PANTONE 185 C")));
            EXPECT_TRUE(program.Evaluate(GBuffer("pantone 185 c")));
            EXPECT_FALSE(program.Evaluate(GBuffer("Cyan")));
            EXPECT_FALSE(program.Evaluate(GBuffer("Varn")));
        }
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(c.output)));
        EXPECT_NO_THROW(document.Save(nullptr));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(c.output) + "' 2>&1", &check),
                  0)
            << check;
        EXPECT_EQ(Marks(ScriptLines("press_states.py", c.output)), c.marks);
    }
}

// exiftool reads the fixture's ink list as the select is meant to see it.
TEST_F(InkConversionsTest, TheFixtureInksAreWhatExiftoolReads) {
    QZV_NEED_TOOLS("exiftool");
    std::string out;
    ASSERT_EQ(shellcommand::RunCommand(
                  "exiftool -struct -json -XMP:Inks '" + Fixture("xmp.pdf") + "' | " +
                      pikepdffixtures::kPython +
                      " -c \"import json, sys; print(', '.join(str(i['Name']) for i in "
                      "json.load(sys.stdin)[0]['Inks']))\"",
                  &out),
              0)
        << out;
    EXPECT_EQ(out, "185, Gold, Varn, 072\n");
}

// A document without XMP is selected by no ink of the document before it.
TEST_F(InkConversionsTest, TheInksOfOneDocumentSelectNothingInTheNext) {
    Spot select;
    select.SetFilterByAttribute(true, Spot::kNormal);
    GOVChangeHalftoneOrigin origin(0, 0, 0);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&select, &origin}, entries);
    const char* const files[] = {"xmp.pdf", "xmp-none.pdf"};
    const char* const marks[] = {"11101100", "00000000"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(files[i]);
        GODocument document(pikepdffixtures::PathOf(Fixture(files[i])));
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const std::string output = std::string("next-") + files[i];
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        EXPECT_NO_THROW(document.Save(nullptr));
        EXPECT_EQ(Marks(ScriptLines("press_states.py", output)), marks[i]);
    }
}

TEST(InkConversionsSettingsTest, TheInkSchemaSettingsArePublishedLoadedAndStored) {
    Spot select;
    EXPECT_FALSE(select.GetFilterByBook());
    EXPECT_FALSE(select.GetFilterByMethod());
    EXPECT_TRUE(select.GetFilterByAttribute());
    EXPECT_EQ(select.GetBookFilterValue(), GBuffer("none"));
    EXPECT_EQ(select.GetMethodFilterValue(), GBuffer("unknown"));
    const Spot::tInkAttribute* attribute =
        GetValueAs<Spot::tInkAttribute>(select.GetSetting(GBuffer("AttributeFilterValue")).Get());
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(*attribute, Spot::kTechnical);
    EXPECT_EQ(GValueTypeCode<Spot::tInkAttribute>::kCode, 200);
    // Values of another type are not taken.
    select.SetSetting(GBuffer("AttributeFilterValue"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    select.SetSetting(GBuffer("BookFilterValue"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    select.SetSetting(GBuffer("FilterByBook"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    select.SetSetting(GBuffer("MethodFilterValue"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("flexo"))));
    select.LoadSettings();
    EXPECT_EQ(select.GetAttributeFilterValue(), Spot::kTechnical);
    EXPECT_EQ(select.GetBookFilterValue(), GBuffer("none"));
    EXPECT_TRUE(select.GetFilterByBook());
    EXPECT_EQ(select.GetMethodFilterValue(), GBuffer("flexo"));
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        Spot stored;
        stored.SetFilterByBook(true, GBuffer("pms1000m"));
        stored.SetFilterByMethod(true, GBuffer("gravure"));
        stored.SetFilterByAttribute(false, Spot::kOpaque);
        stored.WriteSettings(record);
        // The values are names.
        GAObject book;
        ASSERT_TRUE(record.Get(Spot::kBookFilterValueTag, book));
        EXPECT_EQ(book.GetType(), GAObjectImp::kName);
        Spot read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_TRUE(read.GetFilterByBook());
        EXPECT_EQ(read.GetBookFilterValue(), GBuffer("pms1000m"));
        EXPECT_TRUE(read.GetFilterByMethod());
        EXPECT_EQ(read.GetMethodFilterValue(), GBuffer("gravure"));
        EXPECT_FALSE(read.GetFilterByAttribute());
        EXPECT_EQ(read.GetAttributeFilterValue(), Spot::kOpaque);
        GString why;
        EXPECT_TRUE(read.Validate(why));
        read.SetFilterByBook(false, GBuffer("none"));
        read.SetFilterByMethod(false, GBuffer("none"));
        EXPECT_FALSE(read.Validate(why));
        GString expected;
        LookupLocalizedString(474681, expected);
        EXPECT_TRUE(why == expected);
    }
    doc.Close();
    EXPECT_EQ(Spot::NormalizeInkName(GBuffer("185"), GBuffer("pms1000m")),
              GBuffer("PANTONE 185 M"));
    EXPECT_EQ(Spot::NormalizeInkName(GBuffer("185"), GBuffer("PMS1000C")), GBuffer("185"));
}

Lines Sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Palette 1: entry i = (17i, 255 - 17i, 128); palette 2: (32i, 0, 255 - 32i).
TEST_F(InkConversionsTest, IndexedColoursImagesAndShadingsTakeTheirBaseSpace) {
    GOVChangeDeIndex fix;
    fix.SetSeverity(GrDefaultLogging::kWarning);
    GODocument document(pikepdffixtures::PathOf(Fixture("indexed.pdf")));
    runlistfixture::Entries entries;
    runlistfixture::Expand({&fix}, entries);
    RunAndSave(entries, document, "indexed-out.pdf");
    auto* entry = runlistfixture::EntryOf<GOVChangeDeIndex>(entries);
    ASSERT_NE(entry, nullptr);
    // Two images, one fill and the inline image; the shading and the pattern fill.
    EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()), (std::vector<int>{4, 2}));
    const Lines expected = {
        // 4 bits become 8, three components a pixel.
        "page 0 image DeviceRGB 8 mask=none "
        "samples=00ff8011ee8022dd8033cc80cc3380dd2280ee1180ff0080",
        // The key range 5 to 7 becomes a stencil that is 1 exactly there: rows 0000 and 0111.
        "page 0 image DeviceRGB 8 mask=stencil "
        "samples=0000ff2000df4000bf60009f80007fa0005fc0003fe0001f maskbits=0070:True:1",
        "page 0 f fill=DeviceGray:0.500 stroke=DeviceGray:0",
        // Index 2; the DeviceCMYK stroke stays.
        "page 0 B fill=DeviceRGB:0.133,0.867,0.502 stroke=DeviceCMYK:0.000,0.000,0.000,1.000",
        "page 0 inline DeviceRGB 8 samples=11ee8022dd8033cc8044bb8055aa80669980778880887780996680",
        "page 1 shading DeviceRGB",
        "page 1 f fill=DeviceGray:0.200 stroke=DeviceGray:0",
        // The pattern paints in the base space, index 1 giving green.
        "page 1 f fill=Pattern(DeviceRGB):0.000,1.000,0.000 stroke=DeviceGray:0",
    };
    EXPECT_EQ(Sorted(ScriptLines("indexed_state.py", "indexed-out.pdf")), Sorted(expected));
    // The page of images and fills looks as before.
    std::string before, after;
    ASSERT_EQ(shellcommand::RunCommand(
                  "pdftoppm -r 72 -f 1 -l 1 '" + Fixture("indexed.pdf") + "' | md5sum", &before),
              0);
    ASSERT_EQ(shellcommand::RunCommand(
                  "pdftoppm -r 72 -f 1 -l 1 '" + Fixture("indexed-out.pdf") + "' | md5sum", &after),
              0);
    EXPECT_EQ(after, before);
}

// A key that is no range of two indexes, the first not above the second, leaves its image as it
// was; a single index is a range.
TEST_F(InkConversionsTest, OnlyAValidKeyRangeBecomesAStencil) {
    GOVChangeDeIndex fix;
    fix.SetSeverity(GrDefaultLogging::kWarning);
    GODocument document(pikepdffixtures::PathOf(Fixture("keys.pdf")));
    runlistfixture::Entries entries;
    runlistfixture::Expand({&fix}, entries);
    RunAndSave(entries, document, "keys-out.pdf");
    const Lines expected = {
        "page 0 image DeviceRGB 8 mask=stencil samples=33cc8044bb80 maskbits=80:True:1",
        "page 0 image Indexed 8 mask=key:5-2 samples=0502",
        "page 0 image Indexed 8 mask=key:1-2 samples=0502",
    };
    EXPECT_EQ(Sorted(ScriptLines("indexed_state.py", "keys-out.pdf")), Sorted(expected));
}

// The pages' paints: 0 two DeviceCMYK black fills over x 10-30 and 50-70; 1 gray and red fills
// over x 10-60; 2 a fill and stroke in a red-to-blue shading pattern and a gray 0.2 fill over x
// 60-80; 3 (/Rotate 90, 100 x 200) a red fill over x 0-100, y 20-60.
TEST_F(InkConversionsTest, SolidColoursBecomeOneShadingAcrossWhatEachContentPaints) {
    GOVChangeConvertToShading fix;
    fix.SetSeverity(GrDefaultLogging::kWarning);
    GODocument document(pikepdffixtures::PathOf(Fixture("shading.pdf")));
    runlistfixture::Entries entries;
    runlistfixture::Expand({&fix}, entries);
    RunAndSave(entries, document, "shading-to.pdf");
    auto* entry = runlistfixture::EntryOf<GOVChangeConvertToShading>(entries);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()),
              (std::vector<int>{2, 2, 1, 1}));
    const std::string red =
        "shading(2 DeviceRGB coords=0.000,0.000,100.000,0.000 c0=1.000,0.000,0.000 "
        "c1=0.000,0.000,1.000)";
    // The colour at the left end, its space's colour of no colorant at the right, on the
    // middle line of the crop box.
    const std::string black = "shading(2 DeviceCMYK coords=10.000,50.000,70.000,50.000 "
                              "c0=0.000,0.000,0.000,1.000 c1=0.000,0.000,0.000,0.000)";
    const Lines expected = {
        "page 0 f fill=" + black + " stroke=DeviceGray:0",
        "page 0 f fill=" + black + " stroke=DeviceGray:0",
        // Two colours give DeviceGray 0.
        "page 1 f fill=shading(2 DeviceGray coords=10.000,50.000,60.000,50.000 c0=0.000 "
        "c1=1.000) stroke=DeviceGray:0",
        "page 1 f fill=shading(2 DeviceGray coords=10.000,50.000,60.000,50.000 c0=0.000 "
        "c1=1.000) stroke=DeviceGray:0",
        // Shading patterns are neither measured nor changed.
        "page 2 B fill=" + red + " stroke=" + red,
        "page 2 f fill=shading(2 DeviceGray coords=60.000,50.000,80.000,50.000 c0=0.200 "
        "c1=1.000) stroke=" +
            red,
        // Measured upright, from 20 to 60 across the shown page, turned back.
        "page 3 f fill=shading(2 DeviceRGB coords=50.000,20.000,50.000,60.000 "
        "c0=1.000,0.000,0.000 c1=1.000,1.000,1.000) stroke=DeviceGray:0",
    };
    EXPECT_EQ(ScriptLines("shading_state.py", "shading-to.pdf"), expected);
    // The first page renders like the file pikepdf wrote with that shading.
    std::string difference;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/render_difference.py --threshold 8 --decimals 6 "
                                           "--resolution 72 --page 1 '" +
                                           Fixture("shading-to.pdf") + "' '" +
                                           Fixture("shading-expected.pdf") + "' 2>&1",
                                       &difference),
              0)
        << difference;
    EXPECT_LT(std::stod(difference), 0.01) << difference;
    GString why;
    EXPECT_TRUE(fix.Validate(why));
    EXPECT_FALSE(GOVChangeConvertToShading(false, false).Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: No fill or stroke color selected");
}

TEST_F(InkConversionsTest, ShadingColoursBecomeTheirStartColourOnTheChosenSide) {
    const std::string pattern =
        "shading(2 DeviceRGB coords=0.000,0.000,100.000,0.000 c0=1.000,0.000,0.000 "
        "c1=0.000,0.000,1.000)";
    const std::string red = "DeviceRGB:1.000,0.000,0.000";
    const struct {
        int32_t state;
        std::string fill;
        std::string stroke;
    } cases[] = {
        {GOVChangeConvertShadingToSolid::kBoth, red, red},
        {GOVChangeConvertShadingToSolid::kFills, red, pattern},
        {GOVChangeConvertShadingToSolid::kStrokes, pattern, red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        GOVChangeConvertShadingToSolid fix(c.state);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture("shading.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        const std::string output = "solid-" + std::to_string(c.state) + ".pdf";
        RunAndSave(entries, document, output);
        auto* entry = runlistfixture::EntryOf<GOVChangeConvertShadingToSolid>(entries);
        ASSERT_NE(entry, nullptr);
        // The path is the record's one instance, whichever of its colours changed.
        EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()),
                  (std::vector<int>{0, 0, 1, 0}));
        const Lines lines = ScriptLines("shading_state.py", output);
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[4], "page 2 B fill=" + c.fill + " stroke=" + c.stroke);
        EXPECT_EQ(lines[0], "page 0 f fill=DeviceCMYK:0.000,0.000,0.000,1.000 stroke=DeviceGray:0");
    }
}

TEST(InkConversionsSettingsTest, TheShadingStateIsLoadedAndStoredWithinItsRange) {
    GOVChangeConvertShadingToSolid fix;
    EXPECT_EQ(fix.GetState(), GOVChangeConvertShadingToSolid::kBoth);
    fix.SetSetting(GBuffer("State"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetState(), 1);
    // A value of another type gives the default.
    fix.SetSetting(GBuffer("State"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetState(), GOVChangeConvertShadingToSolid::kBoth);
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVChangeConvertShadingToSolid(0).WriteSettings(record);
        GOVChangeConvertShadingToSolid read(2);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetState(), 0);
        record.WriteLong(GOVChangeConvertShadingToSolid::kStateTag, 3);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetState(), 0);
    }
    doc.Close();
}

TEST(InkConversionsSettingsTest, TheColorantFixOptionIsPublishedLoadedAndStored) {
    GOVChangeFixMissingColorants fix(false);
    const bool* published =
        GetValueAs<bool>(fix.GetSetting(GBuffer("CreateSeparationFromDeviceNSpace")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_FALSE(*published);
    // A long is no bool.
    fix.SetSetting(GBuffer("CreateSeparationFromDeviceNSpace"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    fix.LoadSettings();
    EXPECT_FALSE(fix.GetCreateSeparationFromDeviceN());
    fix.SetSetting(GBuffer("CreateSeparationFromDeviceNSpace"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    fix.LoadSettings();
    EXPECT_TRUE(fix.GetCreateSeparationFromDeviceN());
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        fix.WriteSettings(record);
        bool stored = false;
        EXPECT_TRUE(record.ReadBool(0, stored));
        EXPECT_TRUE(stored);
        GOVChangeFixMissingColorants read(false);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_TRUE(read.GetCreateSeparationFromDeviceN());
        std::unique_ptr<GOVisitorBase> clone(read.Clone());
        auto* copy = dynamic_cast<GOVChangeFixMissingColorants*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->GetCreateSeparationFromDeviceN());
    }
    doc.Close();
}

} // namespace govinkconversionstest
