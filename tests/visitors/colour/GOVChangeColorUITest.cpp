// The colour change through an action list's run list over a pikepdf page: in each state,
// pdftoppm renders the output like the page pikepdf made with the colours that state asks for;
// objects already in the colour, images that are no masks and soft-mask groups stay; the
// stored record with its repository colours, the old-record defaults, validation and the texts.
#include "visitors/colour/GOVChangeColorUI.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/RenderCompare.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchangecoloruitest {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The components run from 0 to 1. Two calls with the same numbers build separate value objects, so
// the comparisons with == in the settings tests hold only because specs compare by content.
GOColorSpec Rgb(double r, double g, double b) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                       std::make_unique<GORGBValue>(r, g, b));
}

// The fixture PDFs are written into one scratch folder that the tests of this class share. The
// outputs go there too, so an output name must not match that of a fixture.
class ChangeColorUITest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "pdftoppm");
        // The folder outlives a single test, so the Python script runs for the first test and
        // later ones find its files. If the script fails, the assertion leaves SetUp before the
        // base class is set up.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_change_color_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returns the holder by reference so that WriteFixtures can fill it. It starts null, and
    // Fixture dereferences it unchecked, so paths may be asked for only after SetUp has made the
    // folder.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }
};

TEST_F(ChangeColorUITest, EachStateRepaintsItsSides) {
    // The counts of states 2 and 3 do not add up to that of state 4: 5 fills and 3 strokes make 8,
    // but the text and one path are both filled and stroked and count once, which leaves 6.
    const struct {
        int32_t state;
        int instances;
    } cases[] = {
        // Nothing changes.
        {1, 0},
        // The two filled paths, the mask, the text and the path under the soft mask; the
        // yellow path is yellow already.
        {2, 5},
        // The two stroked paths and the text.
        {3, 3},
        // Every painted object but the yellow path and the image, each counted once.
        {4, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The fix and the document are made anew in each round, because a run repaints the
        // document and the next state must start from the untouched fixture.
        GOVChangeColorUI fix;
        fix.SetState(c.state);
        // Both colours are set in every state, also where one must go unused. A magenta stroke
        // painted in state 2, or a yellow fill in state 3, would then show against the expected
        // page.
        fix.SetFillColor(Rgb(1, 1, 0));
        fix.SetStrokeColor(Rgb(1, 0, 1));
        fix.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture("change.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The report is read from the entry that took part in the run, found by its type, and not
        // from the local fix. Both pointers are asserted because the following lines dereference
        // them.
        auto* entry = runlistfixture::EntryOf<GOVChangeColorUI>(entries);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->GetRecordConfiguration(), nullptr);
        EXPECT_EQ(entry->GetRecordConfiguration()->GetContext()->GetMessageID(), 4308127);
        // The vector holds one count per page, so comparing it with a single element also checks
        // that one page was counted.
        EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()),
                  std::vector<int>{c.instances});
        // The repainted content has to be committed before Save, since qpdf and the renderer see
        // only the written file.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const std::string output = Fixture("out-" + std::to_string(c.state) + ".pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
        std::string check;
        // The exit code must be 0, and qpdf also returns a nonzero code for mere warnings. Joining
        // stderr to the output puts qpdf's complaint into the failure message.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &check), 0)
            << check;
        const std::string expected = Fixture("expected-" + std::to_string(c.state) + ".pdf");
        EXPECT_LE(rendercompare::RenderDifference(output, expected), 2);
        // This guards the comparison above: if the expected page looked like the input, a fix that
        // did nothing would pass. State 1 is left out because there the expected page is meant to
        // look like the input.
        if (c.state != 1) {
            EXPECT_GT(rendercompare::RenderDifference(Fixture("change.pdf"), expected), 100);
        }
    }
}

// With a shading pattern as fill colour, shading objects take its shading and matrix, in the
// fill states only and without a report; another fill colour leaves them.
TEST_F(ChangeColorUITest, ShadingObjectsTakeTheShadingPattern) {
    const struct {
        int32_t state;
        bool pattern;
        bool changed;
    } cases[] = {{2, true, true}, {4, true, true}, {3, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        // The state alone would not name the case, as state 2 occurs with a pattern and with a
        // plain colour.
        SCOPED_TRACE(std::to_string(c.state) + (c.pattern ? " pattern" : " rgb"));
        // The document is opened before the fix is filled in because the pattern comes from its
        // own first page. The order also means the fix, which holds a colour made from that
        // pattern, is destroyed before the document.
        GODocument document(pikepdffixtures::PathOf(Fixture("shading.pdf")));
        GOVChangeColorUI fix;
        fix.SetState(c.state);
        if (c.pattern) {
            const GAObject pattern = document.GetPage(0)
                                         ->GetPageDict()
                                         .GetDict(GName("Resources"))
                                         .GetDict(GName("Pattern"))
                                         .Get(GName("P0"));
            GOColorSpaceResource* space =
                GOObjectFactory::Instance()->GetColorSpaceResource(pattern, false);
            ASSERT_NE(space, nullptr);
            // A pattern colour is the space alone, without a value object, unlike the specs made
            // by Rgb.
            fix.SetFillColor(GOColorSpec(space));
        } else {
            fix.SetFillColor(Rgb(0, 1, 0));
        }
        // States 2 and 4 share one expected page, so the green stroke that state 4 also asks for
        // must leave no trace on the shading objects.
        fix.SetStrokeColor(Rgb(0, 1, 0));
        fix.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<GOVChangeColorUI>(entries);
        ASSERT_NE(entry, nullptr);
        // The count is 0 even in the cases that do change the page, so the rendering below is the
        // only proof of the change.
        EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()), std::vector<int>{0});
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // The cases reuse one output name. That works because each file is checked and rendered
        // before the next case overwrites it.
        const std::string output = Fixture("shading-out.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &check), 0)
            << check;
        EXPECT_LE(rendercompare::RenderDifference(
                      output, Fixture(c.changed ? "shading-expected.pdf" : "shading.pdf")),
                  2);
    }
    // Without a clear difference between the two reference pages, the small tolerance in the loop
    // could not tell a changed page from an unchanged one.
    EXPECT_GT(
        rendercompare::RenderDifference(Fixture("shading.pdf"), Fixture("shading-expected.pdf")),
        100);
}

// A colour whose space belongs to another document (as repository colours do) paints in the
// changed one: the written file passes qpdf and holds the spot with the fills in it.
TEST_F(ChangeColorUITest, ColoursOfAnotherDocumentPaintInTheChangedOne) {
    // The other document stays open, as the repository's document does.
    GODocument other(pikepdffixtures::PathOf(Fixture("shading.pdf")));
    GOColorSpaceResource* spot =
        GOObjectFactory::CreateSeparationSpace(other.GetPDFDoc(), GBuffer("Spot1"), 0, 0.6, 1, 0);
    // Holds a reference to the spot space for the whole test. Being declared after the other
    // document, it is released before that document closes.
    const GSharedObject<GOColorSpaceResource> held(spot);
    GOVChangeColorUI fix(GOColorSpec(spot, std::make_unique<GOTintValue>(0.5)), true);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    GODocument document(pikepdffixtures::PathOf(Fixture("change.pdf")));
    runlistfixture::Entries entries;
    runlistfixture::Expand({&fix}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    auto* entry = runlistfixture::EntryOf<GOVChangeColorUI>(entries);
    ASSERT_NE(entry, nullptr);
    // The state is fill, as in the case above that counts 5, but here the yellow path is not yet
    // in the target colour and is repainted too: 5 + 1 = 6.
    EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()), std::vector<int>{6});
    for (const GSharedObject<GOPage>& page : pages)
        page->CommitContent(true);
    const std::string output = Fixture("spot-out.pdf");
    const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
    ASSERT_NO_THROW(document.Save(&params));
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &out), 0) << out;
    // The exit code is asserted, not just expected, because the searches below mean nothing unless
    // the reader script ran to its end.
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/colour/read_remap_spaces.py '" +
                                           output + "' 2>&1",
                                       &out),
              0)
        << out;
    EXPECT_NE(out.find("Separation Spot1"), std::string::npos) << out;
    // The operand is the tint given to the fix, so the value has to arrive along with the space.
    EXPECT_NE(out.find("scn 0.5"), std::string::npos) << out;
}

TEST_F(ChangeColorUITest, TheColoursTravelInTheRepository) {
    GODocument document(pikepdffixtures::PathOf(Fixture("change.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    const GOColorSpec cmyk(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                           std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4));
    struct Case {
        bool fill;
        bool stroke;
    };
    // The case with neither colour is left to the next test, which reads a record without colour
    // tags.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke));
        GOVChangeColorUI written;
        written.SetState(GOVChangeColorUI::kFillAndStroke);
        if (c.fill)
            written.SetFillColor(cmyk);
        if (c.stroke)
            written.SetStrokeColor(Rgb(0.25, 0.5, 0.75));
        GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                              false);
        // The repository must be attached before writing, as the colours are kept there and the
        // record refers to them. Reading back uses the same record and so finds the same
        // repository.
        record.SetRepository(&repository);
        written.WriteSettings(record);
        int32_t value = -1;
        ASSERT_TRUE(record.ReadLong(GOVChangeColorUI::kStateTag, value));
        EXPECT_EQ(value, 4);
        ASSERT_TRUE(record.ReadLong(GOVChangeColorUI::kFirstStoredTag, value));
        // Both tags are 0 in all three cases, also when a colour is missing, so they do not tell
        // whether a colour was stored. The presence of the colour tags does.
        EXPECT_EQ(value, 0);
        ASSERT_TRUE(record.ReadLong(GOVChangeColorUI::kSecondStoredTag, value));
        EXPECT_EQ(value, 0);
        // The fill colour uses the tag kMaxID and the stroke colour the one after it. A colour
        // that was never set writes no tag.
        EXPECT_EQ(record.Has(GOVisitorIdentity::kMaxID), c.fill);
        EXPECT_EQ(record.Has(GOVisitorIdentity::kMaxID + 1), c.stroke);

        GOVChangeColorUI read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetState(), 4);
        EXPECT_EQ(read.IsFillStored(), c.fill);
        EXPECT_EQ(read.IsStrokeStored(), c.stroke);
        EXPECT_EQ(read.GetFillColor() == cmyk, c.fill);
        EXPECT_EQ(read.GetStrokeColor() == Rgb(0.25, 0.5, 0.75), c.stroke);
        EXPECT_EQ(read.GetFillColor().HasColorSpace(), c.fill);
        GString why;
        // This holds even where state 4 lacks one of its colours: a colour that was not stored
        // does not make the settings invalid.
        EXPECT_TRUE(read.Validate(why));
        // The published percentages.
        const double* cyan = GetValueAs<double>(read.GetSetting(GBuffer("FillColor_Cyan")).Get());
        ASSERT_NE(cyan, nullptr);
        // The component 0.1 is published as 0.1 * 100 = 10. A missing fill colour still publishes
        // the setting, with the value 0.
        EXPECT_NEAR(*cyan, c.fill ? 10.0 : 0.0, 1e-9);
        const double* blue = GetValueAs<double>(read.GetSetting(GBuffer("StrokeColor_Blue")).Get());
        ASSERT_NE(blue, nullptr);
        EXPECT_NEAR(*blue, c.stroke ? 75.0 : 0.0, 1e-9);
    }
}

TEST_F(ChangeColorUITest, OldRecordsAndBrokenColours) {
    // Without tags 2 and 3 they read as 1; without tag 1 State is 0; without colour tags the
    // stored flags clear and the colours stay.
    recordfile::RecordDocument holder;
    GOTaggedRecord empty(holder.Record(), false, false);
    // Starts with a fill state and a green fill, so the checks can tell what reading resets (the
    // state) from what it leaves alone (the colour).
    GOVChangeColorUI read(Rgb(0, 1, 0), true);
    ASSERT_TRUE(read.ReadSettings(empty));
    EXPECT_EQ(read.GetState(), 0);
    EXPECT_FALSE(read.IsFillStored());
    EXPECT_FALSE(read.IsStrokeStored());
    EXPECT_TRUE(read.GetFillColor() == Rgb(0, 1, 0));
    // The defaults taken from the old record survive a rewrite as 1, whereas settings that never
    // read such a record write 0, as the previous test shows.
    GOTaggedRecord rewritten(holder.Record(), false, false);
    read.WriteSettings(rewritten);
    int32_t value = -1;
    ASSERT_TRUE(rewritten.ReadLong(GOVChangeColorUI::kFirstStoredTag, value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(rewritten.ReadLong(GOVChangeColorUI::kSecondStoredTag, value));
    EXPECT_EQ(value, 1);

    // A colour tag whose entry is missing gives DeviceGray 0.
    GODocument document(pikepdffixtures::PathOf(Fixture("change.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GOTaggedRecord dangling(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                            false);
    dangling.SetRepository(&repository);
    // A colour tag holds the name of a repository entry, and this name was never added to the
    // repository.
    dangling.WriteString(GOVisitorIdentity::kMaxID, GBuffer("no such entry"), true);
    GOVChangeColorUI gray;
    ASSERT_TRUE(gray.ReadSettings(dangling));
    EXPECT_TRUE(gray.IsFillStored());
    ASSERT_NE(gray.GetFillColor().GetColorSpace(), nullptr);
    EXPECT_EQ(gray.GetFillColor().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    GString why;
    EXPECT_TRUE(gray.Validate(why));

    // A stored colour that the settings then empty is invalid.
    gray.SetSetting(GBuffer("FillColor"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<GOColorSpec>(GOColorSpec())));
    // The stored flag is still set from ReadSettings, which is what makes the empty colour an
    // error here, while an empty colour that was not stored passes validation.
    gray.LoadSettings();
    EXPECT_FALSE(gray.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: Color is invalid");

    // A colour key of another type fails the load.
    gray.SetSetting(GBuffer("StrokeColor"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    // The exception is caught by hand because its error id matters as well as its type.
    // ADD_FAILURE covers a load that returns normally.
    try {
        gray.LoadSettings();
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
}

// A plain TEST, since the texts and constructors need neither the fixture files nor the outside
// tools.
TEST(GOVChangeColorUITexts, DescriptionsByState) {
    // The values 0 and 5 lie just outside the known states 1 to 4 and must give an empty text.
    const std::pair<int32_t, const char*> cases[] = {{1, "Do not change color"},
                                                     {2, "Change fill color"},
                                                     {3, "Change stroke color"},
                                                     {4, "Change fill and stroke color"},
                                                     {5, ""},
                                                     {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        GOVChangeColorUI fix;
        fix.SetState(c.first);
        GString text;
        fix.GetDescription(text);
        EXPECT_EQ(Utf8(text), c.second);
    }
    // The one-colour constructor.
    const GOVChangeColorUI stroke(Rgb(1, 0, 0), false);
    // The flag of the constructor picks the state as well as the side that gets the colour: false
    // means stroke, true means fill. The other side stays without a colour space.
    EXPECT_EQ(stroke.GetState(), GOVChangeColorUI::kStroke);
    EXPECT_TRUE(stroke.GetStrokeColor() == Rgb(1, 0, 0));
    EXPECT_FALSE(stroke.GetFillColor().HasColorSpace());
    const GOVChangeColorUI fill(Rgb(1, 0, 0), true);
    EXPECT_EQ(fill.GetState(), GOVChangeColorUI::kFill);
    EXPECT_TRUE(fill.GetFillColor() == Rgb(1, 0, 0));
}

} // namespace govchangecoloruitest
