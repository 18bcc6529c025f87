#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GOVCheckScanBarcode;
class QCheckBox;
class QListWidget;
class QListWidgetItem;

// The pane of the barcode scan check: when a message is logged, the barcode formats scanned
// for (flags the pane sets on the action itself), an expected value and the scan options.
class GMOvCheckScanBarcode : public GMOvVisitorPane {
    Q_OBJECT

public:
    // The item data role holding a format's code.
    static constexpr int kBarcodeTypeRole = Qt::UserRole + 1;

    GMOvCheckScanBarcode(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckScanBarcode() override;

public slots:
    // Stores the item's flag and shows the state of all items in "Select all".
    void BarcodeTypeItemChanged(QListWidgetItem* item);
    // Checks every format, or unchecks every one when the box was checked.
    void SelectAllClicked();

private:
    GOVCheckScanBarcode* ScanVisitor() const;
    void ShowSelectAllState();

    QListWidget* mTypes;
    QCheckBox* mSelectAll;
};
