/*
 * Computes a graph's value by recursing from the root. EvaluateNode registers the node in the
 * memo, hands its operands to EvaluateOperator as an Arguments object, and the operator pulls
 * operands through Arguments::Evaluate, which leads back to EvaluateNode for a node without a
 * remembered result. The memo belongs to one EvaluateGraph call, while the nesting count and the
 * environments belong to the engine and carry over between calls. Guards undo each step even when
 * an exception passes through.
 */
#include "variables/GvOperatorEngine.h"

#include "variables/GvEnvironmentRegistry.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorGraph.h"

namespace {

// Undoes a step of an evaluation when it ends, whatever the outcome.
template <typename Undo>
class OnExit {
public:
    // Create the guard right after the step it undoes: a throw before that point then leaves
    // nothing to undo.
    explicit OnExit(Undo undo) : mUndo(undo) {}
    // A copy would run the undo a second time, for example lowering mNesting twice for one
    // increment.
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    // Also runs while an exception unwinds the stack, so the undo itself must not throw.
    ~OnExit() { mUndo(); }

private:
    Undo mUndo;
};

} // namespace

GvOperatorEngine::GvOperatorEngine() : mEnvironments(5), mNesting(0) {}

GvOperatorEngine::~GvOperatorEngine() = default;

void GvOperatorEngine::AddEnvironment(GAutoPtr<GvEnvironment> environment) {
    if (!environment.Get())
        return;
    // The id is read from the shared pointer because Release has already emptied the argument.
    const GSmartPtr<GvEnvironment> shared(environment.Release());
    mEnvironments.Set(shared->GetEnvironmentType(), shared);
}

GvEnvironment& GvOperatorEngine::GetEnvironment(const GName& id) {
    if (GSmartPtr<GvEnvironment>* found = mEnvironments.Find(id))
        return **found;
    GAutoPtr<GvEnvironment> created = CreateEnvironment(id);
    if (!created.Get())
        throw GvException(kGvUnknownEnvironment, id);
    // Read before the move below, after which created no longer holds the environment.
    const GName ownId = created->GetEnvironmentType();
    AddEnvironment(std::move(created));
    GSmartPtr<GvEnvironment>* stored = mEnvironments.Find(ownId);
    // A prototype that reports another id than it was filed under would be made again on every
    // request; its own id is what the engine keeps.
    if (!stored)
        throw GvException(kGvUnknownEnvironment, id);
    return **stored;
}

GvResultValue& GvOperatorEngine::EvaluateGraph(GvResultValue& result,
                                               const GvOperatorGraph& graph) {
    Memo memo;
    const GvNode root = graph.GetRoot();
    if (root.IsNull()) {
        result = GvResultValue(GvValue(), 0);
        return result;
    }
    return EvaluateNode(result, graph, memo, root);
}

GvResultValue& GvOperatorEngine::EvaluateNode(GvResultValue& result, const GvOperatorGraph& graph,
                                              Memo& memo, const GvNode& node) {
    const GvOperator* key = node.Get();
    if (memo.inProgress.Contains(key))
        throw GvException(kGvGraphHasCycle);
    // Both checks come before the increment, so a throw here leaves the count balanced. With the
    // limit at 2000, the 2000th nested node enters at a count of 1999 and the next one fails.
    if (mNesting >= kMaxNesting)
        throw GvException(kGvErrorEvaluatingVariable, node->GetOperatorType());
    ++mNesting;
    memo.inProgress.Add(key);
    const OnExit leave([&] {
        memo.inProgress.Remove(key);
        --mNesting;
    });

    Arguments arguments(*this, graph, memo, *node, graph.GetChildren(node));
    // The operator writes to a local value, so an operator that throws leaves neither a partial
    // result with the caller nor an entry in the memo.
    GvResultValue value;
    EvaluateOperator(value, *node, arguments);
    memo.results.Set(key, value);
    result = value;
    return result;
}

GvResultValue& GvOperatorEngine::EvaluateOperator(GvResultValue& result, GvOperator& op,
                                                  GvArguments& arguments) {
    GvEnvironment& environment = GetEnvironment(op.GetEnvironment());
    // Operands are evaluated inside op.Evaluate, so an environment can be entered again before it
    // is left; Enter and Leave pair up like brackets.
    environment.Enter();
    const OnExit leave([&] { environment.Leave(); });
    return op.Evaluate(result, environment, arguments);
}

GvOperatorEngine::Arguments::Arguments(GvOperatorEngine& engine, const GvOperatorGraph& graph,
                                       Memo& memo, const GvOperator& owner,
                                       const GTable<GvNode>& operands)
    : mEngine(engine), mGraph(graph), mMemo(memo), mOwner(owner), mOperands(operands) {}

GvOperatorEngine::Arguments::~Arguments() = default;

int32_t GvOperatorEngine::Arguments::GetCount() const {
    return mOperands.GetCount();
}

GvResultValue& GvOperatorEngine::Arguments::Evaluate(GvResultValue& result, int32_t index) {
    if (index < 0 || index >= mOperands.GetCount() || mOperands[index].IsNull())
        throw GvException(kGvMissingParameters, mOwner.GetOperatorType());
    const GvNode& node = mOperands[index];
    // For a node shared by two parents, the first request evaluates and stores it and the second
    // ends here. This lookup precedes EvaluateNode, which does not consult the results itself.
    if (const GvResultValue* known = mMemo.results.Find(node.Get())) {
        result = *known;
        return result;
    }
    return mEngine.EvaluateNode(result, mGraph, mMemo, node);
}
