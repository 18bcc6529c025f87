/*
 * Shows, hides and destroys small windows to check what their base class writes to the geometry
 * settings file and takes back from it. A typical test places one window, lets it save, and then
 * shows a second window of the same class. The two share nothing but that file, whose keys come
 * from the class, so the fixture deletes it around each test. The last tests cover modality and
 * dialog results.
 */
#include "ui/GQUIWindow.h"

#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "tests/ui/IniKeys.h"
#include "ui/GQUIGeometrySettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <typeinfo>

// A window class with a meta-object of its own: its class name is its key.
class GeometryTestWindow : public GQUIWindow {
    Q_OBJECT

public:
    // Q_OBJECT in a source file, not a header, needs its generated code included at the end of the
    // file.
    GeometryTestWindow() : GQUIWindow(GString("Geometry"), false) {}
};

namespace {

// Window classes without a meta-object of their own, one per test so that keys never meet.
template <int N>
class PlainWindow : public GQUIWindow {
public:
    // N is not used in the body; it only gives each instantiation a type, and so a type name, of
    // its own.
    explicit PlainWindow(bool modal = false) : GQUIWindow(GString("Plain"), modal) {
        resize(300, 200);
    }
};

// A window with two splitters, named as the form would name them.
class SplitWindow : public GQUIWindow {
public:
    SplitWindow() : GQUIWindow(GString("Split"), false) {
        auto* layout = new QVBoxLayout(this);
        outer = new QSplitter(Qt::Horizontal);
        // The object names end up in the settings keys, as the last part after the window's own
        // key.
        outer->setObjectName(QStringLiteral("outerSplitter"));
        inner = new QSplitter(Qt::Vertical);
        inner->setObjectName(QStringLiteral("innerSplitter"));
        outer->addWidget(new QLabel(QStringLiteral("left")));
        outer->addWidget(inner);
        inner->addWidget(new QLabel(QStringLiteral("top")));
        inner->addWidget(new QLabel(QStringLiteral("bottom")));
        layout->addWidget(outer);
        AddSplitter(outer);
        AddSplitter(inner);
        resize(400, 300);
    }
    // Both splitters belong to the window through the layout and the outer splitter, so they go
    // with it and must not be deleted separately.
    QSplitter* outer;
    QSplitter* inner;
};

// Works out where a window of this frame size sits when centred on the screen under the mouse
// pointer.
QRect CentredOnScreen(const QWidget& window) {
    // No screen is found when the pointer lies outside all of them; the primary one is used then.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QRect frame = window.frameGeometry();
    // Width and height are halved separately, which matters for odd sizes: on a screen 1920 wide
    // at x 0, a frame of 301 starts at 960 - 150 = 810, while half the difference would give 809.
    return QRect(area.x() + area.width() / 2 - frame.width() / 2,
                 area.y() + area.height() / 2 - frame.height() / 2, frame.width(), frame.height());
}

// A file that does not exist holds no keys, so the answer is false then.
bool FileHasKey(const QString& key) {
    return QSettings(GetGeometrySettingsPath(), QSettings::IniFormat).contains(key);
}

class GQUIWindowTest : public ::testing::Test {
protected:
    // Removed before as well as after, so that a file left by an interrupted run cannot place the
    // windows.
    void SetUp() override { QFile::remove(GetGeometrySettingsPath()); }
    void TearDown() override { QFile::remove(GetGeometrySettingsPath()); }
};

TEST_F(GQUIWindowTest, ReopensAtItsSavedGeometry) {
    const QRect placed(110, 70, 320, 240);
    {
        PlainWindow<1> window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Moved only once the window is exposed, so the placement made at first show does not
        // override it.
        window.setGeometry(placed);
        window.hide();
    }
    PlainWindow<1> again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    // Inner geometry is compared with inner geometry: setGeometry leaves the frame out too.
    EXPECT_EQ(placed, again.geometry());
}

// A geometry kept from a larger screen: the window comes back whole on this one, so its title
// and buttons can be reached.
TEST_F(GQUIWindowTest, ReopensOnScreenWhenSavedOffIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The first window fits the screen but lies outside it, so moving is enough; the second starts
    // at the corner but is too large, so it has to shrink.
    const struct {
        const char* name;
        QRect placed;
    } cases[] = {
        {"beyond the right and bottom", QRect(area.right() + 300, area.bottom() + 200, 320, 240)},
        {"taller and wider than the screen",
         QRect(area.x(), area.y(), area.width() + 400, area.height() + 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PlainWindow<1> window;
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            window.setGeometry(c.placed);
            window.hide();
        }
        PlainWindow<1> again;
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        // The frame is checked, not the inner area, because the title bar is part of the frame.
        const QRect frame = again.frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

TEST_F(GQUIWindowTest, KeysAreTheClassNameOrAStableTypeName) {
    GeometryTestWindow named;
    PlainWindow<2> plain;
    // The key stays empty until the first show fills it in.
    EXPECT_TRUE(named.GetGeometryKey().isEmpty());
    named.show();
    plain.show();
    EXPECT_EQ(QStringLiteral("Geometry/GeometryTestWindow"), named.GetGeometryKey());
    // The text of a type name is up to the compiler, so the expected key is built from the same
    // typeid expression.
    EXPECT_EQ(QStringLiteral("Geometry/") + QLatin1String(typeid(PlainWindow<2>).name()),
              plain.GetGeometryKey());
    named.hide();
    plain.hide();

    // Shown and hidden only to get its keys and those of its splitters into the file.
    SplitWindow split;
    split.show();
    split.hide();

    // Reads the keys without QSettings, which shows how they are really spelled: in the INI format
    // a slash below the group is written as a backslash.
    if (testtools::CanCompareWith({"python3"})) {
        const QString splitKey = QStringLiteral("Geometry/") + typeid(SplitWindow).name();
        QStringList expected{QStringLiteral("Geometry/GeometryTestWindow"),
                             QStringLiteral("Geometry/") + typeid(PlainWindow<2>).name(), splitKey,
                             splitKey + QStringLiteral("\\innerSplitter"),
                             splitKey + QStringLiteral("\\outerSplitter")};
        // The lists are compared element by element, so the order has to be fixed.
        expected.sort();
        EXPECT_EQ(expected, uitest::IniKeysByPython(GetGeometrySettingsPath()));
    }
}

TEST_F(GQUIWindowTest, SplittersComeBackWithTheWindow) {
    QList<int> outerSizes;
    QList<int> innerSizes;
    {
        // This window is never hidden by a call, so its state has to be saved as it is destroyed.
        SplitWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.outer->setSizes({90, 290});
        window.inner->setSizes({60, 220});
        // The splitters fit the requested sizes to the space they have, so what they really took
        // is kept for the comparison.
        outerSizes = window.outer->sizes();
        innerSizes = window.inner->sizes();
    }
    SplitWindow again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(outerSizes, again.outer->sizes());
    EXPECT_EQ(innerSizes, again.inner->sizes());
}

TEST_F(GQUIWindowTest, FirstShowCentresAndUnshownWindowsWriteNothing) {
    { PlainWindow<3> never; }
    // A window that was built and destroyed without being shown does not even create the file.
    EXPECT_FALSE(QFile::exists(GetGeometrySettingsPath()));

    PlainWindow<3> window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Compared after exposure, when the frame's margins are known; the centre depends on them.
    EXPECT_EQ(CentredOnScreen(window).topLeft(), window.frameGeometry().topLeft());
}

TEST_F(GQUIWindowTest, WithoutRememberingItSavesAtHideButNeverRestores) {
    const QString key = QStringLiteral("Geometry/") + typeid(PlainWindow<4>).name();
    {
        PlainWindow<4> window;
        window.SetRememberGeometry(false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(20, 30, 250, 150);
        window.hide();
        // Turning remembering off does not stop the save at hide.
        EXPECT_TRUE(FileHasKey(key));
        // Deleted while the window still exists, so that a save from its destructor would show up
        // below.
        QFile::remove(GetGeometrySettingsPath());
    }
    // Destroyed while hidden: remembering off, so no final save.
    EXPECT_FALSE(FileHasKey(key));

    {
        // Leaves a saved position for this class, which the next window must ignore.
        PlainWindow<4> remembered;
        remembered.show();
        remembered.setGeometry(20, 30, 250, 150);
        remembered.hide();
    }
    PlainWindow<4> forgetful;
    forgetful.SetRememberGeometry(false);
    forgetful.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forgetful));
    EXPECT_NE(QPoint(20, 30), forgetful.geometry().topLeft());
}

TEST_F(GQUIWindowTest, ModalAndModelessKinds) {
    PlainWindow<5> modal(true);
    EXPECT_TRUE(modal.isModal());
    // isModal is also true for a dialog that blocks only its parent window, so the exact kind is
    // checked too.
    EXPECT_EQ(Qt::ApplicationModal, modal.windowModality());
    EXPECT_FALSE(modal.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(modal.isSizeGripEnabled());
    EXPECT_EQ(QStringLiteral("Plain"), modal.windowTitle());

    PlainWindow<6> modeless;
    EXPECT_FALSE(modeless.isModal());
    EXPECT_EQ(Qt::Tool, modeless.windowType());
}

TEST_F(GQUIWindowTest, ExecAnswersTheDialogResult) {
    PlainWindow<7> window(true);
    // exec blocks in an event loop of its own, so the answer is queued beforehand and runs once
    // that loop turns.
    QTimer::singleShot(0, &window, [&window] { window.accept(); });
    EXPECT_EQ(QDialog::Accepted, window.exec());
    // The same dialog runs again and must not report the earlier acceptance.
    QTimer::singleShot(0, &window, [&window] { window.reject(); });
    EXPECT_EQ(QDialog::Rejected, window.exec());
}

} // namespace

#include "GQUIWindowTest.moc"
