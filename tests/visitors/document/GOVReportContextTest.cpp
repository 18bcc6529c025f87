/*
 * Contexts pushed by one visitor wrap the messages of checks configured after it, and another
 * visitor pops them again. Both act through PrepareRecordConfiguration on a context chain in the
 * configuration pool of the current report database, so the order of the calls decides what a
 * check's message reads. The fixture tests therefore push, prepare a fresh check, compare its
 * text, and pop what they pushed. The record tests need no database: they write settings to a
 * tagged record and read them back, looking at how the version list decides which fields count.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrRecordContext.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the first id gets its text from the fixture. The expectations rely on the other two being
// known already: kImpureGray with a place for the wrapped message, kAddedPageNumber without one.
constexpr int32_t kCheckMessage = 5209981;
constexpr int32_t kImpureGray = 4311030;
constexpr int32_t kAddedPageNumber = 4308103;

// A check whose findings read "M".
class MessageCheck : public GrDefaultLogging {
public:
    // This check stands for any later finding. Its message has no placeholder, so it ends up as
    // the innermost part of a wrapped text.
    MessageCheck() { SetSeverity(kWarning); }
    int32_t GetActionID() const override { return 42; }
    int32_t GetCategory() const override { return 3; }
    void ConfigurationCreated() override { SetMessage(kCheckMessage); }
};

std::string OVReportContextUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The English message the findings of a check prepared now are shown with.
std::string MessageOfCheckMadeNow() {
    // The check is made anew on each call because the contexts are applied when its configuration
    // is prepared. A check kept from an earlier call would not show the chain as it is now.
    MessageCheck check;
    check.PrepareRecordConfiguration();
    // A readable marker instead of a null dereference lets the caller's comparison fail with a
    // clear text.
    if (!check.GetRecordConfiguration() || !check.GetRecordConfiguration()->GetContext())
        return "<no configuration>";
    return OVReportContextUtf8(check.GetRecordConfiguration()->GetContext()->GetText(true));
}

// Builds a set with id 0, the value that lets the custom text count. With another id the text is
// ignored when the record is written.
GOVSetReportContext SetWithText(const char* text) {
    GOVSetReportContext set(0);
    set.SetCustomText(GString(text));
    return set;
}

class GOVReportContextTest : public finding::FindingTest {
protected:
    void SetUp() override {
        FindingTest::SetUp();
        static const GStringTableBuiltInEntry kTexts[] = {{kCheckMessage, "M"}};
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts, 1, false);
    }
    int32_t ChainLength() const {
        return mDatabase->GetConfigurationPool().GetContextChain().GetCount();
    }
};

TEST_F(GOVReportContextTest, ContextsWrapTheMessagesOfLaterConfigurations) {
    struct Case {
        const char* name;
        std::vector<GOVSetReportContext> sets;
        std::string expected;
    };
    // Sets are listed in push order, and the first pushed ends up outermost. For "nested texts" M
    // goes into "B: %Context%" to give "B: M", and that goes into "A: %Context%" to give "A: B:
    // M". A context without the placeholder drops the inner message altogether.
    const Case cases[] = {
        {"nested texts", {SetWithText("A: %Context%"), SetWithText("B: %Context%")}, "A: B: M"},
        {"message id", {GOVSetReportContext(kImpureGray)}, "Fixed impure gray: M"},
        {"text without placeholder replaces",
         {GOVSetReportContext(kAddedPageNumber)},
         "Added page number"},
        {"registered default", {GOVSetReportContext(GOVSetReportContext::kDefaultContext)}, "M"},
        {"id inside a text",
         {SetWithText("A: %Context%"), GOVSetReportContext(kImpureGray)},
         "A: Fixed impure gray: M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sets in the table are const, so each is prepared through a clone. Clone hands over
        // ownership, hence the unique_ptr.
        for (const GOVSetReportContext& set : c.sets)
            std::unique_ptr<GOVisitorBase>(set.Clone())->PrepareRecordConfiguration();
        EXPECT_EQ(MessageOfCheckMadeNow(), c.expected);
        // One reset for each set. A context left behind would also wrap the messages of the next
        // case.
        for (size_t i = 0; i < c.sets.size(); ++i)
            GOVResetReportContext().PrepareRecordConfiguration();
        EXPECT_EQ(ChainLength(), 0);
        // A finding after the resets is not wrapped.
        EXPECT_EQ(MessageOfCheckMadeNow(), "M");
    }
}

TEST_F(GOVReportContextTest, ResetPopsOnlyTheInnermostAndNothingWhenEmpty) {
    GOVResetReportContext reset;
    // The chain is still empty here, so this reset must pass without effect.
    reset.PrepareRecordConfiguration();
    EXPECT_EQ(ChainLength(), 0);

    SetWithText("A: %Context%").PrepareRecordConfiguration();
    GOVSetReportContext(kImpureGray).PrepareRecordConfiguration();
    // This takes off the context pushed last, the id. The text pushed first stays and still wraps
    // M.
    reset.PrepareRecordConfiguration();
    EXPECT_EQ(MessageOfCheckMadeNow(), "A: M");
    // The first of these two resets empties the chain, and the second meets it empty.
    reset.PrepareRecordConfiguration();
    reset.PrepareRecordConfiguration();
    EXPECT_EQ(ChainLength(), 0);
    // Neither makes a configuration of its own.
    EXPECT_EQ(reset.GetRecordConfiguration(), nullptr);
}

TEST(GOVReportContextNoDatabaseTest, WithoutACurrentDatabaseNothingHappens) {
    // The test has no fixture to open a database. If one were current, the calls below would push
    // and pop for real and the test would show nothing.
    ASSERT_EQ(GrReportDatabase::Current(), nullptr);
    GOVSetReportContext set(kImpureGray);
    set.PrepareRecordConfiguration();
    GOVResetReportContext().PrepareRecordConfiguration();
    EXPECT_EQ(set.GetRecordConfiguration(), nullptr);
}

TEST_F(GOVReportContextTest, WhileMessagesAreCollectedTheSetAnnouncesItsContextInstead) {
    GOVSetReportContext set(kImpureGray);
    set.BeginMessageCollection();
    set.PrepareRecordConfiguration();
    // While collecting, the set leaves the chain alone and makes a configuration carrying its
    // context id, the reverse of what it does normally.
    EXPECT_EQ(ChainLength(), 0);
    ASSERT_NE(set.GetRecordConfiguration(), nullptr);
    EXPECT_EQ(set.GetRecordConfiguration()->GetContext()->GetMessageID(), kImpureGray);

    // A real context goes on the chain first, so that the collecting reset has something it could
    // wrongly pop. The length staying at 1 shows that it did not.
    SetWithText("A: %Context%").PrepareRecordConfiguration();
    GOVResetReportContext reset;
    reset.BeginMessageCollection();
    reset.PrepareRecordConfiguration();
    EXPECT_EQ(ChainLength(), 1);
    EXPECT_EQ(reset.GetRecordConfiguration(), nullptr);
    GOVResetReportContext().PrepareRecordConfiguration();
}

TEST_F(GOVReportContextTest, ACustomisedContextTextWinsOverTheContextId) {
    GOVSetReportContext set(kImpureGray);
    set.EnsureCustomMessages();
    GRDBCustomMessage custom(kImpureGray);
    custom.mTexts.Set(GetCurrentLanguage(), GString("Custom: %Context%"));
    set.GetCustomMessages()->Append(custom);
    set.PrepareRecordConfiguration();
    EXPECT_EQ(MessageOfCheckMadeNow(), "Custom: M");
    GOVResetReportContext().PrepareRecordConfiguration();

    // Custom texts for another id: the context id is pushed.
    GOVSetReportContext other(kAddedPageNumber);
    // The custom entry is still keyed by kImpureGray, so it does not match this set's id.
    other.EnsureCustomMessages();
    other.GetCustomMessages()->Append(custom);
    other.PrepareRecordConfiguration();
    EXPECT_EQ(MessageOfCheckMadeNow(), "Added page number");
    GOVResetReportContext().PrepareRecordConfiguration();
}

// --- Stored records

std::vector<int32_t> Versions(const GOTaggedRecord& record) {
    GTable<int32_t> table;
    record.ReadLongTable(GOTaggedRecord::kTagVersions, table);
    std::vector<int32_t> versions;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        versions.push_back(table[i]);
    return versions;
}

TEST(GOVReportContextRecordTest, AnIdAloneIsStoredAsVersionOneAndATextAsVersionTwo) {
    struct Case {
        int32_t id;
        const char* text;
        std::vector<int32_t> versions;
        bool textStored;
    };
    // A nonzero id wins over a text, so "ignored" never reaches the record. Id 0 with a text gives
    // version 2, where the id is still written along with the text.
    const Case cases[] = {
        {0, "Preflight: %Context%", {2}, true},
        {kImpureGray, "ignored", {1}, false},
        {4309880, "", {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GOVSetReportContext set(c.id);
        set.SetCustomText(GString(c.text));
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        set.WriteHeader(record);
        EXPECT_EQ(Versions(record), c.versions);
        // Starts at -1 so that an id left unread cannot pass for a stored 0.
        int32_t id = -1;
        EXPECT_TRUE(record.ReadLong(0, id));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(record.Has(1), c.textStored);

        // No case uses 77, so the id compared below must have come from the record.
        GOVSetReportContext read(77);
        // The versions come first because they decide whether the text is taken from the record.
        read.ReadVersions(record);
        read.ReadHeader(record);
        EXPECT_EQ(read.GetContextID(), c.id);
        EXPECT_EQ(OVReportContextUtf8(read.GetCustomText()),
                  c.textStored ? std::string(c.text) : "");
    }
}

TEST(GOVReportContextRecordTest, OnlyVersionsOneAndTwoAreRead) {
    struct Case {
        const char* name;
        std::vector<int32_t> versions; // empty: no list
        bool idAsNumber;
        int32_t expectedId;
        std::string expectedText;
    };
    // Each record holds both an id and a text, and only the list or the kind of tag 0 changes.
    // Version 1 takes the id and leaves the text alone, version 2 takes both, and an unknown
    // version is passed over: [1, 3] acts as 1, while [3] alone changes nothing. An id of the
    // wrong kind becomes 0 instead of keeping 55.
    const Case cases[] = {
        {"no list reads as 1", {}, true, 4311031, "kept"},
        {"list [1]", {1}, true, 4311031, "kept"},
        {"list [2]", {2}, true, 4311031, "Stored: %Context%"},
        {"list [3] is not read", {3}, true, 55, "kept"},
        {"list [1, 3] reads as 1", {1, 3}, true, 4311031, "kept"},
        {"tag 0 of another kind gives 0", {2}, false, 0, "Stored: %Context%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // With no versions the tag is left out entirely, which differs from writing an empty list.
        if (!c.versions.empty()) {
            GTable<int32_t> versions;
            for (int32_t v : c.versions)
                versions.Append(v);
            record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        }
        if (c.idAsNumber)
            record.WriteLong(0, 4311031);
        else
            record.WriteText(0, GString("4311031"));
        record.WriteText(1, GString("Stored: %Context%"));

        // The preset id 55 and text "kept" show which fields the read left untouched.
        GOVSetReportContext set(55);
        set.SetCustomText(GString("kept"));
        set.ReadSettings(record);
        EXPECT_EQ(set.GetContextID(), c.expectedId);
        EXPECT_EQ(OVReportContextUtf8(set.GetCustomText()), c.expectedText);
    }
}

TEST(GOVReportContextRecordTest, ACloneKeepsIdAndText) {
    GOVSetReportContext set = SetWithText("A: %Context%");
    const std::unique_ptr<GOVisitorBase> clone(set.Clone());
    const auto& copy = static_cast<const GOVSetReportContext&>(*clone);
    EXPECT_EQ(copy.GetContextID(), 0);
    EXPECT_EQ(OVReportContextUtf8(copy.GetCustomText()), "A: %Context%");
    EXPECT_EQ(copy.GetID(), 4326);
    EXPECT_EQ(copy.GetKind(), GOVisitorBase::kControl);
    EXPECT_EQ(copy.GetVersion(), 2);
    EXPECT_EQ(GOVResetReportContext().GetVersion(), 1);
}

} // namespace
