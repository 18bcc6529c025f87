#pragma once

// Operator trees of rule-based variables written as text, for building graphs and comparing
// them: "if(equals(variable('A'), '1'), 'x', fail)". An operator is the last part of its type id
// ("com.ostrivo.operator.equals" is equals), followed by its children in parentheses when it has
// any; a constant is its value's text in single quotes ('' for the empty value); an empty slot
// is ~. A constant with operands (which no rule has) shows them as an operator does.

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "ui/GQUIStringConversion.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorInRange.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorVariable.h"

#include <stdexcept>
#include <string>

namespace rgtext {

inline const std::string& Prefix() {
    static const std::string prefix = "com.ostrivo.operator.";
    return prefix;
}

inline GvNode NewOperator(const std::string& name) {
    if (name == "variable")
        return GvNode(new GvOperatorVariable());
    if (name == "fail")
        return GvNode(new GvOperatorFail());
    if (name == "inrange")
        return GvNode(new GvOperatorInRange());
    return CreateOperatorNode(GName((Prefix() + name).c_str()));
}

inline GvNode Constant(const std::string& text) {
    GvValue value;
    if (!text.empty())
        value = GvValue(GStringFromQString(QString::fromStdString(text), false));
    return GvNode(new GvOperatorConstant(value, true, false, GTable<GvOperatorConstant::Item>()));
}

class Parser {
public:
    Parser(GvOperatorGraph& graph, const std::string& text) : mGraph(graph), mText(text) {}

    GvNode Parse() {
        GvNode node = Node();
        Blanks();
        if (mAt != mText.size())
            throw std::runtime_error("text after the tree: " + mText.substr(mAt));
        return node;
    }

private:
    static bool IsNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.';
    }

    void Blanks() {
        while (mAt < mText.size() && mText[mAt] == ' ')
            ++mAt;
    }

    GvNode Node() {
        Blanks();
        if (mAt >= mText.size())
            throw std::runtime_error("tree ends early");
        if (mText[mAt] == '~') {
            ++mAt;
            return GvNode();
        }
        if (mText[mAt] == '\'') {
            const size_t end = mText.find('\'', mAt + 1);
            if (end == std::string::npos)
                throw std::runtime_error("unterminated constant");
            const std::string value = mText.substr(mAt + 1, end - mAt - 1);
            mAt = end + 1;
            return Constant(value);
        }
        const size_t start = mAt;
        while (mAt < mText.size() && IsNameChar(mText[mAt]))
            ++mAt;
        if (start == mAt)
            throw std::runtime_error("no operator at " + mText.substr(start));
        const GvNode node = NewOperator(mText.substr(start, mAt - start));
        Blanks();
        if (mAt < mText.size() && mText[mAt] == '(') {
            ++mAt;
            mGraph.AddNode(node);
            for (;;) {
                mGraph.AddChild(node, Node());
                Blanks();
                if (mAt < mText.size() && mText[mAt] == ',') {
                    ++mAt;
                    continue;
                }
                if (mAt < mText.size() && mText[mAt] == ')') {
                    ++mAt;
                    break;
                }
                throw std::runtime_error("expected , or ) at " + mText.substr(mAt));
            }
        }
        return node;
    }

    GvOperatorGraph& mGraph;
    const std::string& mText;
    size_t mAt = 0;
};

// Replaces the graph's content by the tree; answers its root.
inline GvNode Build(GvOperatorGraph& graph, const std::string& text) {
    graph.Clear();
    const GvNode root = Parser(graph, text).Parse();
    graph.AddNode(root);
    return root;
}

inline std::string Dump(const GvOperatorGraph& graph, const GvNode& node, int depth = 0) {
    if (node.IsNull())
        return "~";
    if (depth > 200)
        return "...";
    std::string type;
    if (const auto* constant = dynamic_cast<const GvOperatorConstant*>(node.Get())) {
        type = "'" + QStringFromGString(constant->GetValue().ToString()).toStdString() + "'";
    } else {
        const GBuffer& id = node->GetOperatorType().Text();
        type.assign(id.Data(), size_t(id.Length()));
        if (type.compare(0, Prefix().size(), Prefix()) == 0)
            type = type.substr(Prefix().size());
    }
    const GTable<GvNode>& children = graph.GetChildren(node);
    if (children.GetCount() == 0)
        return type;
    std::string text = type + "(";
    for (int32_t i = 0; i < children.GetCount(); ++i)
        text += (i ? ", " : "") + Dump(graph, children[i], depth + 1);
    return text + ")";
}

// The whole graph: its roots' trees, joined by " | " when there are several.
inline std::string Dump(const GvOperatorGraph& graph) {
    const GTable<GvNode> roots = graph.GetRoots();
    std::string text;
    for (int32_t i = 0; i < roots.GetCount(); ++i)
        text += (i ? " | " : "") + Dump(graph, roots[i]);
    return text;
}

} // namespace rgtext
