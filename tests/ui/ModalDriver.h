#pragma once

// Drives the modal dialog a call under test opens: from the moment the driver is made it polls
// QApplication::activeModalWidget() every 10 ms; the first modal widget of type T gets the action
// (type, check, press a button). Without such a dialog within 30 s the test fails, and from then
// on every modal widget that shows while the driver lives is rejected, so that no nested event
// loop waits for ever (a slow call may open its dialog only after the wait). A driver that never
// acted fails the test when it goes out of scope.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <typeinfo>

namespace uitest {

constexpr int kModalPollMilliseconds = 10;
constexpr int kModalWaitMilliseconds = 30000;

inline void RejectActiveModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else if (modal)
        modal->close();
}

template <class T>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(T*)> action) : mState(std::make_shared<State>()) {
        mState->action = std::move(action);
        mState->clock.start();
        std::weak_ptr<State> weak = mState;
        QTimer::singleShot(0, [weak] { Poll(weak); });
    }
    ~ModalDriver() {
        mState->finished = true;
        if (!mState->ran && !mState->timedOut)
            ADD_FAILURE() << "no modal " << typeid(T).name() << " was shown";
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Ran() const { return mState->ran; }

private:
    struct State {
        std::function<void(T*)> action;
        QElapsedTimer clock;
        bool ran = false;
        bool timedOut = false;
        bool finished = false;
    };

    static void Poll(const std::weak_ptr<State>& weak) {
        std::shared_ptr<State> state = weak.lock();
        if (!state || state->finished)
            return;
        if (T* modal = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            state->ran = true;
            state->finished = true;
            state->action(modal);
            return;
        }
        if (state->timedOut) {
            // Too late: whatever modal widget shows now is rejected, so that the call under test
            // cannot wait for it for ever.
            RejectActiveModal();
        } else if (state->clock.elapsed() > kModalWaitMilliseconds) {
            state->timedOut = true;
            ADD_FAILURE() << "no modal " << typeid(T).name() << " within " << kModalWaitMilliseconds
                          << " ms";
            RejectActiveModal();
        }
        QTimer::singleShot(kModalPollMilliseconds, [weak] { Poll(weak); });
    }

    std::shared_ptr<State> mState;
};

// Answers the next message box (the widget library's handler shows its questions in them) by
// clicking the given real button, and keeps the box's title and text for the test to check.
class MessageBoxPress {
public:
    explicit MessageBoxPress(QMessageBox::StandardButton button)
        : mSeen(std::make_shared<Seen>()), mDriver([button, seen = mSeen](QMessageBox* box) {
              seen->title = box->windowTitle();
              seen->text = box->text();
              seen->buttons = box->standardButtons();
              QAbstractButton* pressed = box->button(button);
              if (!pressed) {
                  ADD_FAILURE() << "the box \"" << seen->title.toStdString()
                                << "\" has no such button";
                  box->reject();
                  return;
              }
              pressed->click();
          }) {}

    bool Ran() const { return mDriver.Ran(); }
    QString Title() const { return mSeen->title; }
    QString Text() const { return mSeen->text; }
    QMessageBox::StandardButtons Buttons() const { return mSeen->buttons; }

private:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    std::shared_ptr<Seen> mSeen;
    ModalDriver<QMessageBox> mDriver;
};

// For calls that must answer without showing anything: any modal widget that appears while the
// guard lives fails the test and is rejected.
class NoModalGuard {
public:
    NoModalGuard() : mState(std::make_shared<bool>(false)) {
        std::weak_ptr<bool> weak = mState;
        QTimer::singleShot(0, [weak] { Poll(weak); });
    }
    ~NoModalGuard() { *mState = true; }
    NoModalGuard(const NoModalGuard&) = delete;
    NoModalGuard& operator=(const NoModalGuard&) = delete;

private:
    static void Poll(const std::weak_ptr<bool>& weak) {
        std::shared_ptr<bool> finished = weak.lock();
        if (!finished || *finished)
            return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
            RejectActiveModal();
        }
        QTimer::singleShot(kModalPollMilliseconds, [weak] { Poll(weak); });
    }

    std::shared_ptr<bool> mState;
};

} // namespace uitest
