#pragma once

#include "core/text/GString.h"

#include <QObject>
#include <QString>

class GvVariableSet;
class QLineEdit;
class QListView;
class QModelIndex;
class QSortFilterProxyModel;
class QStringListModel;

// The list of variable names that opens under a calculation's line edit when "[" is typed. The
// letters typed after it narrow the list to the names that begin with them (any case, taken
// literally); Return, Enter or a click replaces the "[" and the letters by the reference.
class GvvCalculationBasedCompleter : public QObject {
public:
    // Lives as a child of the line edit; the set outlives it.
    GvvCalculationBasedCompleter(GvVariableSet& set, const GString& ownName, QLineEdit* lineEdit);
    ~GvvCalculationBasedCompleter() override;

    QListView* GetPopup() const { return mPopup; }
    QSortFilterProxyModel* GetFilter() const { return mFilter; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextEdited();
    void ShowPopup();
    void Accept();
    void ApplyPattern();
    void SelectFirstRow();

    QLineEdit* mLineEdit;
    QStringListModel* mNames;
    QSortFilterProxyModel* mFilter;
    QListView* mPopup;
    GvVariableSet& mSet;
    GString mOwnName;
    // What was typed since the "[" that opened the popup.
    QString mTyped;
    int mAnchor;
};
