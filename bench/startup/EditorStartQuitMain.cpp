// The editor started offscreen and quit as soon as its main window is up, as a user who answers
// the preferences that open on a start without server: prints the wall time from the start of
// main to the end of the shutdown. Run it with a private HOME. With "--sign-in <user> <password>"
// the user types "localhost" as the server and signs in with the password form (the server's
// benchmark runs it against the test hub).
#include "app/Application.h"
#include "app/ManageMutatorWindow.h"
#include "app/ModuleInitialization.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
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

QString gUser;
QString gPassword;

// Signs in once the sign-in dialog shows its password form; false while it does not.
bool AnswerSignIn(QDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("AUTH DIALOG USER NAME"));
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("AUTH DIALOG PASSWORD"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (!name || !password || !buttons || !name->isVisible())
        return false;
    name->setText(gUser);
    password->setText(gPassword);
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}

// Answers the preferences with OK whenever they are the modal window (with the server when
// signing in), then the sign-in dialog.
void AnswerPreferences() {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (!gUser.isEmpty() && AnswerSignIn(dialog))
            return;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("OK")) {
                if (!gUser.isEmpty()) {
                    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                        edit->setText(QStringLiteral("localhost"));
                    QTimer::singleShot(1, AnswerPreferences);
                }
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
    for (int i = 1; i + 2 < argc; ++i) {
        if (QByteArray(argv[i]) == "--sign-in") {
            gUser = QString::fromUtf8(argv[i + 1]);
            gPassword = QString::fromUtf8(argv[i + 2]);
        }
    }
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
