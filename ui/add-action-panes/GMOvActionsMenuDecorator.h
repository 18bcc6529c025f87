#pragma once

#include "ui/paneframework/GMOvActionPaneDecorator.h"

#include <memory>

class GQUIActionsMenu;
class QAction;

// Puts a small menu button beside its content: the pane's variables switch, and for actions whose
// report messages can be customised the entries that customise and clear them.
class GMOvActionsMenuDecorator : public GMOvActionPaneDecorator {
    Q_OBJECT

public:
    explicit GMOvActionsMenuDecorator(QWidget* parent);
    ~GMOvActionsMenuDecorator() override;

    void SetContentPane(GMOvActionPane* content) override;

    // Null when the decorator has no menu.
    GQUIActionsMenu* GetMenuButton() const { return mMenuButton; }
    QAction* GetCustomiseAction() const { return mCustomiseAction.get(); }
    QAction* GetClearAction() const { return mClearAction.get(); }

private slots:
    void ShowCustomiseDialog();
    void ClearCustomisation();
    void UpdateMenuEnabling();

private:
    std::unique_ptr<QAction> mCustomiseAction;
    std::unique_ptr<QAction> mClearAction;
    GQUIActionsMenu* mMenuButton = nullptr;
};
