#pragma once

// An action-list editor tool on a new list, with named test actions registered beside the
// visitor kit, and the tree described as text: a test action by its name, a kit action as
// "#id", a group as "G[...]".

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtModule.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "tests/actiontool/ActionToolTestVisitors.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVCosmeticGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace editortest {

// Test actions; the kit brings the select operators (1215 select all, 1216 OR), the roll (4824),
// the split (4882) and the group (4724).
constexpr int32_t kA = 91001;
constexpr int32_t kB = 91002;
constexpr int32_t kC = 91003;
constexpr int32_t kD = 91004;
constexpr int32_t kE = 91005;
constexpr int32_t kF = 91006;
constexpr int32_t kInternal = 91007;
constexpr int32_t kSelect = 91008;
constexpr int32_t kInform = 91009;
constexpr int32_t kUnknown = 91999;
constexpr int32_t kSelectAll = 1215;
constexpr int32_t kOr = 1216;

inline GTreePath At(std::initializer_list<int32_t> indexes) {
    GTreePath path;
    for (int32_t index : indexes)
        path.Append(index);
    return path;
}

inline std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

inline std::string Describe(const GmtVisitorNode& node) {
    std::string out;
    for (int32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
        const GmtVisitorNode& child = *node.GetChildren()[i];
        if (i > 0)
            out += " ";
        const GOVisitorBase* visitor = child.GetVisitor();
        if (visitor->GetID() == GOVCosmeticGroup::kVisitorID) {
            out += "G[" + Describe(child) + "]";
        } else if (visitor->GetID() / 1000 == 91) {
            GString name;
            visitor->GetName(name);
            out += Text(name);
        } else {
            out += "#" + std::to_string(visitor->GetID());
        }
    }
    return out;
}

inline std::string Describe(const GTable<GTreePath>& locations) {
    std::string out;
    for (int32_t i = 0; i < locations.GetCount(); ++i) {
        out += i > 0 ? " (" : "(";
        for (int32_t j = 0; j < locations[i].GetCount(); ++j)
            out += (j > 0 ? "," : "") + std::to_string(locations[i][j]);
        out += ")";
    }
    return out;
}

class EditorToolTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { ASSERT_TRUE(GmtModuleInit()); }
    static void TearDownTestSuite() { GmtModuleTerm(); }

protected:
    void SetUp() override {
        mPrototypes = std::make_unique<ScopedTestPrototypes>(std::vector<TestPrototype>{
            {kA, GOVisitorBase::kChange, "A"},
            {kB, GOVisitorBase::kChange, "B"},
            {kC, GOVisitorBase::kChange, "C"},
            {kD, GOVisitorBase::kChange, "D"},
            {kE, GOVisitorBase::kChange, "E"},
            {kF, GOVisitorBase::kChange, "F"},
            {kInternal, GOVisitorBase::kInternal, "I"},
            {kSelect, GOVisitorBase::kSelect, "S"},
            {kInform, GOVisitorBase::kInform, "N"},
        });
        mTool = std::make_unique<GmtActionListEditorTool>();
    }
    void TearDown() override {
        mTool.reset();
        mPrototypes.reset();
    }

public:
    // Appends the actions at the top level, in order.
    void Append(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids)
            ASSERT_TRUE(mTool->InsertNewAction(id, mTool->GetEndLocation())) << id;
    }
    // Turns the top-level node at index into a group of the next count nodes.
    void Group(int32_t index, int32_t count) {
        GTable<GTreePath> selection;
        for (int32_t i = 0; i < count; ++i)
            selection.Append(At({index + i}));
        mTool->MakeGroup(selection);
    }
    std::string Tree() const { return Describe(mTool->GetRoot()); }

    std::unique_ptr<ScopedTestPrototypes> mPrototypes;
    std::unique_ptr<GmtActionListEditorTool> mTool;
};

} // namespace editortest
