#pragma once

#include <QToolButton>

// A border-less button that draws a boxed plus while its section is collapsed and a boxed minus
// while it is expanded.
class GQUIExpandCollapseButton : public QToolButton {
    Q_OBJECT

public:
    explicit GQUIExpandCollapseButton(bool expanded, QWidget* parent = nullptr);
    ~GQUIExpandCollapseButton() override;

    void SetButtonExpanded(bool expanded);
    bool IsButtonExpanded() const { return mExpanded; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateToolTip();

    bool mExpanded;
};
