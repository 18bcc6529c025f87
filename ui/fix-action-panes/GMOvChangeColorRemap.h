#pragma once

#include "core/containers/GObserverT.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GDocumentAccess;
class GOVChangeColorRemap;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The colour-remap fix: its ordered rule list in a From/To/Overprint table, each rule edited in
// the rule dialog, with buttons to add, change, remove and reorder. The pane works on copies of
// the rules and hands the changed list back whole after every edit; new rules go in before the
// last one, so a catch-all rule at the end stays last, and the only rule is never removed. With a
// host's document-analysis service two more buttons add a rule for each colour space and colour
// of the current page or the whole document, between the rules and the last one.
class GMOvChangeColorRemap : public GMOvVisitorPane, public GObserverT<> {
    Q_OBJECT

public:
    // The visitor must be the colour-remap fix; any other stops the pane.
    GMOvChangeColorRemap(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeColorRemap() override;

    // The document access tells that the available document changed.
    void Changed(GSubjectT<>* subject) override;

private slots:
    void UpButtonClicked();
    void DownButtonClicked();
    void RemoveButtonClicked();
    void ChangeButtonClicked();
    void AddButtonClicked();
    void AnalyzePageButtonClicked();
    void AnalyzeDocumentButtonClicked();
    void RulesTableSelectionChanged();
    void RulesTableDoubleClicked(QTreeWidgetItem* item, int column);

private:
    GOVChangeColorRemap& Remap() const;
    int CurrentRow() const;
    void FillTable();
    // Refills the table and makes the row current (none for -1 or a row out of range).
    void ShowRow(int row);
    void UpdateButtons();
    void Analyze(bool pageOnly);

    QTreeWidget* mRulesTable;
    QPushButton* mUpButton;
    QPushButton* mDownButton;
    QPushButton* mAddButton;
    QPushButton* mChangeButton;
    QPushButton* mRemoveButton;
    // Only with the document-analysis service.
    QPushButton* mAnalyzePageButton = nullptr;
    QPushButton* mAnalyzeDocumentButton = nullptr;
    GDocumentAccess* mDocumentAccess = nullptr;
    bool mOwnsDocumentAccess = false;
};
