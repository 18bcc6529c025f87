/*
 * Builds a pane that compares flatness with a value and offers a fix whose label repeats that
 * value. The constructor lays out the controls, binds them to item keys, and only then writes the
 * label and connects the signals. From there a change of the popup, the typed text or the variable
 * runs UpdateSetFlatness, which rebuilds the label from the field's current state.
 */
#include "ui/profileitempanes/GpevLineArtFlatness.h"

#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFlatnessText = 202570;
constexpr int32_t kMoreThanText = 202571;
constexpr int32_t kLessThanText = 202572;
// The string needs a placeholder for ReplaceArgs, since that is how the value gets into the label.
constexpr int32_t kGpevLineArtFlatnessFixText = 202560;
constexpr int32_t kCheckTip = 203683;
constexpr int32_t kFixTip = 203692;

} // namespace

GpevLineArtFlatness::GpevLineArtFlatness(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mPopup(new QComboBox()),
      mField(new GvvLineEditWithVariable()), mFixBox(new GvvCheckBoxWithVariable()) {
    mPopup->addItem(GetLocalizedQString(kMoreThanText));
    mPopup->addItem(GetLocalizedQString(kLessThanText));
    mField->setFixedWidth(80);
    // Limits entries to 0 to 100 with up to 4 decimals; the field is the validator's parent and so
    // deletes it.
    mField->setValidator(new GQUIDoubleValidator(0, 100, 4, mField));

    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(GetLocalizedQString(kFlatnessText)));
    row->addWidget(mPopup);
    row->addWidget(mField);
    row->addStretch(1);
    checkColumn->addLayout(row);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(mFixBox);
    fixColumn->addStretch();

    AddPopup(mPopup, kComparisonKey, 0);
    AddLineEdit(mField, kFlatnessKey);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(kCheckTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(kFixTip));

    // Called once by hand after the bindings, so that the label matches the field before any
    // signal arrives.
    UpdateSetFlatness();
    connect(mPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateSetFlatness()));
    // Qt emits textEdited for typing but not for setText, so a change of variable needs its own
    // connection below.
    connect(mField, SIGNAL(textEdited(const QString)), this, SLOT(UpdateSetFlatness()));
    connect(mField, SIGNAL(VariableChanged(const QString&)), this, SLOT(UpdateSetFlatness()));
}

GpevLineArtFlatness::~GpevLineArtFlatness() = default;

void GpevLineArtFlatness::UpdateSetFlatness() {
    // A variable wins over typed text and appears by its display name, not its id. With no
    // variable and 0.5 typed, the label receives 0.5.
    const QString value =
        mField->GetVariableId().isEmpty() ? mField->text() : mField->GetVariableDisplayName();
    GString text = GStringFromQString(GetLocalizedQString(kGpevLineArtFlatnessFixText), false);
    text.ReplaceArgs(GStringFromQString(value, false));
    mFixBox->setText(QStringFromGString(text));
}
