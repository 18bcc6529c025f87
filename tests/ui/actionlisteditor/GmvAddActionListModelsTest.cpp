/*
 * Checks the tree model, the flat list model and the sorting filter that feed the action library,
 * against the tool they are built on. Each test changes or asks the tool through mTool and then
 * reads the models back through the plain Qt model interface, so a change has to travel from tool
 * to model to filter. Where tester objects watch a model, their complaints arrive as Qt messages,
 * which TesterMessages gathers for a check at the end of the test. The fixture installs visitors
 * and starts the library before it makes the tool, and undoes this in reverse.
 */
#include "ui/actionlisteditor/GmvAddActionListModels.h"

#include "actiontool/GmtActionCategories.h"
#include "actiontool/GmtActionTool.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIWidgetUtilities.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/output/GOVOutputVisitors.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const GBuffer kGroup("AddActionListTreeSettings");

// A Qt message handler is a plain function and carries no state, so the list it writes to is
// reached through this global. Null means that no collector is alive.
std::vector<std::string>* gTesterMessages = nullptr;

// Warnings and worse are stored and nothing is passed on to the previous handler, so while a
// collector lives they do not show on the console. Debug and info texts are dropped.
void CollectMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (gTesterMessages && type != QtDebugMsg && type != QtInfoMsg)
        gTesterMessages->push_back(text.toStdString());
}

// Collects what QAbstractItemModelTester reports in its warning mode.
class TesterMessages {
public:
    // The pointer is set before the handler goes in, so the first message already has a list.
    // There is one global list, so two collectors must not overlap: the inner one's end would set
    // the pointer to null for the outer one.
    TesterMessages() {
        gTesterMessages = &mMessages;
        mPrevious = qInstallMessageHandler(CollectMessages);
    }
    // The old handler comes back before the pointer is cleared, the reverse of the constructor.
    ~TesterMessages() {
        qInstallMessageHandler(mPrevious);
        gTesterMessages = nullptr;
    }
    const std::vector<std::string>& Messages() const { return mMessages; }

private:
    std::vector<std::string> mMessages;
    QtMessageHandler mPrevious;
};

// Whether the registry makes an action of the id.
bool Makeable(int32_t id) {
    // CreateVisitor hands over an object that the caller owns. The temporary unique_ptr deletes it
    // at the end of the statement, so asking leaves nothing behind.
    return std::unique_ptr<GOVisitorBase>(CreateVisitor(id)) != nullptr;
}

// Reads the ids in row order. A row without an id, such as a folder, would come out as 0, because
// toInt of an invalid value is 0.
std::vector<int32_t> ChildIDs(const QAbstractItemModel& model, const QModelIndex& parent) {
    std::vector<int32_t> ids;
    for (int row = 0; row < model.rowCount(parent); ++row)
        ids.push_back(model.index(row, 0, parent).data(Qt::UserRole).toInt());
    return ids;
}

std::vector<std::string> ChildTexts(const QAbstractItemModel& model, const QModelIndex& parent) {
    std::vector<std::string> texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.push_back(model.index(row, 0, parent).data().toString().toStdString());
    return texts;
}

// Every test starts with empty favourites and recents kept in the preferences.
class GmvAddActionListModelsTest : public ::testing::Test {
protected:
    // Preferences are cleared before the tool is made, so it cannot pick up entries of an earlier
    // test. If the library fails to start, the fatal assertion skips the test body, but TearDown
    // still runs.
    void SetUp() override {
        Reset();
        RegisterActionCategoryTexts();
        // Named actions of several kinds for the library to list.
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        mTool = std::make_shared<GmtActionTool>();
    }
    // The tool goes while the library is still up, then the visitors leave in the reverse order of
    // their installation. Reset comes last and removes what the test itself put into the user
    // preferences.
    void TearDown() override {
        mTool.reset();
        GOVLibraryShutdown();
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
        Reset();
    }
    // The two paths are set on the class, not on a tool, so they outlive mTool and have to be
    // reset by hand, as do the two preference entries.
    static void Reset() {
        GmtActionTool::SetFavoritesPath(GPathName());
        GmtActionTool::SetRecentsPath(GPathName());
        RemovePreferenceAtLevel(kPrefLevelUser, kGroup, GBuffer("Favorites"));
        RemovePreferenceAtLevel(kPrefLevelUser, kGroup, GBuffer("Recent"));
    }
    // Favourites and recents take any id, listed by a topic or not.
    static std::vector<int32_t> SomeIDs(int count) {
        std::vector<int32_t> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(4700 + i);
        return ids;
    }

    // The models are given this same tool, so a change made here is one they have to follow.
    std::shared_ptr<GmtActionTool> mTool;
};

TEST_F(GmvAddActionListModelsTest, TreeLayoutTextsAndInternalIDs) {
    GmvAddActionListTreeModel model(mTool);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(ChildTexts(model, QModelIndex()),
              (std::vector<std::string>{"Favorites", "Recent", "All"}));
    const QModelIndex all = model.index(2, 0);
    ASSERT_EQ(model.rowCount(all), 16);
    EXPECT_EQ(
        ChildTexts(model, all),
        (std::vector<std::string>{"Page", "Text", "Line Art", "Color", "Image", "Remove",
                                  "Prepress", "Position and Size", "Operators", "Metadata",
                                  "Document", "General", "Add", "Layers", "Packaging", "PDF 2.0"}));
    // Folders: visitor id 0 and log2 of their own bit.
    EXPECT_EQ(model.index(0, 0).internalId(), 2u);
    // An id is the exponent of the folder's bit: "Recent" has bit 2 = 1 << 1 and so id 1,
    // "Favorites" has bit 4 and id 2, "All" has bit 1 and id 0.
    EXPECT_EQ(model.index(1, 0).internalId(), 1u);
    EXPECT_EQ(all.internalId(), 0u);
    // The topics continue the bits after "Favorites". Row 0 has bit 8 and id 3, and row 15 has bit
    // 8 << 15 = 262144 and id 18.
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE(row);
        const QModelIndex topic = model.index(row, 0, all);
        EXPECT_EQ(topic.internalId(), quintptr(row + 3));
        EXPECT_EQ(topic.data(Qt::UserRole + 1).toInt(), 8 << row);
        // A folder answers with an invalid value rather than 0, so a caller can tell it from an
        // action.
        EXPECT_FALSE(topic.data(Qt::UserRole).isValid());
        EXPECT_EQ(topic.parent(), all);
        // Actions: visitor id x 100 + log2 of the folder's bit, and the folder as parent.
        GTable<int32_t> ids;
        // The tool's own answer for the topic's bit is the reference, and the rows below must
        // match it in number and in order.
        mTool->CategoryActionIDsUnique(8 << row, ids);
        ASSERT_EQ(model.rowCount(topic), ids.GetCount());
        for (int32_t i = 0; i < ids.GetCount(); ++i) {
            const QModelIndex action = model.index(i, 0, topic);
            // Action 4700 under the third topic (row 2) would get 4700 * 100 + 5 = 470005. Two
            // digits are enough for the folder, whose id is at most 18, and an action listed in
            // two topics gets two different ids, from which its parent can be told.
            EXPECT_EQ(action.internalId(), quintptr(ids[i]) * 100 + quintptr(row + 3));
            EXPECT_EQ(action.data(Qt::UserRole).toInt(), ids[i]);
            EXPECT_EQ(action.data(Qt::UserRole + 1).toInt(), 8 << row);
            EXPECT_EQ(action.data().toString().toStdString(),
                      GString::ToStdString(mTool->GetActionName(ids[i]), GUtf8EncodingGet()));
            EXPECT_EQ(action.parent(), topic);
            EXPECT_EQ(model.rowCount(action), 0);
        }
    }
}

TEST_F(GmvAddActionListModelsTest, IndexRefusesRowsOutsideEveryFolder) {
    // One favourite makes row 1 the first row past the end and gives the last case an action to
    // look below.
    mTool->AddFavorite(SomeIDs(1).front());
    GmvAddActionListTreeModel model(mTool);
    const QModelIndex all = model.index(2, 0);
    const QModelIndex favourites = model.index(0, 0);
    const QModelIndex page = model.index(0, 0, all);
    const struct {
        const char* name;
        int row;
        int column;
        QModelIndex parent;
    } cases[] = {
        {"a fourth top row", 3, 0, QModelIndex()},
        {"a negative row", -1, 0, QModelIndex()},
        {"a second column", 0, 1, QModelIndex()},
        {"the row after the last topic", 16, 0, all},
        {"a far row under All", 1000, 0, all},
        {"past the favourites", 1, 0, favourites},
        {"past a topic's actions", model.rowCount(page), 0, page},
        {"below an action", 0, 0, model.index(0, 0, favourites)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(model.index(c.row, c.column, c.parent).isValid());
        // The model must not promise through hasIndex a cell that index then refuses, as would
        // happen if rowCount or columnCount reported too much.
        EXPECT_FALSE(model.hasIndex(c.row, c.column, c.parent) &&
                     !model.index(c.row, c.column, c.parent).isValid());
    }
}

TEST_F(GmvAddActionListModelsTest, FlagsRolesAndDragTypes) {
    const std::vector<int32_t> ids = SomeIDs(2);
    mTool->AddFavorite(ids[0]);
    mTool->AddRecent(ids[1]);
    GmvAddActionListTreeModel model(mTool);
    // Only "Favorites" and the rows in it may be dragged and dropped on in the tree. "Recent", its
    // rows and "All" can just be selected.
    const Qt::ItemFlags dragDrop =
        Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    EXPECT_EQ(model.flags(model.index(0, 0)), dragDrop);
    EXPECT_EQ(model.flags(model.index(0, 0, model.index(0, 0))), dragDrop);
    EXPECT_EQ(model.flags(model.index(1, 0)), plain);
    EXPECT_EQ(model.flags(model.index(0, 0, model.index(1, 0))), plain);
    EXPECT_EQ(model.flags(model.index(2, 0)), plain);
    EXPECT_EQ(model.mimeTypes(), QStringList{"ostrivo/actionidtable"});
    EXPECT_EQ(model.supportedDropActions(), Qt::CopyAction | Qt::LinkAction);
    EXPECT_FALSE(model.index(2, 0).data(Qt::UserRole).isValid());
    // An action row reports the bit of the folder it is shown in, here 2 for "Recent", not a
    // property of the action itself.
    EXPECT_EQ(model.index(0, 0, model.index(1, 0)).data(Qt::UserRole + 1).toInt(), 2);

    // The flat model lists the same actions without folders. Its rows therefore have no parent, no
    // children and no folder bit, but each can be dragged like a favourite.
    GmvAddActionListListModel list(mTool);
    GTable<int32_t> all;
    mTool->CategoryActionIDsUnique(GmtActionTool::kAllActions, all);
    ASSERT_EQ(list.rowCount(), all.GetCount());
    EXPECT_EQ(list.flags(list.index(0, 0)), dragDrop);
    // Rows are counted from 0, so the count itself is the first row that must be refused.
    EXPECT_FALSE(list.index(all.GetCount(), 0).isValid());
    EXPECT_FALSE(list.index(0, 1).isValid());
    EXPECT_FALSE(list.parent(list.index(0, 0)).isValid());
    EXPECT_EQ(list.rowCount(list.index(0, 0)), 0);
    EXPECT_EQ(list.index(0, 0).data(Qt::UserRole).toInt(), all[0]);
    EXPECT_FALSE(list.index(0, 0).data(Qt::UserRole + 1).isValid());
    EXPECT_EQ(list.mimeTypes(), QStringList{"ostrivo/actionidtable"});
}

TEST_F(GmvAddActionListModelsTest, FavouritesAndRecentsFollowTheTool) {
    // The first ten ids fill the recents and ids[10] is the one too many.
    const std::vector<int32_t> ids = SomeIDs(12);
    ASSERT_EQ(ids.size(), 12u);
    GmvAddActionListTreeModel model(mTool);
    GmvAddActionListTreeFilter filter;
    filter.setSourceModel(&model);
    filter.setDynamicSortFilter(true);
    // A Qt sort proxy keeps the source order until sort is called with a column, so without this
    // line the filter's own ordering would not be tested.
    filter.sort(0);
    // Declared before the testers because they already examine the model while being built. It is
    // also destroyed after them, so it hears them to the end.
    TesterMessages messages;
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester filterTester(&filter,
                                          QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Plain indexes may be kept across the changes below because rows come and go only inside
    // these two folders, and the folders themselves stay where they are.
    const QModelIndex favourites = model.index(0, 0);
    const QModelIndex recent = model.index(1, 0);

    // A new favourite is one row at the end; the same one again changes nothing.
    mTool->AddFavorite(ids[0]);
    mTool->AddFavorite(ids[1]);
    mTool->AddFavorite(ids[0]);
    EXPECT_EQ(ChildIDs(model, favourites), (std::vector<int32_t>{ids[0], ids[1]}));
    // Three calls but two insertions: the repeated ids[0] must not announce a row.
    EXPECT_EQ(inserted.count(), 2);
    mTool->RemoveFavorite(ids[0]);
    EXPECT_EQ(ChildIDs(model, favourites), (std::vector<int32_t>{ids[1]}));
    EXPECT_EQ(removed.count(), 1);
    // ids[5] was never a favourite, so removing it must stay silent and the count remains 1.
    mTool->RemoveFavorite(ids[5]);
    EXPECT_EQ(removed.count(), 1);
    // The filter keeps the tool's order, not the alphabet.
    const QModelIndex filteredFavourites = filter.index(0, 0);
    EXPECT_EQ(filteredFavourites.data().toString(), "Favorites");

    // Ten different actions fill the recents; the eleventh drops the oldest row.
    for (int i = 0; i < 10; ++i)
        mTool->AddRecent(ids[i]);
    ASSERT_EQ(model.rowCount(recent), 10);
    // The spies start again from zero, so that the counts below belong to the eleventh action
    // alone.
    inserted.clear();
    removed.clear();
    mTool->AddRecent(ids[10]);
    // The half-open range holds ids[1] to ids[10], ten ids without the oldest, ids[0].
    std::vector<int32_t> expected(ids.begin() + 1, ids.begin() + 11);
    EXPECT_EQ(ChildIDs(model, recent), expected);
    EXPECT_EQ(removed.count(), 1);
    // Argument 1 of both signals is the first row concerned. The oldest leaves from row 0, nine
    // rows remain as 0 to 8, and the newcomer is inserted at row 9.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 9);
    // The newest again changes nothing; an older one moves to the end.
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    mTool->AddRecent(ids[10]);
    EXPECT_EQ(moved.count(), 0);
    // ids[3] stands at row 2, since ids[0] is gone. It has to travel to the end as one row move,
    // not as a removal with an insertion.
    mTool->AddRecent(ids[3]);
    EXPECT_EQ(moved.count(), 1);
    expected = {ids[1], ids[2], ids[4], ids[5], ids[6], ids[7], ids[8], ids[9], ids[10], ids[3]};
    EXPECT_EQ(ChildIDs(model, recent), expected);
    // The filter shows the recents in the tool's order as well.
    std::vector<int32_t> shown = ChildIDs(filter, filter.index(1, 0));
    EXPECT_EQ(shown, expected);

    // Changes must be told row by row, because a reset makes attached views drop their selection
    // and other state.
    EXPECT_EQ(resets.count(), 0);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list. The same holds at the end of the other tests that collect messages.
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

TEST_F(GmvAddActionListModelsTest, KindFilterHidesTopicsWithoutSuchActions) {
    GmvAddActionListTreeModel model(mTool);
    GmvAddActionListTreeFilter filter;
    filter.setSourceModel(&model);
    filter.sort(0);
    TesterMessages messages;
    QAbstractItemModelTester tester(&filter,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, the full mask. The same filter is used throughout, so each
    // step must also bring back the topics that the step before had hidden.
    for (const int32_t kinds : {63, 1, 2, 4, 8, 32}) {
        SCOPED_TRACE(kinds);
        filter.SetKindFlags(kinds);
        // The three top folders stay, also when empty, in their fixed order.
        ASSERT_EQ(filter.rowCount(), 3);
        EXPECT_EQ(ChildTexts(filter, QModelIndex()),
                  (std::vector<std::string>{"Favorites", "Recent", "All"}));
        const QModelIndex all = model.index(2, 0);
        const QModelIndex shownAll = filter.index(2, 0);
        int shownTopics = 0;
        for (int row = 0; row < model.rowCount(all); ++row) {
            const QModelIndex topic = model.index(row, 0, all);
            // A topic is expected when at least one of its actions can be made and has a kind
            // within the mask. With actions of kinds 1 and 2 only, the mask 4 hides it, while the
            // mask 2 keeps it.
            bool any = false;
            for (int i = 0; i < model.rowCount(topic); ++i) {
                const int32_t id = model.index(i, 0, topic).data(Qt::UserRole).toInt();
                any = any || (Makeable(id) && (KindFlagOfActionID(id) & kinds) != 0);
            }
            // For a source row that is filtered out, mapFromSource returns an invalid index, so
            // validity tells whether the topic is shown.
            const QModelIndex shown = filter.mapFromSource(topic);
            EXPECT_EQ(shown.isValid(), any) << topic.data().toString().toStdString();
            if (!shown.isValid())
                continue;
            ++shownTopics;
            for (int i = 0; i < filter.rowCount(shown); ++i) {
                const int32_t id = filter.index(i, 0, shown).data(Qt::UserRole).toInt();
                EXPECT_TRUE(Makeable(id)) << id;
                EXPECT_FALSE(filter.index(i, 0, shown).data().toString().isEmpty()) << id;
                EXPECT_NE(KindFlagOfActionID(id) & kinds, 0) << id;
            }
        }
        // The loop started from the source topics. Equal counts show that the filter lists no
        // further rows under "All".
        EXPECT_EQ(filter.rowCount(shownAll), shownTopics);
    }
    // Every kind is shown under 63, the group kind (16) too; checks (4) are a strict subset. A
    // topic none of whose actions the registry makes is not listed under any kind.
    filter.SetKindFlags(63);
    const int everything = filter.rowCount(filter.index(2, 0));
    const QModelIndex all = model.index(2, 0);
    int makeableTopics = 0;
    for (int row = 0; row < model.rowCount(all); ++row) {
        const QModelIndex topic = model.index(row, 0, all);
        bool any = false;
        for (int i = 0; i < model.rowCount(topic); ++i)
            any = any || Makeable(model.index(i, 0, topic).data(Qt::UserRole).toInt());
        // The bool adds 0 or 1, so this counts the topics that have something to show.
        makeableTopics += any;
    }
    EXPECT_EQ(model.rowCount(all), 16);
    EXPECT_EQ(everything, makeableTopics);
    EXPECT_GT(everything, 0);
    filter.SetKindFlags(4);
    // Strictly fewer topics, so at least one topic must contain no check at all.
    EXPECT_LT(filter.rowCount(filter.index(2, 0)), everything);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

TEST_F(GmvAddActionListModelsTest, SearchMatchesDisplayNamesOnlyInAnyCase) {
    GmvAddActionListListModel list(mTool);
    GmvAddActionListTreeFilter filter;
    filter.setSourceModel(&list);
    filter.sort(0);
    TesterMessages messages;
    QAbstractItemModelTester tester(&filter,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_GT(list.rowCount(), 0);
    const QString name = list.index(0, 0).data().toString();
    ASSERT_GE(name.size(), 4);
    // Characters 1 to 3 of the name, leaving out the first, so a search that matched only
    // beginnings would be caught. This is why the name needs at least four characters.
    const QString middle = name.mid(1, 3);
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"a piece of a name", middle},
        {"the same piece in upper case", middle.toUpper()},
        {"the same piece in lower case", middle.toLower()},
        {"a visitor id", QString::number(list.index(0, 0).data(Qt::UserRole).toInt())},
        {"nothing", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filter.setFilterFixedString(c.text);
        int expected = 0;
        // The expected count is taken from the display names alone. Searching for an id therefore
        // finds a row only if those digits also occur in a name, and an empty text matches each
        // row.
        for (int row = 0; row < list.rowCount(); ++row)
            expected += list.index(row, 0).data().toString().contains(c.text, Qt::CaseInsensitive);
        EXPECT_EQ(filter.rowCount(), expected);
        for (int row = 0; row < filter.rowCount(); ++row)
            EXPECT_TRUE(
                filter.index(row, 0).data().toString().contains(c.text, Qt::CaseInsensitive));
    }
    // Search results read locale-aware and case-insensitively.
    filter.setFilterFixedString(QString());
    // Compares neighbours from row 1 on. Equal names are allowed, hence not greater rather than
    // strictly less.
    for (int row = 1; row < filter.rowCount(); ++row) {
        EXPECT_LE(QString::localeAwareCompare(filter.index(row - 1, 0).data().toString().toLower(),
                                              filter.index(row, 0).data().toString().toLower()),
                  0);
    }
    // A keystroke asks no action of its kind again.
    const int64_t lookups = filter.GetKindLookups();
    filter.setFilterFixedString(middle.left(1));
    EXPECT_EQ(filter.GetKindLookups(), lookups);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

} // namespace

namespace {

// Each action row shows the picture of its kind that the panel's kind buttons and the library's
// add and remove topics show; only an action of no named kind keeps the neutral picture.
TEST_F(GmvAddActionListModelsTest, ActionRowsShowThePictureOfTheirKind) {
    const std::pair<int32_t, const char*> pictures[] = {
        {GOVisitorBase::kSelect, "Actions_SelectsSmall.png"},
        {GOVisitorBase::kChange, "Actions_ChangesSmall.png"},
        {GOVisitorBase::kCheck, "Actions_ChecksSmall.png"},
        {GOVisitorBase::kInform, "Actions_InformsSmall.png"},
        {GOVisitorBase::kAdd, "ActionCategory_AddSmall.png"},
        {GOVisitorBase::kRemove, "ActionCategory_RemoveSmall.png"},
        {GOVisitorBase::kControl, "Actions_SettingsSmall.png"},
    };
    // Icons have no comparison of their own, so both are drawn at 16 by 16 and compared as images.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    GmvAddActionListTreeModel model(mTool);
    const QModelIndex all = model.index(2, 0);
    std::set<int32_t> kindsSeen;
    for (int topicRow = 0; topicRow < model.rowCount(all); ++topicRow) {
        const QModelIndex topic = model.index(topicRow, 0, all);
        for (int row = 0; row < model.rowCount(topic); ++row) {
            const QModelIndex action = model.index(row, 0, topic);
            const int32_t id = action.data(Qt::UserRole).toInt();
            SCOPED_TRACE(id);
            // An action the registry cannot make has no kind to show.
            const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
            // The neutral picture stands unless the table knows the visitor's kind. It is also
            // what an id that yields no visitor must show.
            const char* expected = "ActionCategory_NoneSmall.png";
            for (const auto& picture : pictures) {
                if (visitor && picture.first == visitor->GetKind())
                    expected = picture.second;
            }
            if (visitor)
                kindsSeen.insert(visitor->GetKind());
            EXPECT_EQ(image(action.data(Qt::DecorationRole).value<QIcon>()),
                      image(GetArtworkIcon(QString::fromLatin1(expected))))
                << expected;
            // A name cut by a narrow panel is whole in the tool tip.
            EXPECT_EQ(action.data(Qt::ToolTipRole).toString(), action.data().toString());
        }
    }
    // Guards against a run that proves little: the topics must have offered at least three
    // different kinds.
    EXPECT_GE(kindsSeen.size(), 3u);
}

// Every row's name and tooltip, depth first, through the filter sorted as the library shows it.
std::vector<std::string> SortedRows(const QAbstractItemModel& model, const QModelIndex& parent) {
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows.push_back(index.data(Qt::DisplayRole).toString().toStdString() + " | " +
                       index.data(Qt::ToolTipRole).toString().toStdString() + " | " +
                       std::to_string(index.data(Qt::UserRole).toInt()));
        for (const std::string& child : SortedRows(model, index))
            rows.push_back("  " + child);
    }
    return rows;
}

// The names kept as texts show and sort every row as the names made afresh at every ask do, in
// both models, also when the favourites change under them.
TEST_F(GmvAddActionListModelsTest, KeptNameTextsShowAndSortAsNamesMadeAtEveryAsk) {
    const std::vector<int32_t> some = SomeIDs(6);
    // Plays one scenario with names kept or made afresh and returns what the filter showed before
    // and after a change of favourites.
    const auto rowsOf = [this, &some](bool keep, bool list) {
        // Both runs share one tool, and a run leaves favourites behind. Removing them first gives
        // each run the same start: some[3], some[0], some[5].
        for (const int32_t id : some)
            mTool->RemoveFavorite(id);
        for (const int32_t id : {some[3], some[0], some[5]})
            mTool->AddFavorite(id);
        // The switch is not tied to a model, so it is set before the model is made and put back to
        // true before the lambda returns, for the tests that follow.
        GmvSetActionNameTextsKept(keep);
        std::unique_ptr<QAbstractItemModel> model;
        if (list)
            model = std::make_unique<GmvAddActionListListModel>(mTool);
        else
            model = std::make_unique<GmvAddActionListTreeModel>(mTool);
        GmvAddActionListTreeFilter filter;
        filter.setSourceModel(model.get());
        filter.sort(0);
        std::vector<std::string> rows = SortedRows(filter, QModelIndex());
        // Asked again, after the rows were sorted once and the favourites changed.
        mTool->AddFavorite(some[1]);
        mTool->RemoveFavorite(some[3]);
        std::vector<std::string> again = SortedRows(filter, QModelIndex());
        // Separates the two listings, so that a row missing from one cannot be made up for by an
        // extra row in the other.
        rows.push_back("--");
        rows.insert(rows.end(), again.begin(), again.end());
        GmvSetActionNameTextsKept(true);
        return rows;
    };
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "list model" : "tree model");
        const std::vector<std::string> made = rowsOf(false, list);
        const std::vector<std::string> kept = rowsOf(true, list);
        // Two nearly empty listings would be equal as well, so a minimum size is asked for first.
        EXPECT_GT(made.size(), 20u);
        EXPECT_EQ(made, kept);
    }
}

} // namespace
