/*
 * Keeps a check box and one flag of the restrictions model in step in both directions. A click
 * writes to the model, and a data change in the model makes the box read its flag again.
 */
#include "ui/profileeditor/GpevRestrictionOptimizeCheckboxDelegate.h"

#include "ui/profileeditor/GpevRestrictionsPaneModel.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace {

constexpr int kReuseColumn = 1;

bool ReadFlag(const GpevRestrictionsPaneModel* model, int32_t id) {
    return model->data(model->IndexOfRestriction(id, kReuseColumn), Qt::EditRole).toBool();
}

} // namespace

GpevRestrictionOptimizeCheckboxDelegate::GpevRestrictionOptimizeCheckboxDelegate(
    QWidget* parent, GpevRestrictionsPaneModel* model, int32_t restrictionID)
    : QWidget(parent), mCheckBox(new QCheckBox(this)) {
    // Set before the signals are connected, so showing the initial value does not write it back to
    // the model.
    mCheckBox->setChecked(ReadFlag(model, restrictionID));
    setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mCheckBox, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFocusProxy(mCheckBox);
    // The restriction's id is captured rather than its row, and the index is looked up on each
    // change, because rows shift when others are removed.
    connect(mCheckBox, &QCheckBox::stateChanged, model, [model, restrictionID](int state) {
        model->setData(model->IndexOfRestriction(restrictionID, kReuseColumn), state, Qt::EditRole);
    });
    QCheckBox* box = mCheckBox;
    // The two connections do not chase each other: setChecked with the value the box already has
    // emits no stateChanged. Using the box as context ends this connection when the box is
    // destroyed.
    connect(model, &QAbstractItemModel::dataChanged, box,
            [box, model, restrictionID]() { box->setChecked(ReadFlag(model, restrictionID)); });
}

GpevRestrictionOptimizeCheckboxDelegate::~GpevRestrictionOptimizeCheckboxDelegate() = default;
