#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QComboBox;
class QLabel;
class QString;

// The font-vendor check: fonts must, or must not, come from the named vendor. Both controls are
// stored together as one pair of the vendor's name and the sense, which the pane writes itself.
class GMOvCheckFontVendor : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontVendor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontVendor() override;

private slots:
    void PopupMenu0SelectionChanged(int inIndex);
    void DataEntry0TextChanged(const QString& inText);

private:
    void WriteVendorData();

    QLabel* mLead;
    QComboBox* mSense;
    QLabel* mMiddle;
    GvvLineEditWithVariable* mVendor;
};
