/*
 * Extends the Qt number field with its own text rating, delegated to shared helpers that get the
 * box's decimals and range, and with an empty state. Clearing sets a flag, and the next focus
 * writes the unchanged value back as text.
 */
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"

#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIValidators.h"

#include <QLineEdit>

GQUIDoubleSpinBox::GQUIDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setRange(-kDefaultDoubleFieldLimit, kDefaultDoubleFieldLimit);
}

GQUIDoubleSpinBox::~GQUIDoubleSpinBox() = default;

// Prefix and suffix are cut off before rating, because the helper gets a bare number, and each is
// put back only if it was there. Any change the helper makes to the number thus reaches the
// field's text.
QValidator::State GQUIDoubleSpinBox::validate(QString& text, int& position) const {
    (void)position;
    const QString pre = prefix();
    const QString suf = suffix();
    QString number = text;
    const bool hasPrefix = !pre.isEmpty() && number.startsWith(pre, Qt::CaseSensitive);
    if (hasPrefix)
        number = number.mid(pre.size());
    const bool hasSuffix = !suf.isEmpty() && number.endsWith(suf, Qt::CaseSensitive);
    if (hasSuffix)
        number.chop(suf.size());
    const QValidator::State state = ValidateDoubleText(number, decimals(), minimum(), maximum());
    text = (hasPrefix ? pre : QString()) + number + (hasSuffix ? suf : QString());
    return state;
}

void GQUIDoubleSpinBox::fixup(QString& text) const {
    text = FixupDoubleText(text, decimals(), minimum(), maximum());
}

void GQUIDoubleSpinBox::clear() {
    QDoubleSpinBox::clear();
    mCleared = true;
}

void GQUIDoubleSpinBox::focusInEvent(QFocusEvent* event) {
    if (mCleared) {
        // The value never changed, so showing it again announces nothing.
        GQUISignalBlocker blocker(this);
        lineEdit()->setText(textFromValue(value()));
        mCleared = false;
    }
    QDoubleSpinBox::focusInEvent(event);
}
