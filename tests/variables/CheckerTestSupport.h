#pragma once

#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableChecker.h"
#include "variables/GvVariableTypes.h"

#include "tests/variables/VariablesTestSupport.h"

#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"

#include <mutex>
#include <string>
#include <vector>

// Checkers the tests register beside those of the program, and graphs that refer to variables.
namespace vtest {

// Rejects every variable of its type, counting its calls; it understands the given version.
class RejectingChecker : public GvVariableChecker {
public:
    RejectingChecker(const char* message, int32_t version) : mMessage(message), mVersion(version) {}
    int32_t Check(const GvVariableSet&, const GvVariable&, GString& message) override {
        ++mCalls;
        message = GString(mMessage);
        return 1;
    }
    int32_t GetSupportedVersion() const override { return mVersion; }
    int32_t Calls() const { return mCalls; }

private:
    const char* mMessage;
    int32_t mVersion;
    int32_t mCalls = 0;
};

// Runs for every variable; rejects only those whose name starts with "generic-reject".
class GenericTestChecker : public GvVariableChecker {
public:
    int32_t Check(const GvVariableSet&, const GvVariable& variable, GString& message) override {
        message = GString();
        if (Utf8(variable.Name).rfind("generic-reject", 0) == 0)
            message = GString("generic says no");
        return message.IsEmpty() ? 0 : 1;
    }
    int32_t GetSupportedVersion() const override { return 1; }
};

inline const char* const kRejectingType = "test.checker.rejecting";
inline const char* const kTwoCheckersType = "test.checker.two";

struct TestCheckers {
    GSmartPtr<GvVariableChecker> rejecting;
};

// The inline type gets its dummy as the editor views register it; the test types get theirs.
// The registry is filled once per process, as at start-up.
inline TestCheckers& RegisterTestCheckers() {
    static TestCheckers checkers;
    static std::once_flag once;
    std::call_once(once, [] {
        GvVariableChecker::RegisterDummy(GName(kGvSourceTypeInline));
        checkers.rejecting =
            GSmartPtr<GvVariableChecker>(new RejectingChecker("rejected by type", 1));
        GvVariableChecker::Register(GName(kRejectingType), checkers.rejecting);
        GvVariableChecker::Register(
            GName(kTwoCheckersType),
            GSmartPtr<GvVariableChecker>(new RejectingChecker("first of two", 3)));
        GvVariableChecker::Register(
            GName(kTwoCheckersType),
            GSmartPtr<GvVariableChecker>(new RejectingChecker("second of two", 1)));
        // An empty type id makes the checker generic.
        GvVariableChecker::Register(GName(""),
                                    GSmartPtr<GvVariableChecker>(new GenericTestChecker()));
    });
    return checkers;
}

inline GvNode Constant(const char* text) {
    return GvNode(new GvOperatorConstant(GvValue(text), false, false, {}));
}

// A variable operator naming the variable by a constant operand.
inline GvNode VariableReference(GvOperatorGraph& graph, const char* name) {
    const GvNode node = CreateOperatorNode(GName("com.ostrivo.operator.variable"));
    graph.AddChild(node, Constant(name));
    return node;
}

// A graph whose root refers to the named variables in order (an addition of them when there are
// several), or a constant root when there are none.
inline GSmartPtr<GvOperatorGraph> GraphReferring(const std::vector<const char*>& names) {
    GSmartPtr<GvOperatorGraph> graph(new GvOperatorGraph());
    if (names.empty()) {
        graph->AddNode(Constant("1"));
    } else if (names.size() == 1) {
        VariableReference(*graph, names[0]);
    } else {
        const GvNode root = CreateAddOperator();
        for (const char* name : names)
            graph->AddChild(root, VariableReference(*graph, name));
    }
    return graph;
}

} // namespace vtest
