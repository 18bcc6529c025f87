// The barcode check runs as an action list over pages that carry symbols zint made, as images
// and as paths (tests/visitors/fontsimages/make_barcode_fixtures.py, written with pikepdf). The
// texts reported are the encoded ones and those zbarimg reads from pdftoppm's render of the same
// page at the check's resolution; the areas lie within two pixels (0.48 pt at 300 ppi) of the
// bars zint drew.
#include "visitors/fontsimages/GOVCheckScanBarcode.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecord.h"
#include "report/values/GrAreaID.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/visitors/fontsimages/RenderFixTestSupport.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOBarcodeScanner.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace govcheckscanbarcodetest {

using renderfixtest::Set;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Converts to UTF-8 so that the report's texts can be compared with, and printed as, plain strings
// in the expectations.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// One reported code, put together in Run from two separate value tables; the serial is the area
// number that joins them.
struct Found {
    std::string type;
    std::string value;
    GRectBase<double> area;
    int32_t serial = 0;
};

// What the fixture list says of a symbol. The bars are compared directly with reported areas, so
// both use the same page coordinates.
struct Symbol {
    std::string text;
    GRectBase<double> bars;
};

class GOVCheckScanBarcodeTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVCheckScanBarcodeTest> {
protected:
    // gtest calls TearDown even when SetUp ends early on a failure or a skip, so mStarted is set
    // only once the library is up. TearDown then shuts down just what was started.
    void SetUp() override {
        QZV_NEED_TOOLS("zint", "zbarimg", "pdftoppm", pikepdffixtures::kPython);
        // A fatal assertion inside a helper only returns from that helper; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_barcode_fixtures.py"));
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    struct Outcome {
        std::vector<Found> found;
        int notFound = 0;
    };

    // The values of a key with the area of each code they were filed for.
    static std::map<int32_t, std::pair<std::string, GRectBase<double>>>
    ValuesByCode(const GrRecord* record, const char* key) {
        // Keyed by the number of the area ID, which lets the type and the value of the same code
        // be matched later. If two texts were filed for one number, the later one would win.
        std::map<int32_t, std::pair<std::string, GRectBase<double>>> byCode;
        // A record without this key yields an empty map, so a check that files nothing shows up as
        // no codes and not as a crash.
        GrRecord::ValueTable* const* values = record->GetValues().Find(GName(key));
        if (!values)
            return byCode;
        // Table positions may have gaps: Next gives the next used position from the one passed in,
        // and a negative result ends the walk.
        for (int32_t v = (*values)->Next(0); v >= 0; v = (*values)->Next(v + 1)) {
            const auto* text = dynamic_cast<const GrValueString*>((*values)->KeyAt(v).Get());
            const GrRecord::IDList& ids = *(*values)->ValueAt(v);
            // One text can be filed for several codes, for example two symbols of the same type,
            // so each ID gets its own entry. IDs that are no areas, and areas with other than
            // exactly one rectangle, are passed over.
            for (int32_t i = 0; i < ids.GetCount(); ++i)
                if (const auto* area = dynamic_cast<const GrAreaID*>(ids[i]))
                    if (text && area->GetRects().GetCount() == 1)
                        byCode[area->GetNumber()] = {Text(text->GetText()), area->GetRects()[0]};
        }
        return byCode;
    }

    // Runs the check over a fresh document and returns copies of what it reported, so the outcome
    // stays usable after the document and the list entries are gone. The base class's Run is
    // hidden by this name, hence the qualified call below.
    Outcome Run(const std::string& file, const GOVCheckScanBarcode& check) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        // The check comes in as const, so the severity is set on the entries of the expanded list.
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        RunListTest::Run(entries, document);
        // Expansion yields several entries, so the check's own one is looked up by type; its
        // records are the ones read below.
        auto* run = EntryOf<GOVCheckScanBarcode>(entries);
        // ASSERT_NE needs a function returning void, so the failure is noted here and the null
        // case is left by hand.
        EXPECT_NE(run, nullptr);
        if (!run)
            return outcome;
        for (const GrRecord* record : RecordsOf(document, run->GetFoundRecord())) {
            const auto types = ValuesByCode(record, "BarcodeType");
            for (const auto& value : ValuesByCode(record, "BarcodeValue")) {
                Found found;
                found.serial = value.first;
                found.value = value.second.first;
                found.area = value.second.second;
                const auto type = types.find(value.first);
                found.type = type != types.end() ? type->second.first : "<none>";
                outcome.found.push_back(found);
            }
        }
        // Both kinds of record are read before the entries are told that the run is finished.
        outcome.notFound = Instances(document, run->GetNotFoundRecord());
        for (auto& entry : entries)
            entry->FinishRun();
        return outcome;
    }

    // Reads the fixture list: one symbol a line, with tab-separated name, encoded text and bar
    // rectangle. If the file cannot be opened the map is empty, and the lookup with at() in the
    // test throws.
    static std::map<std::string, Symbol> Symbols() {
        std::map<std::string, Symbol> symbols;
        std::ifstream in(Fixture("fixtures.txt"));
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            // Splitting at tabs only keeps blanks inside a text, so "Hello 270" stays one field.
            std::istringstream split(line);
            std::string field;
            while (std::getline(split, field, '\t'))
                fields.push_back(field);
            // The rectangle is the third field; shorter lines, blank ones included, are skipped
            // before it is accessed.
            if (fields.size() < 3)
                continue;
            Symbol& symbol = symbols[fields[0]];
            symbol.text = fields[1];
            // The third field holds four numbers separated by white space, in the order left,
            // lower y, right, upper y.
            std::istringstream(fields[2]) >> symbol.bars.mX0 >> symbol.bars.mY0 >>
                symbol.bars.mX1 >> symbol.bars.mY1;
        }
        return symbols;
    }

    // What zbarimg reads from pdftoppm's grey render of the first page at 300 ppi.
    static std::string Zbar(const std::string& file) {
        // With -singlefile pdftoppm adds no page number to the name, and with -gray it writes a
        // .pgm, so the render is found under this stem plus ".pgm".
        const std::string render = Fixture(file) + "-zbar";
        Shell("pdftoppm -gray -r 300 -singlefile '" + Fixture(file) + "' '" + render + "'");
        std::string output;
        // With --raw zbarimg prints only the decoded text, one line for each symbol, which is why
        // callers expect a trailing newline. The exit status is not looked at: an unread page
        // gives an empty string, which fails the comparison.
        shellcommand::RunCommand("zbarimg -q --raw '" + render + ".pgm' 2>/dev/null", &output);
        return output;
    }

    bool mStarted = false;
};

TEST_F(GOVCheckScanBarcodeTest, ReportsEachSymbolAsImageAndAsPaths) {
    // matrix says that the reported area must match the bars in height as well as in width;
    // zbarReads says that zbarimg serves as a second reference. Seven symbols in two forms make 14
    // runs.
    const struct {
        const char* symbol;
        const char* type;
        bool matrix;
        bool zbarReads;
    } cases[] = {
        {"qr", "QR Code", true, true},      {"code128", "Code 128", false, true},
        {"ean13", "EAN 13", false, true},   {"datamatrix", "Data Matrix", true, false},
        {"code39", "Code 39", false, true}, {"aztec", "Aztec", true, false},
        {"pdf417", "PDF 417", true, false},
    };
    const std::map<std::string, Symbol> symbols = Symbols();
    const double twoPixels = 2 * 72.0 / 300.0;
    for (const auto& c : cases) {
        for (const char* form : {"image", "vector"}) {
            const std::string file = std::string(c.symbol) + "-" + form + ".pdf";
            SCOPED_TRACE(file);
            const Symbol& symbol = symbols.at(c.symbol);
            // A default check has all its formats enabled, so the type must be recognised among
            // all of them and is not given away by the settings.
            const Outcome outcome = Run(file, GOVCheckScanBarcode());
            // Fatal, because the lines below index the first element.
            ASSERT_EQ(outcome.found.size(), 1u);
            EXPECT_EQ(outcome.found[0].type, c.type);
            EXPECT_EQ(outcome.found[0].value, symbol.text);
            EXPECT_EQ(outcome.notFound, 0);
            const GRectBase<double>& area = outcome.found[0].area;
            EXPECT_NEAR(area.mX0, symbol.bars.mX0, twoPixels);
            EXPECT_NEAR(area.mX1, symbol.bars.mX1, twoPixels);
            if (c.matrix) {
                EXPECT_NEAR(area.mY0, symbol.bars.mY0, twoPixels);
                EXPECT_NEAR(area.mY1, symbol.bars.mY1, twoPixels);
            } else {
                // For the linear codes the height is only bounded: an area that is a thin strip
                // across the bars passes, one reaching more than two pixels above or below them
                // does not.
                EXPECT_GE(area.mY0, symbol.bars.mY0 - twoPixels);
                EXPECT_LE(area.mY1, symbol.bars.mY1 + twoPixels);
            }
            // For Data Matrix, Aztec and PDF 417 the encoded text from the fixture list is the
            // only reference.
            if (c.zbarReads) {
                EXPECT_EQ(Zbar(file), symbol.text + "\n");
            }
        }
    }
}

// Code 93 is no format of the table: the map holds no entry for it, and a stored entry for it
// stays in the map without reaching the reader.
TEST_F(GOVCheckScanBarcodeTest, FormatsOutsideTheTableAreNotSearched) {
    // Shows that the symbol on the page can be read, so the empty results below come from the
    // choice of formats and not from a bad fixture.
    EXPECT_EQ(Zbar("code93-vector.pdf"), "CODE93\n");
    GOVCheckScanBarcode check;
    // Asking for a code without an entry throws; it does not answer false. Callers must ask only
    // for codes in the map.
    EXPECT_THROW(check.IsBarcodeTypeEnabled(4), std::out_of_range);
    EXPECT_TRUE(Run("code93-vector.pdf", check).found.empty());
    // Setting a flag inserts the code if it is missing, with no look at the format table; 99 is
    // accepted in the same way.
    check.SetBarcodeTypeEnabled(4, true);
    check.SetBarcodeTypeEnabled(99, true);
    EXPECT_TRUE(check.IsBarcodeTypeEnabled(99));
    EXPECT_TRUE(Run("code93-vector.pdf", check).found.empty());
    // The unknown entry does not spoil the scan for the others.
    const Outcome qr = Run("qr-vector.pdf", check);
    ASSERT_EQ(qr.found.size(), 1u);
    EXPECT_EQ(qr.found[0].value, "Hello 270");
}

// Covers how the two switches combine: CheckValue filters by exact text, and Multiple decides
// whether one or all of the remaining codes are reported.
TEST_F(GOVCheckScanBarcodeTest, MultipleAndExpectedValueDecideWhatIsReported) {
    // The single entry "?" stands for exactly one code, whichever of the two on the page it is; an
    // empty list means that nothing may be reported.
    const struct {
        const char* name;
        bool multiple;
        bool checkValue;
        const char* value;
        std::vector<std::string> reported;
    } cases[] = {
        {"one code", false, false, "", {"?"}},
        {"every code", true, false, "", {"ABC-123", "Hello 270"}},
        // The reader still looks for several codes; the first that matches is reported.
        {"matching value, one code", false, true, "ABC-123", {"ABC-123"}},
        {"matching value, every code", true, true, "Hello 270", {"Hello 270"}},
        {"case counts", true, true, "abc-123", {}},
        {"blanks count", true, true, "ABC-123 ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckScanBarcode check;
        Set<bool>(check, "Multiple", c.multiple);
        Set<bool>(check, "CheckValue", c.checkValue);
        Set<GString>(check, "Value", GString(c.value));
        // Settings set by name are loaded once after the last of them and before the check is
        // used.
        check.LoadSettings();
        const Outcome outcome = Run("two-codes.pdf", check);
        std::vector<std::string> values;
        for (const Found& found : outcome.found)
            values.push_back(found.value);
        // The order in which the codes are found is not part of the expectation, so both sides are
        // compared sorted.
        std::sort(values.begin(), values.end());
        if (c.reported == std::vector<std::string>{"?"}) {
            ASSERT_EQ(values.size(), 1u);
            EXPECT_TRUE(values[0] == "ABC-123" || values[0] == "Hello 270") << values[0];
        } else {
            EXPECT_EQ(values, c.reported);
        }
        // Each code found is a record of its own.
        if (outcome.found.size() == 2) {
            EXPECT_NE(outcome.found[0].serial, outcome.found[1].serial);
        }
        // Holds even for the cases in which no value matches: LogType is left at its default here,
        // and that does not file not-found records.
        EXPECT_EQ(outcome.notFound, 0);
    }
}

TEST_F(GOVCheckScanBarcodeTest, NotFoundRecordsOnlyWhenNothingMatches) {
    // logType 0 reports found codes, 1 reports only that nothing matched, and 2 reports nothing at
    // all.
    const struct {
        const char* name;
        const char* file;
        bool checkValue;
        const char* value;
        int32_t logType;
        int notFound;
    } cases[] = {
        {"no code", "no-code.pdf", false, "", 1, 1},
        {"code found", "qr-vector.pdf", false, "", 1, 0},
        {"other value", "qr-vector.pdf", true, "Hello", 1, 1},
        {"same value", "qr-image.pdf", true, "Hello 270", 1, 0},
        {"reports nothing", "no-code.pdf", false, "", 2, 0},
        {"found codes only", "no-code.pdf", false, "", 0, 0},
        // A box without height is not scanned: nothing found.
        {"flat selection", "flat.pdf", false, "", 1, 1},
        {"flat selection, found codes only", "flat.pdf", false, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckScanBarcode check;
        Set<bool>(check, "CheckValue", c.checkValue);
        Set<GString>(check, "Value", GString(c.value));
        Set<GOVCheckScanBarcode::LogType>(check, "LogType",
                                          GOVCheckScanBarcode::LogType(c.logType));
        check.LoadSettings();
        const Outcome outcome = Run(c.file, check);
        EXPECT_EQ(outcome.notFound, c.notFound);
        // Holds for the readable symbols too: their cases use log type 1, which leaves found codes
        // out of the report.
        EXPECT_TRUE(outcome.found.empty());
    }
}

// A stored resolution below 1 renders at 1 pixel per inch: nothing is found, nothing breaks.
TEST_F(GOVCheckScanBarcodeTest, ResolutionBelowOneReadsAsOne) {
    // Zero and a negative number both fall below the lower bound. At 1 pixel per inch one pixel
    // covers 72 pt, far too coarse for the bars of a symbol.
    for (int32_t resolution : {0, -300}) {
        SCOPED_TRACE(resolution);
        GOVCheckScanBarcode check;
        Set<int32_t>(check, "Resolution", resolution);
        // Not-found logging gives the run a visible result: the one record shows that the check
        // ran through to its end, which an empty list of found codes would not.
        Set<GOVCheckScanBarcode::LogType>(check, "LogType", GOVCheckScanBarcode::kLogNotFound);
        check.LoadSettings();
        EXPECT_EQ(Run("qr-vector.pdf", check).notFound, 1);
    }
}

TEST(GOVCheckScanBarcodeSettingsTest, ConstructionNamesAndValidation) {
    // There is no fixture class here, so the test pairs this startup with the shutdown at its end.
    ASSERT_TRUE(GOVLibraryStartup());
    GOVCheckScanBarcode check;
    EXPECT_EQ(check.GetID(), 4884);
    EXPECT_EQ(check.GetFlags(), 0x0C01F080u);
    EXPECT_EQ(check.GetResolution(), 300);
    std::vector<int32_t> codes;
    // A std::map iterates in ascending key order, so the collected codes can be compared with a
    // sorted list. The codes have gaps: 4, 10, 13 and 14 are not among them.
    for (const auto& entry : check.GetFormatMap()) {
        codes.push_back(entry.first);
        EXPECT_TRUE(entry.second);
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 15, 16, 17}));

    // The description names the format only when exactly one is enabled: {12} gives "QR Code",
    // while {8, 12} and the full set give none. The quoted value appears whenever CheckValue is
    // on, even if it is empty.
    const struct {
        const char* name;
        std::vector<int32_t> enabled;
        bool checkValue;
        const char* value;
        bool bound;
        const char* description;
        bool valid;
        const char* why;
    } cases[] = {
        {"every format",
         {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 15, 16, 17},
         false,
         "",
         false,
         "Check barcode",
         true,
         ""},
        {"one format", {12}, false, "", false, "Check QR Code barcode", true, ""},
        {"one format and value",
         {8},
         true,
         "123",
         false,
         "Check EAN 13 barcode with value \"123\"",
         true,
         ""},
        {"value", {8, 12}, true, "x", false, "Check barcode with value \"x\"", true, ""},
        {"no value",
         {12},
         true,
         "",
         false,
         "Check QR Code barcode with value \"\"",
         false,
         "Line %1: No value set"},
        {"value from a variable",
         {12},
         true,
         "",
         true,
         "Check QR Code barcode with value \"\"",
         true,
         ""},
        {"no format",
         {},
         false,
         "",
         false,
         "Check barcode",
         false,
         "Line %1: No barcode type selected"},
        {"no value comes first",
         {},
         true,
         "",
         false,
         "Check barcode with value \"\"",
         false,
         "Line %1: No value set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckScanBarcode one;
        // A new check starts with every format on, so all are switched off before the case's own
        // are enabled.
        for (const auto& entry : one.GetFormatMap())
            one.SetBarcodeTypeEnabled(entry.first, false);
        for (int32_t code : c.enabled)
            one.SetBarcodeTypeEnabled(code, true);
        Set<bool>(one, "CheckValue", c.checkValue);
        Set<GString>(one, "Value", GString(c.value));
        one.LoadSettings();
        // Binding the value to a variable makes an empty text valid, since the text is then
        // supplied by the variable. Without the binding the same settings fail with "No value
        // set".
        const GString variable("Barcode");
        if (c.bound)
            one.GetVariableBindings().Rebind(GName("Value"), &variable);
        GString description;
        one.GetDescription(description);
        EXPECT_EQ(Text(description), c.description);
        GString why;
        // The reason keeps its %1 placeholder for the caller to fill in, and stays empty when the
        // settings are valid.
        EXPECT_EQ(one.Validate(why), c.valid);
        EXPECT_EQ(Text(why), c.why);
        // The description depends on the formats, CheckValue and Value, so an equal text shows
        // that the clone carries all three.
        std::unique_ptr<GOVisitorBase> copy(one.Clone());
        GString copied;
        copy->GetDescription(copied);
        EXPECT_EQ(Text(copied), c.description);
    }
    GOVLibraryShutdown();
}

// The check sees the selection OR'ed with the pages that hold selected objects, and that level
// is taken off again after it.
TEST(GOVCheckScanBarcodeSettingsTest, ExpandsBetweenSelectionLevels) {
    GOVCheckScanBarcode check;
    GTable<GOVisitorBase*> list;
    check.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 5);
    // -1 marks the two places held by something other than a selection operator; those are checked
    // by type after the loop.
    const int32_t codes[] = {GOVSelectOperator::kDuplicateTop, -1, GOVSelectOperator::kOr, -1,
                             GOVSelectOperator::kRemoveTop};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (codes[i] >= 0) {
            auto* op = dynamic_cast<GOVSelectOperator*>(list[i]);
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->GetCode(), codes[i]);
        }
    }
    EXPECT_NE(dynamic_cast<GOVSelectPageIfObjSel*>(list[1]), nullptr);
    EXPECT_NE(dynamic_cast<GOVCheckScanBarcode*>(list[3]), nullptr);
    // The entries belong to the caller. The check at position 3 is therefore an object of its own
    // and not the local one above, which must not be deleted.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
}

// qpdf reads the stored tags; reading resets first and takes entries as the record holds them.
TEST(GOVCheckScanBarcodeSettingsTest, StoresAndReadsTheTaggedSettings) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    GOVCheckScanBarcode check;
    // Only code 12, QR Code, stays enabled; the others remain in the map with a false flag and are
    // stored as well.
    for (const auto& entry : check.GetFormatMap())
        check.SetBarcodeTypeEnabled(entry.first, entry.first == 12);
    Set<int32_t>(check, "Resolution", 600);
    Set<bool>(check, "TryHarder", true);
    Set<bool>(check, "CheckValue", true);
    Set<GString>(check, "Value", GString("Hello"));
    Set<GOVCheckScanBarcode::LogType>(check, "LogType", GOVCheckScanBarcode::kLogNotFound);
    check.LoadSettings();
    recordfile::RecordDocument doc;
    check.WriteHeader(GOTaggedRecord(doc.Record(), false, false));
    const std::string path = folder.Path("scan.pdf");
    // This writes the file that qpdf reads next, so it has to come first. The reopened dictionary
    // serves the reading half of the test.
    const GADict reopened = doc.SaveAndReopen(path);
    std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    // Tag 9 holds the number of formats, and entry i, counted from 0, has its code at tag 11 + 2i
    // and its flag at 12 + 2i. Code 12 is entry 9 of the 13, hence tags 29 and 30; the last, code
    // 17, is entry 12 at tags 35 and 36, so tag 37 must be absent.
    const std::map<std::string, std::string> expected = {
        {"/1", "600"},    {"/2", "false"}, {"/3", "false"}, {"/4", "true"},
        {"/5", "true"},   {"/7", "1"},     {"/9", "13"},    {"/11", "1"},
        {"/12", "false"}, {"/29", "12"},   {"/30", "true"}, {"/35", "17"},
        {"/36", "false"}, {"/37", ""},     {"/8", ""},      {"/10", ""},
    };
    // Only the tags listed above are compared, with an absent one taken as empty text; other
    // entries in the record do not matter.
    std::map<std::string, std::string> own;
    for (const auto& entry : expected)
        own[entry.first] = entries.count(entry.first) ? entries[entry.first] : "";
    EXPECT_EQ(own, expected);

    // A new check has 300 ppi and every format enabled, so a setting that was not read back would
    // show as its default.
    GOVCheckScanBarcode read;
    EXPECT_TRUE(read.ReadHeader(GOTaggedRecord(reopened, false, false)));
    EXPECT_EQ(read.GetResolution(), 600);
    EXPECT_TRUE(read.GetTryHarder());
    EXPECT_EQ(Text(read.GetValue()), "Hello");
    EXPECT_EQ(read.GetLogType(), 1);
    EXPECT_EQ(read.GetFormatMap(), check.GetFormatMap());
    EXPECT_EQ(Text(read.SingleSelectedTypeName()), "QR Code");
}

TEST(GOVCheckScanBarcodeSettingsTest, ReadingOddRecords) {
    {
        // A code stored twice keeps its first flag; an entry without its flag is disabled.
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        // Three entries are announced: code 12 with true, code 12 again with false, and code 5 at
        // tag 15, whose flag at tag 16 is not written.
        record.WriteLong(9, 3);
        record.WriteLong(11, 12);
        record.WriteBool(12, true);
        record.WriteLong(13, 12);
        record.WriteBool(14, false);
        record.WriteLong(15, 5);
        GOVCheckScanBarcode read;
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetFormatMap(), (std::map<int32_t, bool>{{5, false}, {12, true}}));
        // Absent numbers read as 0.
        EXPECT_EQ(read.GetResolution(), 0);
        GString why;
        // One enabled format is enough here, because the absent CheckValue reads as off and no
        // value is asked for.
        EXPECT_TRUE(read.Validate(why));
    }
    {
        // Another version keeps the reset values with an empty format map.
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
        // This and the entries below would be valid under version 1; they are here to show that
        // none of them is taken over.
        record.WriteLong(1, 150);
        record.WriteLong(9, 1);
        record.WriteLong(11, 12);
        record.WriteBool(12, true);
        GOVCheckScanBarcode read;
        // An unknown version is not reported as a failed read. It shows only later, when Validate
        // finds no format enabled.
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetResolution(), 300);
        EXPECT_TRUE(read.GetFormatMap().empty());
        GString why;
        EXPECT_FALSE(read.Validate(why));
        EXPECT_EQ(Text(why), "Line %1: No barcode type selected");
    }
    {
        // A hostile count reads the entries the record holds and stops where they end.
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        // The largest int32_t. With entry i at tag 11 + 2i, the tag number would leave the int32_t
        // range at about half this count, so the loop must end at the first missing entry, here
        // tag 13.
        record.WriteLong(9, 2147483647);
        record.WriteLong(11, 99);
        record.WriteBool(12, true);
        GOVCheckScanBarcode read;
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetFormatMap().count(99), 1u);
        // Code 99 is the only enabled entry but has no name in the format table, so the result is
        // empty.
        EXPECT_TRUE(read.SingleSelectedTypeName().IsEmpty());
    }
}

} // namespace govcheckscanbarcodetest
