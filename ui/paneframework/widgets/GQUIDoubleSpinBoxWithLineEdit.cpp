/*
 * Tracks the last number of a spin box in a separate field that edits leave alone while the echo
 * mode is NoEcho.
 */
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"

#include <QLineEdit>

GQUIDoubleSpinBoxWithLineEdit::GQUIDoubleSpinBoxWithLineEdit(QWidget* parent)
    : GQUIDoubleSpinBox(parent) {
    connect(this, SIGNAL(valueChanged(double)), this, SLOT(HandleValueChanged(double)));
}

GQUIDoubleSpinBoxWithLineEdit::~GQUIDoubleSpinBoxWithLineEdit() = default;

void GQUIDoubleSpinBoxWithLineEdit::SetValue(double value) {
    // Stored here as well, because the slot skips NoEcho mode and setValue emits nothing for an
    // unchanged value.
    mLastValue = value;
    setValue(value);
}

void GQUIDoubleSpinBoxWithLineEdit::InstallLineEdit(QLineEdit* edit) {
    if (edit)
        setLineEdit(edit);
}

void GQUIDoubleSpinBoxWithLineEdit::HandleValueChanged(double value) {
    if (lineEdit()->echoMode() != QLineEdit::NoEcho)
        mLastValue = value;
}
