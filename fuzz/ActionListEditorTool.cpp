// Opens the input bytes as an action-list file in an editor tool, as the editor does: acquiring a
// working copy, building the tree, showing and checking it, analysing the marks of its last
// action, writing the tree back into the list and reading that again. Hostile files may be
// refused with the layers' exceptions, never crash, hang or grow without bound; a tree the tool
// wrote back reads again to the same shape.
#include "actiontool/GmtActionListDisplayNode.h"
#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtModule.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every node in walk order as its id and child count; without recursion, as groups may nest as
// deep as the file has records.
std::string Shape(const GmtVisitorNode& root) {
    std::string out;
    std::vector<const GmtVisitorNode*> pending{&root};
    while (!pending.empty()) {
        const GmtVisitorNode* node = pending.back();
        pending.pop_back();
        const GOVisitorBase* visitor = node->GetVisitor();
        out += std::to_string(visitor ? visitor->GetID() : 0) + ":" +
               std::to_string(node->GetChildren().GetCount()) + " ";
        for (int32_t i = node->GetChildren().GetCount() - 1; i >= 0; --i)
            pending.push_back(node->GetChildren()[i]);
    }
    return out;
}

struct Tree {
    GmtVisitorNode mRoot;
    ~Tree() { GmtVisitorNode::DeleteTree(mRoot); }
};

void Exercise(const GPathName& path) {
    GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(path));
    GmtActionListEditorTool tool(acquired);
    GmtActionListDisplayNode display;
    tool.FillDisplayTree(display);
    GString message;
    int32_t position = 0;
    tool.ValidateActions(message, position);
    const GTable<GTreePath> all = GmtVisitorNode::GetDescendantLocations(tool.GetRoot());
    if (all.GetCount() > 0)
        tool.GetOperandMark(all[all.GetCount() - 1], all[0]);
    tool.GetFirstActionLocation();

    const std::string shape = Shape(tool.GetRoot());
    tool.WriteTreeToList();
    Tree again;
    const int32_t status = BuildTree(tool.GetList(), again.mRoot, nullptr);
    Check((status & ~kTreeStatusUnreadable) == 0);
    Check(Shape(again.mRoot) == shape);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-actionlisteditor");
    static const bool started = [] {
        const bool ok = GmtModuleInit();
        // The prototypes go before the leak check looks.
        std::atexit([] { GmtModuleTerm(); });
        return ok;
    }();
    Check(started);
    if (size > (1 << 20))
        return 0;
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    try {
        Exercise(path);
    } catch (const GException&) {
        // Refusing the file is a fine answer.
    }
    return 0;
}
