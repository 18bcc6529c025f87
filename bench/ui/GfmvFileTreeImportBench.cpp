// Importing 500 files dropped from outside into a database whose flat list is on screen: the
// drop, the import at the idle message (each file copied into the root, adopted and announced)
// and the list's updates, against a sorting QSortFilterProxyModel over a QStandardItemModel
// that takes the same 500 rows with a list view on screen.
#include "core/containers/GSignal.h"
#include "filemanager/GfmAcquiredFile.h"
#include "tests/filemanager/GfmTestDocuments.h"
#include "tests/ui/filemanagerviews/LooseDatabaseTools.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeView_List.h"
#include "ui/filemanagerviews/GfmvModule.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QUrl>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kFiles = 500;

// The tests' document kind takes nothing in; this one accepts every file it is offered.
class ImportingFile : public GfmAcquiredFile {
public:
    ImportingFile(const GPathName& source, const FileTypeEntry* type)
        : GfmAcquiredFile(source), mFile(type, "imported") {}
    bool CanSave() const override { return false; }
    const GfmFile* GetFile() const override { return &mFile; }
    GfmFile* GetFile() override { return &mFile; }

private:
    gfmtest::TestFile mFile;
};

class ImportingClient : public gfmtest::TestClient {
public:
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& source,
                     const FileTypeEntry* type) override {
        out = GAutoPtr<GfmAcquiredFile>(new ImportingFile(source, type));
    }
};

const FileTypeEntry* Kind() {
    static const FileTypeEntry* kind = [] {
        const FileTypeEntry* made = gfmtest::TestKind();
        GfmFactoryClientRegistry::Instance().Register(
            made, GAutoPtr<GfmFileBaseFactoryClient>(new ImportingClient()), true);
        return made;
    }();
    return kind;
}

// The files to import, written once for the run and removed after it.
scratch::ScratchFolder* gSources = nullptr;

QList<QUrl> SourceUrls() {
    QList<QUrl> urls;
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = gSources->Path("outside/f" + std::to_string(i) + ".tdoc");
        if (i == 0)
            ::mkdir(gSources->Path("outside").c_str(), 0755);
        gfmtest::WriteDocument(path, "f" + std::to_string(i));
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    return urls;
}

// One database over an empty root with its tools, model and shown list.
struct ShownDatabase : viewstest::LooseDatabaseTools {
    explicit ShownDatabase(const std::string& root) {
        ::mkdir(root.c_str(), 0755);
        OpenRoot(gfmtest::Path(root), Kind());
        mModel = std::make_unique<GfmvFileTreeModel>(mTools, nullptr);
        mView = std::make_unique<GfmvFileTreeView_List>(nullptr, mModel.get(), 0);
        mView->resize(300, 600);
        mView->show();
        QApplication::processEvents();
    }

    std::unique_ptr<GfmvFileTreeModel> mModel;
    std::unique_ptr<GfmvFileTreeView_List> mView;
};

void BM_ImportIntoShownList(benchmark::State& state) {
    scratch::ScratchFolder sources;
    gSources = &sources;
    Kind();
    GfmvModuleInit();
    QMimeData data;
    data.setUrls(SourceUrls());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scratch::ScratchFolder scratchRoot;
        auto shown = std::make_unique<ShownDatabase>(scratchRoot.Path("root" +
                                                                      std::to_string(round++)));
        state.ResumeTiming();
        // Into the database's root folder, at its end.
        shown->mModel->dropMimeData(&data, Qt::CopyAction, -1, 0, shown->mModel->index(0, 0));
        GSignal<GEmptyMessage>::Get(GfmvFileTreeModel::kIdleMessage)->Send(GEmptyMessage());
        QApplication::processEvents();
        state.PauseTiming();
        if (shown->mView->model()->rowCount() != kFiles)
            state.SkipWithError("not every file reached the list");
        shown.reset();
        state.ResumeTiming();
    }
    GfmvModuleExit();
    gSources = nullptr;
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ImportIntoShownList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QtProxyOverStandardModel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QStandardItemModel source;
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&source);
        proxy.setDynamicSortFilter(true);
        proxy.sort(0);
        QListView view;
        view.setModel(&proxy);
        view.resize(300, 600);
        view.show();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i) {
            auto* item = new QStandardItem(QString("f%1").arg(i));
            item->setData(QString("/root/f%1.tdoc").arg(i), Qt::UserRole);
            source.appendRow(item);
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_QtProxyOverStandardModel)->Unit(benchmark::kMillisecond);

} // namespace
