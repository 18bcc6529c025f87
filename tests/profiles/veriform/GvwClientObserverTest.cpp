/*
 * Checks how observers register entry types with the installed service and give them up when
 * destroyed, how the service hook answers with and without a service, and how entry type versions
 * are split into numbers. A ServiceDouble on the stack is the service for its scope and logs the
 * calls an observer causes. The tests expect the hook to be empty when they start, so a double
 * must not outlive its test.
 */
#include "profiles/veriform/GvwClientObserver.h"
#include "core/streams/GException.h"
#include "profiles/veriform/GvwClient.h"
#include "tests/profiles/veriform/VeriformServiceDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using veriformdouble::Bytes;
using veriformdouble::ServiceDouble;
using Call = ServiceDouble::Call;

// An observer that ignores its events, because these tests look only at its registrations.
class Listener : public GvwClientObserver {
public:
    void Notify(const GvwEvent&) override {}
};

// The version is the same for each type; the call log compares only type ids.
GvwEntryType TypeOf(const std::string& id) {
    GvwEntryType type;
    type.mTypeID = Bytes(id);
    type.mVersion = Bytes("1.0");
    return type;
}

TEST(GvwClientObserverTest, UnregistersEveryTypeTheLastRegisteredFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {"never registered", {}},
        {"one type", {"com.example.a"}},
        {"two types", {"com.example.a", "com.example.b"}},
        {"the same type twice", {"com.example.a", "com.example.a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceDouble service;
        auto listener = std::make_unique<Listener>();
        // Kept for comparison with the logged addresses after the observer is gone; it is not
        // dereferenced.
        const Listener* const address = listener.get();
        for (const std::string& type : c.types)
            listener->Register(TypeOf(type));
        // The destructor does the unregistering, so it has to run while the service is still
        // installed.
        listener.reset();

        std::vector<Call> expected;
        for (const std::string& type : c.types)
            expected.push_back({true, address, type});
        // For types a and b the log reads +a +b -b -a. A type registered twice is also
        // unregistered twice: +a +a -a -a.
        for (auto it = c.types.rbegin(); it != c.types.rend(); ++it)
            expected.push_back({false, address, *it});
        EXPECT_EQ(service.Calls(), expected);
    }
}

TEST(GvwClientObserverTest, WithoutAServiceNothingIsRegisteredOrLaterUnregistered) {
    // A service left installed would receive the registration below and make the test meaningless.
    ASSERT_EQ(GetVeriformService(), nullptr);
    auto listener = std::make_unique<Listener>();
    listener->Register(TypeOf("com.example.a"));
    EXPECT_EQ(listener->GetRegisteredTypes().GetCount(), 0);

    // A service installed afterwards never heard of the observer and is not asked to forget it.
    ServiceDouble service;
    listener.reset();
    EXPECT_TRUE(service.Calls().empty());
}

TEST(GvwClientObserverTest, TheHookAnswersTheInstalledServiceAndRequiringNoneRaises) {
    EXPECT_EQ(GetVeriformService(), nullptr);
    EXPECT_THROW(RequireVeriformService(), GException);
    // Calls it again because EXPECT_THROW above does not hand out the exception whose id is wanted
    // here.
    try {
        RequireVeriformService();
    } catch (const GException& exception) {
        EXPECT_EQ(exception.GetErrorId(), kVeriformServiceMissingMessage);
    }
    {
        ServiceDouble service;
        EXPECT_EQ(GetVeriformService(), &service);
        EXPECT_EQ(&RequireVeriformService(), &service);
    }
    EXPECT_EQ(GetVeriformService(), nullptr);
}

TEST(GvwClientObserverTest, EntryTypeVersionsSplitAtTheFullStop) {
    struct Case {
        const char* version;
        int32_t major;
        int32_t minor;
    };
    // The major number is what stands before the first full stop, the minor what follows it up to
    // the next, so "1.2.3" gives 1 and 2. A missing or non-numeric part counts as 0, and a number
    // too large for int32_t stops at 2147483647.
    const Case cases[] = {
        {"1.0", 1, 0},   {"1.7", 1, 7},
        {"2.0", 2, 0},   {"10.25", 10, 25},
        {"1", 1, 0},     {"", 0, 0},
        {".5", 0, 5},    {"x.y", 0, 0},
        {"1.2.3", 1, 2}, {"99999999999.1", 2147483647, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GvwEntryType type;
        type.mVersion = Bytes(c.version);
        EXPECT_EQ(type.GetMajorVersion(), c.major);
        EXPECT_EQ(type.GetMinorVersion(), c.minor);
    }
}

} // namespace
