/*
 * Checks the widget helpers against real Qt widgets and image files: the width a combo box needs,
 * the row path from a tree's root to an item and back, and the icons read from artwork files. The
 * icon tests compare icons by what they draw, not by identity. Whether icons are kept is a setting
 * shared across tests, so it is changed through a scope object that turns it on again at the end.
 */
#include "ui/GQUIWidgetUtilities.h"
#include "tests/core/files/ScratchFolder.h"
#include "ui/GQUIHelpers.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTreeWidget>

#include <functional>
#include <iterator>
#include <vector>

namespace {

TEST(GQUIWidgetUtilitiesTest, ComboBoxContentWidthCoversTheLongestEntry) {
    QComboBox combo;
    combo.resize(120, combo.height());
    // With no entries to measure, the answer is the combo box's own width.
    EXPECT_EQ(120, GetComboBoxContentWidth(&combo));

    const QFontMetrics metrics(combo.font());
    // The text grows until it measures at least 200 pixels in the current font, so with the 40
    // added it needs at least 240 and outgrows the box's 120 on any system.
    QString wide = QStringLiteral("W");
    while (metrics.horizontalAdvance(wide) < 200)
        wide += QLatin1Char('W');
    combo.addItems({QStringLiteral("a"), wide, QStringLiteral("bb")});
    EXPECT_EQ(metrics.horizontalAdvance(wide) + 40, GetComboBoxContentWidth(&combo));
    // A box wider than its longest entry keeps its own width: the result is the larger of the two.
    combo.resize(1000, combo.height());
    EXPECT_EQ(1000, GetComboBoxContentWidth(&combo));
}

TEST(GQUIWidgetUtilitiesTest, TreeItemPathsLeadBackToTheirItems) {
    QTreeWidget tree;
    for (int top = 0; top < 3; ++top) {
        auto* item = new QTreeWidgetItem(&tree, {QString::number(top)});
        for (int child = 0; child < 2; ++child) {
            auto* middle = new QTreeWidgetItem(item, {QStringLiteral("%1.%2").arg(top).arg(child)});
            new QTreeWidgetItem(middle, {QStringLiteral("leaf")});
        }
    }
    GTable<int32_t> path;
    GetTreeItemPath(&tree, tree.topLevelItem(2), path);
    ASSERT_EQ(1, path.GetCount());
    EXPECT_EQ(2, path[0]);

    // The table still holds the first path; a count of 3 and not 4 shows that the old content is
    // replaced.
    GetTreeItemPath(&tree, tree.topLevelItem(1)->child(1)->child(0), path);
    ASSERT_EQ(3, path.GetCount());
    EXPECT_EQ(1, path[0]);
    EXPECT_EQ(1, path[1]);
    EXPECT_EQ(0, path[2]);

    // Every item comes back from its path.
    std::function<void(QTreeWidgetItem*)> check = [&](QTreeWidgetItem* item) {
        GTable<int32_t> itemPath;
        GetTreeItemPath(&tree, item, itemPath);
        // Items are compared by address, since the leaves all carry the same text.
        EXPECT_EQ(item, FindTreeItemByPath(itemPath, &tree)) << item->text(0).toStdString();
        for (int i = 0; i < item->childCount(); ++i)
            check(item->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        check(tree.topLevelItem(i));

    // A null item empties the table, which held three indexes until now.
    GetTreeItemPath(&tree, nullptr, path);
    EXPECT_EQ(0, path.GetCount());

    // Each path fails at another step: {3} is one past the top rows 0 to 2, {0, 5} finds its top
    // item but no such child, and {0, 0, 0, 0} reaches a leaf and asks for a child of it.
    const struct {
        const char* name;
        std::vector<int32_t> indexes;
    } missing[] = {{"empty", {}},
                   {"no such top", {3}},
                   {"negative", {-1}},
                   {"no such child", {0, 5}},
                   {"below a leaf", {0, 0, 0, 0}}};
    for (const auto& c : missing) {
        SCOPED_TRACE(c.name);
        GTable<int32_t> indexes;
        for (const int32_t index : c.indexes)
            indexes.Append(index);
        EXPECT_EQ(nullptr, FindTreeItemByPath(indexes, &tree));
    }
}

TEST(GQUIWidgetUtilitiesTest, ArtworkIconsComeFromTheArtworkFolder) {
    const QString resolved = ResolveArtworkPath(QStringLiteral("icons/lock.png"));
    EXPECT_TRUE(QDir::isAbsolutePath(resolved));
    EXPECT_TRUE(resolved.endsWith(QStringLiteral("/icons/lock.png")));
    // An absolute path comes back unchanged.
    EXPECT_EQ(QStringLiteral("/tmp/x.png"), ResolveArtworkPath(QStringLiteral("/tmp/x.png")));
    // No such image: an empty icon, no failure.
    EXPECT_TRUE(GetArtworkIcon(QStringLiteral("no/such/image.png")).isNull());
}

// What an icon shows: its sizes and the image of each, and whether it is null.
struct IconLook {
    bool null = true;
    QList<QSize> sizes;
    std::vector<QImage> images;
    // QImage compares pixels, so two icons loaded separately from one file can be equal.
    bool operator==(const IconLook& other) const {
        return null == other.null && sizes == other.sizes && images == other.images;
    }
};

IconLook LookOf(const QIcon& icon) {
    IconLook look;
    look.null = icon.isNull();
    look.sizes = icon.availableSizes();
    // A null icon gives null images here, which compare equal to each other.
    for (const QSize size : {QSize(16, 16), QSize(20, 20), QSize(32, 32)})
        look.images.push_back(icon.pixmap(size).toImage());
    return look;
}

// Keeps the icons as the start-up does when the test ends.
class KeptArtworkIcons {
public:
    explicit KeptArtworkIcons(bool keep) { SetArtworkIconsKept(keep); }
    // Sets the flag to true whatever it was before; it does not restore an earlier value.
    ~KeptArtworkIcons() { SetArtworkIconsKept(true); }
    // A copy would turn keeping on again as soon as it went out of scope.
    KeptArtworkIcons(const KeptArtworkIcons&) = delete;
    KeptArtworkIcons& operator=(const KeptArtworkIcons&) = delete;
};

TEST(GQUIWidgetUtilitiesTest, KeptArtworkIconsLookAsIconsReadAgain) {
    const char* const names[] = {"Variable_Error.png",  "ActionCategory_AddSmall.png",
                                 "Gau_Unlock20x20.png", "App_Icon.png",
                                 "General_Error",       "AL_Locked.png",
                                 "no/such/image.png"};
    // The looks taken with keeping off are the reference for both later rounds.
    std::vector<IconLook> read;
    {
        const KeptArtworkIcons readAgain(false);
        for (const char* name : names)
            read.push_back(LookOf(GetArtworkIcon(QString::fromLatin1(name))));
        EXPECT_EQ(0, GetKeptArtworkIconCount());
    }
    const KeptArtworkIcons kept(true);
    // The second round asks for icons that the first one has had the chance to keep.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(names); ++i) {
            SCOPED_TRACE(testing::Message() << names[i] << " round " << round);
            EXPECT_TRUE(LookOf(GetArtworkIcon(QString::fromLatin1(names[i]))) == read[i]);
        }
    }
    // One icon for each file that is there, however often it was asked for.
    EXPECT_EQ(int(std::size(names)) - 1, GetKeptArtworkIconCount());
    // Without these two checks the comparison would also pass if no image at all could be loaded.
    EXPECT_FALSE(read[0].null);
    EXPECT_TRUE(read.back().null);
}

TEST(GQUIWidgetUtilitiesTest, AnArtworkFileWrittenAnewIsReadAgain) {
    const KeptArtworkIcons kept(true);
    scratch::ScratchFolder folder;
    const QString path = QString::fromStdString(folder.Path("patch.png"));
    // From red to blue only the content and the time change, from blue to green the image size as
    // well.
    const struct {
        const char* name;
        QColor colour;
        int side;
    } versions[] = {{"red, 8 pixels", Qt::red, 8},
                    {"blue, same size", Qt::blue, 8},
                    {"green, 12 pixels", Qt::green, 12}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.name);
        // A file of another size or time of change is a new file.
        QFile::remove(path);
        QImage image(v.side, v.side, QImage::Format_ARGB32);
        image.fill(v.colour);
        ASSERT_TRUE(image.save(path, "PNG"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The pointer difference is the index 0, 1 or 2, which sets the times a second apart even
        // when the files are written within one clock tick. It has to follow the save, since
        // writing sets the time too.
        file.setFileTime(QDateTime::currentDateTime().addSecs(&v - versions),
                         QFileDevice::FileModificationTime);
        file.close();
        const QIcon icon = GetArtworkIcon(path);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(QList<QSize>{QSize(v.side, v.side)}, icon.availableSizes());
        EXPECT_EQ(v.colour, icon.pixmap(QSize(v.side, v.side)).toImage().pixelColor(1, 1));
    }
    // A file that went is no icon any more.
    QFile::remove(path);
    // The green icon was read from this path just before, so a kept copy must not be handed out.
    EXPECT_TRUE(GetArtworkIcon(path).isNull());
}

} // namespace
