// The image compression, filter, type, bit-depth, resolution, OPI and corruption checks and
// selects run as action lists over files pikepdf wrote (make_image_fixtures.py). What each file
// holds is first confirmed with pdfimages -list (colour, bits, encoding, ratio, resolution) or
// qpdf --json (the /Filter entry), then the actions are run over it.
#include "visitors/fontsimages/GOVChangeRemoveOPI.h"
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"
#include "visitors/fontsimages/GOVCheckCallbackOPI.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageCorruption.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/fontsimages/GOVCheckOPIType.h"
#include "visitors/fontsimages/GOVSelectBitsPerChannel.h"
#include "visitors/fontsimages/GOVSelectByImageResolution.h"
#include "visitors/fontsimages/GOVSelectByImageSize.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/fontsimages/GOVSelectImageCompression.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govimagecheckstest {

using runlistfixture::Entries;

// What one check reported over a file.
struct Outcome {
    // Stays 0 when Run can't find the check among the entries; that case also fails an
    // expectation, so a 0 here isn't mistaken for a file without findings.
    int instances = 0;
    // The texts (string values, or the texts of string ids) under the key asked for.
    std::vector<std::string> texts;
    // Borrowed from the check that ran and not owned here. It is null when the check was not
    // found, so the tests assert it before they read the message or the constants.
    GrRecordConfiguration* configuration = nullptr;
};

// Gives a record value a form that tests can compare. A null pointer fails both casts, just as a
// value of another class does, and ends as "?".
std::string TextOf(const GrValue* value) {
    if (const auto* text = dynamic_cast<const GrValueString*>(value))
        return GString::ToStdString(text->GetText(), GUtf8EncodingGet());
    // The "#" keeps an id apart from a plain text that happens to be a number: id 2452 becomes
    // "#2452".
    if (const auto* id = dynamic_cast<const GrValueStringID*>(value))
        return "#" + std::to_string(id->GetID());
    return "?";
}

// Derives from the shared run-list fixture with itself as the template argument. The statics
// confirm through outside tools what a file holds; Run and Selected then put an action over the
// same file and count what it reported or selected.
class GOVImageChecksTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVImageChecksTest> {
protected:
    // The tools are asked for before the fixture script is started. A fatal failure inside a
    // called helper would return from that helper alone, so the wrapper makes SetUp return as
    // well, and the test body is then not run.
    void SetUp() override {
        QZV_NEED_TOOLS("pdfimages", "qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_image_fixtures.py"));
    }

    // pdfimages -list's rows of the file, each as its columns.
    static std::vector<std::vector<std::string>> PdfimagesRows(const std::string& file) {
        std::istringstream list(Shell("pdfimages -list '" + Fixture(file) + ".pdf'"));
        std::string line;
        std::vector<std::vector<std::string>> rows;
        // Skips the heading and the line of dashes under it. The body is empty because getline in
        // the condition does the reading; output shorter than two lines ends the loop early and
        // leaves no rows.
        for (int skip = 0; skip < 2 && std::getline(list, line); ++skip) {
        }
        while (std::getline(list, line)) {
            // Splitting on blanks keeps the column indexes steady as long as a cell holds one
            // word. An image mask, for instance, has "-" as its colour rather than an empty cell,
            // so its depth is still found in column 7.
            std::istringstream words(line);
            std::vector<std::string> row;
            for (std::string word; words >> word;)
                row.push_back(word);
            rows.push_back(row);
        }
        return rows;
    }

    // One column of pdfimages' first row: 5 color, 7 bpc, 8 enc, 12 x-ppi, 13 y-ppi, 15 ratio.
    static std::string Pdfimages(const std::string& file, size_t column, size_t row = 0) {
        const auto rows = PdfimagesRows(file);
        // A row or column past the end gives an empty string, so a missing image shows up as a
        // failed comparison and not as a read outside the vector.
        return row < rows.size() && column < rows[row].size() ? rows[row][column] : "";
    }

    // The /Filter entries of the file's image XObjects as qpdf's JSON shows them.
    static std::string QpdfFilters(const std::string& file) {
        // The script is written next to the fixture under the file's own name, and is written anew
        // on each call.
        const std::string script = Fixture(file) + "-filters.py";
        // Index 1 of the "qpdf" array is the map of objects. Its keys are sorted as strings, which
        // fixes the order of the printed lines for a file with several images. A missing /Filter
        // prints as null, a single name as a quoted string and a chain as a list. An inline image
        // is no object of its own, so it prints nothing.
        scratch::WriteFile(script,
                           "import json,sys\n"
                           "objs=json.load(sys.stdin)['qpdf'][1]\n"
                           "for k in sorted(objs):\n"
                           "    o=objs[k]\n"
                           "    if 'stream' in o and o['stream']['dict'].get('/Subtype')=='/Image':\n"
                           "        print(json.dumps(o['stream']['dict'].get('/Filter')))\n");
        std::string out = Shell("qpdf --json --json-key=qpdf '" + Fixture(file) + ".pdf' | " +
                                pikepdffixtures::kPython + " '" + script + "'");
        // Only the newlines at the end go. Those between two images stay, so an image with a soft
        // mask compares as two lines.
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    // Runs a clone of the prototype over a freshly opened file and collects what that clone
    // recorded. The prototype itself is not changed by settings made here, but a test that calls
    // CreateSharedState on it beforehand can ask it for IsViolated afterwards. Without a key, the
    // texts stay empty.
    template <class Check>
    Outcome Run(const std::string& file, const Check& prototype, const char* key = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file) + ".pdf"));
        std::unique_ptr<GOVisitorBase> action(prototype.Clone());
        // The severity is set on the clone, as the prototype is const. It has to be in place
        // before Expand builds the entries from the action.
        action->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({action.get()}, entries);
        Outcome outcome;
        // The results are read from the check held in the entries, since that is the object the
        // run works with, and not from the action the list was built from.
        auto* check = runlistfixture::EntryOf<Check>(entries);
        // An ASSERT macro returns without a value and so can't be used in a function that returns
        // an Outcome. The expectation records the failure and the plain return below avoids the
        // null pointer.
        EXPECT_NE(check, nullptr);
        if (!check)
            return outcome;
        RunListTest::Run(entries, document);
        outcome.configuration = check->GetRecordConfiguration();
        outcome.instances = Instances(document, outcome.configuration);
        // The texts keep the order in which Values yields them. Tests that expect several texts
        // sort them first where that order is not what they are about.
        if (key)
            for (const GrValueRef& value : Values(document, outcome.configuration, key))
                outcome.texts.push_back(TextOf(value.Get()));
        return outcome;
    }

    // The images (and forms, when asked) the select leaves selected.
    int Selected(const std::string& file, const GOVisitorBase& prototype, bool forms = false) {
        // Selects report nothing, so no clone and no severity are needed here. The result is read
        // from the state the run leaves on the page objects.
        GODocument document(pikepdffixtures::PathOf(Fixture(file) + ".pdf"));
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        // Passed first to the run and then to Collect, so that both work on the same page objects.
        // Pages loaded anew for Collect need not carry the selection the run made.
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        int selected = 0;
        // Other kinds of object are passed over even when they are selected, so a select that also
        // takes text or paths would not change this count.
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if ((seen.Is(GOImageInterface::kKind) || (forms && seen.Is(GOForm::kKind))) &&
                seen.selected)
                ++selected;
        return selected;
    }
};

// --- Compression ratio.

TEST_F(GOVImageChecksTest, CompressionCheckComparesTheRatioOfDCTImages) {
    // Each file is run through two checks whose limits lie far apart: stored size against 100 %
    // and against 10 % of the decoded size.
    struct Case {
        const char* file;
        // pdfimages: enc and ratio (stored size in percent of the decoded size).
        const char* enc;
        const char* ratio;
        // Findings of the prototype (DCT, stored size >= 100 %) and of (DCT, <, ratio 10).
        int prototype;
        // Named after the size and not after the operator: it counts images stored in a tenth of
        // their decoded size or less, which means a ratio of 10 or more.
        int belowTenth;
    };
    const Case kCases[] = {
        {"dct-big", "jpeg", "536%", 1, 0},
        {"a85-dct", "jpeg", "661%", 1, 0},
        {"dct-half", "jpeg", "50%", 0, 0},
        // Ratio 10 exactly: the select's comparison (>= 10) is exact.
        {"dct-ten", "jpeg", "10%", 0, 1},
        // Not DCT at all.
        {"flate-grey", "image", "1.0%", 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Pdfimages(c.file, 8), c.enc);
        // The ratio listed for this file is not compared. The row still tells something: at about
        // 1 % its ratio is near 100, which would meet the second check's limit of 10, so its 0
        // comes from the filter type alone.
        if (std::string(c.file) != "flate-grey") {
            EXPECT_EQ(Pdfimages(c.file, 15), c.ratio);
        }
        EXPECT_EQ(Run(c.file, GOVCheckImageCompression(3, 5, 1.0)).instances, c.prototype);
        // A finding is an image that the check's select took, and the select holds the negated
        // comparison. Code 1 (<) with ratio 10 therefore finds ratios >= 10: dct-ten at 10 % has
        // ratio 10 and is found, dct-half at 50 % has ratio 2 and is not. In the same way code 5
        // with ratio 1 finds ratios below 1, such as 536 %.
        EXPECT_EQ(Run(c.file, GOVCheckImageCompression(3, 1, 10.0)).instances, c.belowTenth);
    }
    // The JPEG in the chain is found behind ASCII85.
    EXPECT_EQ(QpdfFilters("a85-dct"), "[\"/ASCII85Decode\", \"/DCTDecode\"]");
}

// The report keeps the check's own comparison code but turns the ratio into a percentage, 100 /
// ratio. Ratio 1 becomes 100 and so tells the two apart; ratio 10 becomes 10 and reads the same
// either way.
TEST_F(GOVImageChecksTest, CompressionReportShowsTheComparatorAgainstThePercentage) {
    const Outcome prototype = Run("dct-big", GOVCheckImageCompression(3, 5, 1.0));
    ASSERT_NE(prototype.configuration, nullptr);
    EXPECT_EQ(prototype.configuration->GetContext()->GetMessageID(), 4312120);
    const GrRecordConstants& constants = *prototype.configuration->GetConstants();
    // The cast gives null both for a missing key and for a value of another class, so the
    // assertion below covers the two cases at once.
    const auto* comparator = dynamic_cast<const GrValueComparator*>(
        constants.GetValue(GName("Comparator")));
    ASSERT_NE(comparator, nullptr);
    EXPECT_EQ(comparator->GetCode(), 5);
    const auto* reference =
        dynamic_cast<const GrValueNumber*>(constants.GetValue(GName("ReferenceCompression")));
    ASSERT_NE(reference, nullptr);
    EXPECT_DOUBLE_EQ(reference->GetValue(), 100.0);

    const Outcome tenth = Run("dct-ten", GOVCheckImageCompression(3, 1, 10.0));
    ASSERT_NE(tenth.configuration, nullptr);
    const GrRecordConstants& tenthConstants = *tenth.configuration->GetConstants();
    // The two pointers are used again and now point into the second run's constants.
    comparator = dynamic_cast<const GrValueComparator*>(
        tenthConstants.GetValue(GName("Comparator")));
    ASSERT_NE(comparator, nullptr);
    EXPECT_EQ(comparator->GetCode(), 1);
    reference = dynamic_cast<const GrValueNumber*>(
        tenthConstants.GetValue(GName("ReferenceCompression")));
    ASSERT_NE(reference, nullptr);
    EXPECT_DOUBLE_EQ(reference->GetValue(), 10.0);
}

// The settings are the user's side of the check: they name what is to be found, while the members
// name what is allowed. So the operator is negated and the ratio turned into a percentage in both
// directions.
TEST_F(GOVImageChecksTest, CompressionSettingsSpeakOfThePercentageUnderTheNegatedOperator) {
    GOVCheckImageCompression check(3, 5, 1.0);
    // Code 5 (>=) on the ratio is published as code 1 (<).
    const auto* op =
        GetValueAs<GComparatorBase::Operator>(check.GetSetting(GBuffer("CompareOperator")).Get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(int32_t(*op), 1);
    // "CompareOperator" 5 (>=) and 10 % load as code 1 (<) and ratio 10.
    check.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<GComparatorBase::Operator>(
                         GComparatorBase::Operator(5))));
    check.SetSetting(GBuffer("CompressionValue"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(10.0)));
    // Takes both settings over into the members: operator 5 is negated to 1, and 10 % becomes
    // ratio 100 / 10 = 10. The getters are read after this call.
    check.LoadSettings();
    EXPECT_EQ(check.GetComparison(), 1);
    EXPECT_DOUBLE_EQ(check.GetReferenceRatio(), 10.0);
    // Shows that the select was brought in line too, and not just the getters. With the
    // constructor's values (5, ratio 1) dct-ten would give no finding, since its ratio of 10 is
    // not below 1.
    EXPECT_EQ(Run("dct-ten", check).instances, 1);
    EXPECT_EQ(Run("dct-half", check).instances, 0);
    // A ratio of 0 publishes 1000 %.
    GOVCheckImageCompression zero(3, 5, 0.0);
    // The percentage is 100 / ratio, which has no value for 0, so a fixed 1000 stands in for it.
    const double* percent = GetValueAs<double>(zero.GetSetting(GBuffer("CompressionValue")).Get());
    ASSERT_NE(percent, nullptr);
    EXPECT_DOUBLE_EQ(*percent, 1000.0);
}

// Writes a check into a record, looks at the raw tags, and reads the record back into a check
// built with other values. Tag 1 holds the filter type as a bit, tag 2 the comparison, tag 3 the
// ratio and tag 4 the percentage.
TEST(GOVImageCompressionRecordTest, TagsVersionsAndTheSelectOfARecord) {
    struct Case {
        int32_t filterType;
        double ratio;
        // The single entry expected in the version list. Type 8 needs version 2, the other types
        // listed here get along with version 1.
        int32_t versions;
        // One bit per filter type, 1 shifted left by the type: 3 gives 8, 8 gives 256. Type 9 has
        // no bit and gives 0.
        int32_t bit;
        double percent;
    };
    const Case kCases[] = {
        {3, 1.0, 1, 8, 100.0}, {8, 4.0, 2, 256, 25.0}, {4, 0.0, 1, 16, 1000.0},
        // A code outside 0-8 is stored as 0.
        {9, 2.0, 1, 0, 50.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.filterType);
        GOVCheckImageCompression check(c.filterType, 2, c.ratio);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.versions);
        // The result of ReadLong is not looked at. Starting from -1, which no case expects, makes
        // a missing tag fail the comparison.
        int32_t bit = -1;
        record.ReadLong(1, bit);
        EXPECT_EQ(bit, c.bit);
        double percent = 0;
        record.ReadDouble(4, percent);
        EXPECT_DOUBLE_EQ(percent, c.percent);
        // None of these three values occurs in the cases, so a getter that matches a case must
        // have got its value from the record.
        GOVCheckImageCompression read(1, 6, 7.0);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetFilterType(), c.filterType <= 8 ? c.filterType : 0);
        EXPECT_EQ(read.GetComparison(), 2);
        // The ratio comes from its own tag and is not worked out from the percentage. For ratio 0
        // the percentage is 1000, which would turn back into 0.1.
        EXPECT_DOUBLE_EQ(read.GetReferenceRatio(), c.ratio);
        // Reading has to build a select that fits the new comparison, since it is the select that
        // decides which images are found.
        const auto* select = dynamic_cast<GOVSelectImageCompression*>(read.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetComparison(), NegateComparisonType(2));
    }
    // Bit 1 (ASCIIHex) reads as 0; a comparison outside 1-6 leaves the check without a select.
    recordfile::RecordDocument document;
    // Filled by hand without WriteHeader, so it has no version list and can hold values that the
    // check would not write itself.
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLong(1, 1);
    // 7 lies just outside the valid comparisons. ReadSettings still returns true, and the
    // comparison keeps the 5 from the constructor.
    record.WriteLong(2, 7);
    record.WriteDouble(3, 2.0);
    GOVCheckImageCompression read(3, 5, 1.0);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetFilterType(), 0);
    EXPECT_EQ(read.GetComparison(), 5);
    EXPECT_EQ(read.GetSelectVisitor(), nullptr);
}

// --- Filter types.

TEST_F(GOVImageChecksTest, FilterTypeSelectMatchesOneOrEveryFilter) {
    // The top bit of the mask changes the question from "is one of the image's filters in the
    // mask" to "are all of them". The conversion is spelled out because the value doesn't fit a
    // positive int32_t.
    const int32_t kEvery = int32_t(0x80000000u);
    struct Case {
        const char* file;
        // qpdf's /Filter of the image XObjects, empty for the inline image.
        const char* qpdf;
        // One bit per filter: ASCIIHex 1, ASCII85 2, DCT 8, Flate 16, LZW 32, RunLength 64. Mask 0
        // asks for images without a filter. The chain ASCII85 + DCT fails 8 with the top bit set,
        // because ASCII85 is not in the mask, and passes 10, which is 2 + 8.
        int32_t mask;
        // When set, a filter on the soft mask counts for the image that owns it. The count stays
        // at 1 because the image is what gets selected.
        bool softMasks;
        int selected;
    };
    const Case kCases[] = {
        {"none", "null", 0, false, 1},
        {"flate", "\"/FlateDecode\"", 0, false, 0},
        {"flate", "\"/FlateDecode\"", 16, false, 1},
        {"a85-dct", "[\"/ASCII85Decode\", \"/DCTDecode\"]", 8, false, 1},
        {"a85-dct", "[\"/ASCII85Decode\", \"/DCTDecode\"]", 8 | kEvery, false, 0},
        {"a85-dct", "[\"/ASCII85Decode\", \"/DCTDecode\"]", 10 | kEvery, false, 1},
        {"dct-big", "\"/DCTDecode\"", 8 | kEvery, false, 1},
        {"lzw", "\"/LZWDecode\"", 32, false, 1},
        {"rl", "\"/RunLengthDecode\"", 64, false, 1},
        {"rl", "\"/RunLengthDecode\"", 8 | 16, false, 0},
        // The image, then its soft mask.
        {"flate-smask-dct", "\"/FlateDecode\"\n\"/DCTDecode\"", 8, false, 0},
        {"flate-smask-dct", "\"/FlateDecode\"\n\"/DCTDecode\"", 8, true, 1},
        {"none-smask-dct", "null\n\"/DCTDecode\"", 8, true, 1},
        {"ahx-inline", "", 1, false, 1},
        {"ahx-inline", "", 1, true, 1},
        {"ahx-inline", "", 508, true, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.mask));
        EXPECT_EQ(QpdfFilters(c.file), c.qpdf);
        // Mask 508 is the sum of the bits 4 to 256, so it leaves out both ASCII filters. That is
        // why the ASCIIHex inline image matches 1 but not 508.
        EXPECT_EQ(Selected(c.file, GOVSelectImageByFilterType(c.mask, c.softMasks)), c.selected);
    }
}

// The select and the check share one record layout, so both are put through the same cases. The
// version written is the lowest that can express the settings: 1 for plain masks of 8 bits, 2 for
// the bits 0x100 and 0x200, 3 for the top bit and 4 for soft masks.
TEST(GOVImageFilterRecordTest, FilterMaskRecordsKeepTheLowestVersion) {
    const int32_t kEvery = int32_t(0x80000000u);
    struct Case {
        int32_t mask;
        bool softMasks;
        // 0: no list written, the header's newest stays.
        int32_t versions;
    };
    const Case kCases[] = {
        {8, false, 1}, {0x100, false, 2}, {0x200, false, 2}, {8 | kEvery, false, 3}, {8, true, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.mask) + (c.softMasks ? " soft" : ""));
        // 0 is the select and 1 the check.
        for (int kind = 0; kind < 2; ++kind) {
            std::unique_ptr<GOVisitorBase> visitor;
            if (kind == 0)
                visitor.reset(new GOVSelectImageByFilterType(c.mask, c.softMasks));
            else
                visitor.reset(new GOVCheckImageFilters(c.mask, c.softMasks));
            recordfile::RecordDocument document;
            const GOTaggedRecord record(document.Record(), false, false);
            visitor->WriteHeader(record);
            GTable<int32_t> versions;
            ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
            ASSERT_EQ(versions.GetCount(), 1);
            EXPECT_EQ(versions[0], c.versions ? c.versions : 4);
            // Both readers start with a mask no case uses and with the opposite flag, so neither
            // comparison can hold unless the record was really read. Only the one that fits the
            // kind is used.
            GOVSelectImageByFilterType select(1, !c.softMasks);
            GOVCheckImageFilters check(1, !c.softMasks);
            if (kind == 0) {
                EXPECT_TRUE(select.ReadSettings(record));
                EXPECT_EQ(select.GetFilterMask(), c.mask);
                EXPECT_EQ(select.GetCheckSoftMaskFilters(), c.softMasks);
            } else {
                EXPECT_TRUE(check.ReadSettings(record));
                EXPECT_EQ(check.GetFilterMask(), c.mask);
                EXPECT_EQ(check.GetCheckSoftMasks(), c.softMasks);
            }
        }
    }
    // A first-version record keeps the low 8 bits of its mask.
    recordfile::RecordDocument document;
    // Holds more than a first-version record should: a mask with a ninth bit, and a soft-mask flag
    // in tag 2.
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    // 0x108 is 0x100 + 8. Cut to its low 8 bits, 8 is left.
    record.WriteLong(1, 0x108);
    record.WriteBool(2, true);
    // Built with the flag set to true. The false expected below shows that reading a first-version
    // record resets the flag and also ignores the true in tag 2.
    GOVSelectImageByFilterType select(0, true);
    EXPECT_TRUE(select.ReadSettings(record));
    EXPECT_EQ(select.GetFilterMask(), 8);
    EXPECT_FALSE(select.GetCheckSoftMaskFilters());
}

// The check reports per filter and not per image: one image with the chain ASCII85 + DCT gives two
// instances when both bits are in the mask.
TEST_F(GOVImageChecksTest, FilterCheckReportsEachUnwantedFilterByName) {
    const int32_t kEvery = int32_t(0x80000000u);
    struct Case {
        const char* file;
        int32_t mask;
        bool softMasks;
        // Must be in ascending order, since the reported texts are sorted before they are
        // compared.
        std::vector<std::string> names;
    };
    // "#4301164"-style entries are string ids; plain texts are the filter names.
    const Case kCases[] = {
        {"dct-big", 508, false, {"JPEG"}},
        {"a85-flate", 508, false, {"ZIP"}},
        {"none", 508, false, {}},
        {"a85-dct", 2 | 8, false, {"ASCII 85", "JPEG"}},
        {"lzw", 508, false, {"LZW"}},
        {"rl", 508, false, {"RunLength"}},
        {"flate", 16 | kEvery, false, {"ZIP"}},
        {"a85-flate", 16 | kEvery, false, {}},
        {"none-smask-dct", 508, false, {}},
        {"none-smask-dct", 508, true, {"JPEG"}},
        {"ahx-inline", 1, true, {"ASCII hex"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.mask));
        GOVCheckImageFilters prototype(c.mask, c.softMasks);
        // Has to come before Run, which clones the prototype. The clone then notes a violation in
        // the state it shares with the prototype, which is what IsViolated reads below.
        prototype.CreateSharedState();
        const Outcome outcome = Run(c.file, prototype, "UnwantedFilterName");
        EXPECT_EQ(outcome.instances, int(c.names.size()));
        std::vector<std::string> texts = outcome.texts;
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, c.names);
        EXPECT_EQ(prototype.IsViolated(), !c.names.empty());
        // The configuration is there for files without findings too, so its message can be tested
        // on each row.
        ASSERT_NE(outcome.configuration, nullptr);
        EXPECT_EQ(outcome.configuration->GetContext()->GetMessageID(), 4301163);
    }
    // Mask 0 reports the unfiltered image, under the message that names the missing filter.
    for (const char* file : {"none", "flate", "ahx-inline"}) {
        SCOPED_TRACE(file);
        // A mask of 0 turns the check round: it no longer reports a filter that is present but the
        // lack of one. The other two files have a filter, so they give no finding.
        const Outcome outcome = Run(file, GOVCheckImageFilters(0, false));
        EXPECT_EQ(outcome.instances, std::string(file) == "none" ? 1 : 0);
        ASSERT_NE(outcome.configuration, nullptr);
        EXPECT_EQ(outcome.configuration->GetContext()->GetMessageID(), 4301164);
        const GrValue* required =
            outcome.configuration->GetConstants()->GetValue(GName("RequiredFilterName"));
        EXPECT_TRUE(required && required->Equals(GrValueStringID(4309405)));
    }
}

// --- Image types and bit depth.

TEST_F(GOVImageChecksTest, ImageTypeSelectTakesTheKindsOfItsType) {
    struct Case {
        const char* file;
        // pdfimages: color and bpc.
        const char* color;
        const char* bpc;
        // Selected by the types 1-5.
        std::vector<int> byType;
    };
    const Case kCases[] = {
        {"grey1", "gray", "1", {1, 0, 0, 0, 0}},
        {"grey8", "gray", "8", {0, 1, 0, 0, 0}},
        {"calgray8", "gray", "8", {0, 1, 0, 0, 0}},
        // ICCBased grey counts as colour.
        {"iccgrey8", "icc", "8", {0, 0, 1, 0, 0}},
        {"mask", "-", "1", {1, 0, 0, 1, 0}},
        {"indexed1", "index", "1", {1, 0, 0, 0, 1}},
        {"indexed8", "index", "8", {0, 0, 1, 0, 1}},
        {"rgb8", "rgb", "8", {0, 0, 1, 0, 0}},
        {"rgb16", "rgb", "16", {0, 0, 1, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Pdfimages(c.file, 5), c.color);
        EXPECT_EQ(Pdfimages(c.file, 7), c.bpc);
        std::vector<int> byType;
        for (int32_t type = 1; type <= 5; ++type)
            byType.push_back(Selected(c.file, GOVSelectImageType(type)));
        EXPECT_EQ(byType, c.byType);
        // A type past the last one selects nothing; it doesn't fall back to another type.
        EXPECT_EQ(Selected(c.file, GOVSelectImageType(6)), 0);
    }
}

TEST(GOVImageTypeRecordTest, VersionListFollowsTheType) {
    // Indexed by the type: 0 to 3 are written as version 1, type 4 as version 2 and type 5 as
    // version 3.
    const int32_t kVersions[] = {1, 1, 1, 1, 2, 3};
    for (int32_t type = 0; type <= 5; ++type) {
        SCOPED_TRACE(type);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVSelectImageType(type).WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], kVersions[type]);
        GOVSelectImageType read(1);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetImageType(), type);
    }
}

// The check finds images whose depth equals the one it was given. The first part runs it with 16,
// the second moves it to 8 through a record.
TEST_F(GOVImageChecksTest, BitDepthCheckReportsSixteenBitImages) {
    for (const char* file : {"rgb16", "rgb8", "grey1"}) {
        SCOPED_TRACE(file);
        const bool sixteen = std::string(file) == "rgb16";
        EXPECT_EQ(Pdfimages(file, 7) == "16", sixteen);
        GOVCheckBitsPerChannel prototype(16);
        // Set up before Run makes its clone, so that the prototype sees the violation the clone
        // notes.
        prototype.CreateSharedState();
        const Outcome outcome = Run(file, prototype);
        EXPECT_EQ(outcome.instances, sixteen ? 1 : 0);
        EXPECT_EQ(prototype.IsViolated(), sixteen);
        ASSERT_NE(outcome.configuration, nullptr);
        EXPECT_EQ(outcome.configuration->GetContext()->GetMessageID(), 4309107);
        const auto* bits = dynamic_cast<const GrValueNumber*>(
            outcome.configuration->GetConstants()->GetValue(GName("BitsPerChannel")));
        ASSERT_NE(bits, nullptr);
        EXPECT_DOUBLE_EQ(bits->GetValue(), 16.0);
    }
    // The stored depth is the select's: a record of 8 makes the check find 8-bit images.
    recordfile::RecordDocument document;
    // The record holds nothing but the depth, in tag 1.
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLong(1, 8);
    GOVCheckBitsPerChannel read(16);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(Run("rgb8", read).instances, 1);
    // Once 8 has been read, the 16-bit image is no longer found: the depth is compared for
    // equality and not as a lower limit.
    EXPECT_EQ(Run("rgb16", read).instances, 0);
    GOVCheckBitsPerChannel check(16);
    // A second record shows the way back: WriteHeader puts the depth in the same tag 1.
    recordfile::RecordDocument written;
    const GOTaggedRecord out(written.Record(), false, false);
    check.WriteHeader(out);
    int32_t bits = 0;
    EXPECT_TRUE(out.ReadLong(1, bits));
    EXPECT_EQ(bits, 16);
}

// --- Resolution.

// The checks every resolution file is run through: (image type, comparator, R1, R2).
const int32_t kResolutionChecks[][4] = {
    {0, 0, 72, 300},  {0, 2, 72, 300},  {0, 6, 72, 300},  {0, 1, 72, 300},
    {0, 4, 150, 300}, {0, 5, 150, 300}, {0, 0, 200, 300}, {0, 2, 400, 300},
};

// A check finds an image as soon as one of its axes meets the condition. The 150 x 600 image is
// therefore both below 200 and above 400. Resolution is pixels / points x 72, so 724 pixels over
// 720 pt are 72.4 ppi.
TEST_F(GOVImageChecksTest, ResolutionCheckComparesEitherAxisWithinHalfAPixel) {
    struct Case {
        const char* file;
        // pdfimages' x-ppi and y-ppi; ours within 1 ppi except where said.
        const char* pdfimagesX;
        const char* pdfimagesY;
        // The text the report shows, rounded to whole ppi. The comparison uses the unrounded value
        // with a tolerance of half a unit: 72.5 shows as 73 and still equals 72, while 72.6 is
        // above it. In the same way 149.5 is inside the range from 150 to 300, but not strictly
        // inside.
        const char* actual;
        // <72, >72, ==72, <=72, strictly between 150 and 300, between, <200, >400.
        std::vector<int> findings;
    };
    const Case kCases[] = {
        {"res-300x300-at-100x100", "216", "216", "216 x 216", {0, 1, 0, 0, 1, 1, 0, 0}},
        {"res216-rot", "216", "216", "216 x 216", {0, 1, 0, 0, 1, 1, 0, 0}},
        {"res-page-rotate", "216", "216", "216 x 216", {0, 1, 0, 0, 1, 1, 0, 0}},
        {"res-form", "432", "432", "432 x 432", {0, 1, 0, 0, 0, 0, 0, 1}},
        {"res-724x724-at-720x720", "72", "72", "72 x 72", {0, 0, 1, 1, 0, 0, 1, 0}},
        {"res-714x714-at-720x720", "71", "71", "71 x 71", {1, 0, 0, 1, 0, 0, 1, 0}},
        {"res-726x726-at-720x720", "73", "73", "73 x 73", {0, 1, 0, 0, 0, 0, 1, 0}},
        {"res-716x716-at-720x720", "72", "72", "72 x 72", {0, 0, 1, 1, 0, 0, 1, 0}},
        // 72.5 shows as 73 (halves away from zero); pdfimages shows 72.
        {"res-725x725-at-720x720", "72", "72", "73 x 73", {0, 0, 1, 1, 0, 0, 1, 0}},
        {"res-150x600-at-72x72", "150", "600", "150 x 600", {0, 1, 0, 0, 0, 1, 1, 1}},
        {"res-151x151-at-72x72", "151", "151", "151 x 151", {0, 1, 0, 0, 1, 1, 1, 0}},
        {"res-1504x1504-at-720x720", "150", "150", "150 x 150", {0, 1, 0, 0, 0, 1, 1, 0}},
        {"res-1495x1495-at-720x720", "150", "150", "150 x 150", {0, 1, 0, 0, 0, 1, 1, 0}},
        {"res-3005x3005-at-720x720", "300", "300", "301 x 301", {0, 1, 0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Pdfimages(c.file, 12), c.pdfimagesX);
        EXPECT_EQ(Pdfimages(c.file, 13), c.pdfimagesY);
        std::vector<int> findings;
        // The findings are gathered in the order of this table, which is also the order of the
        // columns in the cases.
        for (const auto& check : kResolutionChecks) {
            const Outcome outcome =
                Run(c.file, GOVCheckImageResolution(check[0], check[1], check[2], check[3], false),
                    "ActualResolution");
            findings.push_back(outcome.instances);
            // A check without a finding has no text, so the rounding is tested by those checks
            // that found the image.
            for (const std::string& text : outcome.texts)
                EXPECT_EQ(text, c.actual);
        }
        EXPECT_EQ(findings, c.findings);
    }
}

// Two cases where the tool's figure can't serve as the expected value, so both numbers are written
// down along with the reason they differ.
TEST_F(GOVImageChecksTest, ResolutionFoldsShearAndUserUnitWherePdfimagesDoesNot) {
    // pdfimages divides the height by the length of the height edge (300 / 111.8 x 72 = 193);
    // the check measures it perpendicular to the width edge (100 pt: 216).
    EXPECT_EQ(Pdfimages("res216-shear", 13), "193");
    // This constructor takes a single resolution. Code 2 (>) with 72 is a wide limit, chosen so
    // that the image is reported and its text can be read.
    Outcome outcome = Run("res216-shear", GOVCheckImageResolution(0, 2, 72, false),
                          "ActualResolution");
    EXPECT_EQ(outcome.texts, std::vector<std::string>{"216 x 216"});
    // pdfimages leaves /UserUnit out; a unit of 2 pt halves the resolution.
    EXPECT_EQ(Pdfimages("res-userunit", 12), "216");
    outcome = Run("res-userunit", GOVCheckImageResolution(0, 0, 150, false), "ActualResolution");
    // 216 / 2 = 108, which is below 150. Had the unit been left out, 216 would not be, and there
    // would be no text at all.
    EXPECT_EQ(outcome.texts, std::vector<std::string>{"108 x 108"});
}

// Type 1 leaves out 1-bit images, type 2 takes only those and type 0 takes both. The last argument
// tells the check to leave soft masks out.
TEST_F(GOVImageChecksTest, ResolutionImageTypesAndSoftMasks) {
    // A 1-bit image mask is skipped by type 1 and tested by type 2; a grey image the other way.
    EXPECT_EQ(Pdfimages("res-mask", 7), "1");
    EXPECT_EQ(Run("res-mask", GOVCheckImageResolution(1, 2, 72, false)).instances, 0);
    EXPECT_EQ(Run("res-mask", GOVCheckImageResolution(2, 2, 72, false)).instances, 1);
    EXPECT_EQ(Run("res-300x300-at-100x100", GOVCheckImageResolution(1, 2, 72, false)).instances,
              1);
    EXPECT_EQ(Run("res-300x300-at-100x100", GOVCheckImageResolution(2, 2, 72, false)).instances,
              0);
    // The soft mask, at 108 ppi by pdfimages' second row, is judged on its own.
    EXPECT_EQ(Pdfimages("res-smask", 2, 1), "smask");
    EXPECT_EQ(Pdfimages("res-smask", 12, 1), "108");
    // Only the soft mask is below 150; its image at 216 is not. The single text shows that the
    // mask is reported without its image.
    Outcome outcome =
        Run("res-smask", GOVCheckImageResolution(0, 0, 150, false), "ActualResolution");
    EXPECT_EQ(outcome.texts, std::vector<std::string>{"108 x 108"});
    // Both lie above 100, so image and mask give one finding each. Their order is not fixed, hence
    // the sort.
    outcome = Run("res-smask", GOVCheckImageResolution(0, 2, 100, false), "ActualResolution");
    std::sort(outcome.texts.begin(), outcome.texts.end());
    EXPECT_EQ(outcome.texts, (std::vector<std::string>{"108 x 108", "216 x 216"}));
    // The same limit with soft masks ignored leaves the image alone.
    outcome = Run("res-smask", GOVCheckImageResolution(0, 2, 100, true), "ActualResolution");
    EXPECT_EQ(outcome.texts, std::vector<std::string>{"216 x 216"});
    // An inline image is tested too.
    EXPECT_EQ(Pdfimages("res-inline", 12), "72");
    EXPECT_EQ(Run("res-inline", GOVCheckImageResolution(0, 6, 72, false)).instances, 1);
}

// Ranges and single limits are reported under different messages and with different constants. A
// range names its comparator by a string id and has a low and a high reference; a single limit has
// a comparator value and one reference.
TEST_F(GOVImageChecksTest, ResolutionReportMessagesAndConstants) {
    Outcome outcome = Run("res-151x151-at-72x72", GOVCheckImageResolution(1, 4, 150, 300, false));
    ASSERT_NE(outcome.configuration, nullptr);
    EXPECT_EQ(outcome.configuration->GetContext()->GetMessageID(), 4311541);
    const GrRecordConstants* constants = outcome.configuration->GetConstants();
    const GrValue* comparator = constants->GetValue(GName("Comparator"));
    EXPECT_TRUE(comparator && comparator->Equals(GrValueStringID(4310985)));
    const GrValue* type = constants->GetValue(GName("ImageType"));
    EXPECT_TRUE(type && type->Equals(GrValueStringID(4309504)));
    const auto* low =
        dynamic_cast<const GrValueNumber*>(constants->GetValue(GName("ReferenceResolutionLow")));
    const auto* high =
        dynamic_cast<const GrValueNumber*>(constants->GetValue(GName("ReferenceResolutionHigh")));
    ASSERT_TRUE(low && high);
    EXPECT_DOUBLE_EQ(low->GetValue(), 150.0);
    EXPECT_DOUBLE_EQ(high->GetValue(), 300.0);

    outcome = Run("res-151x151-at-72x72", GOVCheckImageResolution(0, 2, 72, false));
    ASSERT_NE(outcome.configuration, nullptr);
    EXPECT_EQ(outcome.configuration->GetContext()->GetMessageID(), 4311540);
    // Fetched again, because the pointer from above belongs to the first run's configuration.
    constants = outcome.configuration->GetConstants();
    const auto* op = dynamic_cast<const GrValueComparator*>(constants->GetValue(GName("Comparator")));
    ASSERT_NE(op, nullptr);
    // The report has operator codes of its own. The check's code 2 (>) appears as 6 here, while 6
    // as a comparator of the check means ==.
    EXPECT_EQ(op->GetCode(), 6);
    const auto* reference =
        dynamic_cast<const GrValueNumber*>(constants->GetValue(GName("ReferenceResolution")));
    ASSERT_NE(reference, nullptr);
    EXPECT_DOUBLE_EQ(reference->GetValue(), 72.0);
}

// The id itself carries part of the settings. "Less than" and "more than" have one id for each
// image type, and such a record stores neither the type nor the comparator. All other comparators
// share id 4781, whose record holds both.
TEST(GOVImageResolutionRecordTest, IdsVersionsAndOlderRecords) {
    struct Case {
        int32_t type;
        int32_t comparator;
        bool ignoreSoftMask;
        int32_t id;
        // The lowest version able to hold the settings: 1 for the six special ids, 2 for 4781, 3
        // once the comparator is 6 or 7, and 4 whenever soft masks are ignored, whatever the id.
        int32_t version;
    };
    const Case kCases[] = {
        {0, 0, false, 1133, 1}, {0, 2, false, 1134, 1}, {1, 0, false, 1150, 1},
        {1, 2, false, 1151, 1}, {2, 0, false, 1148, 1}, {2, 2, false, 1149, 1},
        {0, 4, false, 4781, 2}, {2, 1, false, 4781, 2}, {1, 6, false, 4781, 3},
        {0, 7, false, 4781, 3}, {0, 0, true, 1133, 4},  {0, 5, true, 4781, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.comparator));
        GOVCheckImageResolution check(c.type, c.comparator, 96, 250, c.ignoreSoftMask);
        EXPECT_EQ(check.GetID(), c.id);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        // Tag 2 belongs to the records of 4781. The case of id 1133 with soft masks ignored has
        // version 4 but still no tag 2.
        EXPECT_EQ(record.Has(2), c.id == 4781 && c.version >= 2);
        EXPECT_EQ(record.Has(5), c.version == 4);
        // Type and comparator have to match the written check, since for the special ids they
        // follow from the id and can't be read from the record. The resolutions and the flag
        // differ, so those must come from reading.
        GOVCheckImageResolution read(c.type, c.comparator, 1, 2, !c.ignoreSoftMask);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetImageType(), c.type);
        EXPECT_EQ(read.GetComparator(), c.comparator);
        EXPECT_EQ(read.GetResolution1(), 96);
        // The special ids don't store a second resolution. Reading sets it to 300, whatever the
        // reader held before.
        EXPECT_EQ(read.GetResolution2(), c.id == 4781 ? 250 : 300);
        EXPECT_EQ(read.GetIgnoreSoftMask(), c.ignoreSoftMask);
    }
    // A first-version record of id 1148 holds only tag 1.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(1, 150);
    // 999 and true are there to be replaced: the record holds neither value, and reading must put
    // back 300 and false instead of leaving them.
    GOVCheckImageResolution read(2, 0, 72, 999, true);
    ASSERT_EQ(read.GetID(), 1148);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetImageType(), 2);
    EXPECT_EQ(read.GetComparator(), 0);
    EXPECT_EQ(read.GetResolution1(), 150);
    EXPECT_EQ(read.GetResolution2(), 300);
    EXPECT_FALSE(read.GetIgnoreSoftMask());
    // Loading settings moves the check between its ids.
    GOVCheckImageResolution moved(0, 0, 72, false);
    moved.SetSetting(GBuffer("ImageType"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    moved.SetSetting(GBuffer("Comparator"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    // The id follows from the loaded type and comparator: type 1 with code 2 is 1151.
    moved.LoadSettings();
    EXPECT_EQ(moved.GetID(), 1151);
    // The type set before stays at 1. Code 5 has no special id, so the check moves to the shared
    // one.
    moved.SetSetting(GBuffer("Comparator"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    moved.LoadSettings();
    EXPECT_EQ(moved.GetID(), 4781);
}

// The select has one answer for an image with two different axes. Equality holds if either axis
// matches, and "not equal" only if neither does: 150 x 600 equals 600, so it is not "not equal" to
// 600. The half-unit tolerance applies too: 72.4 equals 72 but differs from 73.
TEST_F(GOVImageChecksTest, ResolutionSelectCombinesTheAxes) {
    struct Case {
        const char* file;
        int32_t comparator;
        int32_t r1;
        int32_t r2;
        int selected;
    };
    const Case kCases[] = {
        // 150 x 600: "less than" asks the lower, "more than" the higher axis.
        {"res-150x600-at-72x72", 0, 200, 400, 1},
        {"res-150x600-at-72x72", 2, 700, 400, 0},
        {"res-150x600-at-72x72", 2, 400, 400, 1},
        // The range [150, 600] reaches into [200, 300].
        {"res-150x600-at-72x72", 4, 200, 300, 1},
        {"res-150x600-at-72x72", 6, 600, 400, 1},
        {"res-150x600-at-72x72", 7, 600, 400, 0},
        {"res-300x300-at-100x100", 1, 216, 400, 1},
        {"res-300x300-at-100x100", 0, 216, 400, 0},
        {"res-724x724-at-720x720", 6, 72, 400, 1},
        {"res-724x724-at-720x720", 7, 73, 400, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.comparator));
        // The last argument is the image type; 0 puts no limit on it.
        EXPECT_EQ(Selected(c.file, GOVSelectByImageResolution(c.comparator, c.r1, c.r2, 0)),
                  c.selected);
    }
    // An older record: operator code 3 (==) in tag 1, the resolution in tag 2.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(1, 3);
    record.WriteLong(2, 150);
    // Each of the four starting values differs from what is expected below, so each has to be set
    // by reading.
    GOVSelectByImageResolution read(0, 1, 2, 1);
    EXPECT_TRUE(read.ReadSettings(record));
    // The older operator code 3 is translated into the comparator code 6; both mean ==.
    EXPECT_EQ(read.GetComparator(), 6);
    EXPECT_EQ(read.GetResolution1(), 150);
    // The older record has neither a second resolution nor an image type. Reading sets them to 400
    // and 0. Note that the resolution check uses 300 here.
    EXPECT_EQ(read.GetResolution2(), 400);
    EXPECT_EQ(read.GetImageType(), 0);
}

// One side meeting the condition is enough: 63 x 2000 is below 64 by its width and at least 2000
// by its height. The codes are 1 for <, 3 for == and 5 for >=.
TEST_F(GOVImageChecksTest, SizeSelectComparesWidthOrHeight) {
    EXPECT_EQ(PdfimagesRows("res-63x2000-at-100x100")[0][3], "63");
    EXPECT_EQ(Selected("res-63x2000-at-100x100", GOVSelectByImageSize(64, 1)), 1);
    EXPECT_EQ(Selected("res-64x64-at-100x100", GOVSelectByImageSize(64, 1)), 0);
    EXPECT_EQ(Selected("res-64x64-at-100x100", GOVSelectByImageSize(64, 3)), 1);
    EXPECT_EQ(Selected("res-63x2000-at-100x100", GOVSelectByImageSize(2000, 5)), 1);
    // Code 0 is no comparison and selects nothing, even though both sides equal the given size.
    EXPECT_EQ(Selected("res-64x64-at-100x100", GOVSelectByImageSize(64, 0)), 0);
}

// --- Corruption.

TEST_F(GOVImageChecksTest, CorruptionCheckTellsTheThreeKindsOfDamage) {
    struct Case {
        const char* file;
        // Decoded bytes as pikepdf reads them (-1: it cannot decode them); 0 to skip.
        int decoded;
        int corrupted;
        int notEnough;
        int wrapped;
    };
    const Case kCases[] = {
        {"good-flate", 300, 0, 0, 0},    {"trunc-flate", 299, 0, 1, 0},
        {"bad-flate", -1, 1, 0, 0},      {"wrapped-pdf", 0, 0, 0, 1},
        {"raw-pdf", 64, 0, 0, 0},        {"raw-short", 299, 0, 1, 0},
        {"mask9", 4, 0, 0, 0},           {"mask9-short", 3, 0, 1, 0},
        {"bad-dct", 0, 1, 0, 0},         {"dct-big", 0, 0, 0, 0},
        {"a85-dct", 0, 0, 0, 0},         {"ahx-inline", 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // -1 also gets in here, so a file that should not decode is confirmed as such.
        if (c.decoded) {
            const std::string script = Fixture(c.file) + "-decoded.py";
            scratch::WriteFile(script,
                               "import pikepdf,sys\n"
                               "pdf=pikepdf.open(sys.argv[1])\n"
                               "im=pdf.pages[0].Resources.XObject.Im0\n"
                               "try: print(len(im.read_bytes()))\n"
                               "except Exception: print(-1)\n");
            EXPECT_EQ(std::atoi(Shell(std::string(pikepdffixtures::kPython) + " '" + script +
                                      "' '" + Fixture(c.file) + ".pdf'")
                                    .c_str()),
                      c.decoded);
        }
        // The steps of Run are repeated here because Run returns a single configuration, and this
        // check has three.
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file) + ".pdf"));
        GOVCheckImageCorruption prototype;
        std::unique_ptr<GOVisitorBase> action(prototype.Clone());
        action->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({action.get()}, entries);
        auto* check = runlistfixture::EntryOf<GOVCheckImageCorruption>(entries);
        ASSERT_NE(check, nullptr);
        RunListTest::Run(entries, document);
        EXPECT_EQ(Instances(document, check->GetCorruptedRecord()), c.corrupted);
        EXPECT_EQ(Instances(document, check->GetNotEnoughDataRecord()), c.notEnough);
        EXPECT_EQ(Instances(document, check->GetWrappedPDFRecord()), c.wrapped);
        ASSERT_NE(check->GetCorruptedRecord(), nullptr);
        EXPECT_EQ(check->GetCorruptedRecord()->GetContext()->GetMessageID(), 4312260);
        // All three configurations exist after each run, whether or not they have instances, so
        // the ids are tested on each row.
        EXPECT_EQ(check->GetNotEnoughDataRecord()->GetContext()->GetMessageID(), 4312261);
        EXPECT_EQ(check->GetWrappedPDFRecord()->GetContext()->GetMessageID(), 4312262);
        const std::vector<GrValueRef> messages =
            Values(document, check->GetCorruptedRecord(), "DecodeErrorMessage");
        // Each corrupted image carries one decoder message, and images with too little data carry
        // none under this record.
        EXPECT_EQ(int(messages.size()), c.corrupted);
        // The message is either a text or a string id, depending on the decoder. "?" would mean
        // that it was neither.
        for (const GrValueRef& message : messages)
            EXPECT_NE(TextOf(message.Get()), "?");
        // Damaged Flate data names the filters' "Invalid data to decode" by its id.
        if (std::string(c.file) == "bad-flate" && !messages.empty()) {
            EXPECT_EQ(TextOf(messages[0].Get()), "#2452");
        }
    }
}

// The arguments are width, components and bits per component; the product is rounded up to whole
// bytes. Nine 1-bit pixels take 2 bytes, eight take 1, and 3 x 3 x 16 = 144 bits take 18.
TEST(GOVImageCorruptionRowTest, RowsHoldTheirBitsInWholeBytes) {
    EXPECT_EQ(GOVCheckImageCorruption::RowBytes(10, 3, 8), 30);
    EXPECT_EQ(GOVCheckImageCorruption::RowBytes(9, 1, 1), 2);
    EXPECT_EQ(GOVCheckImageCorruption::RowBytes(8, 1, 1), 1);
    EXPECT_EQ(GOVCheckImageCorruption::RowBytes(3, 3, 16), 18);
    EXPECT_EQ(GOVCheckImageCorruption::RowBytes(0, 3, 8), 0);
    // The result must be 64 bits wide: this row has 137438953408 bytes, far past the int32_t
    // range, and eight times as many bits on the way there.
    EXPECT_EQ(GOVCheckImageCorruption::RowBytes(2147483647, 32, 16), int64_t(2147483647) * 64);
}

// --- OPI.

TEST_F(GOVImageChecksTest, OPITypeCheckJudgesTheOwnOrEnclosingOPI) {
    struct Case {
        const char* file;
        // Findings of the types 0-3, and the images and forms the select takes.
        std::vector<int> byType;
        int selected;
        // What the prototype's shared state says after a run with type 0. It is set for the files
        // with a form only; opi13 has a finding and still leaves it false.
        bool formViolates;
    };
    const Case kCases[] = {
        {"opi13", {1, 0, 1, 0}, 1, false},
        {"opi20", {1, 1, 0, 0}, 1, false},
        {"opi-both", {1, 1, 1, 0}, 1, false},
        {"opi-none", {0, 1, 1, 1}, 1, false},
        {"opi-notdict", {0, 0, 0, 0}, 0, false},
        // The form and the image inside it, both by the form's 1.3.
        {"opi-form", {2, 0, 2, 0}, 2, true},
        // The form has 2.0, its image 1.3 of its own.
        {"opi-form-own", {2, 1, 1, 0}, 2, true},
        {"none", {0, 0, 0, 0}, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        std::vector<int> byType;
        for (int32_t type = 0; type <= 3; ++type)
            byType.push_back(Run(c.file, GOVCheckOPIType(type)).instances);
        EXPECT_EQ(byType, c.byType);
        // Forms are counted as well, since a form can carry the OPI. In opi-form both the form and
        // the image inside it are taken.
        EXPECT_EQ(Selected(c.file, GOVSelectObjectsWithOPI(), true), c.selected);
        GOVCheckOPIType prototype(0);
        prototype.CreateSharedState();
        // Run for the shared state alone; the outcome is the same as that of type 0 above.
        Run(c.file, prototype);
        EXPECT_EQ(prototype.IsViolated(), c.formViolates);
    }
    const Outcome outcome = Run("opi20", GOVCheckOPIType(1));
    ASSERT_NE(outcome.configuration, nullptr);
    EXPECT_EQ(outcome.configuration->GetContext()->GetMessageID(), 4301122);
    const GrValue* reference =
        outcome.configuration->GetConstants()->GetValue(GName("ReferenceOPIType"));
    EXPECT_TRUE(reference && reference->Equals(GrValueStringID(4300519)));
    const Outcome used = Run("opi20", GOVCheckOPIType(0));
    ASSERT_NE(used.configuration, nullptr);
    EXPECT_EQ(used.configuration->GetContext()->GetMessageID(), 4308507);
}

// The fix works on the object that holds the dictionary. In opi-form the image merely inherits the
// form's OPI, so one removal clears both; in opi-form-own each has its own, which makes two. A
// dictionary without a version is removed too.
TEST_F(GOVImageChecksTest, RemoveOPITakesOnlyOwnOPIDictionaries) {
    struct Case {
        const char* file;
        int removed;
    };
    const Case kCases[] = {{"opi13", 1}, {"opi-form", 1}, {"opi-form-own", 2},
                           {"opi-notdict", 0}, {"opi-none", 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file) + ".pdf"));
        GOVChangeRemoveOPI prototype;
        std::unique_ptr<GOVisitorBase> fix(prototype.Clone());
        fix->SetSeverity(GrDefaultLogging::kWarning);
        GOVSelectObjectsWithOPI select;
        Entries entries;
        // The order matters: the select comes after the fix, so it sees what the fix has left. An
        // object that is still selected would mean an OPI was missed.
        runlistfixture::Expand({fix.get(), &select}, entries);
        auto* change = runlistfixture::EntryOf<GOVChangeRemoveOPI>(entries);
        ASSERT_NE(change, nullptr);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        EXPECT_EQ(Instances(document, change->GetRecordConfiguration()), c.removed);
        int selected = 0;
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if ((seen.Is(GOImageInterface::kKind) || seen.Is(GOForm::kKind)) && seen.selected)
                ++selected;
        // Also holds for opi-notdict, where nothing was removed, because the select doesn't count
        // such an entry as OPI.
        EXPECT_EQ(selected, 0);
    }
}

// Stands in for the host's hook. It gives one fixed answer whatever it is asked, and notes how
// often it was called and which versions it was given.
class OPIPathAnswer : public OPIPathCallback {
public:
    explicit OPIPathAnswer(bool missing) : mMissing(missing) {}
    bool IsMissing(const OPIFileSpec* version13, const OPIFileSpec* version20) override {
        ++mCalls;
        // A version the object doesn't have arrives as null. The two flags describe the latest
        // call and are overwritten by the next one.
        mSaw13 = version13 != nullptr;
        mSaw20 = version20 != nullptr;
        return mMissing;
    }
    bool mMissing;
    int mCalls = 0;
    bool mSaw13 = false;
    bool mSaw20 = false;
};

// Without a hook the check looks for the named file itself; with one installed the hook's answer
// replaces that test. Both directions are shown: an existing file called missing, and a missing
// file called present.
TEST_F(GOVImageChecksTest, OPIPathCheckTestsTheFileSystemOrTheHostsHook) {
    struct Case {
        const char* file;
        std::vector<std::string> reported;
    };
    const Case kCases[] = {
        // A relative name beside the document that exists.
        {"opi-exists", {}},
        {"opi-missing", {"photo.tif"}},
        // The /UNIX entry decides; the general name is what the report shows.
        {"opi-unix", {}},
        {"opi-unix-missing", {"photo.tif"}},
        {"opi-nof", {"?"}},
        {"opi-both-one-missing", {"hires.tif"}},
        // After the last backslash, though a colon follows it.
        {"opi-backslash", {"photo:v1.tif"}},
        // Only the form's own OPI counts; the image inside it is not reported.
        {"opi-form", {"f.tif"}},
        {"opi-none", {}},
        {"opi-notdict", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = Run(c.file, GOVCheckCallbackOPI(), "OPIPath");
        EXPECT_EQ(outcome.texts, c.reported);
        EXPECT_EQ(outcome.instances, int(c.reported.size()));
        ASSERT_NE(outcome.configuration, nullptr);
        EXPECT_EQ(outcome.configuration->GetContext()->GetMessageID(), 4301140);
    }
    OPIPathAnswer missing(true);
    // The hook is installed for the whole process and held by pointer, so the object must live as
    // long as it is installed.
    OPIPathCallback::Install(&missing);
    // The file exists, so without the hook this run has no finding, as the first row above shows.
    EXPECT_EQ(Run("opi-exists", GOVCheckCallbackOPI(), "OPIPath").texts,
              std::vector<std::string>{"hires.tif"});
    EXPECT_TRUE(missing.mSaw13);
    EXPECT_FALSE(missing.mSaw20);
    // Asked even without a version: its answer alone decides.
    EXPECT_EQ(Run("opi-none", GOVCheckCallbackOPI(), "OPIPath").texts,
              std::vector<std::string>{"?"});
    OPIPathAnswer present(false);
    OPIPathCallback::Install(&present);
    EXPECT_EQ(Run("opi-missing", GOVCheckCallbackOPI()).instances, 0);
    // One object with OPI leads to one question.
    EXPECT_EQ(present.mCalls, 1);
    // Both answer objects end with this function. The hook has to be cleared first, or later runs
    // would call an object that is gone.
    OPIPathCallback::Install(nullptr);
}

// The general name goes first, and the DOS name is used when it is empty. A backslash outranks a
// colon as separator, so "a\b:c" gives "b:c"; a colon separates only where there is no slash of
// either kind. With both names empty the result is "?".
TEST(GOVOPIReportNameTest, TheNameAfterTheLastSeparator) {
    struct Case {
        const char* general;
        const char* dos;
        const char* expected;
    };
    const Case kCases[] = {
        {"Server:Images:photo.tif", "", "photo.tif"},
        {"hires/photo.tif", "", "photo.tif"},
        {"photo.tif", "", "photo.tif"},
        {"a\\b:c", "", "b:c"},
        {"", "C:\\x\\d.tif", "d.tif"},
        {"", "", "?"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.general);
        OPIFileSpec spec;
        spec.general = GBuffer(c.general);
        spec.dos = GBuffer(c.dos);
        GString name;
        // The first argument is the 1.3 specification and the second the 2.0 one; the name comes
        // back through the third.
        GOVCheckCallbackOPI::GetReportName(&spec, nullptr, name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.expected);
    }
    // An empty 1.3 record does not fall back to the 2.0 one.
    OPIFileSpec empty;
    OPIFileSpec named;
    named.general = GBuffer("x.tif");
    GString name;
    GOVCheckCallbackOPI::GetReportName(&empty, &named, name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "?");
    // Null means there is no 1.3 version, so the 2.0 name is used; an empty specification still
    // counts as present. The string holds "?" from the call before and must be replaced.
    GOVCheckCallbackOPI::GetReportName(nullptr, &named, name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "x.tif");
}

} // namespace govimagecheckstest
