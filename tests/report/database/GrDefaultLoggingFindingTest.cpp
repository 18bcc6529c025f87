/*
 * Checks when a logging visitor reports a finding, what its configuration and message contain, and
 * where the record is stored. A typical test builds a TestLogging with a severity, lets it create
 * a configuration, sets a message on that and adds findings, then looks them up in the fixture's
 * database. Creating a configuration needs a current report database, so the tests that end the
 * fixture's scope push the database again afterwards. With no document current, findings land in
 * the database's own records; with a document but no page, they land in that document's slice.
 */
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "report/database/GrAllowSignOff.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "tests/report/database/FindingFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace finding;

class GrDefaultLoggingFindingTest : public FindingTest {};

// A finding is reported while messages are being collected, whatever the severity and level.
// Otherwise the visitor needs a severity above 1 and the configuration a level other than 1:
// severity 3 with level 1 stays silent, severity 2 with level 2 reports.
TEST_F(GrDefaultLoggingFindingTest, SeverityCollectAllAndWarningLevelDecideWhatIsReported) {
    struct Case {
        const char* name;
        int32_t severity;
        bool collectAll;
        int32_t warningLevel;
        bool reported;
    };
    const Case cases[] = {
        {"severity 1 logs nothing", 1, false, 3, false},
        {"severity 1 while collecting reports everything", 1, true, 1, true},
        {"warning", 2, false, 2, true},
        {"error", 3, false, 3, true},
        {"an ignored configuration stays silent for an error visitor", 3, false, 1, false},
        {"collecting reports an ignored configuration too", 3, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(c.severity);
        if (c.collectAll)
            logging.BeginMessageCollection();
        // The level comes first, the category second. Each case needs a configuration of its own:
        // the second case stores an instance under level 1 and category 3, and the fifth uses the
        // same pair but expects none.
        GrRecordConfiguration* configuration = logging.CreateRecordConfiguration(c.warningLevel, 3);
        ASSERT_NE(configuration, nullptr);
        // The message has to show FontName, because a key that the message does not show is
        // refused even when the record is enabled.
        logging.SetRecordMessage(configuration, kFontMessageId);

        EXPECT_EQ(logging.IsRecordEnabled(configuration), c.reported);
        EXPECT_EQ(logging.IsKeyEnabled(configuration, GName("Instances")), c.reported);
        EXPECT_EQ(logging.IsKeyEnabled(configuration, GName("FontName")), c.reported);
        logging.AddInstance(configuration);
        // No document is current: the finding goes to the database's document-less records.
        const GrRecord* record = mDatabase->GetRecords(configuration);
        // Looked up in the silent cases too, where the record must hold no instance.
        EXPECT_EQ(IDsUnder(record, "Instances").size(), c.reported ? 1u : 0u);
    }
}

// Severity 3 would let findings through, so the refusals here come from the missing configuration
// and not from the severity.
TEST_F(GrDefaultLoggingFindingTest, WithoutAConfigurationNothingIsReportedAndNothingFails) {
    TestLogging logging(3);
    EXPECT_FALSE(logging.IsRecordEnabled(nullptr));
    EXPECT_FALSE(logging.IsKeyEnabled(nullptr, GName("Instances")));
    // PrepareRecordConfiguration was not called, so the visitor has no configuration of its own
    // and the calls without a configuration argument must do nothing either.
    EXPECT_FALSE(logging.HasRecordConfiguration());
    logging.AddInstance(nullptr);
    logging.AddValue(nullptr, GName("Instances"), GrValueRef(new GrValueNumber(0)));
    logging.AddObjectInfo(nullptr);
    logging.AddOwnInstance();
    logging.AddOwnObjectInfo();
    logging.SetRecordMessage(nullptr, kFontMessageId);
    logging.SetMessage(kFontMessageId);
    // A count of 0 shows that none of the calls above made a configuration as a side effect.
    EXPECT_EQ(mDatabase->GetConfigurationPool().GetConfigurationCount(), 0);
}

// Instances is wanted for both messages, while other keys depend on the message: FontName is
// wanted with kFontMessageId and refused with kPlainMessageId. Visitor and configuration both have
// 2, which enables the record, so the answer depends on the key.
TEST_F(GrDefaultLoggingFindingTest, OnlyTheKeysTheMessageShowsAreWanted) {
    const struct {
        int32_t messageId;
        const char* key;
        bool wanted;
    } cases[] = {
        {kFontMessageId, "FontName", true},   {kFontMessageId, "Size", true},
        {kFontMessageId, "Instances", true},  {kFontMessageId, "Colour", false},
        {kFontMessageId, "Context", false},   {kPlainMessageId, "Instances", true},
        {kPlainMessageId, "FontName", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.messageId) + " " + c.key);
        TestLogging logging(2);
        GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
        logging.SetRecordMessage(configuration, c.messageId);
        EXPECT_EQ(logging.IsKeyEnabled(configuration, GName(c.key)), c.wanted);
    }
}

// A configuration is made when a database is current and at least one reason to log exists:
// severity above 1, report mode above 1, or collecting. Severity 1 with mode 1 has no reason;
// severity 3 with mode 2 has two, but without a database still gets none.
TEST_F(GrDefaultLoggingFindingTest, PrepareMakesTheOwnConfigurationUnlessNothingCanBeLogged) {
    struct Case {
        const char* name;
        int32_t severity;
        int32_t reportMode;
        bool collectAll;
        bool databaseCurrent;
        bool made;
    };
    const Case cases[] = {
        {"severity 1, failures not logged", 1, 1, false, true, false},
        {"severity 1, failures logged", 1, 2, false, true, true},
        {"severity 1, critical failures logged", 1, 3, false, true, true},
        {"warning, failures not logged", 2, 1, false, true, true},
        {"collecting", 1, 1, true, true, true},
        {"no report database", 3, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(c.severity);
        logging.SetReportMode(c.reportMode);
        if (c.collectAll)
            logging.BeginMessageCollection();
        // Ending the fixture's scope leaves no report database current for the call below.
        if (!c.databaseCurrent)
            mScope.End();
        logging.PrepareRecordConfiguration();
        EXPECT_EQ(logging.GetRecordConfiguration() != nullptr, c.made);
        // The counter shows that the creation step ran once when a configuration was made and not
        // at all otherwise.
        EXPECT_EQ(logging.mCreatedCalls, c.made ? 1 : 0);
        // The database is made current again so that another case or later code finds the fixture
        // as it was. The checks before it are EXPECTs, so a failing one does not skip this step.
        if (!c.databaseCurrent)
            GrReportDatabase::Push(mDatabase.get(), mScope);
    }
}

// Having a configuration is not enough to store own findings. With severity 1 and report mode 2,
// PrepareRecordConfiguration makes one, yet AddOwnInstance and AddOwnObjectInfo must leave its
// record empty.
TEST_F(GrDefaultLoggingFindingTest, OwnFindingsNeedTheOwnConfigurationAndAVisitorThatLogs) {
    struct Case {
        const char* name;
        int32_t severity;
        int32_t reportMode;
        bool collectAll;
        bool stored;
    };
    const Case cases[] = {
        {"warning", 2, 2, false, true},
        // The configuration exists for failure records, but the visitor itself does not log.
        {"severity 1 logging failures", 1, 2, false, false},
        {"collecting", 1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(c.severity);
        logging.SetReportMode(c.reportMode);
        if (c.collectAll)
            logging.BeginMessageCollection();
        logging.PrepareRecordConfiguration();
        ASSERT_NE(logging.GetRecordConfiguration(), nullptr);
        // False in the second case although the pointer was just found to be set: the answer also
        // takes in whether the visitor logs.
        EXPECT_EQ(logging.HasRecordConfiguration(), c.stored);
        logging.AddOwnInstance();
        logging.AddOwnObjectInfo();
        const GrRecord* record = mDatabase->GetRecords(logging.GetRecordConfiguration());
        EXPECT_EQ(IDsUnder(record, "Instances").size(), c.stored ? 1u : 0u);
        EXPECT_EQ(IDsUnder(record, "ObjectInfo").size(), c.stored ? 1u : 0u);
    }
}

// A second call must keep the first configuration. A replacement would split the visitor's
// findings over two records.
TEST_F(GrDefaultLoggingFindingTest, PrepareKeepsAnExistingConfiguration) {
    TestLogging logging(2);
    logging.PrepareRecordConfiguration();
    GrRecordConfiguration* first = logging.GetRecordConfiguration();
    logging.PrepareRecordConfiguration();
    EXPECT_EQ(logging.GetRecordConfiguration(), first);
    EXPECT_EQ(logging.mCreatedCalls, 1);
}

// The configuration takes its level and category from the arguments, and its sign-off and ActionID
// from the visitor. The category number is stored as a name, for instance 15 as
// AnticipatedFailure, and category 0 still gets an entry, None.
TEST_F(GrDefaultLoggingFindingTest, ANewConfigurationCarriesCategoryActionAndVisitorSettings) {
    struct Case {
        int32_t severity;
        int32_t category;
        bool signOff;
        const char* categoryName;
    };
    const Case cases[] = {
        {3, 15, true, "AnticipatedFailure"},
        {2, 14, false, "Failure"},
        {2, 17, false, "ColorPageRanges"},
        {3, 0, false, "None"},
    };
    GrRecordConfiguration* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.categoryName);
        // The visitor's own severity stays at 2 while the first case asks for level 3, so a level
        // copied from the visitor would show up as a mismatch.
        TestLogging logging(2);
        logging.SetAllowSignOff(c.signOff);
        GrRecordConfiguration* configuration =
            logging.CreateRecordConfiguration(c.severity, c.category);
        ASSERT_NE(configuration, nullptr);
        // Compared with the configuration of the case before it; each call has to produce a new
        // one.
        EXPECT_NE(configuration, previous);
        previous = configuration;
        EXPECT_TRUE(mDatabase->GetConfigurationPool().Contains(configuration));
        EXPECT_EQ(configuration->GetWarningLevel()->GetLevel(), c.severity);
        EXPECT_EQ(configuration->GetSignOff()->IsAllowed(), c.signOff);
        const GrRecordConstants& constants = *configuration->GetConstants();
        // Category and ActionID are the whole content, so a further constant would change this
        // count.
        EXPECT_EQ(constants.GetCount(), 2);
        const GrValue* category = constants.GetValue(GName("Category"));
        ASSERT_NE(category, nullptr);
        // The type is asserted first because the static_cast below is valid only for a buffer
        // value; the number further down is handled alike.
        ASSERT_EQ(category->GetType(), GrValue::kBuffer);
        EXPECT_EQ(static_cast<const GrValueBuffer*>(category)->GetBytes(), GBuffer(c.categoryName));
        const GrValue* action = constants.GetValue(GName("ActionID"));
        ASSERT_NE(action, nullptr);
        ASSERT_EQ(action->GetType(), GrValue::kNumber);
        EXPECT_EQ(static_cast<const GrValueNumber*>(action)->GetValue(), 42.0);
    }
    // Without a current database there is no pool to create in, and the call answers null instead
    // of failing.
    mScope.End();
    TestLogging logging(2);
    EXPECT_EQ(logging.CreateRecordConfiguration(2, 3), nullptr);
    GrReportDatabase::Push(mDatabase.get(), mScope);
}

// The message id is set in all three cases; what varies is the stored text. A custom entry for the
// id supplies it, and without custom messages, or while collecting, the enUS text stays empty.
TEST_F(GrDefaultLoggingFindingTest, TheMessageGoesThroughTheCustomMessagesWhenThereAreAny) {
    const GBuffer english("enUS");
    struct Case {
        const char* name;
        bool customMessages;
        bool collectAll;
        const char* customText;
    };
    const Case cases[] = {
        {"no custom messages", false, false, ""},
        {"customised", true, false, "Our own words"},
        {"collecting", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(2);
        if (c.customMessages) {
            // Called before GetCustomMessages is used, so that there is a list to append to.
            logging.EnsureCustomMessages();
            GRDBCustomMessage entry(kPlainMessageId);
            entry.mTexts.Set(GString("enUS"), GString("Our own words"));
            // The entry is left out of the list when collecting, so that whatever is found there
            // at the end was put there by the logging itself.
            if (!c.collectAll)
                logging.GetCustomMessages()->Append(entry);
        }
        if (c.collectAll)
            logging.BeginMessageCollection();
        GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
        logging.SetRecordMessage(configuration, kPlainMessageId);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), kPlainMessageId);
        EXPECT_EQ(configuration->GetContext()->GetStoredText(english), GString(c.customText));
        if (c.collectAll) {
            // Collecting must leave an entry for the message id in the list, even though the test
            // appended none.
            EXPECT_NE(logging.GetCustomMessages()->FindLast(kPlainMessageId), nullptr);
        }
    }
}

// With a document current but no page or object, a finding is stored in the document's slice and
// its id is of the document kind.
TEST_F(GrDefaultLoggingFindingTest, FindingsWithoutAPageGoToTheDocumentSlice) {
    TestLogging logging(2);
    GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
    logging.SetRecordMessage(configuration, kFontMessageId);
    {
        // The document is current only inside this block; the lookups after it go through the
        // database and need no context.
        ContextScope context;
        context.Add(GOContextStack::SetCurrentDocument(mDocument.get()));
        logging.AddInstance(configuration);
        logging.AddValue(configuration, GName("FontName"),
                         GrValueRef(new GrValueString(GString("Arial"))));
    }
    GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
    ASSERT_NE(slice->GetRecordCollection(), nullptr);
    // Both calls above used the same configuration, so the instance and the font name are found in
    // one record.
    const GrRecord* record = slice->GetRecordCollection()->FindRecord(configuration);
    ASSERT_NE(record, nullptr);
    const std::vector<const GrObjectID*> ids = IDsUnder(record, "Instances");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0]->GetType(), GrObjectID::kDocument);
    ASSERT_EQ(ValuesUnder(record, "FontName").size(), 1u);
    // Compared by content, as the expected value is a new object.
    EXPECT_TRUE(ValuesUnder(record, "FontName")[0]->Equals(GrValueString(GString("Arial"))));
    // Nothing went to the document-less records.
    EXPECT_TRUE(IDsUnder(mDatabase->GetRecords(configuration), "Instances").empty());
}

} // namespace
