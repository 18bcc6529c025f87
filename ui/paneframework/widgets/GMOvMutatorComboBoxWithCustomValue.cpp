/*
 * Joins a combo box of fixed texts with a line edit for free text and presents them as one value.
 * The combo box's first rows and mValues share their indexes, so comparing the current index with
 * the number of values decides whether the value comes from the list or the line edit. That choice
 * also governs whether the line edit offers variables, and is made again at each change of index
 * or of the switch.
 */
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"

#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvPopupPaneConnector.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace {

constexpr int32_t kCustomText = 5203803;
// Text variables, the kind string settings take.
constexpr int32_t kTextVariables = 2;

} // namespace

GMOvMutatorComboBoxWithCustomValue::GMOvMutatorComboBoxWithCustomValue(
    const GTable<GString>& values, QWidget* parent)
    : QWidget(parent), mValues(values) {
    const int32_t count = mValues.GetCount();
    if (count > 0) {
        mComboBox = new QComboBox(this);
        mComboBox->setObjectName(QStringLiteral("ComboBox"));
        SetUniformComboItemSizes(mComboBox);
        for (int32_t i = 0; i < count; ++i)
            mComboBox->addItem(QStringFromGString(mValues[i]));
        mComboBox->insertSeparator(count);
        mComboBox->addItem(GetLocalizedQString(kCustomText));
    }

    mLineEdit = new GvvLineEditWithVariable(this);
    mLineEdit->setObjectName(QStringLiteral("LineEdit"));
    mLineEdit->setMinimumWidth(180);
    mLineEdit->SetResultType(kTextVariables);

    if (mComboBox) {
        // The separator counts as an item. With seven values the table has nine flags: false for 0
        // to 6, true for the separator at 7 and "Custom" at 8.
        GTable<bool> shown;
        for (int32_t i = 0; i < count + 2; ++i)
            shown.Append(i >= count);
        auto* connector =
            new GalvPopupPaneConnector(this, mComboBox, shown, GalvPopupPaneConnector::kShow);
        connector->AddPane(mLineEdit);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (mComboBox)
        layout->addWidget(mComboBox);
    layout->addWidget(mLineEdit);
    layout->addStretch(1);

    if (mComboBox)
        connect(mComboBox, SIGNAL(currentIndexChanged(int)), this,
                SIGNAL(currentIndexChanged(int)));
    // Qt calls slots in the order of connection, so this one runs before those an owner connects
    // later, and they find the variable mode up to date.
    connect(this, &GMOvMutatorComboBoxWithCustomValue::currentIndexChanged, this,
            &GMOvMutatorComboBoxWithCustomValue::UpdateLineEditVariableMode);
    connect(mLineEdit, &QLineEdit::textChanged, this,
            &GMOvMutatorComboBoxWithCustomValue::textChanged);
    connect(mLineEdit, &GvvLineEditWithVariable::VariableChanged, this,
            &GMOvMutatorComboBoxWithCustomValue::VariableChanged);
}

GMOvMutatorComboBoxWithCustomValue::~GMOvMutatorComboBoxWithCustomValue() = default;

int GMOvMutatorComboBoxWithCustomValue::GetCurrentIndex() const {
    return mComboBox ? mComboBox->currentIndex() : -1;
}

void GMOvMutatorComboBoxWithCustomValue::SetCurrentIndex(int index) {
    if (mComboBox)
        mComboBox->setCurrentIndex(index);
}

bool GMOvMutatorComboBoxWithCustomValue::IsCustom() const {
    // Without a combo box the line edit is the only source, so the value is always custom.
    return !mComboBox || mComboBox->currentIndex() >= mValues.GetCount();
}

void GMOvMutatorComboBoxWithCustomValue::GetValue(GString& value) const {
    const int index = mComboBox ? mComboBox->currentIndex() : -1;
    if (mComboBox && index >= 0 && index < mValues.GetCount())
        value = mValues[index];
    else
        value = GStringFromQString(mLineEdit->text(), false);
}

void GMOvMutatorComboBoxWithCustomValue::SetValue(const GString& text) {
    for (int32_t i = 0; mComboBox && i < mValues.GetCount(); ++i) {
        if (mValues[i] == text) {
            mComboBox->setCurrentIndex(i);
            return;
        }
    }
    // "Custom" is the last item: seven values make nine items, so index 8. Selecting it may emit
    // currentIndexChanged while the line edit still has its old text; textChanged follows if the
    // new text differs.
    if (mComboBox)
        mComboBox->setCurrentIndex(mComboBox->count() - 1);
    mLineEdit->setText(QStringFromGString(text));
}

void GMOvMutatorComboBoxWithCustomValue::SetVariable(const QString& name) {
    mLineEdit->SetVariable(name);
}

void GMOvMutatorComboBoxWithCustomValue::SetVariablesEnabled(bool enabled) {
    // Kept because a listed value may be current now; choosing "Custom" later applies it.
    mVariablesEnabled = enabled;
    UpdateLineEditVariableMode();
}

void GMOvMutatorComboBoxWithCustomValue::UpdateLineEditVariableMode() {
    mLineEdit->SetVariablesEnabled(mVariablesEnabled && IsCustom());
}
