// Typing a 100-character profile name in the editor window's general page: every keystroke
// renames the profile, retitles the window and refreshes the category list (every check
// category's rows and colour). The peer types into a plain line edit whose every keystroke sets
// the same texts, colours and enabled states on the same rows of a plain QTreeWidget.
#include "core/encodings/GEncoding.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmModule.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "tests/ScratchUserFolders.h"
#include "tests/core/files/ScratchFolder.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevGeneralPane.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Both benchmarks send the same key events through Type to a line edit, then abort unless the text
// holds every letter. One types into the name field of a real editor window; the other into a
// plain edit whose handler updates a tree cloned from such a window. They share one Editor, which
// starts the libraries and saves a profile in a scratch folder, and each opens its own tool on
// that file and detaches it before the window goes.
constexpr int kKeystrokes = 100;
constexpr int32_t kProfileKind = 2;

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// The profile library and a scratch database holding one new profile.
struct Editor {
    // The libraries start before the profile is made, and the profile is saved and its file object
    // gone before the database is inserted over the folder. Tool() later opens the same path, so a
    // failed save aborts here.
    Editor() {
        if (!GmLibraryStartup(3, 0))
            std::abort();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        if (!GpetLibraryStartup())
            std::abort();
        RegisterProfileEditorTexts();
        GfmModuleInit();
        {
            GmProfileFile file(PathOf(mFolder.Path("Bench.vpp")), true);
            if (!file.IsValid())
                std::abort();
            InitNewProfile(*file.GetProfile());
            file.GetProfile()->SetName(GString("Bench"));
            if (!file.Save())
                std::abort();
        }
        mSet = std::make_unique<GfmFileManagerSet>(FindFileType(kProfileKind), 0, GBuffer());
        mSet->GetAdditionalDatabases()->InsertDatabase(0, PathOf(mFolder.Path("")));
    }
    // Each call makes a new tool on the one saved profile. The tool gets a bare pointer to the
    // set, which this Editor keeps owning.
    std::unique_ptr<GpetProfileEditorTool> Tool() {
        return std::make_unique<GpetProfileEditorTool>(mSet.get(),
                                                       PathOf(mFolder.Path("Bench.vpp")), false);
    }

    // Members are built in this order before the constructor's body runs, so the user folders and
    // the scratch folder exist when the libraries start. Destruction runs backwards: the file
    // manager set goes before the folder it was opened over.
    ScratchUserFolders mUserFolders;
    scratch::ScratchFolder mFolder;
    std::unique_ptr<GfmFileManagerSet> mSet;
};

// The library runs a benchmark function several times while it settles on an iteration count; the
// static keeps the start-up and the saved profile to one per process.
Editor& TheEditor() {
    static Editor editor;
    return editor;
}

// The letters run from a to z and start again: key 0 is a, key 26 is a again, and the last of 100,
// key 99, is v because 99 % 26 is 21. sendEvent delivers at once and does not take ownership, so
// the events can live on the stack and each press is handled before the next is made.
void Type(QWidget* target, int count) {
    for (int i = 0; i < count; ++i) {
        const QChar letter(char16_t(u'a' + i % 26));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(target, &release);
    }
}

void BM_ProfileNameKeystrokesInEditorWindow(benchmark::State& state) {
    Editor& editor = TheEditor();
    GpevEditorWindow window(editor.Tool(), nullptr, false, nullptr);
    // Making this row current is what puts the general page in the pane holder. The cast below
    // gives null if the first pane is of another type, and the run then aborts.
    window.GetCategoryList()->GetTree()->setCurrentItem(
        window.GetCategoryList()->FindCategoryRow(115));
    auto* pane = qobject_cast<GpevGeneralPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
    if (!pane)
        std::abort();
    GvvLineEditWithVariable* name = pane->GetNameEdit();
    for (auto _ : state) {
        // Each pass starts from an empty name; otherwise the text would grow by 100 letters a pass
        // and the length check after the loop would fail.
        name->clear();
        Type(name, kKeystrokes);
    }
    if (name->text().size() != kKeystrokes)
        std::abort();
    state.SetItemsProcessed(state.iterations() * kKeystrokes);
    window.DetachTool();
}
BENCHMARK(BM_ProfileNameKeystrokesInEditorWindow)->Unit(benchmark::kMillisecond);

// The same 22 top-level rows and the children of the window's list, refreshed per keystroke.
void BM_ProfileNameKeystrokesInPlainTree(benchmark::State& state) {
    Editor& editor = TheEditor();
    // The host is declared before its two children because locals are destroyed in reverse. The
    // edit and the tree thus leave it first; otherwise the host would try to delete objects that
    // live on the stack.
    QWidget host;
    QTreeWidget tree(&host);
    QLineEdit edit(&host);
    {
        // Take the rows (texts and child counts) from the window's list.
        GpevEditorWindow window(editor.Tool(), nullptr, false, nullptr);
        QTreeWidget* source = window.GetCategoryList()->GetTree();
        // clone copies a row with its children, so the tree owns rows of its own that outlast the
        // window.
        for (int i = 0; i < source->topLevelItemCount(); ++i)
            tree.addTopLevelItem(source->topLevelItem(i)->clone());
        window.DetachTool();
    }
    // The handler runs inside the delivery of the key press, so its whole cost falls within the
    // timed loop.
    QObject::connect(&edit, &QLineEdit::textEdited, &tree, [&tree, &host](const QString& text) {
        host.setWindowTitle(QStringLiteral("Ostrivo Preflight Profile Editor - %1").arg(text));
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tree.topLevelItem(i);
            // Even rows take the Midlight brush and odd rows the Button brush.
            row->setBackground(0,
                               tree.palette().brush(i % 2 ? QPalette::Button : QPalette::Midlight));
            for (int j = 0; j < row->childCount(); ++j)
                row->child(j)->setDisabled(false);
        }
    });
    for (auto _ : state) {
        edit.clear();
        Type(&edit, kKeystrokes);
    }
    if (edit.text().size() != kKeystrokes)
        std::abort();
    // Items are keystrokes, so three passes count as 300 and the rate can be compared with the
    // editor window's.
    state.SetItemsProcessed(state.iterations() * kKeystrokes);
}
BENCHMARK(BM_ProfileNameKeystrokesInPlainTree)->Unit(benchmark::kMillisecond);

} // namespace
