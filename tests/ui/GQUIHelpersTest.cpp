#include "ui/GQUIHelpers.h"
#include "ui/GQUIGeometrySettings.h"

#include "core/files/GPathName.h"
#include "tests/TestTools.h"
#include "tests/ui/IniKeys.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The pieces as text: a label is its text in brackets, a widget of the table is "#" and its
// number.
QStringList QUIHelpersDescribe(const QList<QWidget*>& out, const QList<QWidget*>& widgets) {
    QStringList pieces;
    for (QWidget* piece : out) {
        const int index = widgets.indexOf(piece);
        if (index >= 0)
            pieces << QStringLiteral("#%1").arg(index + 1);
        else if (auto* label = qobject_cast<QLabel*>(piece))
            pieces << QLatin1Char('[') + label->text() + QLatin1Char(']');
        else
            pieces << QStringLiteral("?");
    }
    return pieces;
}

TEST(GQUIHelpersTest, SentencesSplitIntoLabelsAndWidgets) {
    struct Case {
        const char* sentence;
        int widgetCount;
        QStringList pieces;
    } cases[] = {
        {"Rasterize shadings at %1 ppi", 1, {"[Rasterize shadings at]", "#1", "[ppi]"}},
        {"%1 pages", 1, {"#1", "[pages]"}},
        {"Between %2 and %1", 1, {"[Between]", "[and]", "#1"}},
        {"Scale by 50 % now", 1, {"[Scale by 50 % now]"}},
        {"From %1 to %2", 2, {"[From]", "#1", "[to]", "#2"}},
        {"%1%2", 2, {"#1", "#2"}},
        {"100%", 0, {"[100%]"}},
        {"Only %0 and %% here %1", 1, {"[Only %0 and %% here]", "#1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        std::vector<std::unique_ptr<QWidget>> owned;
        QList<QWidget*> widgets;
        for (int i = 0; i < c.widgetCount; ++i) {
            owned.emplace_back(new QLineEdit);
            widgets << owned.back().get();
        }
        QList<QWidget*> out;
        BuildSentenceWidgets(QString::fromUtf8(c.sentence), widgets, out);
        EXPECT_EQ(c.pieces, QUIHelpersDescribe(out, widgets));
        for (QWidget* piece : out)
            if (!widgets.contains(piece))
                delete piece;
    }
}

TEST(GQUIHelpersTest, ClearsTheFocusOnlyOfEditorsInsideTheWidget) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* pane = new QWidget;
    layout->addWidget(pane);
    auto* edit = new QLineEdit(pane);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_EQ(edit, QApplication::focusWidget());

    QWidget other;
    ClearFocusOfEditor(&other);
    EXPECT_EQ(edit, QApplication::focusWidget());

    ClearFocusOfEditor(pane);
    EXPECT_FALSE(edit->hasFocus());
}

TEST(GQUIHelpersTest, CentresOnTheScreenOfTheCursor) {
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    CenterOnCursorScreen(&widget);
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    ASSERT_NE(nullptr, screen);
    const QRect area = screen->geometry();
    EXPECT_EQ(area.x() + area.width() / 2 - widget.frameGeometry().width() / 2,
              widget.frameGeometry().x());
    EXPECT_EQ(area.y() + area.height() / 2 - widget.frameGeometry().height() / 2,
              widget.frameGeometry().y());
}

TEST(GQUIHelpersTest, ArtworkAndCombos) {
    const QString folder = QStringFromGPathName(GPathName(54));
    EXPECT_EQ(folder + QStringLiteral("/App_Icon.png"),
              ResolveArtworkPath(QStringLiteral("App_Icon.png")));
    EXPECT_EQ(QStringLiteral("/elsewhere/x.png"), ResolveArtworkPath("/elsewhere/x.png"));

    // A name without a suffix is the PNG picture of that name; without such a picture it stays.
    EXPECT_EQ(folder + QStringLiteral("/PrAl_Manage.png"),
              ResolveArtworkPath(QStringLiteral("PrAl_Manage")));
    EXPECT_EQ(folder + QStringLiteral("/No_Such_Image"),
              ResolveArtworkPath(QStringLiteral("No_Such_Image")));
    std::unique_ptr<QToolButton> named(CreateIconToolButton("General_Up", nullptr));
    EXPECT_FALSE(named->icon().isNull());
    EXPECT_EQ(QSize(16, 16), named->iconSize());

    // Missing artwork: a working button without an icon.
    std::unique_ptr<QToolButton> button(CreateIconToolButton("No_Such_Image.png", nullptr));
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_EQ(QToolButton::InstantPopup, button->popupMode());

    QComboBox combo;
    SetUniformComboItemSizes(&combo);
    auto* list = qobject_cast<QListView*>(combo.view());
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(list->uniformItemSizes());
}

class GQUIGeometrySettingsTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(GetGeometrySettingsPath()); }
    void TearDown() override { QFile::remove(GetGeometrySettingsPath()); }
};

TEST_F(GQUIGeometrySettingsTest, LivesInThePreferenceFolder) {
    EXPECT_EQ(QStringFromGPathName(GPathName(36)) + QStringLiteral("/UIGeometrySettingsQt5.ini"),
              GetGeometrySettingsPath());
}

TEST_F(GQUIGeometrySettingsTest, HeaderStatesAreSharedByClassAndParentName) {
    QStandardItemModel model(2, 3);
    QTableView first;
    first.setObjectName(QStringLiteral("resultsPane"));
    first.setModel(&model);
    first.horizontalHeader()->resizeSection(0, 123);
    first.horizontalHeader()->hideSection(2);
    SaveHeaderViewState(first.horizontalHeader());

    // Another view (of another window) under the same name takes the state.
    QTableView second;
    second.setObjectName(QStringLiteral("resultsPane"));
    second.setModel(&model);
    ASSERT_FALSE(second.horizontalHeader()->isSectionHidden(2));
    RestoreHeaderViewState(second.horizontalHeader());
    EXPECT_EQ(123, second.horizontalHeader()->sectionSize(0));
    EXPECT_TRUE(second.horizontalHeader()->isSectionHidden(2));

    // Nothing stored under another name: the header keeps its state.
    QTableView third;
    third.setObjectName(QStringLiteral("otherPane"));
    third.setModel(&model);
    RestoreHeaderViewState(third.horizontalHeader());
    EXPECT_FALSE(third.horizontalHeader()->isSectionHidden(2));

    if (testtools::CanCompareWith({"python3"})) {
        EXPECT_EQ(QStringList{QStringLiteral("State/QHeaderView_resultsPane")},
                  uitest::IniKeysByPython(GetGeometrySettingsPath()));
    }
}

} // namespace
