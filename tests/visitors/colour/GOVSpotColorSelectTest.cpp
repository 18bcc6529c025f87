// The spot-colour select and the spot-colour name check through an action list's run list over
// a pikepdf file: which pages' objects each mode finds (every spot, a name with and without
// case, an expression, a list), one finding per object, the texts, and the stored records of
// both with their versions.
#include "visitors/colour/GOVCheckSpotByName.h"
#include "visitors/colour/GOVSelectSpotColor.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCLibraryValues.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace govspotcolorselecttest {

// Feeds configured spot-colour visitors through three kinds of test: runs over a fixture page set,
// direct calls on single objects, and records written to a file and read back. Found() carries the
// first kind: it clones the check, gives it a severity, runs it and returns the findings per page.
// The record test compares the raw entries qpdf reads with the expected tags, then loads the same
// record into a visitor that was set to another mode. The tests share one static scratch folder,
// which holds the fixtures and also receives the record files, so SetUp must have filled it before
// any path is asked for.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Pointer and length are passed together, so a zero byte inside the buffer is kept and no
// terminator is needed.
std::string Bytes(const GBuffer& bytes) {
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

// Holds the fixture folder and the one run helper. Tests that only call a select or check directly
// use the class for its set-up and its paths.
class SpotColorSelectTest : public runlistfixture::RunListTest {
protected:
    // The first test to find the folder pointer empty generates the fixtures, and later tests
    // reuse them. The tool check stands before the script that depends on the tools.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        if (!Folder()) {
            // A fatal failure in the generator returns from SetUp here, and GoogleTest then skips
            // the test body, so no test goes on to dereference an empty folder.
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_spot_select_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // The function-local static outlives the single test objects. It is returned by reference so
    // that SetUp can hand over the pointer itself to be filled.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Dereferences the folder pointer without a test, so it may be called only after SetUp has
    // succeeded.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The findings per page of the check over spotsel.pdf.
    std::vector<int> Found(const GOVCheckSpotByName& check, int32_t* message = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture("spotsel.pdf")));
        // The caller's check is const, so the severity is set on a clone. The clone is declared
        // before the entries and is therefore destroyed after them.
        std::unique_ptr<GOVisitorBase> configured(check.Clone());
        // The cast is to a reference: a visitor without default logging throws std::bad_cast here
        // instead of running with no severity set.
        dynamic_cast<GrDefaultLogging&>(*configured).SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
        Run(entries, document);
        auto* entry = runlistfixture::EntryOf<GOVCheckSpotByName>(entries);
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded and an empty vector returned, which matches none of the eight-page
        // expectations.
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return {};
        // Without a record configuration the caller's value stays as it was.
        if (message && entry->GetRecordConfiguration())
            *message = entry->GetRecordConfiguration()->GetContext()->GetMessageID();
        return PageInstances(document, entry->GetRecordConfiguration());
    }
};

TEST_F(SpotColorSelectTest, EachModeFindsItsSpotColours) {
    using Pages = std::vector<int>;
    // Each row lists eight pages in order. The sixth page tells names apart: it is found by
    // "Gold.*" and by the list holding "Gold " with its space, but not by the list holding plain
    // "Gold". "PANTONE" finds nothing, although the third page has a longer name that starts so,
    // because an expression must cover the whole name. A malformed expression is expected to find
    // nothing, not to throw. Only the expression rows expect the other message number.
    const struct {
        const char* name;
        const char* text;
        int32_t mode;
        bool ignoreCase;
        Pages pages;
        int32_t message;
    } cases[] = {
        // Cyan with Magenta is no spot; with All it is. The stencil mask counts by its colour.
        {"every spot", "", 0, false, {0, 1, 1, 1, 1, 1, 1, 0}, 4308450},
        {"name ignoring case", "pantone 185 c", 1, true, {0, 0, 1, 0, 0, 0, 0, 0}, 4308450},
        {"name with case", "pantone 185 c", 1, false, {0, 0, 0, 0, 0, 0, 0, 0}, 4308450},
        {"expression", "Gold.*", 2, false, {0, 0, 0, 0, 1, 1, 1, 0}, 4309594},
        {"expression of the whole name", "PANTONE", 2, false, {0, 0, 0, 0, 0, 0, 0, 0}, 4309594},
        {"malformed expression", "Gold(", 2, false, {0, 0, 0, 0, 0, 0, 0, 0}, 4309594},
        // Filled in Gold and stroked in Silver: one finding.
        {"list", "Gold\nSilver", 3, false, {0, 0, 0, 1, 1, 0, 1, 0}, 4308450},
        // Spaces stay part of a list name; empty lines go.
        {"list with a trailing space",
         "Gold \r\n\nPlum",
         3,
         false,
         {0, 0, 0, 0, 0, 1, 0, 0},
         4308450},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, so a number left by the row before cannot satisfy the comparison
        // below.
        int32_t message = 0;
        EXPECT_EQ(Found(GOVCheckSpotByName(GString(c.text), c.mode, c.ignoreCase), &message),
                  c.pages);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(SpotColorSelectTest, NamesSplitAtLineBreaksAndDescribeTheSelection) {
    // The text has two names, one empty line between them and a closing line break. Neither the
    // empty line nor the end of the text may add a name, which gives a count of 2.
    const GOVSelectSpotColor select(GString("Gold\r\n\r\nSilver\n"), 3, false);
    EXPECT_EQ(Bytes(select.GetColorName()), "Gold");
    // Fatal on purpose, since the next line indexes the second name.
    ASSERT_EQ(select.GetNameList().GetCount(), 2);
    EXPECT_EQ(Bytes(select.GetNameList()[1]), "Silver");
    // Mode 3 with two names shows the first and then ", ...", while a list of one name reads
    // exactly like mode 1.
    const struct {
        GString text;
        int32_t mode;
        const char* select;
        const char* check;
    } cases[] = {
        {GString(""), 0, "Select all spot colors", "Check for spot colors"},
        {GString("Gold"), 1, "Select spot color Gold", "Check for spot color Gold"},
        {GString("Gold\nSilver"), 3, "Select spot color Gold, ...",
         "Check for spot color Gold, ..."},
        {GString("Gold"), 3, "Select spot color Gold", "Check for spot color Gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        // One string serves both descriptions, so GetDescription has to replace its content. If it
        // appended, the check's text would follow the select's.
        GString text;
        GOVSelectSpotColor(c.text, c.mode, false).GetDescription(text);
        EXPECT_EQ(Utf8(text), c.select);
        GOVCheckSpotByName(c.text, c.mode, false).GetDescription(text);
        EXPECT_EQ(Utf8(text), c.check);
    }
    GOVSelectSpotColor library;
    library.SetLibrary(GCLibraryColorName(GString("Gold Book"), 1), 1);
    // The mode arrives as a keyed value: SelectAll holds 4, and LoadSettings turns it into the
    // mode that the next line reads.
    library.SetSetting(GBuffer("SelectAll"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    library.LoadSettings();
    EXPECT_EQ(library.GetMode(), 4);
    GString text;
    library.GetDescription(text);
    // The model number 1 given to SetLibrary appears in the text as CMYK.
    EXPECT_EQ(Utf8(text), "Select spot color Gold Book (CMYK)");
    // No colour library is installed for the tests.
    GString why;
    EXPECT_FALSE(library.Validate(why));
    // The reason keeps its %1 marker: Validate hands back the text before a line number is filled
    // in.
    EXPECT_EQ(Utf8(why), "Line %1: The requested PANTONE color libraries are not available in this "
                         "application");
    EXPECT_TRUE(GOVSelectSpotColor().Validate(why));
    // A run whose library gives no colours fails at the first spot colour it tests.
    GOVSelectSpotColor run(library);
    // MatchColorants is called between PrepareRun and FinishRun, as in a real run. FinishRun
    // stands after the try block, so it is reached although the match throws.
    run.PrepareRun();
    const GSharedObject<GOColorSpaceResource> gold(GOObjectFactory::CreateSeparationSpace(
        GODocument::ScratchDocument()->GetPDFDoc(), GBuffer("Gold"), 0, 0.2, 0.8, 0.1));
    GTable<GBuffer> matched;
    try {
        run.MatchColorants(gold.Get(), matched);
        // Reached only when the call above returns normally, which would mean that the missing
        // library went unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 410144);
    }
    run.FinishRun();
}

TEST_F(SpotColorSelectTest, RecordsKeepTheModesTheirVersionsTell) {
    // The list under /100005 follows the mode: 1 for every spot or an exact name, 2 for an
    // expression, 3 for a list or a name ignoring case. Up to 2, the select's /2 and /3 are flags
    // for every spot and for an expression, while the check writes /2 only for an expression. At 3
    // both write the mode number under /2 and the case flag under /3.
    const struct {
        const char* name;
        GString text;
        int32_t mode;
        bool ignoreCase;
        std::map<std::string, std::string> check;
        std::map<std::string, std::string> select;
    } cases[] = {
        {"every spot",
         GString(""),
         0,
         false,
         {{"/1", "\"u:\""}, {"/100005", "R [1]"}},
         {{"/1", "\"u:\""}, {"/2", "true"}, {"/3", "false"}, {"/100005", "R [1]"}}},
        {"name",
         GString("Gold"),
         1,
         false,
         {{"/1", "\"u:Gold\""}, {"/100005", "R [1]"}},
         {{"/1", "\"u:Gold\""}, {"/2", "false"}, {"/3", "false"}, {"/100005", "R [1]"}}},
        {"expression",
         GString("Gold.*"),
         2,
         false,
         {{"/1", "\"u:Gold.*\""}, {"/2", "true"}, {"/100005", "R [2]"}},
         {{"/1", "\"u:Gold.*\""}, {"/2", "false"}, {"/3", "true"}, {"/100005", "R [2]"}}},
        {"list",
         GString("Gold\nSilver"),
         3,
         false,
         {{"/1", "\"u:Gold\\nSilver\""}, {"/2", "3"}, {"/3", "false"}, {"/100005", "R [3]"}},
         {{"/1", "\"u:Gold\\nSilver\""}, {"/2", "3"}, {"/3", "false"}, {"/100005", "R [3]"}}},
        {"name ignoring case",
         GString("gold"),
         1,
         true,
         {{"/1", "\"u:gold\""}, {"/2", "1"}, {"/3", "true"}, {"/100005", "R [3]"}},
         {{"/1", "\"u:gold\""}, {"/2", "1"}, {"/3", "true"}, {"/100005", "R [3]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The check is always built with case respected. Where a row ignores case, the flag is set
        // on a copy through the keyed setting, so that route is covered too; the select gets it
        // from its constructor.
        const GOVCheckSpotByName check(c.text, c.mode, false);
        const GOVSelectSpotColor select(c.text, c.mode, c.ignoreCase);
        GOVCheckSpotByName checkWithCase(check);
        if (c.ignoreCase) {
            checkWithCase.SetSetting(GBuffer("IgnoreCase"),
                                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
            checkWithCase.LoadSettings();
        }
        // Both visitors go through the same loop by base pointer, each paired with its own
        // expected entries, because the two classes write different tags for the same mode.
        const std::pair<const GOVisitorBase*, const std::map<std::string, std::string>*> writers[] =
            {{&checkWithCase, &c.check}, {&select, &c.select}};
        for (const auto& writer : writers) {
            SCOPED_TRACE(writer.first->GetID());
            recordfile::RecordDocument document;
            writer.first->WriteSettings(GOTaggedRecord(document.Record(), false, false));
            // Row name and visitor ID are both in the file name, so neither the rows nor the two
            // writers overwrite each other's file.
            const std::string path = Fixture(std::string("record-") + c.name + "-" +
                                             std::to_string(writer.first->GetID()) + ".pdf");
            // The file must be written before qpdf can read it at this path on the next line.
            const GADict saved = document.SaveAndReopen(path);
            EXPECT_EQ(recordfile::QpdfRecordEntries(path), *writer.second);
            std::unique_ptr<GOVisitorBase> read(writer.first->Clone());
            // The clone already carries the row's mode, so a read that did nothing would look
            // right. Setting mode 2 first means that, in every row but the expression one, the
            // expected mode has to come from the record.
            read->SetSetting(GBuffer("SelectAll"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
            read->LoadSettings();
            ASSERT_TRUE(read->ReadSettings(GOTaggedRecord(saved, false, false)));
            if (auto* readCheck = dynamic_cast<GOVCheckSpotByName*>(read.get())) {
                EXPECT_EQ(readCheck->GetMode(), c.mode);
                EXPECT_EQ(readCheck->GetIgnoreCase(), c.ignoreCase);
                // The check keeps a select of its own. Reading a record must bring that inner
                // select to the same mode and case flag, not just the check's own fields.
                ASSERT_NE(readCheck->Select(), nullptr);
                EXPECT_EQ(readCheck->Select()->GetMode(), c.mode);
                EXPECT_EQ(readCheck->Select()->GetIgnoreCase(), c.ignoreCase);
                // Mode 0 leaves no names even though /1 is stored as an empty string; the list row
                // gives Gold and Silver, and the other modes one entry.
                EXPECT_EQ(readCheck->GetNameList().GetCount(), c.mode == 0   ? 0
                                                               : c.mode == 3 ? 2
                                                                             : 1);
                if (c.mode == 3) {
                    EXPECT_EQ(Bytes(readCheck->GetColorName()), "Gold");
                }
            } else {
                auto* readSelect = dynamic_cast<GOVSelectSpotColor*>(read.get());
                ASSERT_NE(readSelect, nullptr);
                EXPECT_EQ(readSelect->GetMode(), c.mode);
                EXPECT_EQ(readSelect->GetIgnoreCase(), c.ignoreCase);
            }
        }
    }
    // The library mode stores the library after the three common tags.
    GOVSelectSpotColor library(GString(""), 4, false);
    // Model and alternate type are both 2, so /5 and /6 show the same value in the entries below.
    // The name goes under /4 with a leading slash, which is gone again when it is read back as
    // "Gold Book".
    library.SetLibrary(GCLibraryColorName(GString("Gold Book"), 2), 2);
    recordfile::RecordDocument document;
    library.WriteSettings(GOTaggedRecord(document.Record(), false, false));
    const std::string path = Fixture("record-library.pdf");
    const GADict saved = document.SaveAndReopen(path);
    EXPECT_EQ(recordfile::QpdfRecordEntries(path),
              (std::map<std::string, std::string>{{"/1", "\"u:\""},
                                                  {"/2", "4"},
                                                  {"/3", "false"},
                                                  {"/4", "\"/Gold Book\""},
                                                  {"/5", "2"},
                                                  {"/6", "2"},
                                                  {"/100005", "R [4]"}}));
    // Starts from a default select that was given no library, so name, model and alternate type
    // must all come from the record.
    GOVSelectSpotColor read;
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
    EXPECT_EQ(read.GetMode(), 4);
    EXPECT_EQ(Utf8(read.GetLibrary().GetLibraryName()), "Gold Book");
    EXPECT_EQ(read.GetLibrary().GetKind(), 2);
    EXPECT_EQ(read.GetAlternateType(), 2);
}

} // namespace govspotcolorselecttest
