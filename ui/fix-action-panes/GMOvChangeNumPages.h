#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedLayout;

// The page-insertion fix: empty pages or pages of another PDF file, a count or a count until a
// condition, and where they go. The two stacked option pages bind the settings they share once
// each, so switching pages refreshes both from the action.
class GMOvChangeNumPages : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeNumPages(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeNumPages() override;

    void RefreshFromVisitor();
    void UpdateBrowseEnabling();

private slots:
    void RadioButton_InsertFromDocumentClicked(bool inChecked);
    void UpdateVisibility();
    void BrowseButtonClicked();

private:
    QWidget* BuildEmptyPagesPage();
    QWidget* BuildDocumentPage();
    QLayout* BuildLocationGrid();
    void AddHandlers();
    void KeepTwinsInLine();

    QButtonGroup* mModeGroup;
    QRadioButton* mInsertEmpty;
    QRadioButton* mInsertFromDocument;
    QRadioButton* mExact;
    QRadioButton* mUntil;
    QComboBox* mUntilCombo;
    GvvLineEditWithVariable* mUntilCount;
    QLabel* mUntilPages;
    GvvLineEditWithVariable* mExactField;
    QRadioButton* mFixedDocument;
    QRadioButton* mFilePath;
    GvvLineEditWithVariable* mNameField;
    GvvLineEditWithVariable* mPathField;
    QPushButton* mFixedBrowse;
    QPushButton* mPathBrowse;
    QRadioButton* mAllPages;
    QRadioButton* mPageRange;
    GvvLineEditWithVariable* mRangeField;
    QRadioButton* mIndicated;
    GvvLineEditWithVariable* mIndicatedField;
    QRadioButton* mAfterPage;
    QComboBox* mAfterPageCombo;
    GvvLineEditWithVariable* mAfterPageCount;
    QLabel* mAfterPagePages;
    QStackedLayout* mStack;
    // The location block in the order its handlers are added.
    QWidget* mLocation[16];
};
