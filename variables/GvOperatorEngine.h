#pragma once

#include "variables/GvOperator.h"
#include "variables/GvResultValue.h"

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"

#include <cstdint>

class GvOperatorGraph;

// Evaluates operator graphs from their roots. Operators ask for their operands one at a time, so
// branches nobody asks for cost nothing, and within one evaluation of a graph each node is
// evaluated once, however many parents share it. The engine owns the environments its operators
// run in: those it was given, and those it made from the environment registry on first request.
class GvOperatorEngine {
public:
    // The state of one evaluation of a graph: results by node identity, and the nodes whose
    // evaluation has started and not ended, so that a graph that leads back into a node under
    // evaluation fails instead of recursing without end.
    struct Memo {
        GDict<const GvOperator*, GvResultValue> results{5};
        GSet<const GvOperator*> inProgress{5};
    };

    class Arguments;

    GvOperatorEngine();
    GvOperatorEngine(const GvOperatorEngine&) = delete;
    GvOperatorEngine& operator=(const GvOperatorEngine&) = delete;
    ~GvOperatorEngine();

    // Takes the environment over, replacing one of the same id.
    void AddEnvironment(GAutoPtr<GvEnvironment> environment);
    // Throws GvException 4380102 when the engine lacks the environment and the registry cannot
    // make it.
    GvEnvironment& GetEnvironment(const GName& id);

    // The root's value; an empty value of dimension 0 without a root. Throws 4380109 for a graph
    // with several roots.
    GvResultValue& EvaluateGraph(GvResultValue& result, const GvOperatorGraph& graph);
    // Throws 4380110 when the node is already under evaluation (a cycle), and 4380104 when
    // operands nest deeper than kMaxNesting.
    GvResultValue& EvaluateNode(GvResultValue& result, const GvOperatorGraph& graph, Memo& memo,
                                const GvNode& node);
    GvResultValue& EvaluateOperator(GvResultValue& result, GvOperator& op, GvArguments& arguments);

    // Nested evaluations (operands, and variables referring to variables) run on the stack;
    // graphs and chains of references read from files could otherwise exhaust it.
    static constexpr int32_t kMaxNesting = 2000;

private:
    GDict<GName, GSmartPtr<GvEnvironment>> mEnvironments;
    int32_t mNesting;
};

// The operands of one node: a copy of its child list taken when the node's evaluation starts.
class GvOperatorEngine::Arguments : public GvArguments {
public:
    Arguments(GvOperatorEngine& engine, const GvOperatorGraph& graph, Memo& memo,
              const GvOperator& owner, const GTable<GvNode>& operands);
    ~Arguments() override;

    int32_t GetCount() const override;
    // The operand's remembered result, or its evaluation. An index outside the operands, or an
    // empty slot, throws GvException 4380113 naming the asking operator's type.
    GvResultValue& Evaluate(GvResultValue& result, int32_t index) override;

private:
    GvOperatorEngine& mEngine;
    const GvOperatorGraph& mGraph;
    Memo& mMemo;
    const GvOperator& mOwner;
    GTable<GvNode> mOperands;
};
