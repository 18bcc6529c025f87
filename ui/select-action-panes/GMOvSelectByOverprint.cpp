/*
 * Builds a pane with a check box and a toggle button for fill and the same for stroke, and keeps
 * four bool settings of the visitor in step with them. It does without handlers: the constructor
 * loads the settings into the widgets, updates the buttons and only then connects the signals.
 * From then on a toggle updates the buttons, writes all four settings back and commits them.
 */
#include "ui/select-action-panes/GMOvSelectByOverprint.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/fix-action-panes/GMOvOverprintToggle.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const GBuffer kFillCheckKey("FillCheck");
const GBuffer kFillStateKey("FillState");
const GBuffer kStrokeCheckKey("StrokeCheck");
const GBuffer kStrokeStateKey("StrokeState");

// Throws a general exception when no bool is found, so an absent setting is not taken for false.
// The pointer leads into the value that held keeps, hence the copy returned while held still
// exists.
bool ReadOverprintFlag(const GOVisitorBase* visitor, const GBuffer& key) {
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(key) : GSharedObject<GValueImp>();
    const bool* flag = GetValueAs<bool>(held.Get());
    if (!flag)
        throw GSimpleException(GException::kGeneral);
    return *flag;
}

QToolButton* MakeSelectOverprintToggle(QWidget* pane, const char* name) {
    QToolButton* button = MakeOverprintToggle(pane, name);
    button->setFixedSize(20, 20);
    return button;
}

} // namespace

GMOvSelectByOverprint::GMOvSelectByOverprint(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mFillCheck = new GvvCheckBoxWithVariable(GetLocalizedQString(471230), this);
    mFillCheck->setObjectName(QStringLiteral("FillCheck"));
    mFillButton = MakeSelectOverprintToggle(this, "FillState");
    mStrokeCheck = new GvvCheckBoxWithVariable(GetLocalizedQString(471231), this);
    mStrokeCheck->setObjectName(QStringLiteral("StrokeCheck"));
    mStrokeButton = MakeSelectOverprintToggle(this, "StrokeState");

    auto* grid = new QGridLayout;
    grid->addWidget(mFillCheck, 0, 0);
    grid->addWidget(mFillButton, 0, 1);
    grid->addWidget(mStrokeCheck, 1, 0);
    grid->addWidget(mStrokeButton, 1, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(grid);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(472605), this));
    column->addLayout(row);
    column->addStretch(1);

    LoadFromVisitor();
    // Needs the loaded states, so it comes after the load; no signal is connected yet that would
    // trigger it.
    UpdateStateButtons();
    // Connected only now, so that building the pane writes nothing.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(mFillCheck),
                                    static_cast<QAbstractButton*>(mFillButton),
                                    static_cast<QAbstractButton*>(mStrokeCheck),
                                    static_cast<QAbstractButton*>(mStrokeButton)})
        connect(button, SIGNAL(toggled(bool)), this, SLOT(UpdateOnToggle(bool)));
}

GMOvSelectByOverprint::~GMOvSelectByOverprint() = default;

// Must run before the signals are connected. Otherwise the first setChecked that changes a widget
// would reach UpdateOnToggle, which stores all four widgets and would overwrite settings not yet
// read, such as StrokeState.
void GMOvSelectByOverprint::LoadFromVisitor() {
    const GOVisitorBase* visitor = GetVisitor();
    mFillCheck->setChecked(ReadOverprintFlag(visitor, kFillCheckKey));
    mFillButton->setEnabled(mFillCheck->isChecked());
    // Loaded even when the box is unticked, so the state survives while the button is disabled and
    // StoreToVisitor can write it back.
    mFillButton->setChecked(ReadOverprintFlag(visitor, kFillStateKey));
    mStrokeCheck->setChecked(ReadOverprintFlag(visitor, kStrokeCheckKey));
    mStrokeButton->setEnabled(mStrokeCheck->isChecked());
    mStrokeButton->setChecked(ReadOverprintFlag(visitor, kStrokeStateKey));
}

void GMOvSelectByOverprint::UpdateStateButtons() {
    ShowOverprintToggle(mFillCheck, mFillButton);
    ShowOverprintToggle(mStrokeCheck, mStrokeButton);
}

// Writes all four settings, not only the one that changed, each as a new value object. Without a
// visitor it does nothing.
void GMOvSelectByOverprint::StoreToVisitor() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    const auto store = [visitor](const GBuffer& key, bool value) {
        visitor->SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value)));
    };
    store(kFillCheckKey, mFillCheck->isChecked());
    store(kFillStateKey, mFillButton->isChecked());
    store(kStrokeCheckKey, mStrokeCheck->isChecked());
    store(kStrokeStateKey, mStrokeButton->isChecked());
}

// Serves all four buttons, so the new state is read from the widgets and not from the argument.
// The store has to precede the commit, which would otherwise run on the old settings.
void GMOvSelectByOverprint::UpdateOnToggle(bool /*inIsChecked*/) {
    UpdateStateButtons();
    StoreToVisitor();
    CommitVisitorSettings();
}
