/*
 * Gives windows a stored geometry, filed in an ini file under a key taken from the concrete class.
 * The first show works out that key; until then it is empty, and saving and restoring both do
 * nothing. Each show restores before the window appears, while hiding and destruction write back.
 * Added or removed screens run a save followed by a restore. Registered splitters go with the
 * window, each under its object name below the window's key.
 */
#include "ui/GQUIWindow.h"

#include "core/text/GString.h"
#include "ui/GQUIGeometrySettings.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

#include <typeinfo>

GQUIWindow::GQUIWindow(const GString& title, bool modal, QWidget* parent)
    : QDialog(parent ? parent : GetDialogParent()), mModal(modal),
      mSettingsPath(GetGeometrySettingsPath()) {
    if (mModal) {
        setWindowModality(Qt::ApplicationModal);
        setModal(true);
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    } else {
        // Window types are values that share bits, not independent flags, so the old type is
        // masked out before Tool is put in.
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    }
    setWindowTitle(QStringFromGString(title));
    setSizeGripEnabled(true);
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    connect(application, &QGuiApplication::screenAdded, this,
            &GQUIWindow::SaveAndRestoreOnScreenChange);
    connect(application, &QGuiApplication::screenRemoved, this,
            &GQUIWindow::SaveAndRestoreOnScreenChange);
}

// Uses the key cached at the last show. Working it out here would give the base class, because the
// subclass part is already destroyed. Child splitters still exist, since QWidget deletes children
// after this body.
GQUIWindow::~GQUIWindow() {
    if (mRememberGeometry)
        SaveGeometry();
    mSplitters.clear();
}

bool GQUIWindow::event(QEvent* event) {
    return QDialog::event(event);
}

int GQUIWindow::exec() {
    return QDialog::exec();
}

void GQUIWindow::SetRememberGeometry(bool remember) {
    mRememberGeometry = remember;
}

void GQUIWindow::AddSplitter(QSplitter* splitter) {
    mSplitters.append(splitter);
}

// With a key and a path, the state is written even for a splitter that was never registered; the
// list is then left as it is.
void GQUIWindow::RemoveSplitter(QSplitter* splitter) {
    const QString key = GetGeometryKey();
    if (!key.isEmpty() && !mSettingsPath.isEmpty()) {
        QSettings settings(mSettingsPath, QSettings::IniFormat);
        settings.setValue(key + QLatin1Char('/') + splitter->objectName(), splitter->saveState());
    }
    const int index = mSplitters.indexOf(splitter);
    if (index >= 0)
        mSplitters.remove(index);
}

QString GQUIWindow::GetGeometryKey() const {
    if (mClassKey.isEmpty())
        return QString();
    return QStringLiteral("Geometry/") + mClassKey;
}

// QWidget::show is not virtual, so a call through a QWidget pointer shows the window without
// raising or focusing it.
void GQUIWindow::show() {
    QDialog::show();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void GQUIWindow::showEvent(QShowEvent* event) {
    // Must come before the restore, which returns at once while the key is empty.
    UpdateClassKey();
    if (mRememberGeometry)
        RestoreGeometry();
    QDialog::showEvent(event);
}

void GQUIWindow::hideEvent(QHideEvent* event) {
    SaveGeometry();
    QDialog::hideEvent(event);
}

void GQUIWindow::UpdateClassKey() {
    const char* name = metaObject()->className();
    // A subclass without a meta-object of its own would share "GQUIWindow" with every other such
    // class; its mangled type name is unique, stable across runs and safe as a settings key.
    if (qstrcmp(name, "GQUIWindow") == 0)
        name = typeid(*this).name();
    mClassKey = QString::fromLatin1(name);
}

void GQUIWindow::SaveGeometry() {
    const QString key = GetGeometryKey();
    if (key.isEmpty() || mSettingsPath.isEmpty())
        return;
    QSettings settings(mSettingsPath, QSettings::IniFormat);
    settings.setValue(key, saveGeometry());
    for (int i = mSplitters.size() - 1; i >= 0; --i) {
        QSplitter* splitter = mSplitters[i];
        settings.setValue(key + QLatin1Char('/') + splitter->objectName(), splitter->saveState());
    }
}

void GQUIWindow::RestoreGeometry() {
    const QString key = GetGeometryKey();
    if (key.isEmpty())
        return;
    if (mSettingsPath.isEmpty()) {
        CenterOnCursorScreen(this);
        return;
    }
    const QSettings settings(mSettingsPath, QSettings::IniFormat);
    if (settings.contains(key)) {
        const QByteArray geometry = settings.value(key).toByteArray();
        // The second pass corrects a frame that the first one placed before the window system
        // knew the decorations' size.
        restoreGeometry(geometry);
        restoreGeometry(geometry);
        // Stored on a larger screen, or on one that is gone.
        KeepOnScreen(this);
    } else {
        CenterOnCursorScreen(this);
    }
    // A splitter with no stored entry gets an empty array, which restoreState rejects, leaving the
    // sizes from the layout.
    for (int i = mSplitters.size() - 1; i >= 0; --i) {
        QSplitter* splitter = mSplitters[i];
        splitter->restoreState(
            settings.value(key + QLatin1Char('/') + splitter->objectName()).toByteArray());
    }
}

void GQUIWindow::SaveAndRestoreOnScreenChange() {
    if (!mRememberGeometry)
        return;
    // Saving first makes the restore reapply the present placement, now fitted to the changed set
    // of screens.
    SaveGeometry();
    RestoreGeometry();
}
