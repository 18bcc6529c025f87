/*
 * Wraps the combo box with a custom value for the seven group names and converts between its
 * strings and byte buffers. A new selection and typed text both come out as GroupChanged. The
 * switch for variables is stored here and passed on as true only while the group is custom.
 */
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/paneframework/widgets/GMOvProcStepsNames.h"

#include <QHBoxLayout>

namespace {

GTable<GString> GroupNames() {
    GTable<GString> names;
    for (const char* name : kProcStepsGroupNames)
        names.Append(GString(name));
    return names;
}

} // namespace

GMOvProcStepsGroup::GMOvProcStepsGroup(QWidget* parent)
    : QWidget(parent), mCombo(new GMOvMutatorComboBoxWithCustomValue(GroupNames(), this)) {
    mCombo->setObjectName(QStringLiteral("Group"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mCombo, 1);

    // Connected before GroupChanged, so that listeners find the variable mode already set for the
    // new selection.
    connect(mCombo, &GMOvMutatorComboBoxWithCustomValue::currentIndexChanged, this,
            &GMOvProcStepsGroup::UpdateVariableMode);
    connect(mCombo, &GMOvMutatorComboBoxWithCustomValue::currentIndexChanged, this,
            &GMOvProcStepsGroup::GroupChanged);
    connect(mCombo, &GMOvMutatorComboBoxWithCustomValue::textChanged, this,
            &GMOvProcStepsGroup::GroupChanged);
    connect(mCombo, &GMOvMutatorComboBoxWithCustomValue::VariableChanged, this,
            &GMOvProcStepsGroup::VariableChanged);
}

GMOvProcStepsGroup::~GMOvProcStepsGroup() = default;

void GMOvProcStepsGroup::GetGroup(GBuffer& group) const {
    GString value;
    mCombo->GetValue(value);
    group = GBufferFromQString(QStringFromGString(value));
}

void GMOvProcStepsGroup::SetGroup(const GBuffer& group) {
    mCombo->SetValue(GStringFromQString(QStringFromGBuffer(group), false));
}

bool GMOvProcStepsGroup::IsCustomGroup() const {
    return mCombo->IsCustom();
}

void GMOvProcStepsGroup::SetVariable(const QString& name) {
    mCombo->SetVariable(name);
}

void GMOvProcStepsGroup::SetVariablesEnabled(bool on) {
    mVariablesEnabled = on;
    UpdateVariableMode();
}

void GMOvProcStepsGroup::UpdateVariableMode() {
    // A listed group sends false, which replaces the state the combo box widget has stored; this
    // is why the switch is sent again when "Custom" is chosen.
    mCombo->SetVariablesEnabled(mVariablesEnabled && IsCustomGroup());
}
