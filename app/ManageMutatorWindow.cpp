/*
 * Puts the pane into a main window, builds the menus and keeps the window's geometry between runs.
 * The geometry is read at the first show and written at each later hide and at destruction, with
 * mGeometryRestored as the switch between the two. Showing and hiding also pass through
 * setVisible, which tells the manage buttons first.
 */
#include "app/ManageMutatorWindow.h"

#include "app/ManageMutatorPane.h"
#include "ui/GQUIGeometrySettings.h"
#include "ui/GQUIHelpers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>

namespace {

QString ManageMutatorWindowTr(const char* text) {
    return QCoreApplication::translate("ManageMutatorWindow", text);
}

} // namespace

ManageMutatorWindow::ManageMutatorWindow(GfmFileManagerSet* actionLists, int32_t actionListFlags,
                                         GfmFileManagerSet* profiles, int32_t profileFlags,
                                         GfmFileManagerSet* variableSets, int32_t variableSetFlags)
    : QMainWindow(nullptr),
      mPane(new ManageMutatorPane(actionLists, actionListFlags, profiles, profileFlags,
                                  variableSets, variableSetFlags, nullptr)) {
    // The pane and the menu bar are created without a parent; these two calls hand them to the
    // window, which deletes them.
    setCentralWidget(mPane);
    setMenuBar(CreateMenus());
    updateGeometry();
    setMinimumSize(sizeHint());
}

ManageMutatorWindow::~ManageMutatorWindow() {
    // Covers a window destroyed while still visible: once the base destructor runs, this class's
    // hideEvent can no longer be called. A window that was never shown skips the saving, so its
    // initial geometry does not replace the stored one.
    if (mGeometryRestored)
        SaveGeometry();
}

QString ManageMutatorWindow::GeometryKey() {
    return QStringLiteral("Geometry/ManageMutatorWindow");
}

void ManageMutatorWindow::showEvent(QShowEvent* event) {
    // The flag limits the restoring to the first show. Later shows keep the place the user left
    // the window at.
    if (!mGeometryRestored) {
        mGeometryRestored = true;
        RestoreGeometry();
    }
    QMainWindow::showEvent(event);
}

void ManageMutatorWindow::hideEvent(QHideEvent* event) {
    if (mGeometryRestored)
        SaveGeometry();
    QMainWindow::hideEvent(event);
}

// Restored once, at the first show; a first start opens at the default size, centred.
void ManageMutatorWindow::RestoreGeometry() {
    const QString path = GetGeometrySettingsPath();
    if (!path.isEmpty()) {
        const QSettings settings(path, QSettings::IniFormat);
        // restoreGeometry answers false for data it cannot use, and the window then opens at the
        // default size as if nothing were stored.
        if (settings.contains(GeometryKey()) &&
            restoreGeometry(settings.value(GeometryKey()).toByteArray())) {
            KeepOnScreen(this);
            return;
        }
    }
    QSize size(kDefaultWidth, kDefaultHeight);
    // Leaves a tenth of the available area free. With 1200 x 700 available the limit is 1080 x
    // 630, so the default 640 x 680 becomes 640 x 630.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    // The minimum size is applied last and wins over the screen limit, as the contents need at
    // least that much.
    resize(size.expandedTo(minimumSize()));
    CenterOnCursorScreen(this);
    KeepOnScreen(this);
}

void ManageMutatorWindow::SaveGeometry() const {
    const QString path = GetGeometrySettingsPath();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(GeometryKey(), saveGeometry());
}

// Each call builds a new bar without a parent, so the caller has to give it an owner, as the
// constructor does with setMenuBar.
QMenuBar* ManageMutatorWindow::CreateMenus() {
    auto* bar = new QMenuBar(nullptr);
    bar->setNativeMenuBar(true);
    QCoreApplication* application = QCoreApplication::instance();

    QMenu* file = bar->addMenu(ManageMutatorWindowTr("File"));
    QAction* quit = file->addAction(ManageMutatorWindowTr("Quit"));
    connect(quit, &QAction::triggered, application, &QCoreApplication::quit);

    QMenu* edit = bar->addMenu(ManageMutatorWindowTr("Edit"));
    QAction* preferences = edit->addAction(ManageMutatorWindowTr("Preferences"));
    // On macOS the menu roles move Preferences and About into the application menu, whatever menu
    // they were added to here.
    preferences->setMenuRole(QAction::PreferencesRole);
    QMenu* help = bar->addMenu(ManageMutatorWindowTr("Help"));
    QAction* about = help->addAction(ManageMutatorWindowTr("About"));
    about->setMenuRole(QAction::AboutRole);
    // Outside the editor (a test's plain application) the two slots do not exist.
    if (application->metaObject()->indexOfSlot("ShowPreferences()") >= 0) {
        // The string form of connect looks the slots up by name at run time, so the application's
        // class need not be known here.
        connect(preferences, SIGNAL(triggered()), application, SLOT(ShowPreferences()));
        connect(about, SIGNAL(triggered()), application, SLOT(ShowAbout()));
    }
    return bar;
}

// show() and hide() both arrive here. The buttons are told before the base class changes the
// visibility, so they are attached by the time the window appears and detached by the time it
// goes.
void ManageMutatorWindow::setVisible(bool visible) {
    for (int index = 0; index < 3; ++index)
        NotifyManageButtonVisible(mPane->GetManager(index).mManageButton, visible);
    QMainWindow::setVisible(visible);
}
