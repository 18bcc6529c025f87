/*
 * Turns nested expressions into operator graphs and collects them in a variable set. K, Op, Node
 * and Ref only describe a tree; Build walks it recursively to create the operators, and MakeSet
 * stores one such graph per definition.
 */
#pragma once

#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvResultValue.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include "tests/variables/VariablesTestSupport.h"

#include <memory>
#include <string>
#include <vector>

// Graphs written as nested expressions, and sets of variables defined by them.
namespace vtest {

// An operator (by its id's suffix, or a node made elsewhere) with its operands, or a constant.
struct Expr {
    // Build takes node first, then op; value counts only when node is null and op is empty.
    std::string op;
    GvValue value;
    GvNode node;
    std::vector<Expr> operands;
};

inline Expr K(const GvValue& value) {
    Expr e;
    e.value = value;
    return e;
}
// The constant holds text, even for digits: K("2.5") is not a real.
inline Expr K(const char* text) {
    return K(GvValue(Text(text)));
}
inline Expr Op(const char* suffix, std::vector<Expr> operands = {}) {
    Expr e;
    e.op = suffix;
    e.operands = std::move(operands);
    return e;
}
inline Expr Node(const GvNode& node, std::vector<Expr> operands = {}) {
    Expr e;
    e.node = node;
    e.operands = std::move(operands);
    return e;
}
// A reference to another variable, in the shape the editors write.
inline Expr Ref(const char* name) {
    return Op("variable", {K(name)});
}

// Returns the node made for e, so the caller can attach it to its parent. Ref("a") gives a
// com.ostrivo.operator.variable node with one constant child holding "a".
inline GvNode Build(GvOperatorGraph& graph, const Expr& e) {
    GvNode node = e.node;
    if (node.IsNull() && e.op.empty())
        node = GvNode(
            new GvOperatorConstant(e.value, true, false, GTable<GvOperatorConstant::Item>()));
    if (node.IsNull())
        node = CreateOperatorNode(GName(("com.ostrivo.operator." + e.op).c_str()));
    // Needed for a root without operands, which no AddChild call would bring into the graph.
    graph.AddNode(node);
    for (const Expr& operand : e.operands)
        graph.AddChild(node, Build(graph, operand));
    return node;
}

inline GSmartPtr<GvOperatorGraph> Graph(const Expr& e) {
    GSmartPtr<GvOperatorGraph> graph(new GvOperatorGraph());
    Build(*graph, e);
    return graph;
}

struct Definition {
    const char* name;
    int32_t resultType;
    const char* defaultUnit;
    Expr expr;
};

inline std::unique_ptr<GvVariableSet> MakeSet(const std::vector<Definition>& definitions) {
    auto set = std::make_unique<GvVariableSet>();
    set->SetName(Text("Sizes"));
    for (const Definition& d : definitions) {
        // The variable is added first, since the unit and the graph are then assigned to it by
        // name.
        set->AddVariable(Text(d.name), GName(kGvSourceTypeInline), d.resultType);
        set->SetDefaultUnit(Text(d.name), Text(d.defaultUnit));
        set->SetGraph(Text(d.name), Graph(d.expr));
    }
    return set;
}

} // namespace vtest
