#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GBuffer;
class QPushButton;
class QTreeWidget;

// The spot-colour rename fix: a table of old and new names edited rule by rule through the
// rename-rule window, and whether the names are regular expressions. The table is written back
// whole after every edit; a name that already has a rule is refused with an alert.
class GMOvChangeRenameSpot : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRenameSpot(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRenameSpot() override;

private slots:
    void AddButtonClicked();
    void ChangeButtonClicked();
    void RemoveButtonClicked();
    void RulesTableSelectionChanged();

private:
    void FillTable(const GBuffer& selectName);
    void UpdateButtons();

    QTreeWidget* mRulesTable;
    QPushButton* mAddButton;
    QPushButton* mChangeButton;
    QPushButton* mRemoveButton;
};
