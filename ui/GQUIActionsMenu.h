#pragma once

#include <QToolButton>

// A flat, underlined "Actions" button that opens its menu at once; panes put their commands on it.
class GQUIActionsMenu : public QToolButton {
    Q_OBJECT

public:
    explicit GQUIActionsMenu(QWidget* parent = nullptr);
    ~GQUIActionsMenu() override;

    // Room for the menu indicator beside the text.
    QSize minimumSizeHint() const override;

    static constexpr const char* kStyleSheet =
        "QToolButton { border: none } QToolButton::menu-indicator { "
        "height:10;width:10;subcontrol-position: right center; }";
    static constexpr int kTextMessage = 2100;
};
