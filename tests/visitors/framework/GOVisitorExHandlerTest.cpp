#include "visitors/framework/GOVisitorExHandler.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContext.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOExceptionReporter.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GASimpleException.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Collects what the handler hands to the model's reporter.
class CapturingReporter : public GOExceptionReporter {
public:
    void Report(const GString& text) override {
        mTexts.push_back(GString::ToStdString(text, GUtf8EncodingGet()));
    }
    std::vector<std::string> mTexts;
};

// An action whose document visit raises whatever the test gives it; the handler is the base's.
class RaisingVisitor : public GOVisitorBase {
public:
    RaisingVisitor() { SetID(4711); }

    GOVisitorBase* Clone() const override { return new RaisingVisitor(*this); }
    int32_t GetKind() const override { return kCheck; }
    bool ModifiesDocument() const override { return false; }
    int32_t GetCategory() const override { return 3; }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    void GetName(GString& out) const override { out = GString("Raising test action"); }

    void VisitDocument(GODocument*) override {
        ++mVisits;
        if (mRaise)
            mRaise();
    }
    void VisitPage(GOPage* page) override {
        ++mVisits;
        if (mRaise && page->GetPageIndex() == mRaiseOnPage)
            mRaise();
    }

    std::function<void()> mRaise;
    // The page whose visit raises; every document visit does.
    int32_t mRaiseOnPage = -1;
    int32_t mVisits = 0;

private:
    GOProcessingStrategyDefault mStrategy;
};

class GOVisitorExHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { mPrevious = GOExceptionReporter::Install(&mReporter); }
    void TearDown() override { GOExceptionReporter::Install(mPrevious); }

    CapturingReporter mReporter;
    GOExceptionReporter* mPrevious = nullptr;
};

// Hands the exception to the handler from inside a catch block, as the model's walks do. Answers
// whether the walk may go on; `escaped` is the exception that left the handler, if any.
bool Handle(GExceptionHandler& handler, const std::exception_ptr& raised,
            std::exception_ptr& escaped) {
    try {
        try {
            std::rethrow_exception(raised);
        } catch (...) {
            handler.HandleException();
        }
    } catch (...) {
        escaped = std::current_exception();
        return false;
    }
    return true;
}

struct FailureCase {
    const char* name;
    std::exception_ptr raised;
    // Empty when nothing may be reported.
    const char* reported;
    bool walkGoesOn;
};

std::vector<FailureCase> FailureCases() {
    const GString custom("The disk is full");
    return {
        {"model simple", std::make_exception_ptr(GOSimpleException(17000)),
         "Bad variable data file format", true},
        {"model", std::make_exception_ptr(GOException(17001)), "Bad variable data file format: %1",
         true},
        {"object layer simple", std::make_exception_ptr(GASimpleException(17000)),
         "Bad variable data file format", true},
        {"object layer low level", std::make_exception_ptr(GAExLowLevel(17000)),
         "Bad variable data file format", true},
        {"object layer low level in a file", std::make_exception_ptr(GAExLowLevelNative(17000)),
         "Bad variable data file format", true},
        {"object layer wrong type", std::make_exception_ptr(GAExWrongObjectType()),
         "Wrong Object Type", true},
        {"object layer", std::make_exception_ptr(GAException(17000)),
         "Bad variable data file format", true},
        {"core simple", std::make_exception_ptr(GSimpleException(17000)),
         "Bad variable data file format", true},
        {"core custom", std::make_exception_ptr(GCustomException(17000, custom)),
         "The disk is full", true},
        {"core general", std::make_exception_ptr(GException(GException::kGeneral)),
         "General Exception", true},
        // Recorded, but a walk cannot go on without memory.
        {"out of memory", std::make_exception_ptr(GMemoryException()), "Out of memory", false},
        {"user's cancel", std::make_exception_ptr(GAbortException()), nullptr, false},
        {"foreign", std::make_exception_ptr(std::runtime_error("foreign")), nullptr, false},
    };
}

TEST_F(GOVisitorExHandlerTest, SortsEachClassOfFailure) {
    for (const FailureCase& test : FailureCases()) {
        SCOPED_TRACE(test.name);
        mReporter.mTexts.clear();
        RaisingVisitor visitor;
        std::exception_ptr escaped;
        EXPECT_EQ(Handle(visitor.GetExceptionHandler(), test.raised, escaped), test.walkGoesOn);
        // What travels on is the failure itself, not a copy or a replacement.
        EXPECT_EQ(escaped, test.walkGoesOn ? nullptr : test.raised);
        const std::vector<std::string> expected =
            test.reported ? std::vector<std::string>{test.reported} : std::vector<std::string>{};
        EXPECT_EQ(mReporter.mTexts, expected);
    }
}

TEST_F(GOVisitorExHandlerTest, InactiveHandlerLetsEveryFailureTravelOnUnreported) {
    for (const FailureCase& test : FailureCases()) {
        SCOPED_TRACE(test.name);
        mReporter.mTexts.clear();
        RaisingVisitor visitor;
        visitor.GetVisitorExHandler().SetActive(false);
        std::exception_ptr escaped;
        EXPECT_FALSE(Handle(visitor.GetExceptionHandler(), test.raised, escaped));
        EXPECT_EQ(escaped, test.raised);
        EXPECT_TRUE(mReporter.mTexts.empty());
    }
}

// Without a report database the reporter receives the failure's message; the place the program
// was working on is not part of it.
TEST_F(GOVisitorExHandlerTest, ReporterReceivesTheMessageWithoutItsContext) {
    const GString place("/work/job.pdf");
    PushExceptionContextString(place);
    const std::exception_ptr raised = std::make_exception_ptr(GOSimpleException(17000));
    PopExceptionContext();
    try {
        std::rethrow_exception(raised);
    } catch (const GException& exception) {
        ASSERT_EQ(GString::ToStdString(exception.GetFullMessageText(), GUtf8EncodingGet()),
                  "/work/job.pdf: Bad variable data file format");
    }
    RaisingVisitor visitor;
    std::exception_ptr escaped;
    EXPECT_TRUE(Handle(visitor.GetExceptionHandler(), raised, escaped));
    EXPECT_EQ(mReporter.mTexts, std::vector<std::string>{"Bad variable data file format"});
}

// A failure raised while recording is not sorted and recorded in turn: it travels on as it is.
TEST_F(GOVisitorExHandlerTest, FailureWhileRecordingTravelsOn) {
    struct ThrowingReporter : GOExceptionReporter {
        void Report(const GString&) override {
            ++mCalls;
            throw GOSimpleException(17001);
        }
        int32_t mCalls = 0;
    } reporter;
    GOExceptionReporter::Install(&reporter);
    RaisingVisitor visitor;
    std::exception_ptr escaped;
    EXPECT_FALSE(Handle(visitor.GetExceptionHandler(),
                        std::make_exception_ptr(GOSimpleException(17000)), escaped));
    GOExceptionReporter::Install(&mReporter);
    EXPECT_EQ(reporter.mCalls, 1);
    try {
        std::rethrow_exception(escaped);
    } catch (const GOSimpleException& exception) {
        EXPECT_EQ(exception.GetErrorId(), 17001);
    } catch (...) {
        ADD_FAILURE() << "another exception travelled on";
    }
}

// The handler answers for the visitor that holds it: a copy's handler is its own and names the
// copy, so failures of a run's clone are never filed under the configured original.
TEST_F(GOVisitorExHandlerTest, CopiedVisitorGetsItsOwnHandler) {
    RaisingVisitor original;
    original.GetVisitorExHandler().SetActive(false);
    const std::unique_ptr<GOVisitorBase> copy(original.Clone());
    copy->SetID(4712);
    auto& copyHandler = static_cast<RaisingVisitor&>(*copy).GetVisitorExHandler();
    EXPECT_NE(&copyHandler, &original.GetVisitorExHandler());
    EXPECT_EQ(copyHandler.GetVisitor(), copy.get());
    EXPECT_TRUE(copyHandler.IsActive());
    EXPECT_EQ(copyHandler.GetFailureConfiguration(), nullptr);
    EXPECT_EQ(copyHandler.GetActionID(), 4712);
    EXPECT_EQ(original.GetVisitorExHandler().GetActionID(), 4711);
    EXPECT_EQ(copyHandler.GetCategory(), 14);
    // Failures are recorded as critical whatever the action's own reporting says.
    EXPECT_EQ(copyHandler.GetSeverity(), GrDefaultLogging::kError);
    EXPECT_EQ(copyHandler.GetReportMode(), GrDefaultLogging::kFailureCritical);
    EXPECT_FALSE(copyHandler.IsSignOffAllowed());
}

// A run works on clones: each one that the run list receives records its failures under itself.
TEST_F(GOVisitorExHandlerTest, RunListClonesHoldHandlersOfTheirOwn) {
    RaisingVisitor configured;
    GTable<GOVisitorBase*> runList;
    configured.ExpandInto(runList);
    configured.ExpandInto(runList);
    ASSERT_EQ(runList.GetCount(), 2);
    for (int32_t i = 0; i < runList.GetCount(); ++i) {
        SCOPED_TRACE(i);
        auto* clone = static_cast<RaisingVisitor*>(runList[i]);
        EXPECT_NE(clone, &configured);
        EXPECT_EQ(clone->GetID(), 4711);
        EXPECT_EQ(clone->GetVisitorExHandler().GetVisitor(), clone);
    }
    EXPECT_NE(runList[0], runList[1]);
    for (int32_t i = 0; i < runList.GetCount(); ++i)
        delete runList[i];
}

// Through a document's own visit: a recorded failure lets the walk end normally; running out of
// memory, a cancel and a foreign exception end it. Either way the document is no longer current
// afterwards, for it may be gone by the time anyone asks.
TEST_F(GOVisitorExHandlerTest, DocumentWalkGoesOnOnlyAfterRecordedFailures) {
    GODocument doc(true);
    const struct {
        const char* name;
        std::function<void()> raise;
        bool walkGoesOn;
        size_t reports;
    } cases[] = {
        {"model", [] { throw GOSimpleException(17000); }, true, 1},
        {"out of memory", [] { throw GMemoryException(); }, false, 1},
        {"user's cancel", [] { throw GAbortException(); }, false, 0},
        {"foreign", [] { throw std::runtime_error("foreign"); }, false, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        mReporter.mTexts.clear();
        RaisingVisitor visitor;
        visitor.mRaise = test.raise;
        bool ended = false;
        try {
            doc.Process(visitor);
        } catch (...) {
            ended = true;
        }
        EXPECT_EQ(visitor.mVisits, 1);
        EXPECT_EQ(ended, !test.walkGoesOn);
        EXPECT_EQ(mReporter.mTexts.size(), test.reports);
        EXPECT_EQ(GOContextStack::CurrentDocument(), nullptr);
    }
}

// What a record holds under a key, one text per distinct value: "text" for a string value,
// "#id" for a message-id value.
std::vector<std::string> OVisitorExHandlerValuesUnder(const GrRecord* record, const char* key) {
    std::vector<std::string> found;
    if (!record)
        return found;
    GrRecord::ValueTable* const* values = record->GetValues().Find(GName(key));
    if (!values)
        return found;
    for (int32_t v = (*values)->Next(0); v >= 0; v = (*values)->Next(v + 1)) {
        const GrValue* value = (*values)->KeyAt(v).Get();
        if (const auto* text = dynamic_cast<const GrValueString*>(value))
            found.push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        else if (const auto* id = dynamic_cast<const GrValueStringID*>(value))
            found.push_back("#" + std::to_string(id->GetID()));
        else
            found.push_back("?");
    }
    return found;
}

// A report database is current for each test; the visitor reports (severity 2).
class GOVisitorExHandlerRecordTest : public GOVisitorExHandlerTest {
protected:
    void SetUp() override {
        GOVisitorExHandlerTest::SetUp();
        static const GStringTableBuiltInEntry kTexts[] = {
            {GOVisitorExHandler::kFailureMessage,
             "Failure (%FailureDescription%) occurred during %ActionTitle%"},
        };
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts, 1, false);
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
        mVisitor.SetSeverity(GrDefaultLogging::kWarning);
    }
    void TearDown() override {
        mScope.End();
        mDatabase.reset();
        GOVisitorExHandlerTest::TearDown();
    }

    GrRecord* FailureRecord() {
        GrRecordConfiguration* configuration =
            mVisitor.GetVisitorExHandler().GetFailureConfiguration();
        return configuration ? mDatabase->GetRecords(configuration) : nullptr;
    }

    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
    RaisingVisitor mVisitor;
};

// Which text describes a failure: a standard text is left to the error id, a place or a custom
// text is kept as said. The additional description is never kept: the failure message shows no
// placeholder for it.
TEST_F(GOVisitorExHandlerRecordTest, FailureDescriptionsByKindOfFailure) {
    const GString place("/work/job.pdf");
    const GString custom("The disk is full");
    const GString standard("Bad variable data file format");
    const struct {
        const char* name;
        std::function<std::exception_ptr()> raise;
        const char* description;
    } cases[] = {
        {"standard text, no place", [] { return std::make_exception_ptr(GSimpleException(17000)); },
         "#17000"},
        {"custom text, no place",
         [&] { return std::make_exception_ptr(GCustomException(17000, custom)); },
         "The disk is full"},
        {"custom text equal to the standard one",
         [&] { return std::make_exception_ptr(GCustomException(17000, standard)); },
         "Bad variable data file format"},
        {"standard text with a place",
         [&] {
             PushExceptionContextString(place);
             auto raised = std::make_exception_ptr(GOSimpleException(17000));
             PopExceptionContext();
             return raised;
         },
         "/work/job.pdf: Bad variable data file format"},
        {"custom text with a place",
         [&] {
             PushExceptionContextString(place);
             auto raised = std::make_exception_ptr(GCustomException(17000, custom));
             PopExceptionContext();
             return raised;
         },
         "/work/job.pdf: The disk is full"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RaisingVisitor visitor;
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        std::exception_ptr escaped;
        EXPECT_TRUE(Handle(visitor.GetExceptionHandler(), test.raise(), escaped));
        GrRecordConfiguration* configuration =
            visitor.GetVisitorExHandler().GetFailureConfiguration();
        ASSERT_NE(configuration, nullptr);
        const GrRecord* record = mDatabase->GetRecords(configuration);
        EXPECT_EQ(OVisitorExHandlerValuesUnder(record, "ActionTitle"),
                  std::vector<std::string>{"Raising test action"});
        EXPECT_EQ(OVisitorExHandlerValuesUnder(record, "FailureDescription"),
                  std::vector<std::string>{test.description});
        EXPECT_TRUE(OVisitorExHandlerValuesUnder(record, "AdditionalFailureDescription").empty());
        EXPECT_TRUE(mReporter.mTexts.empty());
    }
}

// The failure record: message 4309100 in the category "Failure", critical, under the action's
// id; made once per handler however many failures follow.
TEST_F(GOVisitorExHandlerRecordTest, OneFailureConfigurationPerHandler) {
    mVisitor.SetID(4711);
    std::exception_ptr escaped;
    EXPECT_TRUE(Handle(mVisitor.GetExceptionHandler(),
                       std::make_exception_ptr(GOSimpleException(17000)), escaped));
    GrRecordConfiguration* first = mVisitor.GetVisitorExHandler().GetFailureConfiguration();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Handle(mVisitor.GetExceptionHandler(),
                       std::make_exception_ptr(GAExWrongObjectType()), escaped));
    EXPECT_EQ(mVisitor.GetVisitorExHandler().GetFailureConfiguration(), first);

    EXPECT_EQ(first->GetContext()->GetMessageID(), 4309100);
    EXPECT_EQ(first->GetWarningLevel()->GetLevel(), GrDefaultLogging::kError);
    const auto* category =
        dynamic_cast<const GrValueBuffer*>(first->GetConstants()->GetValue(GName("Category")));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(GBuffer::ToStdString(category->GetBytes()), "Failure");
    const auto* action =
        dynamic_cast<const GrValueNumber*>(first->GetConstants()->GetValue(GName("ActionID")));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetValue(), 4711.0);

    // Both failures are in the one record.
    std::vector<std::string> descriptions =
        OVisitorExHandlerValuesUnder(FailureRecord(), "FailureDescription");
    std::sort(descriptions.begin(), descriptions.end());
    EXPECT_EQ(descriptions, (std::vector<std::string>{"#1000000", "#17000"}));
}

// One failure is one whole instance, kept when the record is compacted as the report database
// does before it stores a record: its values go in even for an action that reports nothing
// itself, and all under the object id the action gives its findings, a unique one included.
TEST_F(GOVisitorExHandlerRecordTest, FailureStaysWholeWhateverTheActionReports) {
    const struct {
        const char* name;
        int32_t severity;
        bool uniqueIDs;
    } cases[] = {
        {"reporting action", GrDefaultLogging::kWarning, false},
        {"action reporting nothing itself", GrDefaultLogging::kDoNotLog, false},
        {"action with unique object ids", GrDefaultLogging::kWarning, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RaisingVisitor visitor;
        visitor.SetSeverity(test.severity);
        if (test.uniqueIDs)
            visitor.UseUniqueObjectID();
        std::exception_ptr escaped;
        EXPECT_TRUE(Handle(visitor.GetExceptionHandler(),
                           std::make_exception_ptr(GOSimpleException(17000)), escaped));
        GrRecordConfiguration* configuration =
            visitor.GetVisitorExHandler().GetFailureConfiguration();
        ASSERT_NE(configuration, nullptr);
        GrRecord* record = mDatabase->GetRecords(configuration);
        ASSERT_NE(record, nullptr);
        record->RemoveDuplicateIDs();
        record->RemoveIncompleteIDs();
        size_t instances = 0;
        if (GrRecord::ValueTable* const* values = record->GetValues().Find(GName("Instances")))
            for (int32_t v = (*values)->Next(0); v >= 0; v = (*values)->Next(v + 1))
                instances += size_t((*values)->ValueAt(v)->GetCount());
        EXPECT_EQ(instances, 1u);
        EXPECT_EQ(OVisitorExHandlerValuesUnder(record, "ActionTitle"),
                  std::vector<std::string>{"Raising test action"});
        EXPECT_EQ(OVisitorExHandlerValuesUnder(record, "FailureDescription"),
                  std::vector<std::string>{"#17000"});
    }
}

// What ends the walk: out of memory after its record, a cancel and a foreign exception with none.
TEST_F(GOVisitorExHandlerRecordTest, WalkEndingFailures) {
    const struct {
        const char* name;
        std::exception_ptr raised;
        bool recorded;
    } cases[] = {
        {"out of memory", std::make_exception_ptr(GMemoryException()), true},
        {"user's cancel", std::make_exception_ptr(GAbortException()), false},
        {"foreign", std::make_exception_ptr(std::runtime_error("foreign")), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RaisingVisitor visitor;
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        std::exception_ptr escaped;
        EXPECT_FALSE(Handle(visitor.GetExceptionHandler(), test.raised, escaped));
        EXPECT_EQ(escaped, test.raised);
        GrRecordConfiguration* configuration =
            visitor.GetVisitorExHandler().GetFailureConfiguration();
        EXPECT_EQ(configuration != nullptr, test.recorded);
        if (configuration) {
            EXPECT_EQ(OVisitorExHandlerValuesUnder(mDatabase->GetRecords(configuration),
                                                   "FailureDescription"),
                      std::vector<std::string>{"#2451"});
        }
        EXPECT_TRUE(mReporter.mTexts.empty());
    }
}

// A failure of a document's visit lands in that document's slice of the report, and the walk
// goes on past it.
TEST_F(GOVisitorExHandlerRecordTest, DocumentWalkFailureLandsInTheDocumentSlice) {
    GODocument doc(true);
    mVisitor.mRaise = [] { throw GOSimpleException(17000); };
    doc.Process(mVisitor);
    GrRecordConfiguration* configuration = mVisitor.GetVisitorExHandler().GetFailureConfiguration();
    ASSERT_NE(configuration, nullptr);
    GrRDBSliceDoc* slice = mDatabase->FindDocSlice(doc.GetPDFDoc());
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(OVisitorExHandlerValuesUnder(slice->GetRecord(configuration), "FailureDescription"),
              std::vector<std::string>{"#17000"});
    EXPECT_TRUE(
        OVisitorExHandlerValuesUnder(mDatabase->GetRecords(configuration), "FailureDescription")
            .empty());
}

// Walks the pages of a document as the model's objects do: each page visit in the page's scope,
// a failure handed to the visitor's handler, the next page only when the handler returns.
void WalkPages(GODocument& doc, GOVisitor& visitor) {
    struct Scope {
        explicit Scope(GOContextStack::Token token) : mToken(token) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { GOContextStack::Pop(mToken); }
        GOContextStack::Token mToken;
    };
    const Scope document(GOContextStack::SetCurrentDocument(&doc));
    for (int32_t i = 0; i < doc.GetPageCount(); ++i) {
        GSharedObject<GOPage> page = doc.GetPage(i);
        const Scope pageScope(GOContextStack::PushPage(page.Get()));
        try {
            visitor.VisitPage(page.Get());
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
    }
}

// A check whose page hook raises whatever the test gives it on one page.
class RaisingCheck : public GOVDefaultCheck {
public:
    GOVisitorBase* Clone() const override { return new RaisingCheck(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void GetName(GString& out) const override { out = GString("Raising test check"); }

    void CheckPage(GOPage* page) override {
        ++mVisits;
        if (mRaise && page->GetPageIndex() == mRaiseOnPage)
            mRaise();
    }

    std::function<void()> mRaise;
    int32_t mRaiseOnPage = -1;
    int32_t mVisits = 0;
};

// A failing page visit is recorded in that page's slice; the walk goes on to the next page
// unless memory ran out or the user canceled. The same for a plain action and for a check, whose
// page hook is reached through its guarded visit.
TEST_F(GOVisitorExHandlerRecordTest, PageWalkRecordsTheFailingPageOnly) {
    GODocument doc(true);
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < 3; ++i) {
        doc.InsertNewPage(i, GRectBase<double>(0, 0, 200, 100));
        pages.push_back(doc.GetPage(i));
        pages.back()->PushSelection(true);
    }
    const struct {
        const char* name;
        std::function<void()> raise;
        int32_t visits;
        bool walkEnds;
        const char* description; // on the second page; null: nothing recorded
    } cases[] = {
        {"model", [] { throw GOSimpleException(17000); }, 3, false, "#17000"},
        {"out of memory", [] { throw GMemoryException(); }, 2, true, "#2451"},
        {"user's cancel", [] { throw GAbortException(); }, 2, true, nullptr},
    };
    const auto run = [&](auto& visitor, const auto& test) {
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        visitor.mRaise = test.raise;
        visitor.mRaiseOnPage = 1;
        bool ended = false;
        try {
            WalkPages(doc, visitor);
        } catch (const GException&) {
            ended = true;
        }
        EXPECT_EQ(ended, test.walkEnds);
        EXPECT_EQ(visitor.mVisits, test.visits);
        EXPECT_EQ(GOContextStack::CurrentDocument(), nullptr);
        GrRecordConfiguration* configuration =
            visitor.GetVisitorExHandler().GetFailureConfiguration();
        ASSERT_EQ(configuration != nullptr, test.description != nullptr);
        if (!configuration)
            return;
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(doc.GetPDFDoc());
        ASSERT_NE(slice, nullptr);
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            GSharedObject<GrRDBSlicePage> pageSlice = slice->GetPageSlice(pages[i].Get());
            const std::vector<std::string> expected =
                i == 1 ? std::vector<std::string>{test.description} : std::vector<std::string>{};
            EXPECT_EQ(OVisitorExHandlerValuesUnder(pageSlice->GetRecord(configuration),
                                                   "FailureDescription"),
                      expected);
        }
        EXPECT_TRUE(
            OVisitorExHandlerValuesUnder(slice->GetRecord(configuration), "FailureDescription")
                .empty());
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        {
            SCOPED_TRACE("plain action");
            RaisingVisitor visitor;
            run(visitor, test);
        }
        {
            SCOPED_TRACE("check");
            RaisingCheck check;
            run(check, test);
        }
    }
}

} // namespace
