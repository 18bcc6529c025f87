// The font change and the font consolidation run as action lists over files pikepdf wrote
// (tests/visitors/editing/make_font_change_fixtures.py), with the installed fonts fontconfig
// lists; pdffonts tells the fonts of each written file, pdftotext its text, qpdf checks it, and
// qpdf reads the stored records.
#include "visitors/editing/GOVChangeConsolidateFonts.h"
#include "visitors/editing/GOVChangeFont.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangefonttest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Gives the tests a std::string in UTF-8, so that they can compare with plain literals and gtest
// can print both sides of a mismatch.
std::string FontUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Owns the parsed-stream manager that the object factory points to for the length of one test.
// SetUp registers the manager and the editing visitors and then starts the library, and TearDown
// undoes only what was reached.
class GOVChangeFontTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeFontTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "pdftotext", "qpdf", "fc-list", pikepdffixtures::kPython);
        // A fatal assertion inside a called function returns from that function alone, so the
        // wrapper is needed to end SetUp here when the fixtures could not be made.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/editing/make_font_change_fixtures.py"));
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        // The factory is handed a plain pointer while mManager keeps the ownership, so the pointer
        // has to be withdrawn before the manager is destroyed.
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
        GOVInstallEditingVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        // Set only after the startup has succeeded. An assertion that fails above leaves it false,
        // and TearDown then skips the shutdown.
        mStarted = true;
    }
    // gtest calls this even when SetUp stopped at a fatal assertion, so both steps test how far it
    // came. The order mirrors SetUp: library and visitors first, then the factory's pointer, then
    // the manager itself, and last the base class.
    void TearDown() override {
        if (mStarted) {
            GOVLibraryShutdown();
            GOVRemoveEditingVisitors();
        }
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        // Comes after the factory's pointer was set to null, because until then the factory would
        // refer to a destroyed manager.
        mManager.reset();
        PikepdfRunListTest::TearDown();
    }

    // pdffonts' name and emb columns of every font, "name emb".
    static std::vector<std::string> Fonts(const std::string& file) {
        // Error output is dropped so that warnings do not mix with the table that is parsed below.
        std::istringstream fonts(Shell("pdffonts '" + file + "' 2>/dev/null"));
        std::string line;
        // The empty body is intended: the condition itself reads past the column titles up to the
        // dashed ruler. Without a ruler the stream runs out and the result is empty.
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::vector<std::string> out;
        while (std::getline(fonts, line)) {
            std::string name = line.substr(0, line.find(' '));
            // A subset tag is six letters and a plus sign.
            if (name.size() > 7 && name[6] == '+')
                name = "tag+" + name.substr(7);
            // pdffonts pads its columns: 36 characters of name, 17 of type and 16 of encoding,
            // each followed by a space, which puts emb at 36+1+17+1+16+1 = 72. The offset holds as
            // long as the name fits its column. A row shorter than 72 characters would make substr
            // throw.
            out.push_back(name + (line.substr(72, 3) == "yes" ? " yes" : " no"));
        }
        // Fonts the replacement made once per encoding show once.
        std::sort(out.begin(), out.end());
        // std::unique joins only neighbouring duplicates, which is why the sort has to come first.
        // The result therefore tells which name and emb pairs occur, not how many font objects
        // there are.
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    // The dash sends the text to standard output, so nothing is written beside the fixture.
    static std::string Text(const std::string& file) {
        return Shell("pdftotext '" + file + "' -");
    }

    // What one run leaves for the tests to compare. The records map holds only kinds with at least
    // one instance, names and infos gather the string values of the font change's records in
    // record order, and output is the path of the saved file.
    struct Outcome {
        std::map<std::string, int> records;
        std::vector<std::string> names;
        std::vector<std::string> infos;
        std::string output;
    };

    // Runs the actions over the file and saves the result beside it; the records of the first
    // font change and of the first consolidation are counted.
    Outcome Run(const std::string& file, const std::vector<const GOVisitorBase*>& actions,
                const std::string& tag) {
        Outcome outcome;
        // The tag goes in front of the file name, so "DejaVuSans" and "fc-two.pdf" give
        // "DejaVuSans-fc-two.pdf". Runs over the same input need different tags, or the later one
        // overwrites the earlier result.
        outcome.output = Fixture(tag + "-" + file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        // The qualification is needed because the Run declared here hides the inherited one. The
        // pages it fills in are kept until their content has been committed below.
        RunListTest::Run(entries, document, pages);
        // Looked up by type in the expanded list, as the run works on the entries and not on the
        // action objects passed in. It is null for a list without a font change, and that part of
        // the outcome then stays empty.
        if (auto* change = EntryOf<GOVChangeFont>(entries)) {
            // Indexed by record number, so the order must follow the records of GOVChangeFont and
            // there must be a name for each number below kRecordCount.
            const char* names[] = {"changed", "changed+info", "failed", "failed+info"};
            for (int32_t record = 0; record < GOVChangeFont::kRecordCount; ++record) {
                GrRecordConfiguration* configuration = change->GetConfiguration(record);
                // Zero counts are left out, so an expected map lists just the kinds that occur and
                // any other kind makes the comparison fail.
                if (const int count = Instances(document, configuration))
                    outcome.records[names[record]] = count;
                // Values are collected per record and not per instance: two failed texts in one
                // record add its font name once.
                for (const GrValueRef& value :
                     Values(document, configuration, "RequiredFontName"))
                    if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                        outcome.names.push_back(FontUtf8(text->GetText()));
                for (const GrValueRef& value : Values(document, configuration, "ExtraInfo"))
                    if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                        outcome.infos.push_back(FontUtf8(text->GetText()));
            }
        }
        if (auto* consolidate = EntryOf<GOVChangeConsolidateFonts>(entries)) {
            if (const int count = Instances(document, consolidate->GetRecordConfiguration()))
                outcome.records["consolidated"] = count;
            // Indexed by refusal number, with the same need as above to keep order and length in
            // step with kRefusalCount.
            const char* names[] = {"unusable", "not found", "not allowed", "no cmap", "unknown"};
            for (int32_t refusal = 0; refusal < GOVChangeConsolidateFonts::kRefusalCount;
                 ++refusal)
                if (const int count = Instances(document, consolidate->GetRefusal(refusal)))
                    outcome.records[names[refusal]] = count;
        }
        for (auto& entry : entries)
            entry->FinishRun();
        // The changed content has to be committed to the document before Save, and the page
        // references are released in between.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(outcome.output));
        document.Save(nullptr);
        Shell("qpdf --check '" + outcome.output + "'");
        return outcome;
    }

    // Builds a by-name font change. The values given to SetSetting are taken over by LoadSettings,
    // so that call comes last. The caller must keep the returned object alive during Run, which
    // receives only a plain pointer to it.
    static std::unique_ptr<GOVChangeFont> ByName(const char* name, bool subsetComposite,
                                                 bool embed = false) {
        auto change = std::make_unique<GOVChangeFont>(GString(name));
        change->SetSetting(GBuffer("SubsetEmbeddedComposite"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<bool>(subsetComposite)));
        change->SetSetting(GBuffer("FontByName_Embed"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<bool>(embed)));
        change->LoadSettings();
        return change;
    }

    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    bool mStarted = false;
};

// The two texts of fc-two.pdf fall into different records: one is changed without a remark, the
// other with the remark about its width.
const std::map<std::string, int> kOneWidthChange = {{"changed", 1}, {"changed+info", 1}};

TEST_F(GOVChangeFontTest, TextsTakeTheInstalledFontOfTheName) {
    const struct {
        const char* name;
        bool embed;
        std::map<std::string, int> records;
        std::vector<std::string> infos;
        std::vector<std::string> fonts;
    } cases[] = {
        // Helvetica's widths are not DejaVuSans's: the text is changed, and the record says so.
        {"DejaVuSans", false, kOneWidthChange, {"text width changed"}, {"DejaVuSans no"}},
        {"DejaVuSans", true, kOneWidthChange, {"text width changed"}, {"DejaVuSans yes"}},
        {"LiberationSerif", false, kOneWidthChange, {"text width changed"},
         {"LiberationSerif no"}},
        // No installed font: each text fails, the file keeps its fonts.
        {"QzvNoSuchFont", false, {{"failed+info", 2}},
         {"Could not create the requested font resource"}, {"DejaVuSans no", "Helvetica no"}},
    };
    const std::string input = Fixture("fc-two.pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.embed ? " embedded" : ""));
        const auto change = ByName(c.name, false, c.embed);
        // The "-e" keeps the embedded and the plain DejaVuSans run from writing to the same output
        // file.
        const Outcome outcome =
            Run("fc-two.pdf", {change.get()}, std::string(c.name) + (c.embed ? "-e" : ""));
        EXPECT_EQ(outcome.records, c.records);
        // One name on each record that holds instances.
        EXPECT_EQ(outcome.names, std::vector<std::string>(c.records.size(), c.name));
        // A single string is expected even where two texts failed, since both instances belong to
        // one record.
        EXPECT_EQ(outcome.infos, c.infos);
        EXPECT_EQ(Fonts(outcome.output), c.fonts);
        // Holds for the failing case too: whether or not the font is replaced, the extracted text
        // must stay the same.
        EXPECT_EQ(Text(outcome.output), Text(input));
    }
}

TEST_F(GOVChangeFontTest, ExpansionSubsetsOnlyChangedCompositeFonts) {
    const auto plain = ByName("DejaVuSans", false);
    Entries entries;
    runlistfixture::Expand({plain.get()}, entries);
    // Without subsetting the change is entry 1 of two. With it the list grows to five: duplicate
    // the top selection, change the font, embed, remove the top, so the added selection is taken
    // off again at the end.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(dynamic_cast<GOVChangeFont*>(entries[1].get()), nullptr);

    const auto subsetting = ByName("DejaVuSans", true);
    Entries expanded;
    runlistfixture::Expand({subsetting.get()}, expanded);
    ASSERT_EQ(expanded.size(), 5u);
    auto* duplicate = dynamic_cast<GOVSelectOperator*>(expanded[1].get());
    auto* embed = dynamic_cast<GOVChangeEmbedFont*>(expanded[3].get());
    auto* remove = dynamic_cast<GOVSelectOperator*>(expanded[4].get());
    // Has to be fatal, because the pointers are dereferenced below and a failed cast gives null.
    ASSERT_TRUE(duplicate && embed && remove);
    EXPECT_EQ(duplicate->GetCode(), GOVSelectOperator::kDuplicateTop);
    EXPECT_NE(dynamic_cast<GOVChangeFont*>(expanded[2].get()), nullptr);
    EXPECT_EQ(embed->GetID(), 1038);
    EXPECT_EQ(remove->GetCode(), GOVSelectOperator::kRemoveTop);

    // The simple fonts the change gives are deselected before the subset step: it finds nothing.
    const Outcome outcome = Run("fc-two.pdf", {subsetting.get()}, "subsetting");
    EXPECT_EQ(outcome.records, kOneWidthChange);
    // Neither a "tag+" prefix nor "yes" appears, which shows that the subset step left the changed
    // font alone.
    EXPECT_EQ(Fonts(outcome.output), std::vector<std::string>{"DejaVuSans no"});
}

TEST(GOVChangeFontSettingsTest, KindsFollowTypeAndSubTypeRestrictions) {
    // A restriction of 2 lets everything through, giving the full order 3, 5, 6, 4. Type 0 keeps 3
    // and 4, type 1 keeps 5 and 6; subtype 0 keeps 3 and 5, subtype 1 keeps 6 and 4. The order
    // survives the filtering: type 2 with subtype 1 gives 6, 4.
    const struct {
        int32_t type;
        int32_t subType;
        std::vector<int32_t> kinds;
    } cases[] = {
        {2, 2, {3, 5, 6, 4}}, {1, 1, {6}}, {0, 0, {3}}, {0, 1, {4}},
        {1, 0, {5}},          {0, 2, {3, 4}}, {2, 1, {6, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.subType));
        // Four places are enough for the unrestricted case. Entries from the returned count
        // onwards are not initialised, so only the first count of them are compared.
        int32_t kinds[4];
        const int32_t count = GOVChangeFont::KindsToTry(c.type, c.subType, kinds);
        EXPECT_EQ(std::vector<int32_t>(kinds, kinds + count), c.kinds);
    }
}

TEST(GOVChangeFontSettingsTest, ValidationAndDescription) {
    GOVChangeFont byResource;
    GString why;
    EXPECT_FALSE(byResource.Validate(why));
    // The "%1" stays in the message as a placeholder; Validate does not fill in the line number.
    EXPECT_EQ(FontUtf8(why), "Line %1: No font selected");
    GString description;
    byResource.GetDescription(description);
    EXPECT_EQ(FontUtf8(description), "Change font to ...");

    GOVChangeFont byName(GString("DejaVuSans"));
    GString none;
    EXPECT_TRUE(byName.Validate(none));
    byName.GetDescription(description);
    EXPECT_EQ(FontUtf8(description), "Change font to DejaVuSans");

    // A mode of 5 makes the validation fail without a message, so a caller must go by the return
    // value and not by whether the text is empty.
    byName.SetSetting(GBuffer("Mode"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    byName.LoadSettings();
    // A fresh string, so that its being empty shows that Validate wrote nothing.
    GString silent;
    EXPECT_FALSE(byName.Validate(silent));
    EXPECT_TRUE(silent.IsEmpty());

    const struct {
        int32_t type;
        const char* text;
    } consolidations[] = {{0, "Consolidate fonts via re-subsetting"},
                          {1, "Consolidate fonts via re-embedding"},
                          {7, "Consolidate fonts"}};
    // Types 0 and 1 have wording of their own; 7 stands for any other value and gets the general
    // text.
    for (const auto& c : consolidations) {
        GOVChangeConsolidateFonts consolidate(c.type);
        consolidate.GetDescription(description);
        EXPECT_EQ(FontUtf8(description), c.text);
    }
}

// The stored tags as qpdf reads them, and what reading them back gives.
TEST(GOVChangeFontSettingsTest, RecordsStoreTheTagsAndTheVersionList) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    // Entry "/0" follows the mode and "/5" the subset flag. The list under "/100005" depends on
    // the mode alone: both by-name cases give [2], the by-resource case [1].
    const struct {
        const char* name;
        bool resourceMode;
        bool subset;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"by-name", false, true,
         {{"/0", "0"}, {"/1", "\"/DejaVuSans\""}, {"/2", "2"}, {"/3", "2"}, {"/4", "false"},
          {"/5", "true"}, {"/100005", "R [2]"}}},
        {"by-name-unsubset", false, false,
         {{"/0", "0"}, {"/1", "\"/DejaVuSans\""}, {"/2", "2"}, {"/3", "2"}, {"/4", "false"},
          {"/5", "false"}, {"/100005", "R [2]"}}},
        {"by-resource", true, true,
         {{"/0", "1"}, {"/1", "\"/DejaVuSans\""}, {"/2", "2"}, {"/3", "2"}, {"/4", "false"},
          {"/5", "true"}, {"/100005", "R [1]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeFont change(GString("DejaVuSans"));
        change.SetSetting(GBuffer("SubsetEmbeddedComposite"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.subset)));
        // The bool converts to the stored integer: false becomes mode 0, by name, and true mode 1,
        // by resource.
        change.SetSetting(GBuffer("Mode"), GSharedObject<GValueImp>(
                                               new GConcreteValueImp<int32_t>(c.resourceMode)));
        change.LoadSettings();
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        change.WriteHeader(record);
        const std::string path = folder.Path(std::string(c.name) + ".pdf");
        // Writes the file, so it must come before qpdf reads the same path.
        const GADict reopened = doc.SaveAndReopen(path);
        std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
        std::map<std::string, std::string> own;
        // Only the expected keys are compared, so further entries in the record do no harm. A
        // missing key yields an empty string here and fails the comparison.
        for (const auto& entry : c.expected)
            own[entry.first] = entries[entry.first];
        EXPECT_EQ(own, c.expected);

        // Starts without a font name, so the name checked below can only come from the reopened
        // file. It is stored as a PDF name with a slash and read back without it.
        GOVChangeFont read;
        EXPECT_TRUE(read.ReadHeader(GOTaggedRecord(reopened, false, false)));
        EXPECT_EQ(read.GetMode(), c.resourceMode ? 1 : 0);
        EXPECT_EQ(FontUtf8(read.GetFontName()), "DejaVuSans");
        EXPECT_FALSE(read.GetEmbed());
        EXPECT_EQ(read.GetSubsetEmbeddedComposite(), c.subset);
    }
    // An empty record reads as the creator's defaults.
    recordfile::RecordDocument empty;
    // Starts with a name on purpose: finding it empty afterwards proves that reading replaces old
    // values even when the record has no entries.
    GOVChangeFont read(GString("X"));
    EXPECT_TRUE(read.ReadSettings(GOTaggedRecord(empty.Record(), false, false)));
    EXPECT_EQ(read.GetMode(), 1);
    EXPECT_TRUE(read.GetFontName().IsEmpty());
    EXPECT_EQ(read.GetFontType(), 2);
    EXPECT_EQ(read.GetFontSubType(), 2);
    EXPECT_TRUE(read.GetEmbed());
    EXPECT_TRUE(read.GetSubsetEmbeddedComposite());

    GOVChangeConsolidateFonts consolidate(1);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    consolidate.WriteSettings(record);
    GOVChangeConsolidateFonts back;
    // Reads from the record still in memory; unlike the font change above, this round trip does
    // not pass through a saved file.
    back.ReadSettings(record);
    EXPECT_EQ(back.GetEmbeddingType(), 1);
}

TEST_F(GOVChangeFontTest, ConsolidationSharesOneFontPerProgram) {
    const struct {
        const char* file;
        int32_t type;
        std::map<std::string, int> records;
        std::vector<std::string> fonts;
    } cases[] = {
        {"fc-twice.pdf", 1, {{"consolidated", 2}}, {"DejaVuSans yes"}},
        {"fc-twice.pdf", 0, {{"consolidated", 2}}, {"tag+DejaVuSans yes"}},
    };
    // Type 1 embeds the font anew without a subset tag, type 0 makes a new subset and so shows
    // "tag+". The type is part of the output name because both cases read the same input.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.type));
        GOVChangeConsolidateFonts consolidate(c.type);
        const Outcome outcome =
            Run(c.file, {&consolidate}, "consolidated" + std::to_string(c.type));
        EXPECT_EQ(outcome.records, c.records);
        EXPECT_EQ(Fonts(outcome.output), c.fonts);
        EXPECT_EQ(Text(outcome.output), Text(Fixture(c.file)));
    }
}

// No installed TrueType program is called "Helvetica" (fontconfig has the name only for the
// URW Type 1 and OpenType designs): the font is refused as not found.
TEST_F(GOVChangeFontTest, ConsolidationRefusesAFontWithoutInstalledProgram) {
    QZV_NEED_TOOLS("fc-list");
    // Tests the premise first: on a machine that has such a program, the failure shows its path
    // here and explains the mismatch in the records below.
    EXPECT_EQ(Shell("fc-list ':postscriptname=Helvetica:fontformat=TrueType' file"), "");
    GOVChangeConsolidateFonts consolidate(1);
    const Outcome outcome = Run("fc-helv-emb.pdf", {&consolidate}, "unusable");
    // The whole map is compared, so this also proves that no "consolidated" record was made.
    EXPECT_EQ(outcome.records, (std::map<std::string, int>{{"not found", 1}}));
    EXPECT_EQ(Text(outcome.output), Text(Fixture("fc-helv-emb.pdf")));
}

} // namespace govchangefonttest
