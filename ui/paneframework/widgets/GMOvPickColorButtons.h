#pragma once

#include <QWidget>

class QAction;
class QMenu;
class QToolButton;

// A row with an optional pick button and an optional grab button whose menu offers Grab Fill and
// Grab Stroke. It only relays clicks; the owning pane decides what picking and grabbing do.
class GMOvPickColorButtons : public QWidget {
    Q_OBJECT

public:
    GMOvPickColorButtons(bool showPickButton, bool showGrabButton, QWidget* parent);
    ~GMOvPickColorButtons() override;

    // Actions that were not built are left alone.
    void SetGrabActionsEnabled(bool fillEnabled, bool strokeEnabled);

signals:
    void PickButtonClicked();
    void FillActionTriggered();
    void StrokeActionTriggered();

private:
    QToolButton* mPickButton = nullptr;
    QToolButton* mGrabButton = nullptr;
    QMenu* mGrabMenu = nullptr;
    QAction* mGrabFillAction = nullptr;
    QAction* mGrabStrokeAction = nullptr;
};
