#include "app/ManageMutatorWindow.h"

#include "app/ManageMutatorPane.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("ManageMutatorWindow", text);
}

} // namespace

ManageMutatorWindow::ManageMutatorWindow(GfmFileManagerSet* actionLists, int32_t actionListFlags,
                                         GfmFileManagerSet* profiles, int32_t profileFlags,
                                         GfmFileManagerSet* variableSets,
                                         int32_t variableSetFlags)
    : QMainWindow(nullptr),
      mPane(new ManageMutatorPane(actionLists, actionListFlags, profiles, profileFlags,
                                  variableSets, variableSetFlags, nullptr)) {
    setCentralWidget(mPane);
    setMenuBar(CreateMenus());
    updateGeometry();
    setMinimumSize(sizeHint());
}

QMenuBar* ManageMutatorWindow::CreateMenus() {
    auto* bar = new QMenuBar(nullptr);
    bar->setNativeMenuBar(true);
    QCoreApplication* application = QCoreApplication::instance();

    QMenu* file = bar->addMenu(Tr("File"));
    QAction* quit = file->addAction(Tr("Quit"));
    connect(quit, &QAction::triggered, application, &QCoreApplication::quit);

    QMenu* edit = bar->addMenu(Tr("Edit"));
    QAction* preferences = edit->addAction(Tr("Preferences"));
    preferences->setMenuRole(QAction::PreferencesRole);
    QMenu* help = bar->addMenu(Tr("Help"));
    QAction* about = help->addAction(Tr("About"));
    about->setMenuRole(QAction::AboutRole);
    // Outside the editor (a test's plain application) the two slots do not exist.
    if (application->metaObject()->indexOfSlot("ShowPreferences()") >= 0) {
        connect(preferences, SIGNAL(triggered()), application, SLOT(ShowPreferences()));
        connect(about, SIGNAL(triggered()), application, SLOT(ShowAbout()));
    }
    return bar;
}

void ManageMutatorWindow::setVisible(bool visible) {
    for (int index = 0; index < 3; ++index)
        NotifyManageButtonVisible(mPane->GetManager(index).mManageButton, visible);
    QMainWindow::setVisible(visible);
}
