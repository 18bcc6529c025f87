// The panes of the colour-library check, the name normalisation, the two library remaps, the
// alternate-space remap, the process-to-spot and the spot-colour conversion fixes as the
// action-list editor shows them, over colour libraries the tests write: each action added from
// the library gets the pane its dispatch row names, one setting changed through its widget is
// saved with the list and found again when it is reopened. The library check set to "must" on a
// test library in its pane, saved and run over a pikepdf file reports exactly the spot colorants
// pikepdf finds in the file that the library lacks.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "graphics/colour/GCLibraryValues.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/ui/fix-action-panes/PantoneTestBooks.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/colour/GOVCheckSpotByPantoneLibrary.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/editing/GOVChangeRemapAltCS.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/ink/GOVChangeRemapPantoneLibraryColors.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/services/GOVCMYKColorLibrary.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace gmvspotlibrarypanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

// Two tests drive action panes through the editor and judge the action that AddConfigureAndReopen
// hands back, so a change that stops at the widget fails. The first walks a table that pairs an
// action id with a widget change and a check of the reopened settings. The second carries its
// reopened check on to a run over a PDF and compares the names in the report database with those a
// script reads from the same file. Both load their library books before a pane opens, because the
// library combos are filled from them.
class GmvSpotLibraryPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallColourVisitors();
        GOVInstallInkVisitors();
        GOVInstallEditingVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    // The base kit goes down first and the families follow in the reverse of their installation,
    // so the kit is gone before the visitors it registered.
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveEditingVisitors();
        GOVRemoveInkVisitors();
        GOVRemoveColourVisitors();
    }
};

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Reads a setting from a newly created visitor, so a toggle case can expect the opposite of the
// default without hard-coding it. If the id creates nothing, the expectation records the failure
// and T() is returned, which avoids a null dereference.
template <typename T>
T DefaultOf(int32_t id, const char* key) {
    const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(id));
    EXPECT_NE(fresh, nullptr);
    return fresh ? StoredSetting<T>(*fresh, key) : T();
}

TEST_F(GmvSpotLibraryPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    // The combo indices chosen and the library names expected below both depend on the books
    // loaded here, so another book or another order can shift them.
    const auto books = pantonetestbooks::FourBooks();
    // Builds the change without running it, since the pane does not exist until the loop below
    // opens it. A widget that is not found is left alone, and the case's check of the saved
    // setting has to catch that.
    const auto choose = [](const char* name, int index) {
        return [name, index](GMOvVisitorPane* pane) {
            if (auto* combo = PaneChild<QComboBox>(pane, name))
                combo->setCurrentIndex(index);
        };
    };
    // One helper serves different buttons: the click flips a check box, picks value 1 through
    // Option#1 and appends an entry through AddNewColor.
    const auto click = [](const char* name) {
        return [name](GMOvVisitorPane* pane) {
            if (auto* button = PaneChild<QAbstractButton>(pane, name))
                button->click();
        };
    };
    // The defaults are read before the table because its check lambdas capture them by value. One
    // click inverts a box, so a default of false must come back as true.
    const bool spotColorDefault = DefaultOf<bool>(1042, "IfAlternateIsCMYKOrGray");
    const bool fixSpacesDefault = DefaultOf<bool>(4867, "NormalizeFixSpaces");
    const struct {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
    } cases[] = {
        {4866, "GMOvCheckSpotByPantoneLibrary", choose("PantoneLibraryDefinition", 1),
         [](const GOVisitorBase& saved) {
             // What is saved is a library name with a kind, not the combo index: index 1 stores
             // Alpha Uncoated with kind 0 here, while index 5 in the 4875 case stores Test Solid
             // Uncoated with kind 2.
             const auto definition =
                 StoredSetting<GCLibraryColorName>(saved, "PantoneLibraryDefinition");
             EXPECT_EQ(Utf8(definition.GetLibraryName()), "Alpha Uncoated");
             EXPECT_EQ(definition.GetKind(), 0);
         }},
        {4867, "GMOvChangeNormalizePantoneLibraryNames", click("NormalizeFixSpaces"),
         [fixSpacesDefault](const GOVisitorBase& saved) {
             EXPECT_EQ(StoredSetting<bool>(saved, "NormalizeFixSpaces"), !fixSpacesDefault);
         }},
        {4870, "GMOvChangeRemapPantoneLibraryColors", choose("PantoneLibraryMatch", 3),
         [](const GOVisitorBase& saved) {
             // One combo entry sets four values, so they are read through the action's own
             // accessor: index 3 stands for Test Solid Coated to Test Solid Uncoated, with kind 1
             // on both sides.
             const auto* remap = dynamic_cast<const GOVChangeRemapPantoneLibraryColors*>(&saved);
             ASSERT_NE(remap, nullptr);
             const GCLibraryRemapPair& match = remap->GetMatch();
             EXPECT_EQ(Utf8(match.GetFromLibrary()), "Test Solid Coated");
             EXPECT_EQ(match.GetFromKind(), 1);
             EXPECT_EQ(Utf8(match.GetToLibrary()), "Test Solid Uncoated");
             EXPECT_EQ(match.GetToKind(), 1);
         }},
        {4875, "GMOvChangeRemapAllPantoneLibraryColors", choose("PantoneLibraryDefinition", 5),
         [](const GOVisitorBase& saved) {
             const auto definition =
                 StoredSetting<GCLibraryColorName>(saved, "PantoneLibraryDefinition");
             EXPECT_EQ(Utf8(definition.GetLibraryName()), "Test Solid Uncoated");
             EXPECT_EQ(definition.GetKind(), 2);
         }},
        {4338, "GMOvChangeRemapAltCS", click("AddNewColor"),
         [](const GOVisitorBase& saved) {
             const auto* remap = dynamic_cast<const GOVChangeRemapAltCS*>(&saved);
             ASSERT_NE(remap, nullptr);
             // Both counts are asserted before element 0 is read, so an empty list fails cleanly.
             // A single click has to produce one library holding one colour, which keeps its
             // initial name, full black and no cyan because nothing is edited afterwards.
             ASSERT_EQ(remap->GetLibraries().GetCount(), 1);
             const GOVCMYKColorLibrary& library = remap->GetLibraries()[0];
             ASSERT_EQ(library.GetColorCount(), 1);
             EXPECT_EQ(Utf8(library.GetColor(0).mName), "Color name");
             EXPECT_EQ(library.GetColor(0).mBlack, 1.0);
             EXPECT_EQ(library.GetColor(0).mCyan, 0.0);
         }},
        {4339, "GMOvChangeProcessToSpot", click("Option#1"),
         [](const GOVisitorBase& saved) { EXPECT_EQ(StoredSetting<int32_t>(saved, "Option"), 1); }},
        {1042, "GMOvChangeSpotColor", click("IfAlternateIsCMYKOrGray"),
         [spotColorDefault](const GOVisitorBase& saved) {
             EXPECT_EQ(StoredSetting<bool>(saved, "IfAlternateIsCMYKOrGray"), !spotColorDefault);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paneClass);
        const char* dispatched = FindPaneClassName(c.id);
        // A failed ASSERT in this loop ends the whole test and leaves the later cases unrun,
        // whereas one inside a case's lambda only leaves that lambda.
        ASSERT_NE(dispatched, nullptr);
        EXPECT_STREQ(dispatched, c.paneClass);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
    }
}

// The names one a line of what the command prints.
std::set<std::string> LinesOf(const std::string& command) {
    std::string output;
    // Error output is folded in so that a failure message shows it. A non-zero exit is recorded as
    // a failure, but the lines read so far are still returned.
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    // The set drops repeats, so a name printed several times counts once.
    std::set<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.insert(line);
    return lines;
}

TEST_F(GmvSpotLibraryPanesEndToEndTest, TheLibraryCheckReportsTheColorantsTheLibraryLacks) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::unique_ptr<scratch::ScratchFolder> fixtures;
    // A fatal failure inside a called function returns only from that function. The wrapper stops
    // the test as well, before the fixture folder is used.
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/visitors/colour/make_spot_library_check_fixtures.py", fixtures));
    ASSERT_NE(fixtures, nullptr);
    const std::string input = fixtures->Path("check.pdf");
    // These must stay the same names as in the book loaded next, because they are subtracted from
    // what the script finds.
    const std::set<std::string> libraryNames = {"PANTONE 185 C", "PANTONE 300 C"};
    const auto book =
        pantonetestbooks::Load({{"Test Book",
                                 {colorlibraryfile::CMYKColor("PANTONE 185 C", 0, 91, 76, 0),
                                  colorlibraryfile::CMYKColor("PANTONE 300 C", 100, 44, 0, 0)}}});

    const auto saved =
        AddConfigureAndReopen(4866, "GMOvCheckSpotByPantoneLibrary", [](GMOvVisitorPane* pane) {
            auto* mustBe = PaneChild<QComboBox>(pane, "CheckMustBe");
            auto* library = PaneChild<QComboBox>(pane, "PantoneLibraryDefinition");
            ASSERT_TRUE(mustBe && library);
            // A count of one shows that the test's book is the only library on offer, so the
            // lambda need not select it.
            ASSERT_EQ(library->count(), 1);
            EXPECT_EQ(library->currentText(), QStringLiteral("Test Book"));
            // A Qt combo signals a change only when the index differs. Going to 1 first makes the
            // step to 0 a real change even if the combo already stood at 0, so the pane gets to
            // store the value.
            mustBe->setCurrentIndex(1);
            mustBe->setCurrentIndex(0);
        });
    ASSERT_NE(saved, nullptr);
    const auto* check = dynamic_cast<const GOVCheckSpotByPantoneLibrary*>(saved.get());
    ASSERT_NE(check, nullptr);
    // Index 0 must arrive as true, and the library name must be stored although the test never
    // picks it.
    EXPECT_TRUE(check->GetCheckMustBe());
    EXPECT_EQ(Utf8(check->GetDefinition().GetLibraryName()), "Test Book");

    // What pikepdf finds, less the library's colours, the process colorants and None.
    std::set<std::string> lacking;
    // Names are compared whole: PANTONE 185 C is dropped because the book has it, while My PANTONE
    // 185 stays in the expected set.
    for (const std::string& name :
         LinesOf(std::string(pikepdffixtures::kPython) +
                 " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/spot_colorant_names.py '" + input +
                 "'"))
        if (!libraryNames.count(name) &&
            !std::set<std::string>{"Cyan", "Magenta", "Yellow", "Black", "None", "All"}.count(name))
            lacking.insert(name);
    // Pinning the count keeps the final comparison from passing on two empty sets if the script
    // finds nothing.
    ASSERT_EQ(lacking.size(), 5u) << "PANTONE 186 C, Spot Red, PANTONE 999 X, My PANTONE 185 and "
                                     "PANTONE 301 C";

    runlistfixture::Entries entries;
    runlistfixture::Expand({check}, entries);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries)
        entry->SetSeverity(GrDefaultLogging::kWarning);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    {
        // The document and its pages live in this inner block, so they are destroyed before the
        // database scope ends.
        GODocument document(pikepdffixtures::PathOf(input));
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunOverPages(entries, document, pages);
        auto* run = runlistfixture::EntryOf<GOVCheckSpotByPantoneLibrary>(entries);
        ASSERT_NE(run, nullptr);
        GrRDBSliceDoc* slice = database.FindDocSlice(document.GetPDFDoc());
        ASSERT_NE(slice, nullptr);
        std::set<std::string> reported;
        for (const GSharedObject<GOPage>& page : pages) {
            const GSharedObject<GrRDBSlicePage> pageSlice = slice->GetPageSlice(page.Get());
            // Findings can be filed under either of two configurations, so both are searched;
            // reading one would miss names held under the other.
            for (bool several : {false, true}) {
                // A page without a slice yields a null record, which is passed on as it is, so
                // ValuesUnder has to accept null.
                const GrRecord* record =
                    pageSlice.IsNull() ? nullptr
                                       : pageSlice->GetRecord(run->GetFindingConfiguration(
                                             GOVCheckSpotByPantoneLibrary::kPresence, several));
                // The names are expected as buffers inside a table. Values of another type are
                // skipped, and a name lost that way shows up as a mismatch below.
                for (const GrValueRef& value : finding::ValuesUnder(record, "SpotColorName"))
                    if (auto* table = dynamic_cast<const GrValueTable*>(value.Get()))
                        for (int32_t i = 0; i < table->GetCount(); ++i)
                            if (auto* name = dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                                reported.insert(GBuffer::ToStdString(name->GetBytes()));
            }
        }
        // Set equality works in both directions: a missed colorant fails, and so does one reported
        // although the library has it.
        EXPECT_EQ(reported, lacking);
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->FinishRun();
    }
    scope.End();
}

} // namespace gmvspotlibrarypanesendtoendtest
