#pragma once

#include <QWidget>

#include <cstdint>

class GpevRestrictionsPaneModel;
class QCheckBox;

// The centred check box of a restriction's reuse-selection cell: it writes the flag through the
// model and follows the model's changes.
class GpevRestrictionOptimizeCheckboxDelegate : public QWidget {
public:
    GpevRestrictionOptimizeCheckboxDelegate(QWidget* parent, GpevRestrictionsPaneModel* model,
                                            int32_t restrictionID);
    ~GpevRestrictionOptimizeCheckboxDelegate() override;

    QCheckBox* GetCheckBox() const { return mCheckBox; }

private:
    QCheckBox* mCheckBox;
};
