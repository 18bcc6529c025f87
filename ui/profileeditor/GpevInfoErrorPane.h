#pragma once

#include "core/containers/GTable.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QAction;
class QMenu;
class QToolButton;

// The severity control of one profile item: a borderless tool button showing the level's icon,
// with a menu of "Error", "Sign-off" and "Warning". The item's setting is the only store of the
// level; the item pane reads it into SetState and writes it back on InfoErrorPaneChanged.
class GpevInfoErrorPane : public QWidget {
    Q_OBJECT
public:
    enum : int32_t { kWarning = 0, kError = 1, kSignOff = 2 };

    explicit GpevInfoErrorPane(QWidget* parent = nullptr);
    ~GpevInfoErrorPane() override;

    // Without a signal.
    void SetState(int32_t level);
    // The level stays; a sign-off that may not be chosen shows the error icon.
    void SetSignOffEnabled(bool enabled);
    bool IsWarning() const { return mLevel == kWarning; }
    bool IsSignOff() const { return mLevel == kSignOff; }
    int32_t GetLevel() const { return mLevel; }

    QToolButton* GetButton() const { return mButton; }
    // The menu entries in menu order: error, sign-off, warning.
    const GTable<QAction*>& GetActions() const { return mActions; }
    // The artwork the button shows now.
    const QString& GetIconArtwork() const { return mArtwork; }

signals:
    void InfoErrorPaneChanged();

public slots:
    void ChangeState();

private:
    void ShowLevelIcon(int32_t level);
    void ShowArtwork(const QString& artwork);

    QToolButton* mButton;
    QMenu* mMenu;
    GTable<QAction*> mActions;
    int32_t mLevel = kWarning;
    QString mArtwork;
};
