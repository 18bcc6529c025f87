// Barcode forms of both page-piece layouts on a page pikepdf wrote
// (make_tolva_barcode_fixtures.py): recognition, type ids and names, values; then the select and
// check actions run as action lists over that page, and their settings and records.
#include "visitors/marks/GOTolvaBarcodeSupport.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"
#include "visitors/marks/GOVCheckTolvaBarcodeType.h"
#include "visitors/marks/GOVCheckTolvaBarcodeValue.h"
#include "visitors/marks/GOVMarksVisitors.h"
#include "visitors/marks/GOVSelectTolvaBarcode.h"
#include "visitors/marks/GOVSelectTolvaBarcodeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gotolvabarcodesupporttest {

using runlistfixture::Entries;

// Goes through UTF-8 so that a GString can be compared with the plain literals in the tables
// below.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// What each form of the fixture holds, in the order it is painted.
struct Expected {
    // Only labels the row in SCOPED_TRACE when an expectation fails; nothing is compared with it.
    const char* what;
    // False for a form that must not be recognised. The reading test then skips the rest of the
    // row, so its layout, type, name and value are placeholders.
    bool barcode;
    int32_t layout;
    // An id from 1 to 49, or 0 for a barcode whose type is outside the vocabulary. Such a form
    // still counts as a barcode and keeps a name, as FancyCode does.
    int32_t type;
    const char* name;
    // The value as the support class returns it, which can be put together from parts: the
    // supplement row expects 40063813339312, the 13 digits 4006381333931 with a 2 appended.
    const char* value;
};

// Row i describes form i of the fixture page, so rows and painted forms must be added, removed or
// moved together. Other tests take their numbers from here: 15 rows, 13 of them barcodes, 2 of
// type 11, 3 of type 7 and 4 of type 0. Layout 0 matches encodings exactly, so ean_13 ends as type
// 0 under its own name, while layout 1 ignores case.
const Expected kForms[] = {
    {"Swissmedic", true, 0, 12, "EAN-13 Swissmedic", "7612345678900"},
    {"PZN of eight under the second key", true, 0, 43, "PZN8", "12345678"},
    {"PZN of seven", true, 0, 42, "PZN", "1234567"},
    {"unknown encoding", true, 0, 0, "FancyCode", "x"},
    {"encodings match exactly", true, 0, 0, "ean_13", "4006381333931"},
    {"Code 39 in UTF-16 without its check character", true, 0, 7, "Code 39", "ABCD"},
    {"Code 39 parts keep all", true, 0, 7, "Code 39", "ABCD5"},
    {"supplement appended", true, 0, 11, "EAN-13", "40063813339312"},
    {"brick Code 39 extended", true, 1, 0, "Code 39 Extended", "X1"},
    {"brick types ignore case", true, 1, 11, "EAN-13", "4006381333931"},
    {"brick Code 39 of class pzn", true, 1, 42, "PZN", "1234562"},
    {"brick of another class", false, 1, 0, "", ""},
    {"no page piece", false, 1, 0, "", ""},
    {"brick of an unknown type", true, 1, 0, "Mystery", "?"},
    {"Code 39 keeps a check character it does not carry", true, 0, 7, "Code 39", "ABCD5"},
};
// Signed, to match the loop index and the int32_t ids it is used with.
const int32_t kFormCount = int32_t(sizeof kForms / sizeof kForms[0]);

// Shares one fixture PDF between the tests. Forms gives the painted forms for direct reading,
// while Reported runs a check as an action list and gathers what it filed. No test here saves the
// document, so each can open the same file afresh.
class TolvaBarcodeTest : public runlistfixture::RunListTest {
protected:
    // The visitors are installed once for the suite, before the first SetUp starts the library;
    // the registration test at the end keeps the same order.
    static void SetUpTestSuite() { GOVInstallMarksVisitors(); }
    static void TearDownTestSuite() {
        // The folder is static and would otherwise last until the program ends, so it is released
        // after the suite's last test.
        sFolder.reset();
        GOVRemoveMarksVisitors();
    }
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // The script runs only while sFolder is still empty, so normally once, for the first test;
        // the later ones reuse its output.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/marks/make_tolva_barcode_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        // A failed ASSERT leaves SetUp at once, so the base class is set up only when the fixture
        // exists and the library has started.
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: first the base class, then the library it ran on.
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    // Dereferences sFolder, so it may be called only after SetUp has asserted the folder.
    static std::string Fixture() { return sFolder->Path("barcodes.pdf"); }

    // Collects the forms at the top level of the page in content order, which is what lets a test
    // pair forms[i] with kForms[i]. Other elements are passed over and forms inside forms are not
    // visited. The pointers are borrowed, so the page must outlive the vector.
    static std::vector<GOForm*> Forms(GOPage& page) {
        std::vector<GOForm*> forms;
        GOContent* content = page.GetContent();
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (auto* form = dynamic_cast<GOForm*>(content->GetAt(i)))
                forms.push_back(form);
        return forms;
    }

    // The check run over the fixture: the distinct "ActualValue"s it filed, sorted (a record keeps
    // each value once); mInstances counts the forms it reported.
    template <class Check>
    std::vector<std::string> Reported(const Check& check, GrRecordConfiguration** record = nullptr,
                                      std::unique_ptr<GODocument>* keep = nullptr) {
        // Held by pointer so that it can be moved out through keep; without keep it ends with this
        // function.
        auto document = std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture()));
        mEntries.clear();
        runlistfixture::Expand({&check}, mEntries);
        for (auto& entry : mEntries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        Run(mEntries, *document);
        std::vector<std::string> actual;
        // The results belong to the expanded entry and not to the check passed in. If no such
        // entry exists, the list comes back empty and record stays null, which the callers that
        // pass it assert against.
        Check* entry = runlistfixture::EntryOf<Check>(mEntries);
        if (!entry)
            return actual;
        for (const GrRecord* found : RecordsOf(*document, entry->GetRecordConfiguration()))
            for (const GrValueRef& value : finding::ValuesUnder(found, "ActualValue")) {
                // Both value classes are accepted because one template serves both checks. Their
                // ReferenceValue constants differ in the same way: a buffer for the type check, a
                // string for the value check.
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    actual.push_back(Text(text->GetText()));
                else if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
                    actual.push_back(
                        std::string(bytes->GetBytes().Data(), size_t(bytes->GetBytes().Length())));
            }
        // Counted apart from the list, because equal values merge there: 11 barcodes of other
        // types give mInstances 11 but only 8 distinct names.
        mInstances = Instances(*document, entry->GetRecordConfiguration());
        // Belongs to an entry in mEntries, which the next call clears, so the caller has to read
        // it before then.
        if (record)
            *record = entry->GetRecordConfiguration();
        if (keep)
            *keep = std::move(document);
        return Distinct(actual);
    }

    // Sorting comes first because std::unique drops only equal neighbours. Expected lists pass
    // through here too, so their order in the tables does not matter.
    static std::vector<std::string> Distinct(std::vector<std::string> texts) {
        std::sort(texts.begin(), texts.end());
        texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
        return texts;
    }

    // A member and not a local, so that the entries and the record configuration taken from one of
    // them outlast Reported.
    Entries mEntries;
    int mInstances = 0;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> TolvaBarcodeTest::sFolder;

TEST_F(TolvaBarcodeTest, FormsOfBothLayoutsReadAsTheirTypeAndValue) {
    GODocument document(pikepdffixtures::PathOf(Fixture()));
    GSharedObject<GOPage> page = document.GetPage(0);
    const std::vector<GOForm*> forms = Forms(*page);
    // Must hold before the loop, which indexes forms by row: with a form too few it would read
    // past the end of the vector.
    ASSERT_EQ(int32_t(forms.size()), kFormCount);
    for (int32_t i = 0; i < kFormCount; ++i) {
        const Expected& expected = kForms[i];
        SCOPED_TRACE(expected.what);
        const GOForm& form = *forms[size_t(i)];
        // An ASSERT, since the getters below are worth asking only when recognition agrees with
        // the row.
        ASSERT_EQ(GOTolvaBarcodeSupport::IsTolvaBarcode(form), expected.barcode);
        if (!expected.barcode)
            continue;
        EXPECT_EQ(GOTolvaBarcodeSupport::GetLayout(form), expected.layout);
        EXPECT_EQ(GOTolvaBarcodeSupport::GetBarcodeType(form), expected.type);
        EXPECT_EQ(Text(GOTolvaBarcodeSupport::GetBarcodeTypeName(form)), expected.name);
        EXPECT_EQ(Text(GOTolvaBarcodeSupport::GetBarcodeValue(form)), expected.value);
    }
}

TEST(TolvaBarcodeVocabularyTest, DisplayNamesByIdAndTheStoredNames) {
    // One name for each id from 1 to 49; the rows 0 and 50 below probe just outside both ends.
    EXPECT_EQ(GOTolvaBarcodeSupport::TypeNames().size(), 49u);
    // Stored names cannot be derived from display names: 28 is shown as "Interleaved 2 of 5" but
    // stored as "25", while 29 is shown as "2 of 5" and stored as "Interleave25". Records depend
    // on these exact spellings.
    const struct {
        int32_t id;
        const char* display;
        const char* stored;
    } kCases[] = {
        {1, "Aztec", "Aztec"},
        {11, "EAN-13", "EAN_13"},
        {15, "GS1 Data Matrix", "GS1-DataMatrix"},
        {28, "Interleaved 2 of 5", "25"},
        {29, "2 of 5", "Interleave25"},
        {35, "Marks & Spencer", "MARKS_AND_SPENCER"},
        {38, "NDC / HRI", "NDC_HRI"},
        {49, "UPC-SCS", "UPC_SCS"},
        {0, "", ""},
        {50, "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Text(GOTolvaBarcodeSupport::GetTypeDisplayName(c.id)), c.display);
        EXPECT_STREQ(GOVSelectTolvaBarcodeType::StoredNameOfType(c.id), c.stored);
    }
    // The lookup by name takes more spellings than StoredNameOfType returns: EAN-13 gives 11
    // although EAN_13 is the stored form, and two DataBar spellings both give 19. Case matters, so
    // ean_13 gives 0.
    const struct {
        const char* stored;
        int32_t type;
    } kNames[] = {{"INT_2_OF_5", 28},
                  {"2_OF_5", 29},
                  {"GS1_DataBar-14", 19},
                  {"GS1-DataBar-Omnidirectional", 19},
                  {"EAN-13", 11},
                  {"ean_13", 0},
                  {"", 0}};
    for (const auto& c : kNames)
        EXPECT_EQ(GOVSelectTolvaBarcodeType::TypeOfStoredName(c.stored), c.type) << c.stored;
}

TEST_F(TolvaBarcodeTest, SelectionsChooseBarcodeFormsAndWhatTheyPaint) {
    // A negative type stands for GOVSelectTolvaBarcode, any other is passed with match to
    // GOVSelectTolvaBarcodeType. The counts follow from kForms. All but EAN-13 gives 13 - 2 = 11
    // and not 15 - 2 = 13, because the two forms that are no barcodes stay unselected even when
    // match is false.
    const struct {
        const char* name;
        int32_t type;
        bool match;
        int32_t forms;
    } kCases[] = {
        {"every barcode", -1, true, 13},        {"EAN-13", 11, true, 2},
        {"all but EAN-13", 11, false, 11},      {"Code 39", 7, true, 3},
        {"outside the vocabulary", 0, true, 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GODocument document(pikepdffixtures::PathOf(Fixture()));
        std::unique_ptr<GOVisitorBase> select;
        if (c.type < 0)
            select = std::make_unique<GOVSelectTolvaBarcode>();
        else
            select = std::make_unique<GOVSelectTolvaBarcodeType>(c.type, c.match);
        // Clear first, as a selection that follows others works on an empty one.
        GOVSelectOperator clear(GOVSelectOperator::kClear);
        mEntries.clear();
        runlistfixture::Expand({&clear, select.get()}, mEntries);
        // Receives the pages the run worked on. The selection is read from their elements, so the
        // vector has to live until the counting is done.
        std::vector<GSharedObject<GOPage>> pages;
        Run(mEntries, document, pages);
        int32_t selected = 0;
        for (GOForm* form : Forms(*pages[0])) {
            if (!form->IsSelected())
                continue;
            ++selected;
            // The form's own square is selected with it.
            GOContent* inner = form->GetContent();
            ASSERT_NE(inner, nullptr);
            // GetAt(0) below needs at least one element.
            ASSERT_GT(inner->GetCount(), 0);
            EXPECT_TRUE(inner->GetAt(0)->IsSelected());
        }
        EXPECT_EQ(selected, c.forms);
    }
}

TEST_F(TolvaBarcodeTest, TheTypeCheckReportsBarcodesOfOtherTypesByName) {
    GOVCheckTolvaBarcodeType check;
    check.SetSetting(GBuffer("BarcodeType"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(11)));
    // Has to follow SetSetting, as this is the step that takes the 11 from the setting into the
    // check.
    check.LoadSettings();
    GrRecordConfiguration* record = nullptr;
    std::unique_ptr<GODocument> document;
    const std::vector<std::string> reported = Reported(check, &record, &document);
    std::vector<std::string> expected;
    // Gathers 11 names. Distinct leaves 8, since Code 39 occurs three times and PZN twice.
    // Barcodes of type 0 are reported too, under names such as Mystery.
    for (const Expected& form : kForms)
        if (form.barcode && form.type != 11)
            expected.push_back(form.name);
    EXPECT_EQ(mInstances, int(expected.size()));
    EXPECT_EQ(reported, Distinct(expected));
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetConstants(), nullptr);
    // The constant is a buffer with the display name EAN-13, not the stored name EAN_13.
    const auto* reference = dynamic_cast<const GrValueBuffer*>(
        record->GetConstants()->GetValue(GName("ReferenceValue")));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(std::string(reference->GetBytes().Data(), size_t(reference->GetBytes().Length())),
              "EAN-13");
}

TEST_F(TolvaBarcodeTest, TheValueCheckReportsFailedComparisons) {
    const struct {
        const char* name;
        const char* reference;
        // Cast to CompareOperation below: 0 is equals, 1 not equal, 2 contains and 3 does not
        // contain. The check reports the barcodes that fail the comparison, so "does not contain
        // 4006" lists the values that do contain it.
        int32_t operation;
        bool caseSensitive;
        // With a pattern, operations 0 and 1 test the whole value while 2 and 3 search inside it.
        // So [0-9]{13} accepts 4006381333931 but not the 14 digits of 40063813339312, and ^abc
        // finds ABCD when case is ignored.
        bool regex;
        // One item per failing form, repeats included, because the size is compared with
        // mInstances. In the first case 13 barcodes less 3 give 10 instances but 9 distinct
        // values, as two forms hold 4006381333931.
        std::vector<std::string> reported;
        // The string id filed as Operation. It varies with the operation and with regex but not
        // with case: contains gives 4309497 in both plain cases and 4311532 for a pattern.
        int32_t operationText;
    } kCases[] = {
        // Only the three values holding "BCD" pass.
        {"contains ignoring case",
         "bcd",
         2,
         false,
         false,
         {"1234562", "12345678", "1234567", "40063813339312", "4006381333931", "4006381333931",
          "7612345678900", "?", "X1", "x"},
         4309497},
        {"equals is reported as not equal",
         "bcd",
         0,
         false,
         false,
         {"1234562", "12345678", "1234567", "40063813339312", "4006381333931", "4006381333931",
          "7612345678900", "?", "ABCD", "ABCD5", "ABCD5", "X1", "x"},
         4309495},
        {"contains with case",
         "bcd",
         2,
         true,
         false,
         {"1234562", "12345678", "1234567", "40063813339312", "4006381333931", "4006381333931",
          "7612345678900", "?", "ABCD", "ABCD5", "ABCD5", "X1", "x"},
         4309497},
        {"does not contain",
         "4006",
         3,
         false,
         false,
         {"40063813339312", "4006381333931", "4006381333931"},
         4309496},
        {"whole value matches the pattern",
         "[0-9]{13}",
         0,
         false,
         true,
         {"1234562", "12345678", "1234567", "40063813339312", "?", "ABCD", "ABCD5", "ABCD5", "X1",
          "x"},
         4309597},
        {"pattern found in the value",
         "^abc",
         2,
         false,
         true,
         {"1234562", "12345678", "1234567", "40063813339312", "4006381333931", "4006381333931",
          "7612345678900", "?", "X1", "x"},
         4311532},
        {"does not match",
         "[0-9]+",
         1,
         false,
         true,
         {"1234562", "12345678", "1234567", "40063813339312", "4006381333931", "4006381333931",
          "7612345678900"},
         4309596},
        {"does not contain the pattern", "5$", 3, false, true, {"ABCD5", "ABCD5"}, 4311531},
        // An invalid pattern matches nothing: every barcode fails equality, none fails its
        // negation.
        {"invalid pattern, equals",
         "(",
         0,
         false,
         true,
         {"1234562", "12345678", "1234567", "40063813339312", "4006381333931", "4006381333931",
          "7612345678900", "?", "ABCD", "ABCD5", "ABCD5", "X1", "x"},
         4309597},
        {"invalid pattern, not equal", "(", 1, false, true, {}, 4309596},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVCheckTolvaBarcodeValue check;
        check.mBarcodeValue = GString(c.reference);
        check.mOperation = static_cast<GOVCheckTolvaBarcodeValue::CompareOperation>(c.operation);
        check.mCaseSensitive = c.caseSensitive;
        check.mRegex = c.regex;
        // Comes after the four direct assignments and before Reported expands the check, so that
        // the settings agree with the members.
        check.PublishValues();
        GrRecordConfiguration* record = nullptr;
        std::unique_ptr<GODocument> document;
        EXPECT_EQ(Reported(check, &record, &document), Distinct(c.reported));
        EXPECT_EQ(mInstances, int(c.reported.size()));
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->GetConstants(), nullptr);
        const auto* operation = dynamic_cast<const GrValueStringID*>(
            record->GetConstants()->GetValue(GName("Operation")));
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->GetID(), c.operationText);
        const auto* reference = dynamic_cast<const GrValueString*>(
            record->GetConstants()->GetValue(GName("ReferenceValue")));
        ASSERT_NE(reference, nullptr);
        // The reference is filed as it was entered, even when it is the invalid pattern "(".
        EXPECT_EQ(Text(reference->GetText()), c.reference);
    }
}

TEST(TolvaBarcodeRecordTest, StoredNamesReadAndWriteBackAsListed) {
    ASSERT_TRUE(GOVLibraryStartup());
    const GADoc doc(GAMakeInMemoryDocument());
    // Reading turns a name into a type, writing turns the selection back into a name. Both DataBar
    // spellings become 19 yet each is written as it was read, so the id alone does not decide the
    // output. INT_2_OF_5 and EAN-13 come back as 25 and EAN_13 instead.
    const struct {
        const char* stored;
        int32_t type;
        const char* written;
        // Whether the written record carries a version table, whose one entry is then 2. Among
        // these names only Bobst and GS1-QR bring it in.
        bool version2;
    } kCases[] = {
        {"INT_2_OF_5", 28, "25", false},
        {"GS1_DataBar-14", 19, "GS1_DataBar-14", false},
        {"GS1-DataBar-Omnidirectional", 19, "GS1-DataBar-Omnidirectional", false},
        {"Bobst", 2, "Bobst", true},
        {"EAN-13", 11, "EAN_13", false},
        {"GS1-QR", 23, "GS1-QR", true},
        {"NoSuchCode", 0, "", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored);
        const GOTaggedRecord in(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        in.WriteString(GOVSelectTolvaBarcodeType::kTypeNameTag, GBuffer(c.stored), true);
        GOVSelectTolvaBarcodeType select;
        // An unknown name is no read error: NoSuchCode returns true as well and ends as type 0.
        ASSERT_TRUE(select.ReadSettings(in));
        EXPECT_EQ(select.GetType(), c.type);
        const GOTaggedRecord out(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        select.WriteSettings(out);
        GBuffer written;
        ASSERT_TRUE(out.ReadString(GOVSelectTolvaBarcodeType::kTypeNameTag, written));
        EXPECT_EQ(std::string(written.Data(), size_t(written.Length())), c.written);
        GAObject tagged;
        out.Get(GOVSelectTolvaBarcodeType::kTypeNameTag, tagged);
        // The tag holds a PDF name object, which ReadString above accepts too.
        EXPECT_EQ(tagged.GetType(), GAObjectImp::kName);
        GTable<int32_t> versions;
        // The return value tells whether the table is there, so it is compared with the flag
        // directly.
        EXPECT_EQ(out.ReadLongTable(GOTaggedRecord::kTagVersions, versions), c.version2);
        if (c.version2) {
            ASSERT_EQ(versions.GetCount(), 1);
            EXPECT_EQ(versions[0], 2);
        }
        // The type check stores the same record as its selection.
        GOVCheckTolvaBarcodeType check;
        ASSERT_TRUE(check.ReadSettings(in));
        EXPECT_EQ(check.GetTypeSelection().GetType(), c.type);
        // ReadSettings publishes the type by itself, as an int32_t setting; no PublishValues call
        // is needed here.
        const int32_t* published =
            GetValueAs<int32_t>(check.GetSetting(GBuffer("BarcodeType")).Get());
        ASSERT_NE(published, nullptr);
        EXPECT_EQ(*published, c.type);
    }

    // The value check's four tags, and its loading by value type.
    GOVCheckTolvaBarcodeValue value;
    value.mBarcodeValue = GString("ab");
    value.mOperation = GOVCheckTolvaBarcodeValue::kNotContains;
    value.mCaseSensitive = true;
    value.mRegex = true;
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    value.WriteSettings(record);
    // The value check writes its four tags without a version table.
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
    GOVCheckTolvaBarcodeValue read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(Text(read.mBarcodeValue), "ab");
    EXPECT_EQ(read.mOperation, GOVCheckTolvaBarcodeValue::kNotContains);
    EXPECT_TRUE(read.mCaseSensitive);
    EXPECT_TRUE(read.mRegex);
    // An int32_t is not the value type this check loads Operation from, so LoadSettings passes
    // over the 2 and the operation read from the record stays.
    read.SetSetting(GBuffer("Operation"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    read.LoadSettings();
    EXPECT_EQ(read.mOperation, GOVCheckTolvaBarcodeValue::kNotContains);
    GOVLibraryShutdown();
}

TEST(TolvaBarcodeRegistrationTest, TheFourActionsAreRegisteredAsTheirRowsSay) {
    // A plain TEST has no fixture behind it, so this one installs the visitors, starts the library
    // and undoes both in reverse order.
    GOVInstallMarksVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    const struct {
        int32_t id;
        uint32_t flags;
        int32_t version;
        const char* name;
        // Only the type selection has a description of its own, built around a type: a newly
        // created one speaks of EAN-13. The other three repeat their names.
        const char* description;
    } kCases[] = {
        {4845, 0x00204000u, 1, "Select Tolva barcode", "Select Tolva barcode"},
        {4852, 0xE3FE0000u, 2, "Select Tolva barcode type", "Select EAN-13 barcodes"},
        {4853, 0xE3FE0000u, 2, "Check Tolva barcode type", "Check Tolva barcode type"},
        {4850, 0xE3FE0000u, 1, "Check Tolva barcode value", "Check Tolva barcode value"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        // The unique_ptr takes over the visitor that CreateVisitor returns.
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(c.id);
        ASSERT_NE(row, nullptr);
        // Compared with the id table and not with a literal, so the visitor and its row cannot
        // drift apart unnoticed.
        EXPECT_EQ(visitor->GetKind(), row->kind);
        EXPECT_EQ(visitor->GetFlags(), c.flags);
        EXPECT_EQ(visitor->GetVersion(), c.version);
        GString text;
        visitor->GetName(text);
        EXPECT_EQ(Text(text), c.name);
        visitor->GetDescription(text);
        EXPECT_EQ(Text(text), c.description);
        if (c.id != 4845) {
            EXPECT_EQ(visitor->GetSubID(), 0);
        }
    }
    std::unique_ptr<GOVisitorBase> typeCheck(CreateVisitor(4853));
    EXPECT_EQ(typeCheck->GetCategory(), 3);
    GOVLibraryShutdown();
    GOVRemoveMarksVisitors();
}

} // namespace gotolvabarcodesupporttest
