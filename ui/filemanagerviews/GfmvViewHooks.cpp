/*
 * Supplies the command layer with three stateless functions that open the file chooser, open the
 * link repair dialog and reveal a path in a tree. They take what they work on as arguments.
 */
#include "ui/filemanagerviews/GfmvViewHooks.h"

#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileManagerSet.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFixBrokenLinkDialog.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"

namespace {

// The null filter makes the window work with a copy of the set's own.
bool ChooseFile(GfmFileManagerSet* set, const GString& title, GPathName& chosen) {
    return GfmvSelectFileWindow::ChooseFile(set, chosen, title, GString(), GString(), true,
                                            nullptr);
}

// A link that the database does not know is ignored without a message.
void FixBrokenLink(GfmFileManagerSet* set, const GPathName& link) {
    const GSharedObject<GfmFileLink> entry = set->GetDatabase()->FindLink(link);
    if (entry.IsNull())
        return;
    GfmvFixBrokenLinkDialog dialog(*entry, set);
    dialog.exec();
}

// The cast gives null for a null parent or another kind of widget, and the request is then
// dropped.
void RevealPath(QWidget* parent, const GPathName& path) {
    if (auto* view = qobject_cast<GfmvFileTreeView*>(parent))
        view->RevealPath(path);
}

} // namespace

void GfmvInstallViewHooks() {
    GfmvCommandHooks hooks;
    hooks.mChooseFile = ChooseFile;
    hooks.mFixBrokenLink = FixBrokenLink;
    hooks.mRevealPath = RevealPath;
    GfmvSetCommandHooks(hooks);
}
