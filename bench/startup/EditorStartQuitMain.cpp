// The editor started offscreen and quit as soon as its main window is up, as a user who answers
// the preferences that open on a start without server: prints the wall time from the start of
// main to the end of the shutdown. Run it with a private HOME.
#include "app/Application.h"
#include "app/ManageMutatorWindow.h"
#include "app/ModuleInitialization.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void TriggerQuit(QMainWindow* window) {
    for (QAction* menu : window->menuBar()->actions()) {
        for (QAction* action : menu->menu() ? menu->menu()->actions() : QList<QAction*>()) {
            if (action->text() == QStringLiteral("Quit")) {
                action->trigger();
                return;
            }
        }
    }
}

// Answers the preferences with OK whenever they are the modal window.
void AnswerPreferences() {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("OK")) {
                button->click();
                return;
            }
        }
    }
    QTimer::singleShot(1, AnswerPreferences);
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QElapsedTimer clock;
    clock.start();
    __ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__();
    Application application(argc, argv);
    QTimer::singleShot(0, AnswerPreferences);
    application.Start();
    QTimer::singleShot(0, [&] { TriggerQuit(application.GetMainWindow()); });
    const int result = QApplication::exec();
    const qint64 started = clock.elapsed();
    application.Shutdown();
    std::printf("start to quit: %lld ms (shutdown done at %lld ms)\n",
                static_cast<long long>(started), static_cast<long long>(clock.elapsed()));
    return result;
}
