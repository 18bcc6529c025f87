// Adding simple objects run as action lists over pages pikepdf wrote: pdftoppm renders each
// output like the page with the expected object drawn independently by reportlab (within 1 % of
// pixels off by more than 24 of 255), pdftotext reads the added texts, pikepdf counts the fonts;
// the record's versions and legacy text form, validation, expansion and registration.
#include "visitors/editing/GOVAddSimpleObject.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOFontResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVChangeMove.h"
#include "visitors/editing/GOVChangePosition.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectLastAdded.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govaddsimpleobjecttest {

using runlistfixture::Entries;

// Converts to UTF-8, so the result can be compared with plain literals and printed in failure
// messages.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// A colour is a space plus its component values, so their number has to fit the space: three for
// device RGB here, one for device gray below, where 0.0 is black.
GOColorSpec Red() {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                       std::make_unique<GOColorNValue>(GTable<double>{1.0, 0.0, 0.0}));
}

GOColorSpec Black() {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                       std::make_unique<GOColorNValue>(GTable<double>{0.0}));
}

// A red 200 x 100 rectangle with a black 4-wide stroke, its lower left at (50, 50) of the
// media box.
GOVAddSimpleObject Rectangle() {
    // The 200 x 100 size is not set here; it comes from the defaults of a new action. A change of
    // those defaults therefore shows up as a rendering difference in the shape tests.
    GOVAddSimpleObject add;
    add.mObject = GOVAddSimpleObject::kRectangle;
    add.mObjectRelative = 1;
    add.mBoxRelative = 1;
    add.mBoxOffsetX = 50;
    add.mBoxOffsetY = 50;
    add.mStrokeWidth = 4;
    add.mFillColor = Red();
    add.mHasFillColor = true;
    add.mStrokeColor = Black();
    add.mHasStrokeColor = true;
    // Called after the fields are filled. The tests that run the action after changing a field
    // call it again first, so keep that order when adding a case.
    add.PublishValues();
    return add;
}

class AddSimpleObjectTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // The tools come first because the fixture script and the checks in the tests shell out to
        // them.
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "pdftotext", pikepdffixtures::kPython);
        // The folder is static, so the script runs for the first test only and later tests find
        // its files in place. Outputs are written to the same folder, so an output must not take
        // the name of an input or a reference.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_simple_object_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        // The edit visitors are started before the base fixture is set up, and TearDown undoes the
        // two in reverse order.
        ASSERT_TRUE(GOVEditVisitorsStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVEditVisitorsShutdown();
    }
    // Runs once after the last test of the suite; releasing the folder in TearDown instead would
    // make the script run again for each test.
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Standard error is merged into the output, so a failed command shows its message. A non-zero
    // exit marks the test as failed but does not stop it. Callers that compare or parse the whole
    // output also fail when a tool prints a warning.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The action run over the input and saved; the instances of its own record and of the
    // failure records, all pages together.
    std::vector<int> RunAndSave(const GOVAddSimpleObject& add, const std::string& input,
                                const std::string& output) {
        // Returns two numbers, additions and failures: {2, 0} means two objects added and nothing
        // reported. The members below keep the details of the last run only, so check them before
        // the next call.
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        Entries entries;
        runlistfixture::Expand({&add}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        // The pages are kept here after the run, because their content is committed further down,
        // just before saving.
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<int> counts;
        // If the list holds no such entry, counts stays empty and the comparison with a
        // two-element vector fails in the caller.
        if (auto* entry = runlistfixture::EntryOf<GOVAddSimpleObject>(entries)) {
            counts.push_back(Instances(document, entry->GetRecordConfiguration()));
            int failures = 0;
            // An entry of the failure records may be null, which counts as no instances. The
            // positions matter: index 1 is the missing font and index 3 the missing characters, so
            // reordering these records breaks the lines below.
            for (GrRecordConfiguration* record : entry->GetTextFailureRecords())
                failures += record ? Instances(document, record) : 0;
            counts.push_back(failures);
            mNoFontInstances = Instances(document, entry->GetTextFailureRecords()[1]);
            mMissingCharactersInstances = Instances(document, entry->GetTextFailureRecords()[3]);
            // Cleared so that a name from an earlier run in the same test cannot satisfy a later
            // check.
            mMissingCharactersFont.clear();
            // The constants belong to the record and not to an instance, so the font name can be
            // read even when nothing was reported. A missing or non-string constant leaves the
            // name empty.
            const GrRecordConfiguration* missing = entry->GetTextFailureRecords()[3];
            if (missing && missing->GetConstants())
                if (const auto* name = dynamic_cast<const GrValueString*>(
                        missing->GetConstants()->GetValue(GName("FontName"))))
                    mMissingCharactersFont = Text(name->GetText());
        }
        // The commit must come before the save; otherwise the added objects would stay in the page
        // objects and the written file would look like the input.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // Saving under a new name leaves the input as it was, which matters because many cases
        // start from the same plain.pdf.
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        // qpdf exits with a non-zero code for errors and for warnings, so a file with a damaged
        // structure fails here even if it would still render.
        Shell("qpdf --check '" + Fixture(output) + "'");
        return counts;
    }

    int mNoFontInstances = 0;
    int mMissingCharactersInstances = 0;
    // The "FontName" constant of the missing-characters record.
    std::string mMissingCharactersFont;

    // Returns the share of differing pixels, from 0 to 1. With -singlefile only the first page is
    // rendered and no page number is added, so x.pdf gives x.pdf-page.ppm, the name the script
    // opens.
    static double OffPixels(const std::string& a, const std::string& b) {
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 72 -singlefile '" + Fixture(file) + "' '" + Fixture(file) +
                  "-page'");
        // The three channel differences are merged by taking the largest per pixel, so a change in
        // one channel is enough. The histogram slice starts at 25: a difference of 24 is ignored
        // and 25 counts. With 300 such pixels in 100000 the result is 0.003, below the 0.01 the
        // tests allow. Images of different size trip the assert, which makes the command fail.
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "r,g,bl=ImageChops.difference(a,b).split()\n"
            "h=ImageChops.lighter(ImageChops.lighter(r,g),bl).histogram()\n"
            "print(sum(h[25:])/float(a.size[0]*a.size[1]))\" '" +
            Fixture(a) + "-page.ppm' '" + Fixture(b) + "-page.ppm'");
        // The script prints nothing but the number; an error message in its place makes stod
        // throw, which also fails the test.
        return std::stod(out);
    }

    // Shared by the tests of the suite: filled by the first SetUp, emptied by TearDownTestSuite.
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> AddSimpleObjectTest::sFolder;

TEST_F(AddSimpleObjectTest, ShapesRenderLikeTheirIndependentDrawings) {
    const struct {
        const char* name;
        int32_t object;
        int32_t style;
        double radius;
        const char* input;
        const char* reference;
    } kCases[] = {
        {"plain", GOVAddSimpleObject::kRectangle, 0, 10, "plain.pdf", "ref-rect.pdf"},
        {"rounded", GOVAddSimpleObject::kRectangle, 1, 20, "plain.pdf", "ref-rounded.pdf"},
        // A radius above half the height is cut to it.
        {"rounded big", GOVAddSimpleObject::kRectangle, 1, 500, "plain.pdf", "ref-rounded-big.pdf"},
        // A negative radius turns rounded corners inwards.
        {"rounded negative", GOVAddSimpleObject::kRectangle, 1, -10, "plain.pdf",
         "ref-inverted.pdf"},
        {"inverted", GOVAddSimpleObject::kRectangle, 2, 10, "plain.pdf", "ref-inverted.pdf"},
        {"chamfered", GOVAddSimpleObject::kRectangle, 3, 20, "plain.pdf", "ref-chamfered.pdf"},
        // Radius 0 gives a plain rectangle whatever the style.
        {"rounded zero", GOVAddSimpleObject::kRectangle, 1, 0, "plain.pdf", "ref-rect.pdf"},
        {"chamfered zero", GOVAddSimpleObject::kRectangle, 3, 0, "plain.pdf", "ref-rect.pdf"},
        {"ellipse", GOVAddSimpleObject::kEllipse, 0, 10, "plain.pdf", "ref-ellipse.pdf"},
        // Built 100 wide and 200 high on the turned page, shown 200 x 100.
        {"rotated", GOVAddSimpleObject::kRectangle, 0, 10, "rotated.pdf", "ref-rect.pdf"},
        // In user units of 2: half the width, height, offsets and stroke.
        {"user unit", GOVAddSimpleObject::kRectangle, 0, 10, "unit2.pdf", "ref-unit2.pdf"},
        // A width taken from a page box is not divided by the user unit.
        {"box width", GOVAddSimpleObject::kRectangle, 0, 10, "unit2.pdf", "ref-unit2-box.pdf"},
        // Nor is a height taken from a page box.
        {"box height", GOVAddSimpleObject::kRectangle, 0, 10, "unit2.pdf", "ref-unit2-height.pdf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new rectangle, so no radius, style or flag carries over from the
        // row before.
        GOVAddSimpleObject add = Rectangle();
        add.mObject = c.object;
        add.mCornerStyle = static_cast<GOVAddSimpleObject::CornerStyle>(c.style);
        add.mRadius = c.radius;
        // These two flags are chosen by the row's name. Renaming such a row switches its flag off,
        // and the run then no longer matches its reference.
        add.mUseBoxWidth = std::string(c.name) == "box width";
        add.mUseBoxHeight = std::string(c.name) == "box height";
        add.PublishValues();
        // Some names contain spaces, as in "added-rounded big.pdf", which is why the paths are
        // quoted in the shell commands.
        const std::string output = std::string("added-") + c.name + ".pdf";
        // One object on the single page and no failure; the rendering is compared separately, so a
        // wrong shape and a missing one can be told apart.
        EXPECT_EQ(RunAndSave(add, c.input, output), (std::vector<int>{1, 0}));
        EXPECT_LT(OffPixels(output, c.reference), 0.01);
    }
}

TEST_F(AddSimpleObjectTest, ALineRunsFromItsBoxAnchor) {
    // The object kind and the stroke flag are left at their defaults, so this also checks that a
    // new action draws a stroked line.
    GOVAddSimpleObject add;
    add.mBoxRelative = 0;
    add.mStrokeWidth = 4;
    add.mStrokeColor = Black();
    add.PublishValues();
    EXPECT_EQ(RunAndSave(add, "plain.pdf", "added-line.pdf"), (std::vector<int>{1, 0}));
    EXPECT_LT(OffPixels("added-line.pdf", "ref-line.pdf"), 0.01);
}

TEST_F(AddSimpleObjectTest, TextsShowTheirPlaceholdersPerPage) {
    // Declared first and so destroyed last: the document the font comes from stays open through
    // all the runs below.
    GODocument fonts(pikepdffixtures::PathOf(Fixture("font.pdf")));
    GSharedObject<GOPage> source = fonts.GetPage(0);
    const GAObject fontDict = source->GetPageDict().GetDict("Resources").GetDict("Font").Get("F1");
    // The factory hands back a more general type. A failed cast gives null, which the assertion
    // below catches before the font is used.
    GSharedObject<GOFontResource> font(
        dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(fontDict)));
    ASSERT_FALSE(font.IsNull());
    GOVAddSimpleObject add = Rectangle();
    add.mObject = GOVAddSimpleObject::kText;
    // Without a stroke the text is painted with the red fill that Rectangle() set.
    add.mHasStrokeColor = false;
    add.mFont = font;
    // The parts between percent signs are replaced for each page separately: on the second of two
    // pages this becomes "Sheet 2 of 2".
    add.mText = GString("Sheet %Page Number% of %Page Count%");
    add.mFontSize = 20;
    add.PublishValues();
    GString why;
    EXPECT_TRUE(add.Validate(why)) << Text(why);
    EXPECT_EQ(RunAndSave(add, "two.pdf", "added-text.pdf"), (std::vector<int>{2, 0}));
    const std::string text = Shell("pdftotext '" + Fixture("added-text.pdf") + "' -");
    EXPECT_NE(text.find("Sheet 1 of 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Sheet 2 of 2"), std::string::npos) << text;
    // The font came from another document: one copy serves both pages.
    EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) +
                    " -c \"import sys, pikepdf\n"
                    "pdf = pikepdf.open(sys.argv[1])\n"
                    "fonts = set()\n"
                    "for page in pdf.pages:\n"
                    "    for key, font in page.Resources.get('/Font', {}).items():\n"
                    "        fonts.add((font.objgen, str(font.BaseFont)))\n"
                    "print(len(fonts), sorted(f[1] for f in fonts))\" '" +
                    Fixture("added-text.pdf") + "'"),
              "1 ['/Helvetica']\n");

    // Without a font nothing is added and every selected page reports it.
    add.mFont = GSharedObject<GOFontResource>();
    add.PublishValues();
    EXPECT_EQ(RunAndSave(add, "two.pdf", "added-without-font.pdf"), (std::vector<int>{0, 2}));
    // Shows that both failures came from the missing font and not from another of the failure
    // records.
    EXPECT_EQ(mNoFontInstances, 2);
    // The font is put back so that the next failure can only come from the characters of the text.
    add.mFont = font;

    // A character the font's encoding cannot hold: not valid, and each page reports it.
    add.mText = GString::FromStdString("Sheet \xE4\xB8\xAD", GUtf8EncodingGet());
    add.PublishValues();
    EXPECT_FALSE(add.Validate(why));
    // Validate leaves %1 unfilled in its message, so the expected text contains it literally.
    EXPECT_EQ(Text(why), "Line %1: could not create an encoding containing all characters");
    EXPECT_EQ(RunAndSave(add, "two.pdf", "added-unencodable.pdf"), (std::vector<int>{0, 2}));

    // A text that its placeholders empty adds nothing and reports nothing.
    add.mText = GString("%Document Title%");
    add.PublishValues();
    // An empty result is different from a failure: both counts are 0, whereas a missing font on
    // the same kind of run gives failures.
    EXPECT_EQ(RunAndSave(add, "plain.pdf", "added-nothing.pdf"), (std::vector<int>{0, 0}));
}

// An embedded subset shows only the characters it holds glyphs for: a text it cannot show is not
// valid, and every selected page reports the missing characters instead of adding it.
TEST_F(AddSimpleObjectTest, AnEmbeddedSubsetMissingAGlyphIsReported) {
    GODocument fonts(pikepdffixtures::PathOf(Fixture("subset.pdf")));
    GSharedObject<GOPage> source = fonts.GetPage(0);
    const GAObject fontDict = source->GetPageDict().GetDict("Resources").GetDict("Font").Get("F1");
    GSharedObject<GOFontResource> font(
        dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(fontDict)));
    ASSERT_FALSE(font.IsNull());
    // The case depends on this: the glyph check is meant for a font whose program is in the file,
    // so a fixture without one would test something else.
    ASSERT_TRUE(font->IsEmbedded());
    // The text is handled as a whole: with "AB" the A, which the subset does hold, is not added
    // either, so the counts turn from {2, 0} to {0, 2}.
    const struct {
        const char* text;
        bool valid;
        std::vector<int> counts;
        int missing;
    } kCases[] = {
        {"A", true, {2, 0}, 0},
        {"AB", false, {0, 2}, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        GOVAddSimpleObject add = Rectangle();
        add.mObject = GOVAddSimpleObject::kText;
        add.mHasStrokeColor = false;
        add.mFont = font;
        add.mText = GString(c.text);
        add.mFontSize = 20;
        add.PublishValues();
        GString why;
        EXPECT_EQ(add.Validate(why), c.valid);
        // The message is compared only for the invalid case.
        if (!c.valid) {
            EXPECT_EQ(Text(why), "Line %1: font is missing needed characters");
        }
        EXPECT_EQ(RunAndSave(add, "two.pdf", std::string("added-subset-") + c.text + ".pdf"),
                  c.counts);
        // Checks that the failures were counted on the missing-characters record, and that a valid
        // text leaves it at 0.
        EXPECT_EQ(mMissingCharactersInstances, c.missing);
        // The record names the font.
        EXPECT_NE(mMissingCharactersFont.find("DejaVuSans"), std::string::npos)
            << mMissingCharactersFont;
    }
}

// Colours and the font travel through the settings document's object repository: each colour
// tag exactly when its paint is on, the font tag only with a font.
TEST_F(AddSimpleObjectTest, ColoursAndFontTravelThroughTheRepository) {
    GODocument document(pikepdffixtures::PathOf(Fixture("font.pdf")));
    // The page and its font dictionary are fetched before the repository exists. Once it has put
    // its pages in front, index 0 no longer leads to the page with the font.
    GSharedObject<GOPage> source = document.GetPage(0);
    const GAObject fontDict = source->GetPageDict().GetDict("Resources").GetDict("Font").Get("F1");
    // The repository puts its pages in front of the font's.
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GOVAddSimpleObject written = Rectangle();
    written.mObject = GOVAddSimpleObject::kText;
    written.mFont = GSharedObject<GOFontResource>(
        dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(fontDict)));
    written.mText = GString("Hello");
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    // The repository has to be attached before writing, since the colours and the font are stored
    // through it and the record only refers to them.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    // The three tags follow the highest identity tag. The stroke uses kMaxID + 1; the fill and the
    // font use the other two, which are absent from the second record below.
    for (int32_t tag :
         {GOVisitorIdentity::kMaxID, GOVisitorIdentity::kMaxID + 1, GOVisitorIdentity::kMaxID + 2})
        EXPECT_TRUE(record.Has(tag)) << tag;
    GOVAddSimpleObject read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.mHasFillColor);
    EXPECT_TRUE(read.mHasStrokeColor);
    // Asserted rather than expected, because the next line dereferences the colour space; the same
    // holds for the stroke and the font.
    ASSERT_NE(read.mFillColor.GetColorSpace(), nullptr);
    EXPECT_EQ(read.mFillColor.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    ASSERT_NE(read.mStrokeColor.GetColorSpace(), nullptr);
    EXPECT_EQ(read.mStrokeColor.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    ASSERT_FALSE(read.mFont.IsNull());
    GString name;
    read.mFont->GetFontName(name, false);
    EXPECT_EQ(Text(name), "Helvetica");
    EXPECT_EQ(Text(read.mText), "Hello");

    // Without fill and font their tags go, and the reader's flag and font follow.
    written.mHasFillColor = false;
    written.mFont = GSharedObject<GOFontResource>();
    // A new record is used, so that a tag left over from the first write cannot hide or cause a
    // failure.
    GOTaggedRecord second(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    second.SetRepository(&repository);
    written.WriteSettings(second);
    EXPECT_FALSE(second.Has(GOVisitorIdentity::kMaxID));
    EXPECT_FALSE(second.Has(GOVisitorIdentity::kMaxID + 2));
    // The same reader is used again on purpose of the check: it still holds the fill flag and the
    // font from the first record, so this shows that reading resets them when their tags are
    // absent.
    ASSERT_TRUE(read.ReadSettings(second));
    EXPECT_FALSE(read.mHasFillColor);
    EXPECT_TRUE(read.mHasStrokeColor);
    EXPECT_TRUE(read.mFont.IsNull());
}

TEST(AddSimpleObjectSettingsTest, RecordsTakeTheLowestVersionThatHoldsThem) {
    // These tests do not use the fixture class, so they start the library themselves and shut it
    // down at the end.
    ASSERT_TRUE(GOVLibraryStartup());
    const GADoc doc(GAMakeInMemoryDocument());
    // Each row after the first changes one setting from the defaults, so the version it gives can
    // be traced to that setting: a page number offset needs 2, switched-off page rotation 4 and a
    // corner style 6.
    const struct {
        const char* name;
        bool rotation;
        int32_t style;
        const char* text;
        int32_t version;
    } kCases[] = {
        {"defaults", true, 0, "", 1},
        {"no page rotation", false, 0, "", 4},
        {"rounded corners", true, 1, "", 6},
        {"page number offset", true, 0, "%Page Number;offset=2%", 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddSimpleObject add;
        add.mUsePageRotation = c.rotation;
        add.mCornerStyle = static_cast<GOVAddSimpleObject::CornerStyle>(c.style);
        add.mText = GString(c.text);
        EXPECT_EQ(add.StoredVersion(), c.version);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        add.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        // The record names a single version, the one StoredVersion() gave, and not a list of those
        // it could be read as.
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t offset = -1;
        // The offset tag is written from version 2 on, so it is also present in the rows with
        // versions 4 and 6, whose texts have no offset. Only the defaults row lacks it.
        EXPECT_EQ(record.ReadLong(GOVAddSimpleObject::kPageOffsetTag, offset), c.version >= 2);
        if (c.version == 2) {
            EXPECT_EQ(offset, 2);
            GString stored;
            record.ReadText(GOVAddSimpleObject::kTextTag, stored);
            // The offset went into its own tag.
            EXPECT_EQ(Text(stored), "%Page Number%");
        }
        GOVAddSimpleObject read;
        // Preset to the opposite value, so the check below passes only if ReadSettings really sets
        // the flag.
        read.mUsePageRotation = !c.rotation;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.mUsePageRotation, c.rotation);
        EXPECT_EQ(read.mCornerStyle, c.style);
        // Reading puts the offset back into the text: the stored "%Page Number%" and offset 2
        // become "%Page Number;offset=2%" again.
        EXPECT_EQ(Text(read.mText), c.text);
    }
    GOVLibraryShutdown();
}

TEST(AddSimpleObjectSettingsTest, ValidationExpansionAndNames) {
    ASSERT_TRUE(GOVLibraryStartup());
    GString why;
    GOVAddSimpleObject line;
    // A line has no area to fill, so a fill alone does not count as paint and the action is
    // invalid. The rectangle below has the same two flags and is valid.
    line.mHasStrokeColor = false;
    line.mHasFillColor = true;
    EXPECT_FALSE(line.Validate(why));
    EXPECT_EQ(Text(why), "Line %1: Object has nor stroke nor fill");
    GOVAddSimpleObject text;
    text.mObject = GOVAddSimpleObject::kText;
    EXPECT_FALSE(text.Validate(why));
    EXPECT_EQ(Text(why), "Line %1: No font selected");
    GOVAddSimpleObject rectangle;
    rectangle.mObject = GOVAddSimpleObject::kRectangle;
    rectangle.mHasStrokeColor = false;
    rectangle.mHasFillColor = true;
    EXPECT_TRUE(rectangle.Validate(why));
    // The same string is reused as the output of the name and description calls; each replaces
    // what was there.
    rectangle.GetName(why);
    EXPECT_EQ(Text(why), "Add object");
    rectangle.GetDescription(why);
    EXPECT_EQ(Text(why), "Add rectangle");
    // The current version is the highest one the records above reach. It and the flag word are
    // pinned to exact values, so adding a version or changing a flag must be matched here.
    EXPECT_EQ(rectangle.GetVersion(), 6);
    EXPECT_EQ(rectangle.GetFlags(), 0x0C01F080u);
    EXPECT_EQ(rectangle.OperandCount(), 1);

    // A line is placed by the add itself; other objects by the move and the offset after it.
    for (const int32_t object : {GOVAddSimpleObject::kLine, GOVAddSimpleObject::kEllipse}) {
        GOVAddSimpleObject add;
        add.mObject = object;
        GTable<GOVisitorBase*> list;
        add.ExpandInto(list);
        // ExpandInto hands out raw pointers that the caller has to delete; wrapping them at once
        // frees them even when an assertion below leaves the test early.
        std::vector<std::unique_ptr<GOVisitorBase>> owned;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            owned.emplace_back(list[i]);
        if (object == GOVAddSimpleObject::kLine) {
            ASSERT_EQ(owned.size(), 4u);
        } else {
            // The size is asserted before indexing. The add stands at index 3 and the selection
            // right after it, so that the following move and offset act on the object just added.
            ASSERT_GT(owned.size(), 6u);
            EXPECT_NE(dynamic_cast<GOVSelectLastAdded*>(owned[4].get()), nullptr);
            int moves = 0;
            int offsets = 0;
            for (size_t i = 5; i < owned.size(); ++i) {
                // Each comparison adds 0 or 1. Only the number of moves and offsets after the
                // selection is checked, not their order or what else stands between them.
                moves += dynamic_cast<GOVChangeMove*>(owned[i].get()) != nullptr;
                offsets += dynamic_cast<GOVChangePosition*>(owned[i].get()) != nullptr;
            }
            EXPECT_EQ(moves, 1);
            EXPECT_EQ(offsets, 1);
        }
        // Index 3 holds the add in both expansions; for a line it is the last of the four entries,
        // with no placing step behind it.
        EXPECT_NE(dynamic_cast<GOVAddSimpleObject*>(owned[3].get()), nullptr);
    }
    GOVLibraryShutdown();
}

} // namespace govaddsimpleobjecttest
