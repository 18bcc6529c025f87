// Drops the input on the file tree model as a drag's file table: the first byte chooses the
// action (copy, move, link) and the drop row, the rest is the payload. The model runs over a
// database in a scratch folder of its own, so whatever the payload names, only that folder can
// change. A damaged payload must be refused or acted on, never crash, hang or trip a sanitizer.
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/UiFuzzSupport.h"
#include "tests/ui/filemanagerviews/LooseDatabaseTools.h"
#include "ui/GQUIFileDrop.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvModule.h"

#include <QByteArray>
#include <QMimeData>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

constexpr size_t kMaxInput = 1 << 16;

viewstest::LooseDatabaseTools* Start() {
    StartOffscreenApplication("FileTreeDrop");
    GfmvModuleInit();
    AddFileType(GAutoPtr<FileTypeEntry>(new FileTypeEntry(
        -1, GString("Drop documents"), GString("ddoc"), GBuffer("????"), GBuffer("????"), 7801)));
    const FileTypeEntry* kind = FileTypeForExtension(GString("ddoc"));
    const std::string root = fuzzscratch::MakeFolder();
    for (const char* sub : {"/A", "/B", "/A/C"})
        ::mkdir((root + sub).c_str(), 0755);
    auto* scratch = new viewstest::LooseDatabaseTools;
    scratch->OpenRoot(GPathName(GString(root.c_str())), kind);
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static viewstest::LooseDatabaseTools* scratch = Start();
    if (size == 0 || size > kMaxInput)
        return 0;
    static const Qt::DropAction kActions[] = {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction,
                                              Qt::IgnoreAction};
    const Qt::DropAction action = kActions[data[0] & 3];
    const int row = (data[0] >> 2) % 4 - 1;
    QMimeData mime;
    mime.setData(QLatin1String(kFileTableMimeType),
                 QByteArray(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1)));
    GfmvFileTreeModel model(scratch->mTools, nullptr);
    const QModelIndex top = model.index(0, 0);
    const QModelIndex parent = (data[0] & 0x40) ? model.index(0, 0, top) : top;
    try {
        model.dropMimeData(&mime, action, row, 0, parent);
    } catch (const GException&) {
        // The drop reader's limit on one line is the one exception it may pass on.
    }
    return 0;
}
