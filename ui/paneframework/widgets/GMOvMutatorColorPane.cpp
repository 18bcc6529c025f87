/*
 * Builds nine line edits that can hold variables, hands them to an inner colour pane as its entry
 * boxes and keeps the two in step. The inner pane holds the colour. A change of colour, or of this
 * widget's enabled state, decides which fields may hold a variable; a change of binding in a field
 * decides which components of the inner pane are disabled.
 */
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"

#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "ui/paneframework/widgets/GMOvColorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QEvent>
#include <QHBoxLayout>

#include <memory>

namespace {

// Indexed by Component, so the order must follow the enum.
const char* const kMutatorColorFieldNames[GMOvMutatorColorPane::kComponentCount] = {
    "grayField",    "redField",    "greenField", "blueField", "cyanField",
    "magentaField", "yellowField", "blackField", "tintField"};

// Whether the colour's family uses the component (field order).
bool MutatorFieldUsedByFamily(const GOColorSpec& colour, int32_t component) {
    // An empty colour has no space to ask for its type, so it leaves here and uses none of the
    // nine fields.
    if (!colour.HasColorSpace())
        return false;
    switch (colour.GetColorSpace()->GetType()) {
    case GOColorSpaceResource::kSeparation:
        return component == GMOvMutatorColorPane::kTint;
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
        // Relies on red, green and blue being adjacent in the enum, at 1 to 3, just as cyan to
        // black are at 4 to 7.
        return component >= GMOvMutatorColorPane::kRed && component <= GMOvMutatorColorPane::kBlue;
    case GOColorSpaceResource::kDeviceCMYK:
        return component >= GMOvMutatorColorPane::kCyan &&
               component <= GMOvMutatorColorPane::kBlack;
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalGray:
        return component == GMOvMutatorColorPane::kGray;
    default:
        return false;
    }
}

} // namespace

GMOvMutatorColorPane::GMOvMutatorColorPane(QWidget* parent) : QWidget(parent) {
    mColorPane = new GMOvColorPane(this);
    mColorPane->setObjectName(QStringLiteral("colorPane"));
    for (int32_t i = 0; i < kComponentCount; ++i) {
        mFields[i] = new GvvLineEditWithVariable(this);
        mFields[i]->setObjectName(QString::fromLatin1(kMutatorColorFieldNames[i]));
    }
    mColorPane->SetLineEdits(mFields[kGray], mFields[kRed], mFields[kGreen], mFields[kBlue],
                             mFields[kCyan], mFields[kMagenta], mFields[kYellow], mFields[kBlack],
                             mFields[kTint]);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mColorPane);
    row->addStretch(1);
    connect(mColorPane, SIGNAL(ValueChanged()), this, SLOT(HandleValueChanged()));
    for (GvvLineEditWithVariable* field : mFields)
        connect(field, SIGNAL(VariableChanged(const QString&)), this,
                SLOT(HandleVariableChanged()));
}

GMOvMutatorColorPane::~GMOvMutatorColorPane() = default;

const GOColorSpec& GMOvMutatorColorPane::GetValue() const {
    return mColorPane->GetValue();
}

void GMOvMutatorColorPane::SetValue(const GOColorSpec& colour) {
    mColorPane->SetValue(colour);
}

void GMOvMutatorColorPane::HandleValueChanged() {
    // The fields are switched first, so that listeners of ValueChanged find them matching the new
    // colour.
    UpdateVariableFields();
    emit ValueChanged();
}

void GMOvMutatorColorPane::HandleVariableChanged() {
    // All nine flags are sent every time, so a component whose variable was removed is released by
    // the same call that disables the bound ones.
    bool bound[kComponentCount];
    for (int32_t i = 0; i < kComponentCount; ++i)
        bound[i] = !mFields[i]->GetVariableId().isEmpty();
    mColorPane->SetComponentsDisabled(bound[kGray], bound[kRed], bound[kGreen], bound[kBlue],
                                      bound[kCyan], bound[kMagenta], bound[kYellow], bound[kBlack],
                                      bound[kTint]);
}

void GMOvMutatorColorPane::EnsureValidColor() {
    if (mColorPane->GetValue().HasColorSpace())
        return;
    mColorPane->SetValue(GOColorSpec(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                                     std::make_unique<GOTintValue>(0.0)));
}

void GMOvMutatorColorPane::UpdateVariableFields() {
    const GOColorSpec& colour = mColorPane->GetValue();
    const bool paneEnabled = isEnabled();
    for (int32_t i = 0; i < kComponentCount; ++i) {
        // Going from DeviceRGB to DeviceCMYK in an enabled pane switches fields 1 to 3 off and 4
        // to 7 on; 0 and 8 were off already and are skipped.
        const bool disabled = !paneEnabled || !MutatorFieldUsedByFamily(colour, i);
        // A field whose state stays as it is announces its binding no second time.
        if (disabled == mFields[i]->IsVariablesDisabled())
            continue;
        mFields[i]->SetVariablesDisabled(disabled);
        mFields[i]->ApplyVariablesEnabled(mFields[i]->GetEnablerState() && !disabled);
    }
}

void GMOvMutatorColorPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt also sends this event when a parent is enabled or disabled, which changes isEnabled()
    // here without any call to this widget.
    if (event->type() == QEvent::EnabledChange)
        UpdateVariableFields();
}
