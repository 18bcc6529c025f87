#pragma once

#include "core/containers/GTable.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvRemapAlternateListModel;
class GOVCMYKColorLibrary;
class GOVLibraryColor;
class QAbstractButton;
class QModelIndex;
class QTableView;

// The pane of the fix that gives spot colours CMYK alternates from the user's table of named
// CMYK colours. It edits the first library of the table in place: every edit reads the table
// from the action, changes it and writes the whole table back, so the action stays the only
// holder of the colours.
class GMOvChangeRemapAltCS : public GMOvVisitorPane {
    Q_OBJECT

public:
    // The answers of AddColor.
    enum : int32_t {
        kColorAdded = 0,
        kColorDeclined = 1,
        kColorsAllAccepted = 2,
        kColorsCancelled = 3,
    };

    GMOvChangeRemapAltCS(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemapAltCS() override;

public slots:
    // One colour from the host's colour picker.
    void AddButtonClicked();
    // The selected rows, from the highest.
    void RemoveButtonClicked();
    void RemoveAllButtonClicked();
    // The colours the host's alternate-space picker offers, asking about each duplicate name
    // with "Yes to all" and "Cancel".
    void AddLibButtonClicked();
    // "Color name", or the first of "Color name 2", "Color name 3" ... not yet used, in black.
    void AddNewButtonClicked();
    // A cell edited in the table: a name already used by another row is refused.
    void TableDataChanged(const QModelIndex& from, const QModelIndex& to);
    // Removing is possible while rows are selected.
    void UpdateRemoveButtons();

private:
    // The action's table, with a library to edit; raises the general error for a setting of
    // another type.
    GTable<GOVCMYKColorLibrary> ReadUserMapping() const;
    void WriteUserMapping(const GTable<GOVCMYKColorLibrary>& libraries);
    // Adds the colour, as DeviceCMYK, to the library and to the table shown; asks first when
    // the name is present, unless "Yes to all" was chosen before.
    int32_t AddColor(const GOVLibraryColor& colour, GOVCMYKColorLibrary& library,
                     bool offerYesToAll, bool yesToAllChosen);

    QTableView* mTable;
    GMOvRemapAlternateListModel* mModel;
    QAbstractButton* mAddButton;
    QAbstractButton* mRemoveButton;
    QAbstractButton* mAddNewButton;
    QAbstractButton* mRemoveAllButton;
    QAbstractButton* mAddLibButton;
};
