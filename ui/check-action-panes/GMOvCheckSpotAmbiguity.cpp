/*
 * Lays out five check boxes and a pair of radio buttons in one column and registers a handler for
 * each setting under its key. The two "must be identical" boxes also steer the interface: their
 * signals run HandleAlternatesCheckboxes, which enables or greys out the evaluation method. The
 * constructor calls that slot once itself, after the widgets it touches exist.
 */
#include "ui/check-action-panes/GMOvCheckSpotAmbiguity.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckSpotAmbiguityNameLabel = 473950;
constexpr int32_t kCheckSpotAmbiguityIgnoreSuffixes = 473720;
constexpr int32_t kCheckSpotAmbiguityIgnoreCase = 473951;
constexpr int32_t kCheckSpotAmbiguityAlternatesLabel = 473726;
constexpr int32_t kCheckSpotAmbiguityAlternateValues = 473721;
constexpr int32_t kCheckSpotAmbiguitySpotName = 473722;
constexpr int32_t kCheckSpotAmbiguityMethodLabel = 473727;
constexpr int32_t kCheckSpotAmbiguityCheckDeviceN = 473725;
constexpr int kCheckSpotAmbiguitySpacing = 10;
// Button id 0, "the tint transform functions are equal", stores 1; id 1, "the values at one
// reference point are equal", stores 0.
const struct {
    int32_t text;
    int32_t method;
} kCheckSpotAmbiguityMethods[] = {{473729, 1}, {473728, 0}};

} // namespace

// Widgets the slot needs later are kept in members, the others only in locals. They are created
// with the pane as parent, so Qt deletes them with it.
GMOvCheckSpotAmbiguity::GMOvCheckSpotAmbiguity(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto box = [this](int32_t text) {
        return new GvvCheckBoxWithVariable(GetLocalizedQString(text), this);
    };
    GvvCheckBoxWithVariable* ignoreSuffixes = box(kCheckSpotAmbiguityIgnoreSuffixes);
    GvvCheckBoxWithVariable* ignoreCase = box(kCheckSpotAmbiguityIgnoreCase);
    mAlternateValues = box(kCheckSpotAmbiguityAlternateValues);
    mSpotName = box(kCheckSpotAmbiguitySpotName);
    GvvCheckBoxWithVariable* checkDeviceN = box(kCheckSpotAmbiguityCheckDeviceN);
    auto* nameLabel = new QLabel(GetLocalizedQString(kCheckSpotAmbiguityNameLabel), this);
    auto* alternatesLabel =
        new QLabel(GetLocalizedQString(kCheckSpotAmbiguityAlternatesLabel), this);
    mMethodLabel = new QLabel(GetLocalizedQString(kCheckSpotAmbiguityMethodLabel), this);
    auto* group = new QButtonGroup(this);
    GDict<int32_t, int32_t> methods;
    // The id serves as index into the table, as button id in the group and as key of the map. The
    // map can't be dropped: ids and stored values run in opposite directions, so storing the plain
    // id would swap the two methods.
    for (int32_t id = 0; id < 2; ++id) {
        mMethods[id] =
            new QRadioButton(GetLocalizedQString(kCheckSpotAmbiguityMethods[id].text), this);
        group->addButton(mMethods[id], id);
        methods.Set(id, kCheckSpotAmbiguityMethods[id].method);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(nameLabel);
    column->addWidget(ignoreSuffixes);
    column->addWidget(ignoreCase);
    column->addSpacing(kCheckSpotAmbiguitySpacing);
    column->addWidget(alternatesLabel);
    column->addWidget(mAlternateValues);
    column->addWidget(mSpotName);
    column->addSpacing(kCheckSpotAmbiguitySpacing);
    column->addWidget(mMethodLabel);
    column->addWidget(mMethods[0]);
    column->addWidget(mMethods[1]);
    column->addSpacing(kCheckSpotAmbiguitySpacing);
    column->addWidget(checkDeviceN);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreSuffixes"), ignoreSuffixes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreCase"), ignoreCase));
    AddHandler(
        new GalvCheckBoxHandler(GBuffer("AlternateColorValuesMustBeIdentical"), mAlternateValues));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SpotColorNameMustBeIdentical"), mSpotName));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckDeviceN"), checkDeviceN));
    AddHandler(
        new GalvRadioButtonGroupHandler<int32_t>(GBuffer("EvaluationMethod"), group, methods));

    // A box can change by its state or by its variable, so both signals lead to the slot, which
    // drops their arguments and reads the boxes itself. These string-based connections are
    // resolved at run time: renaming the slot still compiles but breaks them.
    for (GvvCheckBoxWithVariable* must : {mAlternateValues, mSpotName}) {
        connect(must, SIGNAL(stateChanged(int)), this, SLOT(HandleAlternatesCheckboxes()));
        connect(must, SIGNAL(VariableChanged(QString)), this, SLOT(HandleAlternatesCheckboxes()));
    }
    // The connections report later changes only, so the starting state is applied by hand.
    HandleAlternatesCheckboxes();
}

GMOvCheckSpotAmbiguity::~GMOvCheckSpotAmbiguity() = default;

// Tests against Qt::Unchecked instead of asking isChecked(), so that a partially checked box is
// treated explicitly as in use. With one box partially checked and the other unchecked, the method
// stays enabled; with both unchecked, the label and both buttons are greyed out. The chosen button
// is not changed, so the choice is still there when the method is enabled again.
void GMOvCheckSpotAmbiguity::HandleAlternatesCheckboxes() {
    const bool counts =
        mAlternateValues->checkState() != Qt::Unchecked || mSpotName->checkState() != Qt::Unchecked;
    mMethodLabel->setEnabled(counts);
    mMethods[0]->setEnabled(counts);
    mMethods[1]->setEnabled(counts);
}
