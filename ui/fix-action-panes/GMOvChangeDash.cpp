/*
 * Shows a dash pattern as eight number fields and writes them back as one array. The constructor
 * connects the fields, then fills them from the setting with their signals blocked. Later a typed
 * value or one of the two buttons leads to WriteDashArray, which rebuilds the array from the
 * fields and commits. The phase takes a separate path through its handler.
 */
#include "ui/fix-action-panes/GMOvChangeDash.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

const GBuffer kDashArrayKey("DashArray");
const GBuffer kDashPhaseKey("DashPhase");
constexpr int32_t kPhaseText = 451001;
constexpr int32_t kOnText = 451002;
constexpr int32_t kOffText = 451003;
constexpr int kFieldMinimumWidth = 50;

} // namespace

GMOvChangeDash::GMOvChangeDash(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mSolidButton = CreateIconToolButton(QStringLiteral("GMOv_continuousstroke"), this);
    mSimpleDashButton = CreateIconToolButton(QStringLiteral("GMOv_dashedstroke"), this);
    mSolidButton->setToolTip(QCoreApplication::translate("GMOvChangeDash", "Solid line"));
    mSimpleDashButton->setToolTip(QCoreApplication::translate("GMOvChangeDash", "Simple dash"));
    mPhaseLabel = new QLabel(GetLocalizedQString(kPhaseText), this);
    mPhaseField = new GvvUnitSpinBoxWithVariable(this);
    mPhaseField->setMinimumWidth(kFieldMinimumWidth);
    mOnLabel = new QLabel(GetLocalizedQString(kOnText), this);
    mOffLabel = new QLabel(GetLocalizedQString(kOffText), this);
    // The fields are connected as they are made, before any value is loaded; that is why
    // ReadDashArray has to fill them quietly.
    for (int32_t i = 0; i < kDashFieldCount; ++i) {
        auto* field = new GvvUnitSpinBoxWithVariable(this);
        // Rules out negative lengths; the phase field gets no such limit here.
        field->setMinimum(0);
        field->setMinimumWidth(kFieldMinimumWidth);
        connect(field, SIGNAL(ValueChanged(double)), this, SLOT(TmpEntryTextChanged(double)));
        mDashFields.Append(field);
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mSolidButton);
    buttons->addWidget(mSimpleDashButton);
    grid->addLayout(buttons, 0, 0);
    grid->addWidget(mPhaseLabel, 0, 3);
    grid->addWidget(mPhaseField, 0, 4);
    grid->addWidget(mOnLabel, 1, 0);
    grid->addWidget(mOffLabel, 2, 0);
    // Even positions go to the "on" row and odd ones to the "off" row, with a new column for each
    // pair: position 0 lands in row 1, column 1, and position 5 in row 2, column 3.
    for (int32_t i = 0; i < kDashFieldCount; ++i)
        grid->addWidget(mDashFields[i], 1 + i % 2, 1 + i / 2);
    grid->setRowStretch(3, 1);

    AddHandler(new GalvUnitLineEditHandler(kDashPhaseKey, mPhaseField));
    // Must follow the loop that makes the fields, since it sets a value in each of them.
    ReadDashArray();
    connect(mSolidButton, SIGNAL(clicked()), this, SLOT(NoDashButtonClicked()));
    connect(mSimpleDashButton, SIGNAL(clicked()), this, SLOT(SimpleDashButtonClicked()));
}

GMOvChangeDash::~GMOvChangeDash() = default;

void GMOvChangeDash::ReadDashArray() {
    const GOVisitorBase* visitor = GetVisitor();
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(kDashArrayKey) : GSharedObject<GValueImp>();
    const GTable<double>* array = GetValueAs<GTable<double>>(held.Get());
    // An array that cannot be read is an error, not an empty pattern: the exception leaves the
    // constructor and no pane comes into being.
    if (!array)
        throw GSimpleException(GException::kGeneral);
    // Starts at zero so that a short array pads out: a stored [3, 2] shows as 3, 2 and six zeros.
    double values[kDashFieldCount] = {};
    for (int32_t i = 0; i < kDashFieldCount && i < array->GetCount(); ++i)
        values[i] = (*array)[i];
    // Showing the stored array must not store it back: a longer array would lose its tail.
    SetDashFields(values, true);
}

void GMOvChangeDash::SetDashFields(const double (&values)[kDashFieldCount], bool quietly) {
    for (int32_t i = 0; i < kDashFieldCount; ++i) {
        if (quietly) {
            // Lives to the end of this branch, so each field is silent just while its own value is
            // set.
            GQUISignalBlocker blocker(mDashFields[i]);
            mDashFields[i]->setValue(values[i]);
        } else {
            mDashFields[i]->setValue(values[i]);
        }
    }
}

void GMOvChangeDash::WriteDashArray() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    // Finds the last field that is not zero, so that trailing zeros are dropped and inner ones
    // kept: 4, 0, 2, 0, 0, 0, 0, 0 stores [4, 0, 2]. With eight zeros it stays -1 and an empty
    // array, the solid line, is stored.
    int32_t last = -1;
    for (int32_t i = 0; i < kDashFieldCount; ++i) {
        if (mDashFields[i]->value() != 0.0)
            last = i;
    }
    GTable<double> array;
    for (int32_t i = 0; i <= last; ++i)
        array.Append(mDashFields[i]->value());
    visitor->SetSetting(kDashArrayKey,
                        GSharedObject<GValueImp>(new GConcreteValueImp<GTable<double>>(array)));
    CommitVisitorSettings();
}

void GMOvChangeDash::TmpEntryTextChanged(double inChangedValue) {
    (void)inChangedValue;
    // The value passed in is not needed, as the array is built anew from the eight fields.
    WriteDashArray();
}

void GMOvChangeDash::NoDashButtonClicked() {
    const double values[kDashFieldCount] = {};
    SetDashFields(values, false);
    // Fields that change announce it and have written already; this call also covers the case
    // where the fields held zeros before and none had a change to announce.
    WriteDashArray();
}

void GMOvChangeDash::SimpleDashButtonClicked() {
    const double values[kDashFieldCount] = {5, 5, 0, 0, 0, 0, 0, 0};
    // Coming from a solid line, the first field's signal stores [5] and the second's [5, 5]; the
    // write below ends on the same [5, 5].
    SetDashFields(values, false);
    WriteDashArray();
}
