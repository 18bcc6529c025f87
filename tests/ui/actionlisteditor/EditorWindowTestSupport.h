#pragma once

// An action-list editor window over a tool, as the view manager makes it: named test actions
// beside the visitor kit and the page-count check, lists written to scratch files, and the tree
// and its selection described as text.

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtModule.h"
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "tests/actiontool/EditorToolTestFixture.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/actionlisteditor/GmvActionListTreeView.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/output/GOVOutputVisitors.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace windowtest {

using editortest::At;
using editortest::Describe;

// Writes a list of the visitors (taken over) into a new file at path.
inline void WriteListFile(const std::string& path, const char* name, const char* description,
                          const std::vector<GOVisitorBase*>& visitors,
                          const char* password = nullptr, int32_t lockMode = 0) {
    GmAcquiredActionList copy;
    ASSERT_NE(copy.GetActionList(), nullptr);
    GmActionList& list = *copy.GetActionList();
    list.SetName(GString(name));
    list.SetDescription(GString(description));
    GmtVisitorNode root;
    for (GOVisitorBase* visitor : visitors)
        root.AppendChild(visitor);
    WriteVisitorTree(root, list);
    GmtVisitorNode::DeleteTree(root);
    if (password) {
        list.SetPassword(GBuffer(password, int32_t(std::string(password).size())));
        list.SetLockMode(lockMode);
    }
    copy.SetSourcePath(vvtest::PathOf(path));
    ASSERT_TRUE(copy.Commit());
}

class EditorWindowTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        // The kit registers the families installed before it starts.
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
        ASSERT_TRUE(GmtModuleInit());
        ASSERT_TRUE(GMOvModuleInit());
    }
    static void TearDownTestSuite() {
        GMOvModuleTerm();
        GmtModuleTerm();
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
    }

protected:
    void SetUp() override {
        mPrototypes = std::make_unique<ScopedTestPrototypes>(std::vector<TestPrototype>{
            {editortest::kA, GOVisitorBase::kChange, "A"},
            {editortest::kB, GOVisitorBase::kChange, "B"},
            {editortest::kC, GOVisitorBase::kChange, "C"},
            {editortest::kD, GOVisitorBase::kChange, "D"},
            {editortest::kE, GOVisitorBase::kChange, "E"},
            {editortest::kF, GOVisitorBase::kChange, "F"},
        });
    }
    void TearDown() override {
        mWindow.reset();
        mPrototypes.reset();
    }

    // A window on a new list of the actions, appended at the top level in order.
    void Open(std::initializer_list<int32_t> ids) {
        GAutoPtr<GmtActionListEditorTool> tool(new GmtActionListEditorTool());
        for (int32_t id : ids)
            ASSERT_TRUE(tool->InsertNewAction(id, tool->GetEndLocation())) << id;
        OpenTool(tool);
    }
    void OpenTool(GAutoPtr<GmtActionListEditorTool>& tool) {
        mWindow = std::make_unique<GmvActionListEditorWindow>(tool);
    }
    // A window on the list of the file, edited in a working copy.
    void OpenFile(const std::string& path) {
        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        GAutoPtr<GmtActionListEditorTool> tool(new GmtActionListEditorTool(acquired));
        OpenTool(tool);
    }

    GmtActionListEditorTool& Tool() const { return *mWindow->GetTool(); }
    GmvActionListTreeView& TreeView() const { return *mWindow->GetTreeView(); }
    std::string Tree() const { return Describe(Tool().GetRoot()); }
    std::string Selection() const {
        GTable<GTreePath> selected;
        TreeView().GetSelectedLocations(selected);
        return Describe(selected);
    }
    void Select(const GTable<GTreePath>& locations) { TreeView().SelectLocations(locations); }
    void Group(int32_t index, int32_t count) {
        GTable<GTreePath> selection;
        for (int32_t i = 0; i < count; ++i)
            selection.Append(At({index + i}));
        Tool().MakeGroup(selection);
        TreeView().RebuildTree();
    }

    std::unique_ptr<ScopedTestPrototypes> mPrototypes;
    std::unique_ptr<GmvActionListEditorWindow> mWindow;
};

} // namespace windowtest
