#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QLabel;
class QRadioButton;
class QStackedLayout;

// Selects pages in one of six ways: the first or the last page, all pages or a page range
// (optionally only even or odd pages), every page when the page count passes a comparison, or
// every Nth page of an interval. The comparison is written from three radio rows by the pane.
class GMOvSelectSpecialPages : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectSpecialPages(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectSpecialPages() override;

    // Shows the stacked page and the widgets of the chosen way; for the page-count way the
    // radio row of the visitor's comparison is checked.
    void UpdatePageSelection();

    QComboBox* GetWayPopup() const { return mWay; }
    QStackedLayout* GetStack() const { return mStack; }
    QRadioButton* GetCompareRadio() const { return mCompareRadio; }
    QRadioButton* GetEvenOddRadio() const { return mEvenOddRadio; }
    QRadioButton* GetMultipleRadio() const { return mMultipleRadio; }
    QComboBox* GetComparePopup() const { return mComparePopup; }
    QComboBox* GetEvenOddPopup() const { return mEvenOddPopup; }
    GvvLineEditWithVariable* GetCountEdit() const { return mCount; }
    GvvLineEditWithVariable* GetDivisorEdit() const { return mDivisor; }
    GvvLineEditWithVariable* GetRangeEdit() const { return mRange; }
    GvvCheckBoxWithVariable* GetEven() const { return mEven; }
    GvvCheckBoxWithVariable* GetOdd() const { return mOdd; }
    GvvLineEditWithVariable* GetNthValueEdit() const { return mNthValue; }
    GvvLineEditWithVariable* GetNthFirstEdit() const { return mNthFirst; }
    GvvLineEditWithVariable* GetNthLastEdit() const { return mNthLast; }
    QWidget* GetNthPage() const { return mNthPage; }

private slots:
    void PopupMenu_PageSelectionSelectionChanged(int index);
    void Popup_CompareSelectionChanged(int index);
    void Popup_EvenOddChanged(int index);
    void Radio_CompareClicked(bool checked);
    void Radio_EvenOddClicked(bool checked);
    void Radio_MultipleClicked(bool checked);

private:
    void WriteCompare(int32_t compare);
    void ShowCompareOfVisitor();

    QComboBox* mWay;
    QStackedLayout* mStack;
    QLabel* mRangeLabel;
    GvvLineEditWithVariable* mRange;
    QLabel* mRangeHint;
    GvvCheckBoxWithVariable* mEven;
    GvvCheckBoxWithVariable* mOdd;
    QRadioButton* mCompareRadio;
    QComboBox* mComparePopup;
    GvvLineEditWithVariable* mCount;
    QRadioButton* mEvenOddRadio;
    QComboBox* mEvenOddPopup;
    QRadioButton* mMultipleRadio;
    GvvLineEditWithVariable* mDivisor;
    QWidget* mNthPage;
    QLabel* mNthLead;
    GvvLineEditWithVariable* mNthValue;
    GvvLineEditWithVariable* mNthFirst;
    GvvLineEditWithVariable* mNthLast;
};
