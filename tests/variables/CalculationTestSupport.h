#pragma once

#include "variables/GvNumberText.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"

#include "tests/variables/VariablesTestSupport.h"

#include <string>

// Calculation graphs written as trees: "add(ref(a),multiply(-1,2.5))". A constant shows its
// kind where it is no real ("text:x"), and its flags where they are not keyboard on, predefined
// off; a reference is "ref(name)" only in the reader's shape.
namespace vtest {

inline std::string CalculationTree(const GvOperatorGraph& graph, const GvNode& node,
                                   int depth = 0) {
    if (node.IsNull())
        return "null";
    if (depth > 200)
        return "...";
    const std::string type =
        Utf8(GString(node->GetOperatorType().Text(), GAsciiEncodingGet(), true));
    const std::string prefix = "com.ostrivo.operator.";
    const std::string shortType =
        type.compare(0, prefix.size(), prefix) == 0 ? type.substr(prefix.size()) : type;
    const GTable<GvNode>& children = graph.GetChildren(node);
    if (shortType == "constant") {
        const auto& constant = static_cast<const GvOperatorConstant&>(*node);
        std::string text;
        const GvValue& value = constant.GetValue();
        if (value.GetKind() == kGvReal)
            text = Utf8(ShortestRealText(value.GetReal()));
        else
            text = (value.GetKind() == kGvText ? "text:"
                                               : "kind" + std::to_string(value.GetKind()) + ":") +
                   Utf8(value.ToString());
        if (!constant.AllowsKeyboardInput() || constant.AllowsPredefined() ||
            constant.GetPredefined().GetCount() != 0)
            text += "{flags}";
        return text + (children.GetCount() ? "{children}" : "");
    }
    if (shortType == "variable" && children.GetCount() == 1 && !children[0].IsNull() &&
        children[0]->GetOperatorType() == GName(kGvConstantOperatorType)) {
        const auto& name = static_cast<const GvOperatorConstant&>(*children[0]);
        if (name.GetValue().GetKind() == kGvText && graph.GetChildren(children[0]).GetCount() == 0)
            return "ref(" + Utf8(name.GetValue().ToString()) + ")";
    }
    std::string text = shortType + "(";
    for (int32_t i = 0; i < children.GetCount(); ++i)
        text += (i ? "," : "") + CalculationTree(graph, children[i], depth + 1);
    return text + ")";
}

// The whole graph: its roots in order, separated by " | "; "empty" without nodes.
inline std::string CalculationTree(const GvOperatorGraph& graph) {
    const GTable<GvNode> roots = graph.GetRoots();
    if (roots.GetCount() == 0)
        return graph.GetEntryCount() == 0 ? "empty" : "noroot";
    std::string text;
    for (int32_t i = 0; i < roots.GetCount(); ++i)
        text += (i ? " | " : "") + CalculationTree(graph, roots[i]);
    return text;
}

} // namespace vtest
