#include "ui/GQUIWidgetUtilities.h"
#include "ui/GQUIHelpers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QTreeWidget>

#include <functional>

namespace {

TEST(GQUIWidgetUtilitiesTest, ComboBoxContentWidthCoversTheLongestEntry) {
    QComboBox combo;
    combo.resize(120, combo.height());
    EXPECT_EQ(120, GetComboBoxContentWidth(&combo));

    const QFontMetrics metrics(combo.font());
    QString wide = QStringLiteral("W");
    while (metrics.horizontalAdvance(wide) < 200)
        wide += QLatin1Char('W');
    combo.addItems({QStringLiteral("a"), wide, QStringLiteral("bb")});
    EXPECT_EQ(metrics.horizontalAdvance(wide) + 40, GetComboBoxContentWidth(&combo));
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

    GetTreeItemPath(&tree, tree.topLevelItem(1)->child(1)->child(0), path);
    ASSERT_EQ(3, path.GetCount());
    EXPECT_EQ(1, path[0]);
    EXPECT_EQ(1, path[1]);
    EXPECT_EQ(0, path[2]);

    // Every item comes back from its path.
    std::function<void(QTreeWidgetItem*)> check = [&](QTreeWidgetItem* item) {
        GTable<int32_t> itemPath;
        GetTreeItemPath(&tree, item, itemPath);
        EXPECT_EQ(item, FindTreeItemByPath(itemPath, &tree)) << item->text(0).toStdString();
        for (int i = 0; i < item->childCount(); ++i)
            check(item->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        check(tree.topLevelItem(i));

    GetTreeItemPath(&tree, nullptr, path);
    EXPECT_EQ(0, path.GetCount());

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
    EXPECT_EQ(QStringLiteral("/tmp/x.png"), ResolveArtworkPath(QStringLiteral("/tmp/x.png")));
    // No such image: an empty icon, no failure.
    EXPECT_TRUE(GetArtworkIcon(QStringLiteral("no/such/image.png")).isNull());
}

} // namespace
