/*
 * Fills the resampling-method popup, makes the validated resolution fields and turns their text
 * into numbers. A threshold is derived from a target through the same parser that reads a field,
 * so both treat unreadable text alike.
 */
#include "ui/fix-action-panes/GMOvResampleRows.h"

#include "core/containers/GDict.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>

namespace {

// The labels occupy consecutive text ids, 440900 to 440904, so the item index can be added to the
// first id.
constexpr int32_t kResampleRowsMethods = 440900;
constexpr int32_t kResampleRowsMethodCount = 5;

} // namespace

// Item index and stored method are the same number, and the identity map written to values says
// so. Reordering the items would change which method a stored number selects.
void FillResampleMethods(QComboBox* popup, GDict<int32_t, int32_t>& values) {
    for (int32_t i = 0; i < kResampleRowsMethodCount; ++i) {
        popup->addItem(GetLocalizedQString(kResampleRowsMethods + i));
        values.Set(i, i);
    }
}

GvvLineEditWithVariable* MakeResampleField(QWidget* parent, int32_t maximum, int width) {
    auto* field = new GvvLineEditWithVariable(parent);
    // The field is the validator's parent, so the validator is freed together with it.
    field->setValidator(new GQUIIntValidator(0, maximum, field));
    field->setFixedWidth(width);
    return field;
}

// The whole text has to be a number: an empty field, "12a" or a value too large for an int sets ok
// to false and gives 0.
int32_t ResampleNumber(const QString& text) {
    bool ok = false;
    const int32_t value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// A target of "150" gives 225 and "101" gives 151, since 151.5 loses its fraction. Text that is no
// number counts as 0 and gives 0.
int32_t ResampleThresholdForTarget(const QString& targetText) {
    return static_cast<int32_t>(double(ResampleNumber(targetText)) * 1.5);
}
