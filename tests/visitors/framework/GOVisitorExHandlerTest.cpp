#include "visitors/framework/GOVisitorExHandler.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContext.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOExceptionReporter.h"
#include "model/GOProcessingStrategyDefault.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GASimpleException.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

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

    void VisitDocument(GODocument*) override {
        ++mVisits;
        if (mRaise)
            mRaise();
    }

    std::function<void()> mRaise;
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

} // namespace
