#pragma once

#include <QWidget>

class QVBoxLayout;

// A widget showing one exchangeable pane (the editors show the pane of the selected action or
// item in it). It always holds a pane: an empty one until the first SetPane.
class GQUIPaneHolder : public QWidget {
public:
    explicit GQUIPaneHolder(QWidget* parent = nullptr);
    ~GQUIPaneHolder() override;
    GQUIPaneHolder(const GQUIPaneHolder&) = delete;
    GQUIPaneHolder& operator=(const GQUIPaneHolder&) = delete;

    // The old pane is hidden and taken out; without deleteOld it stays a hidden child for the
    // caller to show again later. Setting the current pane again does nothing.
    void SetPane(QWidget* pane, bool deleteOld);
    QWidget* GetPane() const { return mPane; }

private:
    QWidget* mPane;
    QVBoxLayout* mLayout;
};
