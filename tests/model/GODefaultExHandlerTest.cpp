#include "model/GODefaultExHandler.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOExceptionReporter.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GASimpleException.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class RecordingReporter : public GOExceptionReporter {
public:
    void Report(const GString& text) override {
        mTexts.push_back(GString::ToStdString(text, GUtf8EncodingGet()));
    }
    std::vector<std::string> mTexts;
};

// Installs a reporter for one scope and puts the previous one back.
class ReporterScope {
public:
    explicit ReporterScope(GOExceptionReporter* reporter)
        : mPrevious(GOExceptionReporter::Install(reporter)) {}
    ~ReporterScope() { GOExceptionReporter::Install(mPrevious); }

private:
    GOExceptionReporter* mPrevious;
};

// The way every stage of a model walk is guarded: the failure goes to the handler inside the
// catch block and the walk goes on with its next stage unless the handler lets it travel on.
struct WalkResult {
    bool lastStageRan = false;
    bool travelledUnchanged = false;
};

WalkResult Walk(const std::function<void()>& failingStage,
                const std::function<void()>& handleInFlight) {
    WalkResult result;
    const void* raised = nullptr;
    try {
        for (int stage = 0; stage < 3; ++stage) {
            try {
                if (stage == 1)
                    failingStage();
            } catch (...) {
                // The object in flight, whatever its class, so that a rethrow can be told apart
                // from a copy.
                try {
                    throw;
                } catch (const GException& e) {
                    raised = &e;
                } catch (const std::exception& e) {
                    raised = &e;
                }
                handleInFlight();
            }
            if (stage == 2)
                result.lastStageRan = true;
        }
    } catch (const GException& e) {
        result.travelledUnchanged = &e == raised;
    } catch (const std::exception& e) {
        result.travelledUnchanged = &e == raised;
    }
    return result;
}

struct FailureCase {
    const char* name;
    std::function<void()> raise;
    bool swallowed;
    const char* message; // the text the reporter receives after the context, when swallowed
};

const std::vector<FailureCase>& FailureCases() {
    static const std::vector<FailureCase> cases = {
        {"model simple", [] { throw GOSimpleException(1112030); }, true,
         "Unknown color space name"},
        {"model base", [] { throw GOException(1111008); }, true,
         "Critical failure: Could not determine resource type"},
        {"wrong object type", [] { throw GAExWrongObjectType(); }, true, "Wrong Object Type"},
        {"object layer simple", [] { throw GASimpleException(1000110); }, true,
         "Corrupt PDF: Parser error"},
        {"object layer low level", [] { throw GAExLowLevelNative(1000127); }, true,
         "Cannot open document"},
        {"core simple", [] { throw GSimpleException(2454); }, false, nullptr},
        {"out of memory", [] { throw GMemoryException(); }, false, nullptr},
        {"abort", [] { throw GAbortException(); }, false, nullptr},
        {"foreign", [] { throw std::runtime_error("x"); }, false, nullptr},
    };
    return cases;
}

// Visitors hand out the core interface; the model's and the object layer's interfaces reach the
// same handling.
TEST(GODefaultExHandlerTest, ModelAndObjectLayerFailuresAreReportedAndSwallowed) {
    GODefaultExHandler handler;
    const std::vector<std::pair<const char*, std::function<void()>>> interfaces = {
        {"core", [&] { static_cast<GExceptionHandler&>(handler).HandleException(); }},
        {"model", [&] { static_cast<GOExceptionHandler&>(handler).HandleException(); }},
        {"object layer", [&] { static_cast<GAExceptionHandler&>(handler).HandleException(); }},
    };
    for (const FailureCase& c : FailureCases()) {
        for (const auto& [interfaceName, handle] : interfaces) {
            SCOPED_TRACE(std::string(c.name) + " through " + interfaceName);
            RecordingReporter reporter;
            ReporterScope installed(&reporter);
            const WalkResult result = Walk(
                [&] {
                    const GString page("page 2"); // the context refers to it, not a copy
                    GExceptionContextScope context(page);
                    c.raise();
                },
                handle);
            EXPECT_EQ(result.lastStageRan, c.swallowed);
            EXPECT_EQ(result.travelledUnchanged, !c.swallowed);
            const std::vector<std::string> expected =
                c.swallowed ? std::vector<std::string>{std::string("page 2: ") + c.message}
                            : std::vector<std::string>{};
            EXPECT_EQ(reporter.mTexts, expected);
        }
    }
}

TEST(GODefaultExHandlerTest, WithoutReporterHandlingOnlyDecidesWhetherTheWalkGoesOn) {
    ASSERT_EQ(GOExceptionReporter::Get(), nullptr);
    GODefaultExHandler handler;
    for (const FailureCase& c : FailureCases()) {
        SCOPED_TRACE(c.name);
        const WalkResult result = Walk(c.raise, [&] { handler.HandleException(); });
        EXPECT_EQ(result.lastStageRan, c.swallowed);
        EXPECT_EQ(result.travelledUnchanged, !c.swallowed);
    }
}

// The core's own sorting reaches the handler's core slots: out of memory is reported and still
// ends the walk, a cancel is never reported.
TEST(GODefaultExHandlerTest, CoreDispatchReportsAllButACancel) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool swallowed;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"core simple",
         [] { throw GSimpleException(2454); },
         true,
         {"Could not read data from file"}},
        {"object layer", [] { throw GAExWrongObjectType(); }, true, {"Wrong Object Type"}},
        {"out of memory", [] { throw GMemoryException(); }, false, {"Out of memory"}},
        {"abort", [] { throw GAbortException(); }, false, {}},
    };
    GODefaultExHandler handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter reporter;
        ReporterScope installed(&reporter);
        const WalkResult result = Walk(c.raise, [&] { handler.DispatchCurrentException(); });
        EXPECT_EQ(result.lastStageRan, c.swallowed);
        EXPECT_EQ(result.travelledUnchanged, !c.swallowed);
        EXPECT_EQ(reporter.mTexts, c.reported);
    }
}

} // namespace
