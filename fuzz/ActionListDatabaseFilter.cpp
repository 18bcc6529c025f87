// Reads the input as an action-list database's configuration file and passes every entry read
// through the filter of restricting lists: whatever the published properties hold, the filter
// answers, and it never shows a list that does not publish the exact text "true" for selecting.
#include "core/containers/GTreeNode.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileCollection.h"
#include "fuzz/FileInputFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "profiles/GpetActionListDatabaseFilter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

GTreeNode* Append(GTreeNode& root, GTreeNode* parent, GfmFileBase* entry) {
    GTreePath path;
    parent->GetIndexPath(path);
    path.Append(parent->GetChildren().GetCount());
    GAutoPtr<GTreeNode> node(new GTreeNode(entry));
    GTreeNode* made = node.Get();
    GTreeNode::InsertAt(&root, path, node);
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFileInputOnce();
    const std::string path = WriteScratchInput("db.cfg", data, size);
    if (path.empty())
        return 0;
    const FileTypeEntry* kind = FileTypeForExtension(GString("tdoc"));
    GfmEntryDict entries(5);
    GfmFileInfoDict records(5);
    ReadFileDatabaseConfiguration(GPathName(path.c_str()), kind, entries, records);
    GTreeNode root;
    GTreeNode* top = Append(root, &root, new GfmFileCollection());
    GpetActionListDatabaseFilter filter(nullptr, nullptr);
    for (int32_t i = entries.Next(0); i >= 0; i = entries.Next(i + 1)) {
        GfmFileBase* entry = entries.ValueAt(i).Get();
        GTreeNode* node = Append(root, top, entry);
        const bool shown = filter.AcceptsNode(node, false);
        if (shown && entry->GetEntryKind() == GfmFileBase::kSingle) {
            const GString* select = FindInfo(entry->GetOtherData(), GName("HasSelect"));
            Check(select && *select == GString("true"));
        }
    }
    return 0;
}
