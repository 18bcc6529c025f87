/*
 * Builds four rows, for the distance, the join, the miter limit and the copy switch, and binds
 * each control to its own setting key through a handler. The stored join is read before the
 * widgets are made, so that the miter limit can start enabled or disabled to match it. From then
 * on the miter button's toggled signal keeps the limit's label and field in line through the slot.
 */
#include "ui/fix-action-panes/GMOvChangeOffsetPath.h"

#include "core/containers/GDict.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvImageRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kOffsetPathOffsetText = 5204760;
constexpr int32_t kOffsetPathJoinText = 5204761;
constexpr int32_t kOffsetPathMiterLimitText = 5204765;
constexpr int32_t kOffsetPathCopyText = 5204766;
constexpr int kOffsetPathFieldWidth = 120;
constexpr int kOffsetPathLimitIndent = 16;
constexpr int32_t kOffsetPathLimitDecimals = 4;
// Both the row of the miter button in the table above and the JoinType value it stands for, so
// moving that row means changing this number too.
constexpr int32_t kOffsetPathMiterJoin = 0;

// The joins in the order shown, with their pictures and tool tips; the value is the index.
const struct {
    const char* artwork;
    int32_t toolTip;
} kOffsetPathJoinButtons[] = {
    {"GMOv_non-boldedcorner.png", 5204763},  // miter
    {"GMOv_semi-boldedcorner.png", 5204762}, // round
    {"GMOv_boldedcorner.png", 5204764},      // bevel
};

// The row has no parent yet; addLayout in the constructor hands it to the column, which then owns
// it.
QHBoxLayout* OffsetPathRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

GMOvChangeOffsetPath::GMOvChangeOffsetPath(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    const int32_t join = ReadChoiceSetting<int32_t>(visitor, GBuffer("JoinType"));

    auto* distance = new GvvUnitSpinBoxWithVariable(this);
    distance->setFixedWidth(kOffsetPathFieldWidth);
    // The size here and the bound of the loop are written out, so both must agree with the number
    // of rows in kOffsetPathJoinButtons.
    QToolButton* buttons[3];
    GDict<QAbstractButton*, int32_t> joins;
    for (int32_t i = 0; i < 3; ++i) {
        buttons[i] =
            CreateIconToolButton(QString::fromLatin1(kOffsetPathJoinButtons[i].artwork), this);
        buttons[i]->setCheckable(true);
        // Qt treats auto-exclusive buttons of one parent as a group, so checking round unchecks
        // miter without a QButtonGroup.
        buttons[i]->setAutoExclusive(true);
        buttons[i]->setToolTip(GetLocalizedQString(kOffsetPathJoinButtons[i].toolTip));
        buttons[i]->setObjectName(QStringLiteral("JoinType#") + QString::number(i));
        // Maps the button to its row number, so the round button stands for 1.
        joins.Set(buttons[i], i);
    }
    mMiterLimitLabel = new QLabel(GetLocalizedQString(kOffsetPathMiterLimitText), this);
    mMiterLimit = new GvvLineEditWithVariable(this);
    mMiterLimit->setFixedWidth(kOffsetPathFieldWidth);
    // Only the number of decimals is set here, no range.
    auto* bounds = new GQUIDoubleValidator(mMiterLimit);
    bounds->SetDecimals(kOffsetPathLimitDecimals);
    mMiterLimit->setValidator(bounds);
    // A stored join of 0 enables the label and the field, while 1 or 2 disables them. This is done
    // directly because the slot is connected only at the end of the constructor and so cannot set
    // the initial state.
    mMiterLimitLabel->setEnabled(join == kOffsetPathMiterJoin);
    mMiterLimit->setEnabled(join == kOffsetPathMiterJoin);
    auto* copy = new GvvCheckBoxWithVariable(GetLocalizedQString(kOffsetPathCopyText), this);

    QHBoxLayout* offsetRow = OffsetPathRow();
    offsetRow->addWidget(new QLabel(GetLocalizedQString(kOffsetPathOffsetText), this));
    offsetRow->addWidget(distance);
    offsetRow->addStretch(1);
    QHBoxLayout* joinRow = OffsetPathRow();
    joinRow->addWidget(new QLabel(GetLocalizedQString(kOffsetPathJoinText), this));
    for (QToolButton* button : buttons)
        joinRow->addWidget(button);
    joinRow->addStretch(1);
    QHBoxLayout* limitRow = OffsetPathRow();
    limitRow->addSpacing(kOffsetPathLimitIndent);
    limitRow->addWidget(mMiterLimitLabel);
    limitRow->addWidget(mMiterLimit);
    limitRow->addStretch(1);
    QHBoxLayout* copyRow = OffsetPathRow();
    copyRow->addWidget(copy);
    copyRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (QHBoxLayout* row : {offsetRow, joinRow, limitRow, copyRow})
        column->addLayout(row);
    column->addStretch(1);

    AddHandler(new GalvUnitLineEditHandler(GBuffer("Distance"), distance));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CreateCopy"), copy));
    AddHandler(new GalvImageRadioButtonHandler<int32_t>(GBuffer("JoinType"), joins));
    AddHandler(new GalvDataEntryHandler(GBuffer("MiterLimit"), mMiterLimit));

    // One connection is enough: choosing round or bevel unchecks miter, which emits
    // toggled(false).
    connect(buttons[kOffsetPathMiterJoin], &QToolButton::toggled, this,
            &GMOvChangeOffsetPath::JoinTypeMiterToggled);
}

GMOvChangeOffsetPath::~GMOvChangeOffsetPath() = default;

// Runs when miter is checked and also when another join unchecks it. Only the enabled state
// changes, so a limit typed earlier is still in the field when miter is chosen again.
void GMOvChangeOffsetPath::JoinTypeMiterToggled(bool inChecked) {
    mMiterLimitLabel->setEnabled(inChecked);
    mMiterLimit->setEnabled(inChecked);
}
