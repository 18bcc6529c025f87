// The views' module, the file tree model over a scratch database and the list, filter and
// selection models above it, checked by the toolkit's own model tester through scripted changes.
#include "ui/filemanagerviews/GfmvFileTreeModel.h"

#include "core/containers/GSignal.h"
#include "core/containers/GTreeNode.h"
#include "core/localization/GStringTable.h"
#include "tests/TestTools.h"
#include "tests/filemanager/GfmTestDocuments.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/filemanagerviews/LooseDatabaseTools.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"
#include "ui/filemanagerviews/GfmvFileTreeItem.h"
#include "ui/filemanagerviews/GfmvFileTreeModelFilter.h"
#include "ui/filemanagerviews/GfmvFileTreeModelList.h"
#include "ui/filemanagerviews/GfmvFileTreeModelSelection.h"
#include "ui/filemanagerviews/GfmvModule.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace gfmtest;

namespace {

// Every complaint of the model tester fails the test that caused it.
std::vector<std::string>* gGfmvFileTreeModelTesterMessages = nullptr;

void GfmvFileTreeModelCollectMessages(QtMsgType type, const QMessageLogContext&,
                                      const QString& text) {
    if (gGfmvFileTreeModelTesterMessages && type != QtDebugMsg && type != QtInfoMsg)
        gGfmvFileTreeModelTesterMessages->push_back(text.toStdString());
}

class GfmvFileTreeModelTesterMessages {
public:
    GfmvFileTreeModelTesterMessages() {
        gGfmvFileTreeModelTesterMessages = &mMessages;
        mPrevious = qInstallMessageHandler(GfmvFileTreeModelCollectMessages);
    }
    ~GfmvFileTreeModelTesterMessages() {
        qInstallMessageHandler(mPrevious);
        gGfmvFileTreeModelTesterMessages = nullptr;
    }
    const std::vector<std::string>& Messages() const { return mMessages; }

private:
    std::vector<std::string> mMessages;
    QtMessageHandler mPrevious;
};

class CountingClient : public GfmvFileDatabaseToolClientImp {
public:
    explicit CountingClient(int* deleted = nullptr) : mDeleted(deleted) {}
    ~CountingClient() override {
        if (mDeleted)
            ++*mDeleted;
    }
    void OpenForEdit(GfmFileManagerSet*, const GPathName& path, bool) override {
        mOpened.push_back(path);
    }
    void GetRemoveTexts(const GSharedObject<GfmFileBase>&, GString&, GString&) override {}
    void GetNotOfKindText(const GSharedObject<GfmFileBase>&, const GPathName&,
                          GString& text) override {
        text = GString("not a test document");
    }
    bool ConfirmUnprotected(const GSharedObject<GfmFileBase>&) override { return true; }
    void GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>&, GString&) override {}
    void GetDefaultFolder(const FileTypeEntry*, GPathName&) override {}
    void GetIconNames(const FileTypeEntry*, QString& a, QString& b, QString& c,
                      QString& d) override {
        a = "T_ReadOnlyCategory", b = "T_ReadOnlyFile", c = "T_Category", d = "T_File";
    }
    void EntryChanged(GfmFileProperties*) override {}

    std::vector<GPathName> mOpened;

private:
    int* mDeleted;
};

// root/A (a1, a2), root/B (b1), root/c: the documents are named after their files.
class GfmvFileTreeModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Client();
        GfmvModuleInit();
        mRoot = mFolder.Path("root");
        ::mkdir(mRoot.c_str(), 0755);
        ::mkdir((mRoot + "/A").c_str(), 0755);
        ::mkdir((mRoot + "/B").c_str(), 0755);
        WriteDocument(mRoot + "/A/a1.tdoc", "a1");
        WriteDocument(mRoot + "/A/a2.tdoc", "a2");
        WriteDocument(mRoot + "/B/b1.tdoc", "b1");
        WriteDocument(mRoot + "/c.tdoc", "c");
        mLoose.OpenRoot(Path(mRoot), TestKind());
    }
    void TearDown() override { GfmvModuleExit(); }

    GPathName P(const std::string& relative) { return Path(mRoot + relative); }
    GTreePath IndexPathOf(const std::string& relative) {
        GTreePath path;
        mLoose.mDatabase.FindIndexPathOf(P(relative), path);
        return path;
    }
    GTreePath Child(const std::string& relative, int32_t row) {
        GTreePath path = IndexPathOf(relative);
        path.Append(row);
        return path;
    }
    static std::vector<std::string> Names(const QAbstractItemModel& model,
                                          const QModelIndex& parent = QModelIndex()) {
        std::vector<std::string> out;
        for (int row = 0; row < model.rowCount(parent); ++row)
            out.push_back(model.index(row, 0, parent).data().toString().toStdString());
        return out;
    }

    scratch::ScratchFolder mFolder;
    std::string mRoot;
    viewstest::LooseDatabaseTools mLoose;
};

} // namespace

TEST(GfmvModuleTest, TextsAreRegisteredInFull) {
    GfmvModuleInit();
    EXPECT_EQ(106, GfmvTextCount());
    const struct {
        int32_t id;
        const char* text;
    } cases[] = {
        {11024000, "Access denied. Please check permissions on %1."},
        {11020207, "Access denied. Please check permissions on %1."},
        {11024001, "Untitled"},
        {11024132, "You're about to open %1 files for edit, are you sure?"},
        {11024356, "This folder could not be added as a database because %1 already exists as a "
                   "database."},
        {11024415, "You have no read access to this folder.\n It will not be used as a location "
                   "for the additional %1."},
        {11024420, "Rename failed.\nEmpty strings are not allowed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(std::string(c.text), GetLocalizedQString(c.id).toStdString());
    }
    GfmvModuleExit();
}

TEST(GfmvModuleTest, ClientsLiveUntilTheLastExit) {
    static FileTypeEntry kind(-1, GString("Views test kind"), GString("vtk"), GBuffer("????"),
                              GBuffer("????"), 7702);
    static FileTypeEntry other(-1, GString("Unregistered kind"), GString("vtu"), GBuffer("????"),
                               GBuffer("????"), 7703);
    int deleted = 0;
    GfmvModuleInit();
    GfmvModuleInit();
    GfmvModuleInit();
    auto* client = new CountingClient(&deleted);
    GfmvRegisterToolClient(&kind, client);
    GfmvRegisterToolClient(&kind, new CountingClient(&deleted));
    EXPECT_EQ(1, deleted) << "a second client of a kind is refused";
    GfmvModuleExit();
    GfmvModuleExit();
    EXPECT_EQ(client, GfmvFindToolClient(&kind));
    EXPECT_EQ(nullptr, GfmvFindToolClient(&other));
    GfmvModuleExit();
    EXPECT_EQ(2, deleted);
    EXPECT_EQ(nullptr, GfmvFindToolClient(&kind));
    EXPECT_EQ(nullptr, GfmvFindToolClient(&other));
}

TEST_F(GfmvFileTreeModelTest, RowsRolesAndFlagsComeFromTheDatabase) {
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    ASSERT_EQ(1, model.rowCount());
    const QModelIndex root = model.index(0, 0);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "c"}), Names(model, root));
    const QModelIndex a = model.index(0, 0, root);
    EXPECT_EQ((std::vector<std::string>{"a1", "a2"}), Names(model, a));
    const QModelIndex a2 = model.index(1, 0, a);
    EXPECT_EQ(QString("a2"), a2.data(Qt::EditRole).toString());
    EXPECT_EQ(QStringFromGPathName(P("/A/a2.tdoc")), a2.data(GfmvFileTreeModel::kPathRole));
    // A document's tool tip is its file's name, so that equal inner names are told apart; a
    // folder has none.
    EXPECT_EQ(QString("a2.tdoc"), a2.data(Qt::ToolTipRole).toString());
    EXPECT_FALSE(a.data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(a, model.parent(a2));
    EXPECT_EQ(0x27, int(model.flags(a2)));
    EXPECT_EQ(0x2F, int(model.flags(a)));
    EXPECT_EQ(int(Qt::ItemIsDropEnabled), int(model.flags(QModelIndex())));
    std::unique_ptr<QMimeData> payload(model.mimeData({a2}));
    EXPECT_FALSE(model.canDropMimeData(payload.get(), Qt::CopyAction, 0, 0, QModelIndex()));

    // The path role is looked up by the database, exactly and recursively only.
    const QModelIndexList hits =
        model.match(model.index(0, 0), GfmvFileTreeModel::kPathRole,
                    QStringFromGPathName(P("/A/a2.tdoc")), 1, Qt::MatchRecursive);
    ASSERT_EQ(1, hits.size());
    EXPECT_EQ(a2, hits.first());
    EXPECT_TRUE(model
                    .match(root, GfmvFileTreeModel::kPathRole,
                           QStringFromGPathName(P("/none.tdoc")), 1, Qt::MatchRecursive)
                    .isEmpty());
}

// A damaged document is a row of its own, named after its file, with the error picture and a
// tool tip that gives the reason.
TEST_F(GfmvFileTreeModelTest, ADamagedDocumentShowsTheErrorPictureAndItsReason) {
    scratch::WriteFile(mRoot + "/B/b2.tdoc", "TDMG\nthe file ends early");
    mLoose.mDatabase.ResyncRootsContaining(P(""));
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    const QModelIndex b = model.index(1, 0, model.index(0, 0));
    ASSERT_EQ((std::vector<std::string>{"b1", "b2"}), Names(model, b));
    const QModelIndex sound = model.index(0, 0, b);
    const QModelIndex damaged = model.index(1, 0, b);
    EXPECT_EQ(QString("b2.tdoc: the file ends early"), damaged.data(Qt::ToolTipRole).toString());
    EXPECT_EQ(QString("b1.tdoc"), sound.data(Qt::ToolTipRole).toString());
    const QIcon icon = damaged.data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(
        icon.pixmap(16, 16).toImage(),
        QIcon(ResolveArtworkPath(QStringLiteral("General_Error.png"))).pixmap(16, 16).toImage());
}

TEST_F(GfmvFileTreeModelTest, AnEntryWithoutNameShowsUntitled) {
    WriteDocument(mRoot + "/B/b2.tdoc", "");
    mLoose.mDatabase.ResyncPath(P("/B"));
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    const QModelIndex b = model.index(1, 0, model.index(0, 0));
    EXPECT_EQ((std::vector<std::string>{"b1", "Untitled"}), Names(model, b));
}

TEST_F(GfmvFileTreeModelTest, TheTesterStaysSilentThroughScriptedChanges) {
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    GfmvFileTreeModelList list(nullptr);
    list.setSourceModel(&model);
    GfmvFileTreeModelFilter listFilter(&mLoose.mFilter, nullptr, false);
    listFilter.setSourceModel(&list);
    listFilter.setDynamicSortFilter(true);
    GfmvFileTreeModelFilter treeFilter(&mLoose.mFilter, nullptr, true);
    treeFilter.setSourceModel(&model);
    treeFilter.setDynamicSortFilter(true);
    GfmvFileTreeModelTesterMessages messages;
    QAbstractItemModelTester treeTester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester listTester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester listFilterTester(
        &listFilter, QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester treeFilterTester(
        &treeFilter, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Views keep persistent indexes everywhere; so do these.
    std::vector<QPersistentModelIndex> held;
    auto holdAll = [&] {
        held.clear();
        for (int row = 0; row < list.rowCount(); ++row)
            held.emplace_back(list.index(row, 0));
    };

    GPathName made;
    const struct Step {
        const char* name;
        std::function<bool()> run;
    } steps[] = {
        {"copy", [&] { return mLoose.mDatabase.CopyEntry(P("/c.tdoc"), Child("/A", 0), made); }},
        {"new folder",
         [&] { return mLoose.mDatabase.NewFolder(Child("", 1), GString("D"), made); }},
        {"rename",
         [&] { return mLoose.mDatabase.RenameEntry(IndexPathOf("/B"), GString("Renamed")); }},
        {"move across folders",
         [&] {
             GTreePath to = IndexPathOf("/Renamed");
             to.Append(0);
             return mLoose.mDatabase.MoveEntry(IndexPathOf("/A/a1.tdoc"), to, made);
         }},
        {"remove", [&] { return mLoose.mDatabase.Delete(P("/c.tdoc"), true); }},
        {"re-sort",
         [&] {
             mLoose.mOrdering.ToggleSortMode();
             mLoose.mOrdering.ToggleSortMode();
             return true;
         }},
        {"search",
         [&] {
             mLoose.mFilter.SetSearchText(GString("a2"));
             mLoose.mFilter.SetSearchText(GString());
             return true;
         }},
        {"read again",
         [&] {
             mLoose.mDatabase.ResyncSubtree(GTreePath());
             return true;
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        holdAll();
        EXPECT_TRUE(step.run());
        for (const std::string& message : messages.Messages())
            ADD_FAILURE() << message;
    }
}

TEST_F(GfmvFileTreeModelTest, DragsCarryTheFileTableOrAreRefused) {
    QZV_NEED_TOOLS("iconv");
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    const QModelIndex root = model.index(0, 0);
    const QModelIndex a = model.index(0, 0, root);
    const QModelIndex b = model.index(1, 0, root);
    const QModelIndex a1 = model.index(0, 0, a);
    const QModelIndex c = model.index(2, 0, root);
    const std::string expectedText =
        "#BEGINTABLE\r\n\"" + mRoot + "/A/a1.tdoc\"\r\n\"" + mRoot + "/c.tdoc\"\r\n#ENDTABLE\r\n";
    QProcess iconv;
    iconv.start("iconv", {"-f", "UTF-8", "-t", "UTF-16LE"});
    iconv.write(expectedText.c_str());
    iconv.closeWriteChannel();
    iconv.waitForFinished();
    const QByteArray expected = QByteArray("\xFF\xFE", 2) + iconv.readAllStandardOutput();

    std::unique_ptr<QMimeData> payload(model.mimeData({a1, c, a1}));
    ASSERT_TRUE(payload);
    EXPECT_EQ(expected, payload->data("ostrivo/filetable"));

    const struct {
        const char* name;
        QModelIndexList indexes;
        bool refused;
    } cases[] = {
        {"nothing", {}, true},
        {"a top-level row", {root}, true},
        {"a folder with a file inside it", {a, a1}, false},
        {"two folders side by side", {a, b}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<QMimeData> data(model.mimeData(test.indexes));
        EXPECT_EQ(test.refused, data == nullptr);
    }
}

TEST_F(GfmvFileTreeModelTest, MovedRowsEndInTheirDroppedOrder) {
    WriteDocument(mRoot + "/A/a3.tdoc", "a3");
    WriteDocument(mRoot + "/A/a4.tdoc", "a4");
    mLoose.mDatabase.ResyncPath(P("/A"));
    mLoose.mOrdering.SetSortMode(0);
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    const QModelIndex a = model.index(0, 0, model.index(0, 0));
    ASSERT_EQ((std::vector<std::string>{"a1", "a2", "a3", "a4"}), Names(model, a));
    // Row 1 (a2) and then row 2 (a3) dropped before row 4: a2 goes first, then a3 lands after it.
    std::unique_ptr<QMimeData> payload(
        model.mimeData({model.index(1, 0, a), model.index(2, 0, a)}));
    ASSERT_TRUE(payload);
    EXPECT_TRUE(model.dropMimeData(payload.get(), Qt::MoveAction, 4, 0, a));
    EXPECT_EQ((std::vector<std::string>{"a1", "a4", "a2", "a3"}), Names(model, a));
    EXPECT_EQ(2, mLoose.mSelection.GetCount());
    EXPECT_TRUE(mLoose.mSelection.IsSelected(P("/A/a2.tdoc")));
}

TEST_F(GfmvFileTreeModelTest, DroppedFilesWaitForTheIdleMessageAndFailuresKeepTheSelection) {
    const std::string outside = mFolder.Path("outside");
    ::mkdir(outside.c_str(), 0755);
    WriteDocument(outside + "/x.tdoc", "x");
    scratch::WriteFile(outside + "/y.tdoc", "TDMG\ncut short");
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    uitest::ScopedScriptedUserMessage messages;
    const QModelIndex b = model.index(1, 0, model.index(0, 0));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(outside + "/x.tdoc")),
                  QUrl::fromLocalFile(QString::fromStdString(outside + "/y.tdoc"))});
    ASSERT_TRUE(mLoose.mSelection.SelectPath(P("/c.tdoc")));
    EXPECT_TRUE(model.dropMimeData(&data, Qt::CopyAction, -1, 0, b));
    EXPECT_EQ(2, model.GetPendingImportCount());
    EXPECT_TRUE(messages->Requests().empty()) << "nothing is imported before the message";
    // The test kind's factory takes no document in, so both imports fail, each reported.
    messages->Expect("ShowError", 0);
    messages->Expect("ShowError", 0);
    GSignal<GEmptyMessage>::Get(GfmvFileTreeModel::kIdleMessage)->Send(GEmptyMessage());
    EXPECT_EQ(0, model.GetPendingImportCount());
    ASSERT_EQ(2u, messages->Requests().size());
    EXPECT_EQ(QString("Selected file is not valid"), messages->Requests()[0].title);
    // A damaged document says so instead of being called a file of another kind.
    EXPECT_EQ(QString("The file 'y.tdoc' is damaged and cannot be opened: cut short"),
              messages->Requests()[1].text);
    EXPECT_EQ(1, model.rowCount(b));
    EXPECT_EQ(1, mLoose.mSelection.GetCount());
    EXPECT_TRUE(mLoose.mSelection.IsSelected(P("/c.tdoc")));
    // A second message finds nothing left to do.
    GSignal<GEmptyMessage>::Get(GfmvFileTreeModel::kIdleMessage)->Send(GEmptyMessage());
    EXPECT_EQ(2u, messages->Requests().size());
}

TEST_F(GfmvFileTreeModelTest, TheListHoldsFilesInTreeOrderAndTheSelectionFollowsTheTool) {
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    GfmvFileTreeModelList list(nullptr);
    list.setSourceModel(&model);
    EXPECT_EQ((std::vector<std::string>{"a1", "a2", "b1", "c"}), Names(list));
    EXPECT_FALSE(list.mapFromSource(model.index(0, 0, model.index(0, 0))).isValid());

    GfmvFileTreeModelFilter filter(&mLoose.mFilter, nullptr, false);
    filter.setSourceModel(&list);
    GfmvFileTreeModelSelection selection(&filter, &mLoose.mSelection, nullptr);
    ASSERT_TRUE(mLoose.mSelection.SelectPath(P("/B/b1.tdoc")));
    ASSERT_EQ(1, selection.selectedIndexes().size());
    EXPECT_EQ(QString("b1"), selection.selectedIndexes().first().data().toString());

    selection.select(filter.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(1, mLoose.mSelection.GetCount());
    EXPECT_TRUE(mLoose.mSelection.IsSelected(P("/A/a1.tdoc")));
}

TEST_F(GfmvFileTreeModelTest, AnEmptyRenameIsRefusedWithTheAlert) {
    GfmvFileTreeModel model(mLoose.mTools, nullptr);
    const QModelIndex c = model.index(1, 0, model.index(0, 0));
    EXPECT_TRUE(model.setData(c, QString("B"), Qt::EditRole));
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    EXPECT_FALSE(model.setData(c, QString(), Qt::EditRole));
    ASSERT_EQ(1u, messages->Requests().size());
    EXPECT_EQ(QString("Rename failed.\nEmpty strings are not allowed."),
              messages->Requests()[0].text);
    EXPECT_TRUE(model.setData(c, QString("D"), Qt::EditRole));
    const QModelIndex renamed = model.IndexForPath(P("/D"));
    ASSERT_TRUE(renamed.isValid());
    EXPECT_EQ(QString("D"), renamed.data().toString());
    EXPECT_FALSE(model.IndexForPath(P("/B")).isValid());
}
