/*
 * Offers two path kinds and a node-count comparison, and keeps them in the visitor by two routes.
 * The comparison and the count go through handlers, while the radio buttons are set once from the
 * stored flag and afterwards write it back through StoreSubPaths. The constructor throws if it
 * gets no bool for that flag, so a pane can't come up without a known path kind.
 */
#include "ui/select-action-panes/GMOvSelectByPathLength.h"

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPathLengthCompoundText = 5204991;
constexpr int32_t kPathLengthSubPathsText = 5204992;
constexpr int32_t kPathLengthCountText = 5204990;
constexpr int32_t kPathLengthComparisons = 440000;
constexpr int kPathLengthCountWidth = 50;
// Shared by the read in the constructor and the write in StoreSubPaths, so that both use the same
// setting.
const char* const kPathLengthSubPathsKey = "SelectSubPaths";

} // namespace

GMOvSelectByPathLength::GMOvSelectByPathLength(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Siblings without a group: Qt keeps them exclusive.
    auto* compound = new QRadioButton(GetLocalizedQString(kPathLengthCompoundText), this);
    // The part after # tells the two buttons of one setting apart: #0 stands for false, #1 for
    // true.
    compound->setObjectName(QStringLiteral("SelectSubPaths#0"));
    auto* subPaths = new QRadioButton(GetLocalizedQString(kPathLengthSubPathsText), this);
    subPaths->setObjectName(QStringLiteral("SelectSubPaths#1"));
    // Kept in a named variable so that the value stays referenced while the raw pointer taken from
    // it is in use.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(GBuffer(kPathLengthSubPathsKey)) : GSharedObject<GValueImp>();
    const bool* stored = GetValueAs<bool>(held.Get());
    // No default is assumed. The exception leaves before any layout or handler has been made.
    if (!stored)
        throw GSimpleException(GException::kGeneral);
    (*stored ? subPaths : compound)->setChecked(true);

    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* comparison = new QComboBox(this);
    comparison->addItems(GetLocalizedQStringList(kPathLengthComparisons));
    GvvLineEditWithVariable* count = CreateCountField(this, kPathLengthCountWidth);
    auto* row = new QHBoxLayout;
    row->addWidget(comparison);
    row->addWidget(count);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(compound);
    column->addWidget(subPaths);
    column->addWidget(line);
    column->addWidget(new QLabel(GetLocalizedQString(kPathLengthCountText), this));
    column->addLayout(row);
    column->addStretch(1);

    // The map links a popup index to the code stored under CompareOperator, so it depends on the
    // order of the comparison texts.
    GDict<int32_t, int32_t> comparisons;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvDataEntryHandler(GBuffer("CompareValue"), count));

    // Connected last, so that showing the stored kind writes nothing. A click toggles both
    // buttons, and each stores the kind.
    connect(compound, &QRadioButton::toggled, this,
            [this](bool checked) { StoreSubPaths(!checked); });
    // Clicking the subpaths button sends true from here and false from the other button, which
    // negates it, so both calls store true and their order doesn't matter.
    connect(subPaths, &QRadioButton::toggled, this,
            [this](bool checked) { StoreSubPaths(checked); });
}

GMOvSelectByPathLength::~GMOvSelectByPathLength() = default;

// True selects subpaths, false compound paths. Without a visitor there is nothing to store, and
// the call does nothing.
void GMOvSelectByPathLength::StoreSubPaths(bool subPaths) {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    visitor->SetSetting(GBuffer(kPathLengthSubPathsKey),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(subPaths)));
    // No handler looks after this setting, so the pane has to commit it, and only after SetSetting
    // so that the commit covers the new value.
    CommitVisitorSettings();
}
