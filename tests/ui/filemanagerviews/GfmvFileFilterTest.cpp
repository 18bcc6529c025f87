// The search field beside a file tree: its menu of searched attributes and "Keep Sorted", the
// search text in both directions and the history it hands to the filter tool.
#include "ui/filemanagerviews/GfmvFileFilter.h"

#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtOrdering.h"
#include "tests/ui/filemanagerviews/ViewsTestSet.h"
#include "ui/GBQSearchField.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

using namespace gfmtest;
using namespace viewstest;

namespace {

QAction* ActionWithData(const GfmvFileFilter& field, int data) {
    for (QAction* action : field.GetSearchField()->GetMenu()->actions()) {
        if (!action->isSeparator() && action->data().toInt() == data)
            return action;
    }
    return nullptr;
}

} // namespace

TEST(GfmvFileFilterTest, MenuListsTheSearchedAttributesThenKeepSorted) {
    ViewsTestSet fixture;
    GfmFileManagerSet& set = fixture.Set();
    set.GetFilter()->SetSearchOptions(GfmtFilter::kSearchAuthor | GfmtFilter::kSearchDescription);
    set.GetOrdering()->SetSortMode(1);
    GfmvFileFilter field(nullptr, &set);

    struct Expected {
        const char* text;
        int data;
        bool checked;
    };
    const Expected expected[] = {
        {"Search Name", 1, false},
        {"Search Author", 2, true},
        {"Search Company", 4, false},
        {"Search Description", 8, true},
        {"", 0, false}, // separator
        {"Keep Sorted", 100, true},
    };
    const QList<QAction*> actions = field.GetSearchField()->GetMenu()->actions();
    ASSERT_EQ(actions.size(), int(std::size(expected)));
    for (int i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        if (expected[i].data == 0) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(actions[i]->text().toStdString(), expected[i].text);
        EXPECT_EQ(actions[i]->data().toInt(), expected[i].data);
        EXPECT_TRUE(actions[i]->isCheckable());
        EXPECT_EQ(actions[i]->isChecked(), expected[i].checked);
    }
    EXPECT_EQ(field.GetSearchField()->width(), 120);
}

TEST(GfmvFileFilterTest, MenuActionsToggleTheirBitOrTheSortMode) {
    struct Case {
        const char* name;
        int32_t options;
        int data;
        int32_t expectedOptions;
    };
    const Case cases[] = {
        {"unticking the last attribute stores 0", GfmtFilter::kSearchAuthor, 2, 0},
        {"ticking adds the bit", GfmtFilter::kSearchName, 8, 9},
        {"unticking keeps the others", 15, 4, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewsTestSet fixture;
        GfmFileManagerSet& set = fixture.Set();
        set.GetFilter()->SetSearchOptions(c.options);
        GfmvFileFilter field(nullptr, &set);
        QAction* action = ActionWithData(field, c.data);
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(set.GetFilter()->GetSearchOptions(), c.expectedOptions);
    }

    ViewsTestSet fixture;
    GfmFileManagerSet& set = fixture.Set();
    set.GetOrdering()->SetSortMode(0);
    GfmvFileFilter field(nullptr, &set);
    ActionWithData(field, 100)->trigger();
    EXPECT_EQ(set.GetOrdering()->GetSortMode(), 1);
    ActionWithData(field, 100)->trigger();
    EXPECT_EQ(set.GetOrdering()->GetSortMode(), 0);
}

TEST(GfmvFileFilterTest, SearchTextGoesBothWays) {
    ViewsTestSet fixture;
    GfmFileManagerSet& set = fixture.Set();
    set.GetFilter()->SetSearchText(Text("first"));
    GfmvFileFilter field(nullptr, &set);
    EXPECT_EQ(field.GetSearchField()->GetText().toStdString(), "first");

    // Typed text reaches the tool with the field's history.
    field.GetSearchField()->SetText(QStringLiteral("blue"));
    EXPECT_EQ(Utf8(set.GetFilter()->GetSearchText()), "blue");
    const GTable<GString>& history = set.GetFilter()->GetHistory();
    ASSERT_GE(history.GetCount(), 1);
    EXPECT_EQ(Utf8(history[0]), "blue");

    // Text set elsewhere is shown.
    set.GetFilter()->SetSearchText(Text("dark red"));
    EXPECT_EQ(field.GetSearchField()->GetText().toStdString(), "dark red");
    set.GetFilter()->SetSearchText(GString());
    EXPECT_TRUE(field.GetSearchField()->GetText().isEmpty());
}
