#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class GString;
class QSplitter;

// The base of every top-level window and dialog: application-modal or a modeless tool window,
// titled from a core text, remembering its geometry and its splitters per window class in the
// geometry settings file ("Geometry/<class>" and "Geometry/<class>/<splitter>"). All windows of a
// class share one stored geometry.
class GQUIWindow : public QDialog {
    Q_OBJECT

public:
    // Without a parent the dialog parent (the active window) is taken.
    GQUIWindow(const GString& title, bool modal, QWidget* parent = nullptr);
    ~GQUIWindow() override;

    bool event(QEvent* event) override;
    int exec() override;

    // Off: the geometry is never restored at show nor saved at destruction, only at hide.
    void SetRememberGeometry(bool remember);
    // Registered once per splitter after the form is built, before the first show.
    void AddSplitter(QSplitter* splitter);
    // Saves the splitter's state first; called before a subclass deletes a registered splitter.
    void RemoveSplitter(QSplitter* splitter);

    // The key under which the window's geometry is stored; empty until the first show.
    QString GetGeometryKey() const;

public slots:
    // Shows, raises and activates the window and gives it the keyboard focus.
    void show();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SaveGeometry();
    void RestoreGeometry();
    void UpdateClassKey();
    void SaveAndRestoreOnScreenChange();

    bool mModal;
    QString mSettingsPath;
    QString mClassKey;
    QVector<QSplitter*> mSplitters;
    bool mRememberGeometry = true;
};
