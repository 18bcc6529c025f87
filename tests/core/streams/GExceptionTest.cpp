#include "core/streams/GException.h"

#include "../localization/LocalizationTestSupport.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GAllocator.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GCoreMessages.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GExceptionContext.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/streams/GExceptionHandler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using GExceptionTest = LocalizedTest;

constexpr int32_t kCouldNotRead = 2454;

TEST_F(GExceptionTest, FullMessageNamesOnlyTheInnermostContext) {
    struct Case {
        const char* name;
        std::vector<const char*> contexts;
        int32_t id;
        std::string expected;
    };
    const Case cases[] = {
        {"no context", {}, kCouldNotRead, "Could not read data from file"},
        {"one path",
         {"/data/in.pdf"},
         kCouldNotRead,
         "/data/in.pdf: Could not read data from file"},
        {"nested",
         {"/data/outer.pdf", "/data/inner.pdf"},
         kCouldNotRead,
         "/data/inner.pdf: Could not read data from file"},
        {"out of memory never captures",
         {"/data/in.pdf"},
         GException::kOutOfMemory,
         "Out of memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GString> texts(c.contexts.begin(), c.contexts.end());
        std::vector<std::unique_ptr<GExceptionContextScope>> scopes;
        for (const GString& text : texts)
            scopes.push_back(std::make_unique<GExceptionContextScope>(text));

        const GSimpleException e(c.id);
        EXPECT_EQ(e.GetErrorId(), c.id);
        EXPECT_EQ(Utf8(e.GetFullMessageText()), c.expected);
        while (!scopes.empty())
            scopes.pop_back();
        EXPECT_EQ(Utf8(e.GetFullMessageText()), c.expected) << "fixed when made";
    }
    EXPECT_TRUE(CaptureExceptionContext().IsEmpty());
}

TEST_F(GExceptionTest, ContextTextIsTakenWhenTheExceptionIsMade) {
    GString path("/data/first.pdf");
    const GExceptionContextScope scope(path);
    const GException general;
    const GAbortException abort;
    path = GString("/data/changed.pdf");

    EXPECT_EQ(general.GetErrorId(), GException::kGeneral);
    EXPECT_EQ(Utf8(general.GetFullMessageText()), "/data/first.pdf: General Exception");
    EXPECT_EQ(Utf8(abort.GetFullMessageText()), "/data/first.pdf: Action has been canceled");
    EXPECT_EQ(Utf8(abort.GetMessageText()), "Action has been canceled");
}

// File operations push the path they work on; the path's text is taken when the failure is made,
// so a path changed or gone afterwards does not change the report.
TEST_F(GExceptionTest, PathContextPrefixesTheMessage) {
    std::unique_ptr<GSimpleException> made;
    {
        GPathName path("/data/./in dir/a.pdf");
        const GExceptionContextScope scope(path);
        made = std::make_unique<GSimpleException>(kCouldNotRead);
        path.SetFileName(GString("b.pdf"));
        const GSimpleException later(kCouldNotRead);
        EXPECT_EQ(Utf8(later.GetFullMessageText()),
                  "/data/in dir/b.pdf: Could not read data from file");
    }
    EXPECT_EQ(Utf8(made->GetFullMessageText()),
              "/data/in dir/a.pdf: Could not read data from file");
    EXPECT_TRUE(CaptureExceptionContext().IsEmpty()) << "the scope popped its entry";
}

// A handler far from the failing scope often copies the exception (into a queue, an exception
// pointer, a result): the copy must still name the file the failure was about.
TEST_F(GExceptionTest, CopyKeepsTheOriginalContext) {
    std::unique_ptr<GSimpleException> original;
    std::unique_ptr<GMemoryException> memory;
    {
        const GString path("/data/in.pdf");
        const GExceptionContextScope scope(path);
        original = std::make_unique<GSimpleException>(kCouldNotRead);
        memory = std::make_unique<GMemoryException>();
    }
    const GString other("/data/other.pdf");
    const GExceptionContextScope scope(other);

    const GSimpleException copy(*original);
    EXPECT_EQ(Utf8(copy.GetFullMessageText()), "/data/in.pdf: Could not read data from file");
    GSimpleException assigned(2450);
    assigned = *original;
    EXPECT_EQ(Utf8(assigned.GetFullMessageText()), "/data/in.pdf: Could not read data from file");

    const GMemoryException memoryCopy(*memory);
    EXPECT_EQ(Utf8(memoryCopy.GetFullMessageText()), "Out of memory");
    EXPECT_STREQ(memoryCopy.what(), "bad allocation");

    const GCustomException custom(kCouldNotRead, GString("Server said no"));
    const GCustomException customCopy(custom);
    EXPECT_EQ(Utf8(customCopy.GetFullMessageText()), "/data/other.pdf: Server said no");
}

// Describing the context must not turn the failure being reported into an out-of-memory one.
TEST_F(GExceptionTest, RunningOutOfMemoryWhileDescribingLosesOnlyTheContext) {
    GAllocator::Get(); // the pool's own new-handler is in place, as in the program
    const std::new_handler before = std::get_new_handler();
    // Large enough to come from the heap, where the failure is injected.
    const GString path = GString::FromStdString(std::string(4000, 'p'), GUtf8EncodingGet());
    const GExceptionContextScope scope(path);

    GAllocator::InjectHeapFailures(1);
    const GSimpleException made(kCouldNotRead);
    EXPECT_EQ(Utf8(made.GetFullMessageText()), "Could not read data from file");
    EXPECT_EQ(std::get_new_handler(), before);

    const GSimpleException withContext(kCouldNotRead);
    GAllocator::InjectHeapFailures(1);
    const GSimpleException copy(withContext);
    GAllocator::InjectHeapFailures(0);
    EXPECT_EQ(copy.GetErrorId(), kCouldNotRead);
    EXPECT_EQ(Utf8(copy.GetFullMessageText()), "Could not read data from file");
    EXPECT_EQ(std::get_new_handler(), before);
}

TEST_F(GExceptionTest, CustomExceptionPrefersItsText) {
    struct Case {
        int32_t id;
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {kCouldNotRead, "Server said no", "Server said no"},
        {900999, "Server said no", "Server said no"},
        {kCouldNotRead, "", "Could not read data from file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const GCustomException e(c.id, GString(c.text));
        EXPECT_EQ(e.GetErrorId(), c.id);
        EXPECT_EQ(Utf8(e.GetMessageText()), c.expected);
    }
}

// Library and server messages are often built over a buffer the caller reuses or frees right
// after the throw; the exception must not read through it.
TEST_F(GExceptionTest, CustomExceptionKeepsItsOwnText) {
    struct Case {
        const char* name;
        bool freeBuffer;
    };
    const Case cases[] = {{"buffer overwritten", false}, {"buffer freed", true}};
    const std::string message = "Server said no";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto storage = std::make_unique<char[]>(message.size());
        std::memcpy(storage.get(), message.data(), message.size());
        try {
            GBuffer borrowed;
            borrowed.AssignBorrowed(storage.get(), static_cast<int32_t>(message.size()));
            throw GCustomException(kCouldNotRead, GString(borrowed, GUtf8EncodingGet(), true));
        } catch (const GCustomException& e) {
            std::memset(storage.get(), 'x', message.size());
            if (c.freeBuffer)
                storage.reset();
            EXPECT_EQ(Utf8(e.GetMessageText()), message);
            EXPECT_EQ(Utf8(GCustomException(e).GetMessageText()), message);
        }
    }
}

class RecordingHandler : public GExceptionHandler {
public:
    void OnSimpleException(const GSimpleException& e) override { Record("simple", e); }
    void OnMemoryException(const GMemoryException& e) override { Record("memory", e); }
    void OnException(const GException& e) override { Record("general", e); }

    std::string mSlot;
    int32_t mId = 0;

private:
    void Record(const char* slot, const GException& e) {
        mSlot = slot;
        mId = e.GetErrorId();
    }
};

TEST_F(GExceptionTest, DispatchSortsByClass) {
    struct Case {
        const char* name;
        void (*raise)();
        std::string slot; // empty: the exception travels on
        int32_t id;
    };
    const Case cases[] = {
        {"memory", [] { throw GMemoryException(); }, "memory", GException::kOutOfMemory},
        {"simple", [] { throw GSimpleException(kCouldNotRead); }, "simple", kCouldNotRead},
        {"general", [] { throw GException(2452); }, "general", 2452},
        {"custom", [] { throw GCustomException(2455, GString("zlib")); }, "general", 2455},
        {"system", [] { throw PPosixSystemException(ENOENT); }, "general",
         GException::kUnixSystemError},
        {"abort", [] { throw GAbortException(); }, "", 0},
        {"foreign", [] { throw std::runtime_error("x"); }, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHandler handler;
        bool travelled = false;
        try {
            try {
                c.raise();
            } catch (...) {
                handler.DispatchCurrentException();
            }
        } catch (...) {
            travelled = true;
        }
        EXPECT_EQ(handler.mSlot, c.slot);
        EXPECT_EQ(handler.mId, c.id);
        EXPECT_EQ(travelled, c.slot.empty());
    }
}

// A handler that does not override HandleException must not swallow anything: the very object
// in flight reaches the outer handler, and no slot of the handler is called.
TEST_F(GExceptionTest, DefaultHandleExceptionLetsTheFailureTravelOn) {
    RecordingHandler handler;
    const GException* inner = nullptr;
    const GException* outer = nullptr;
    try {
        try {
            throw GSimpleException(kCouldNotRead);
        } catch (const GException& e) {
            inner = &e;
            handler.HandleException();
        }
    } catch (const GSimpleException& e) {
        outer = &e;
    }
    EXPECT_NE(outer, nullptr);
    EXPECT_EQ(outer, inner);
    EXPECT_EQ(handler.mSlot, "");
}

// Handlers written for the three sorting slots alone still see a generic failure, and a
// report-and-rethrow still lets the failure travel on.
TEST_F(GExceptionTest, ModelOperationsDefaultToTheSortingSlots) {
    RecordingHandler handler;
    handler.HandleGeneric(GSimpleException(kCouldNotRead));
    EXPECT_EQ(handler.mSlot, "general");
    EXPECT_EQ(handler.mId, kCouldNotRead);

    RecordingHandler reporting;
    reporting.Report(GException(2452));
    EXPECT_EQ(reporting.mSlot, "");
    bool travelled = false;
    try {
        try {
            throw GException(2452);
        } catch (const GException& e) {
            reporting.ReportAndRethrow(e);
        }
    } catch (const GException& e) {
        travelled = e.GetErrorId() == 2452;
    }
    EXPECT_TRUE(travelled);
    EXPECT_EQ(reporting.mSlot, "");
}

TEST_F(GExceptionTest, SystemMessageDropsOneTrailingLineEnd) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"Access is denied.\r\n", "Access is denied."},
        {"Two\r\n\r\n", "Two\r\n"},
        {"\r\n", ""},
        {"\n", "\n"},
        {"x", "x"},
        {"Ends in LF\n", "Ends in LF\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GString text(c.text);
        const GLocalizedMessage m = PPosixSystemException::MessageFromSystemText(&text, 5, 0);
        EXPECT_EQ(Utf8(m.GetText()), c.expected);
    }

    const GLocalizedMessage fallback =
        PPosixSystemException::MessageFromSystemText(nullptr, 0xFFFFFFFEu, 0x80000001u);
    EXPECT_EQ(Utf8(fallback.GetText()),
              "Get system error string for error code -2 failed with error code 2147483649");
}

TEST_F(GExceptionTest, SystemExceptionReportsTheLibraryText) {
    const GString path("/data/missing.pdf");
    const GExceptionContextScope scope(path);
    const PPosixSystemException e(ENOENT);
    const PPosixSystemException copy(e);

    EXPECT_EQ(copy.GetErrorId(), 40074);
    EXPECT_EQ(Utf8(copy.GetMessageText()), "No such file or directory");
    EXPECT_EQ(Utf8(copy.GetFullMessageText()), "/data/missing.pdf: No such file or directory");
    EXPECT_FALSE(PPosixSystemException(999999).GetMessageText().IsEmpty());
}

TEST_F(GExceptionTest, CoreMessagesAreRegisteredInEnglish) {
    struct Case {
        int32_t id;
        std::string expected;
    };
    const Case cases[] = {
        {2450, "General Exception"},
        {2464, "Could not write data to file"},
        {40014, "Directory is not empty (or: One or more files are open or File is busy )"},
        {40074, "A UNIX System Error has occurred"},
        {40091, std::string("Internal error. Files are not locked. Please contact Ostrivo "
                            "Support (") +
                    kSupportWebAddress + ")."},
        {40256, "System error, contact your System Administrator: \"Error creating thread\""},
        {40290, "Buffer too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Utf8(GetLocalizedString(c.id)), c.expected);
    }
    EXPECT_EQ(FindStringTable(GString("enUS"))->Count(), 149);

    GLocalizedMessage moving(40075);
    moving.AddArgument(GString("a"));
    moving.AddArgument(GString("b"));
    EXPECT_EQ(Utf8(moving.GetText()), "Moving a to b");
}

} // namespace
