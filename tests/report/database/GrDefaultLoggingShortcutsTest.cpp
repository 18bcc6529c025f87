/*
 * Runs the shortcuts of a GrDefaultLogging visitor against a live document and database slice, and
 * checks the functions that build length and table values. A ShortcutLogging carries a message
 * whose %Key% placeholders decide which keys are kept. PrepareRecordConfiguration has to run
 * before a shortcut is called, and the tests then read back either the record found for the
 * configuration or the configuration's constants. That split runs through the tests: a finding
 * yields a record with an instance, while a constant changes the configuration and leaves no
 * record.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuilders.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/report/database/FindingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace finding;

// The first two are message ids handed to ShortcutLogging. The third is used as a logged value,
// and its registered text matters where messages are turned into values.
constexpr int32_t kAllKeysMessage = 5209991;
constexpr int32_t kNoKeysMessage = 5209992;
constexpr int32_t kPlainText = 5209993;

class ShortcutLogging : public TestLogging {
public:
    // With the defaults a visitor shows the seven keys and logs; tests pass kNoKeysMessage to hide
    // the keys or kDoNotLog to silence the visitor.
    explicit ShortcutLogging(int32_t message = kAllKeysMessage, int32_t severity = kWarning)
        : TestLogging(severity), mMessage(message) {}
    // The tests don't set the message themselves, so this hook is where a visitor's configuration
    // gets the text that decides which keys are shown.
    void ConfigurationCreated() override { SetMessage(mMessage); }

private:
    int32_t mMessage;
};

// Returns a new table as a raw pointer. The caller has to take it over, as the tests do by
// wrapping it in a GrValueRef or by nesting it in another Table call.
GrValueTable* Table(std::initializer_list<GrValue*> values) {
    auto* table = new GrValueTable;
    for (GrValue* value : values)
        table->Append(value);
    return table;
}

class GrDefaultLoggingShortcutsTest : public FindingTest {
protected:
    // The base set-up comes first because the scope below needs mDocument.
    void SetUp() override {
        FindingTest::SetUp();
        // The keys Hidden and Hidden2 are left out of the first text on purpose: tests log them to
        // see an unshown key dropped. Id 7, which tests log as a value, has no row here either.
        static const GStringTableBuiltInEntry kTexts[] = {
            {kAllKeysMessage, "%Ids% %Num% %Text% %Size% %Empty% %Flag% %Box%"},
            {kNoKeysMessage, "Nothing shown"},
            {kPlainText, "plain"},
        };
        // The 3 is the number of rows in kTexts, so it has to change together with the table.
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts, 3, false);
        // Makes the fixture's document the current one for the length of a test.
        mDocumentScope = std::make_unique<ContextScope>();
        mDocumentScope->Add(GOContextStack::SetCurrentDocument(mDocument.get()));
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the scope refers to the document, so it goes before the base
        // class tears its part down.
        mDocumentScope.reset();
        FindingTest::TearDown();
    }
    // Finds what was reported for a configuration. A null result also covers a document without a
    // slice, a slice without a collection and a null configuration, so tests can take null to mean
    // that nothing was reported.
    const GrRecord* RecordOf(GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
        if (!slice || !slice->GetRecordCollection() || !configuration)
            return nullptr;
        return slice->GetRecordCollection()->FindRecord(configuration);
    }

    // Held by pointer so that it can start after the base set-up and end before the base teardown,
    // instead of living as long as the fixture object.
    std::unique_ptr<ContextScope> mDocumentScope;
};

// One finding shortcut: how to call it and which value it should file.
struct FindingCase {
    const char* name;
    // Must equal the name used inside log and be one of the placeholders of kAllKeysMessage;
    // otherwise the value is not found under it.
    const char* key;
    // The test with kDoNotLog allows for a visitor without a configuration, so a row hands the
    // pointer on and doesn't dereference it.
    std::function<void(GrDefaultLogging&, GrRecordConfiguration*)> log;
    // Builds a new value per call, since several runs share the row; the test that calls it takes
    // the pointer over.
    std::function<GrValue*()> expected;
};

const FindingCase kFindingCases[] = {
    {"string id table", "Ids",
     [](GrDefaultLogging& l, GrRecordConfiguration* c) {
         // Ids are filed as ids, not as their texts, so 7 can stand beside kPlainText although the
         // fixture registers no text for it.
         l.LogStringIDTable(c, GName("Ids"), GTable<int32_t>{kPlainText, 7});
     },
     [] {
         return Table({new GrValueStringID(kPlainText), new GrValueStringID(7)});
     }},
    {"empty string id table", "Ids",
     [](GrDefaultLogging& l, GrRecordConfiguration* c) {
         // An empty table still files one value, a table without entries. A shortcut that skipped
         // empty input would fail the check for exactly one value.
         l.LogStringIDTable(c, GName("Ids"), GTable<int32_t>());
     },
     [] { return new GrValueTable; }},
    {"number", "Num",
     [](GrDefaultLogging& l, GrRecordConfiguration* c) {
         l.LogNumberInRecord(c, GName("Num"), -12);
     },
     [] { return new GrValueNumber(-12); }},
    {"own string", "Text",
     [](GrDefaultLogging& l, GrRecordConfiguration*) {
         // The "own" shortcuts take no configuration and use the visitor's, which is why the
         // second parameter is unnamed in these rows.
         l.LogOwnString(GName("Text"), GString("x y"));
     },
     [] { return new GrValueString(GString("x y")); }},
    {"own number", "Num",
     [](GrDefaultLogging& l, GrRecordConfiguration*) { l.LogOwnNumber(GName("Num"), 2.5); },
     [] { return new GrValueNumber(2.5); }},
    {"size", "Size",
     [](GrDefaultLogging& l, GrRecordConfiguration* c) {
         l.LogSizeInRecord(c, GName("Size"), 3, 4);
     },
     [] { return new GrValueSize(int32_t(3), int32_t(4)); }},
    {"real size", "Size",
     [](GrDefaultLogging& l, GrRecordConfiguration* c) {
         // Fractions show that the sides stay real numbers: cut to integers, 3.5 by 0.25 would
         // become 3 by 0 and no longer match.
         l.LogRealSizeInRecord(c, GName("Size"), 3.5, 0.25);
     },
     [] { return new GrValueSize(3.5, 0.25); }},
    {"empty", "Empty",
     [](GrDefaultLogging& l, GrRecordConfiguration* c) { l.LogEmptyInRecord(c, GName("Empty")); },
     [] { return new GrValueEmpty; }},
    {"string table", "Ids",
     [](GrDefaultLogging& l, GrRecordConfiguration* c) {
         // Entries keep their order and number: three strings go in and a table of three comes
         // out, filed as a single value.
         l.LogStringTable(c, GName("Ids"),
                          GTable<GString>{GString("a"), GString(""), GString("b")});
     },
     [] {
         return Table({new GrValueString(GString("a")), new GrValueString(GString("")),
                       new GrValueString(GString("b"))});
     }},
    {"empty string table", "Ids",
     [](GrDefaultLogging& l, GrRecordConfiguration* c) {
         l.LogStringTable(c, GName("Ids"), GTable<GString>());
     },
     [] { return new GrValueTable; }},
};

// A table counts as one finding: the row with two ids must give one instance and one value, not
// two of either.
TEST_F(GrDefaultLoggingShortcutsTest, EachFindingShortcutCountsOneInstanceAndFilesItsValue) {
    for (const FindingCase& c : kFindingCases) {
        SCOPED_TRACE(c.name);
        // A new visitor per row keeps the counts apart, as the record is looked up by this
        // visitor's configuration.
        ShortcutLogging logging;
        logging.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = logging.GetRecordConfiguration();
        // An ASSERT leaves the whole test, so the rows after a failing one are not run;
        // SCOPED_TRACE tells which row it was.
        ASSERT_NE(configuration, nullptr);
        c.log(logging, configuration);
        const GrRecord* record = RecordOf(configuration);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(IDsUnder(record, "Instances").size(), 1u);
        const auto values = ValuesUnder(record, c.key);
        ASSERT_EQ(values.size(), 1u);
        // Takes over the raw pointer from the row and keeps the value alive for the comparison
        // below.
        const GrValueRef expected(c.expected());
        EXPECT_TRUE(values[0]->Equals(*expected));
    }
}

// Hiding a key drops the value but not the finding: the record exists and counts its instance,
// with nothing filed under the key.
TEST_F(GrDefaultLoggingShortcutsTest, AKeyTheMessageDoesNotShowGetsOnlyTheInstance) {
    for (const FindingCase& c : kFindingCases) {
        SCOPED_TRACE(c.name);
        ShortcutLogging logging(kNoKeysMessage);
        logging.PrepareRecordConfiguration();
        c.log(logging, logging.GetRecordConfiguration());
        const GrRecord* record = RecordOf(logging.GetRecordConfiguration());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(IDsUnder(record, "Instances").size(), 1u);
        EXPECT_TRUE(ValuesUnder(record, c.key).empty());
    }
}

// The severity decides here, although the message shows the keys. Findings and constant setters
// are both tried, because they leave their traces in different places.
TEST_F(GrDefaultLoggingShortcutsTest, AVisitorThatDoesNotLogIsNeverReported) {
    for (const FindingCase& c : kFindingCases) {
        SCOPED_TRACE(c.name);
        ShortcutLogging logging(kAllKeysMessage, GrDefaultLogging::kDoNotLog);
        // A report mode that still makes the configuration.
        logging.SetReportMode(GrDefaultLogging::kFailureCritical);
        logging.PrepareRecordConfiguration();
        c.log(logging, logging.GetRecordConfiguration());
        logging.LogBool(GName("Flag"), true);
        logging.LogOwnStringIDNoInstance(GName("Box"), kPlainText);
        logging.LogNumberConstant(GName("Num"), 1);
        // Holds with or without a configuration, as RecordOf answers null for a null one.
        EXPECT_EQ(RecordOf(logging.GetRecordConfiguration()), nullptr);
        // Constants live in the configuration, so they can be looked at only if one was made.
        if (logging.GetRecordConfiguration()) {
            EXPECT_EQ(logging.GetRecordConfiguration()->GetConstants()->GetValue(GName("Flag")),
                      nullptr);
            EXPECT_EQ(logging.GetRecordConfiguration()->GetConstants()->GetValue(GName("Num")),
                      nullptr);
        }
    }
}

TEST_F(GrDefaultLoggingShortcutsTest, ConstantSettersAddNoInstance) {
    ShortcutLogging logging;
    logging.PrepareRecordConfiguration();
    GrRecordConfiguration* configuration = logging.GetRecordConfiguration();
    ASSERT_NE(configuration, nullptr);
    logging.LogOwnStringIDNoInstance(GName("Box"), kPlainText);
    logging.LogStringIDInRecord(configuration, GName("Text"), 7);
    logging.LogBool(GName("Flag"), false);
    logging.LogNumberConstant(GName("Num"), 2.5);
    logging.LogComparatorConstant(GName("Size"), 5);
    // Keys the message does not show are not set.
    logging.LogNumberConstant(GName("Hidden2"), 1);
    logging.LogStringIDInRecord(configuration, GName("Hidden"), 7);
    // Has to be checked before the finding at the end of the test, which creates the record.
    EXPECT_EQ(RecordOf(configuration), nullptr);

    const GrRecordConstants& constants = *configuration->GetConstants();
    ASSERT_NE(constants.GetValue(GName("Box")), nullptr);
    EXPECT_TRUE(constants.GetValue(GName("Box"))->Equals(GrValueStringID(kPlainText)));
    EXPECT_TRUE(constants.GetValue(GName("Text"))->Equals(GrValueStringID(7)));
    // Compares addresses, not contents: GrValueBool::Get is expected to hand out the same object
    // for the same truth value.
    EXPECT_EQ(constants.GetValue(GName("Flag")), GrValueBool::Get(false));
    EXPECT_EQ(constants.GetValue(GName("Hidden")), nullptr);
    EXPECT_EQ(constants.GetValue(GName("Hidden2")), nullptr);
    ASSERT_NE(constants.GetValue(GName("Num")), nullptr);
    EXPECT_TRUE(constants.GetValue(GName("Num"))->Equals(GrValueNumber(2.5)));
    ASSERT_NE(constants.GetValue(GName("Size")), nullptr);
    EXPECT_TRUE(constants.GetValue(GName("Size"))->Equals(GrValueComparator(5)));

    // A finding afterwards counts one instance only.
    logging.LogNumberInRecord(configuration, GName("Num"), 1);
    // Had the setters above counted as findings, the number here would be higher than one.
    EXPECT_EQ(IDsUnder(RecordOf(configuration), "Instances").size(), 1u);
}

// Collection starts before the configuration is prepared. The test adds no message itself, so the
// entry found by id must come from the collecting visitor.
TEST_F(GrDefaultLoggingShortcutsTest, WhileCollectingTheCustomisedMessageGetsTheConstantToo) {
    ShortcutLogging logging;
    logging.BeginMessageCollection();
    logging.PrepareRecordConfiguration();
    logging.LogBool(GName("Flag"), true);
    const GRDBCustomMessage* custom = logging.GetCustomMessages()->FindLast(kAllKeysMessage);
    ASSERT_NE(custom, nullptr);
    // Find returns a pointer to the handle, or null for a missing key, so the value takes a second
    // step through Get.
    const GSharedObject<GrValue>* flag = custom->mConstants.Find(GName("Flag"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Get(), GrValueBool::Get(true));
    logging.EndMessageCollection();
}

TEST_F(GrDefaultLoggingShortcutsTest, ARectangleConstantGoesWhereRecordAndKeyAreWanted) {
    const GRectBase<double> rect(1, 2, 3, 4);
    // The rectangle is filed inside a value with unit; a bare GrValueRect is not what the constant
    // is compared with.
    const GrValueWithUnit expected(new GrValueRect(rect));
    {
        ShortcutLogging logging;
        logging.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = logging.GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        logging.SetRectConstant(configuration, GName("Box"), rect);
        logging.SetRectConstant(configuration, GName("Hidden"), rect);
        const GrRecordConstants& constants = *configuration->GetConstants();
        ASSERT_NE(constants.GetValue(GName("Box")), nullptr);
        EXPECT_TRUE(constants.GetValue(GName("Box"))->Equals(expected));
        EXPECT_EQ(constants.GetValue(GName("Hidden")), nullptr);
        // A constant, not a finding.
        EXPECT_EQ(RecordOf(configuration), nullptr);
        // Nothing is expected afterwards: the call passes if it returns with a null configuration.
        logging.SetRectConstant(nullptr, GName("Box"), rect);
    }
    {
        // A configuration whose record is not enabled gets nothing.
        ShortcutLogging logging(kAllKeysMessage, GrDefaultLogging::kDoNotLog);
        // The configuration comes from a second visitor that does log. The silent visitor is the
        // one asked to set the constant, so it is its severity that keeps the constant out.
        ShortcutLogging maker;
        maker.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = maker.GetRecordConfiguration();
        logging.SetRectConstant(configuration, GName("Box"), rect);
        EXPECT_EQ(configuration->GetConstants()->GetValue(GName("Box")), nullptr);
    }
    {
        // A visitor with customised messages gives its message the constant too.
        ShortcutLogging logging;
        // A new visitor has no message list, so one must exist before an entry can be appended.
        logging.EnsureCustomMessages();
        GRDBCustomMessage custom(kAllKeysMessage);
        custom.mTexts.Set(GString::FromStdString("en", GUtf8EncodingGet()),
                          GString::FromStdString("%Box%", GUtf8EncodingGet()));
        // The entry is later looked up through the visitor's list, since that is where the
        // constant must arrive, not in the local object.
        logging.GetCustomMessages()->Append(custom);
        ASSERT_TRUE(logging.HasCustomMessages());
        logging.PrepareRecordConfiguration();
        logging.SetRectConstant(logging.GetRecordConfiguration(), GName("Box"), rect);
        const GRDBCustomMessage* found = logging.GetCustomMessages()->FindLast(kAllKeysMessage);
        ASSERT_NE(found, nullptr);
        const GSharedObject<GrValue>* box = found->mConstants.Find(GName("Box"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE((*box)->Equals(expected));
    }
}

TEST_F(GrDefaultLoggingShortcutsTest, ALengthIsANumberInsideAValueWithUnit) {
    GrValueRef length;
    // The returned reference is the handle passed in, so a call can be used directly as an
    // argument.
    EXPECT_EQ(&MakeLengthValue(length, 12.5), &length);
    ASSERT_FALSE(length.IsNull());
    EXPECT_EQ(length->GetType(), int32_t(GrValue::kWithUnit));
    const GrValue* inner = static_cast<const GrValueWithUnit&>(*length).GetInner();
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->Equals(GrValueNumber(12.5)));
    // Guards against a length cut to an integer: 12.5 must not pass for 12.
    EXPECT_FALSE(inner->Equals(GrValueNumber(12)));
    // Made again, the handle lets the first length go and holds the new one.
    MakeLengthValue(length, -3);
    EXPECT_TRUE(length->Equals(GrValueWithUnit(new GrValueNumber(-3))));
}

// Follows the three cases of the rectangle test with a number: an enabled visitor, a silent one
// and one with customised messages.
TEST_F(GrDefaultLoggingShortcutsTest, ALengthConstantGoesWhereRecordAndKeyAreWanted) {
    const GrValueWithUnit expected(new GrValueNumber(7.25));
    {
        ShortcutLogging logging;
        logging.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = logging.GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        logging.LogNumberWithUnit(configuration, GName("Num"), 7.25);
        logging.LogNumberWithUnit(configuration, GName("Hidden"), 7.25);
        const GrRecordConstants& constants = *configuration->GetConstants();
        ASSERT_NE(constants.GetValue(GName("Num")), nullptr);
        EXPECT_TRUE(constants.GetValue(GName("Num"))->Equals(expected));
        // A key the message does not show leaves the constants as they were.
        EXPECT_EQ(constants.GetValue(GName("Hidden")), nullptr);
        // A constant, not a finding.
        EXPECT_EQ(RecordOf(configuration), nullptr);
        logging.LogNumberWithUnit(nullptr, GName("Num"), 7.25);
    }
    {
        // A configuration whose record is not enabled gets nothing.
        ShortcutLogging logging(kAllKeysMessage, GrDefaultLogging::kDoNotLog);
        ShortcutLogging maker;
        maker.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = maker.GetRecordConfiguration();
        logging.LogNumberWithUnit(configuration, GName("Num"), 7.25);
        EXPECT_EQ(configuration->GetConstants()->GetValue(GName("Num")), nullptr);
    }
    {
        // With customised messages, the configuration and its customised message show the
        // same value.
        ShortcutLogging logging;
        logging.EnsureCustomMessages();
        GRDBCustomMessage custom(kAllKeysMessage);
        custom.mTexts.Set(GString::FromStdString("en", GUtf8EncodingGet()),
                          GString::FromStdString("%Num%", GUtf8EncodingGet()));
        logging.GetCustomMessages()->Append(custom);
        ASSERT_TRUE(logging.HasCustomMessages());
        // Prepared after the customised message is in the list, so the visitor already has it when
        // the constant is logged.
        logging.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = logging.GetRecordConfiguration();
        logging.LogNumberWithUnit(configuration, GName("Num"), 7.25);
        const GRDBCustomMessage* found = logging.GetCustomMessages()->FindLast(kAllKeysMessage);
        ASSERT_NE(found, nullptr);
        const GSharedObject<GrValue>* number = found->mConstants.Find(GName("Num"));
        ASSERT_NE(number, nullptr);
        EXPECT_TRUE((*number)->Equals(expected));
        EXPECT_TRUE((*number)->Equals(*configuration->GetConstants()->GetValue(GName("Num"))));
    }
}

TEST(GrValueBuildersTest, TablesHoldOneValuePerEntryInOrder) {
    // The input is unsorted on purpose: a builder that sorted would give -1, 0, 3 and fail.
    const GrValueRef numbers(MakeNumberTableValue(GTable<int32_t>{3, -1, 0}));
    const GrValueRef expected(
        Table({new GrValueNumber(3), new GrValueNumber(-1), new GrValueNumber(0)}));
    EXPECT_TRUE(numbers->Equals(*expected));
    const GrValueRef none(MakeNumberTableValue(GTable<int32_t>()));
    EXPECT_TRUE(none->Equals(GrValueTable()));

    // The empty inner table must stay as an entry of its own, so the result has two entries and
    // positions still match the input.
    GTable<GTable<int32_t>> tables;
    tables.Append(GTable<int32_t>{1, 2});
    tables.Append(GTable<int32_t>());
    const GrValueRef nested(MakeNumberTablesValue(tables));
    const GrValueRef expectedNested(
        Table({Table({new GrValueNumber(1), new GrValueNumber(2)}), new GrValueTable}));
    EXPECT_TRUE(nested->Equals(*expectedNested));
}

// Uses the fixture because the outcome depends on the registered text of kPlainText.
TEST_F(GrDefaultLoggingShortcutsTest, MessagesAreQuotedByIdOnlyWhenTheirTextIsThatOfTheId) {
    GTable<GLocalizedMessage> messages;
    messages.Append(GLocalizedMessage(kPlainText));
    // Has the same id as the first message, but its text becomes "plain and more". Quoting it by
    // id would lose the appended part, so it must turn into a string.
    GLocalizedMessage withArgument(kPlainText);
    withArgument.Append(GLocalizedMessage(GString(" and more")));
    messages.Append(withArgument);
    messages.Append(GLocalizedMessage(GString("free text")));
    const GrValueRef table(MakeMessageTableValue(messages));
    const GrValueRef expected(
        Table({new GrValueStringID(kPlainText), new GrValueString(GString("plain and more")),
               new GrValueString(GString("free text"))}));
    EXPECT_TRUE(table->Equals(*expected));
}

} // namespace
