/*
 * Lets the user say whether a page scaling factor must be used and, behind a check box, how it
 * compares with a number. Four handlers bind the controls to their settings, and one slot keeps
 * the enabling right. The controls form a chain: the first popup governs the check box, and the
 * check box governs the comparison popup and the factor field. Disabling a control leaves its
 * value alone, so it is back in view when the control is enabled again.
 */
#include "ui/check-action-panes/GMOvCheckScalingFactor.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageScalingFactorText = 433053;
constexpr int32_t kIsUsedTexts = 433054;
constexpr int32_t kUsedText = 433057;
constexpr int32_t kCheckFactorText = 433058;
constexpr int32_t kEqualTexts = 433065;
constexpr int kScalingFactorIndent = 15;
constexpr int kFactorWidth = 30;
// The "must not be" item of the first popup.
constexpr int kNotUsedItem = 1;

} // namespace

GMOvCheckScalingFactor::GMOvCheckScalingFactor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mIsUsed = new QComboBox(this);
    // One text id supplies all items of the popup. The enabling depends on their order, since it
    // compares the current index with kNotUsedItem.
    mIsUsed->addItems(GetLocalizedQStringList(kIsUsedTexts));
    mCheckFactor = new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckFactorText), this);
    mEqual = new QComboBox(this);
    mEqual->addItems(GetLocalizedQStringList(kEqualTexts));
    mFactor = new GvvLineEditWithVariable(this);
    mFactor->setFixedWidth(kFactorWidth);
    // The field is the validator's parent and so deletes it. The minimum of 0 rules out negative
    // factors.
    auto* validator = new GQUIIntValidator(mFactor);
    validator->SetMinimum(0);
    mFactor->setValidator(validator);

    auto* usedRow = new QHBoxLayout;
    usedRow->setContentsMargins(0, 0, 0, 0);
    usedRow->addWidget(new QLabel(GetLocalizedQString(kPageScalingFactorText), this));
    usedRow->addWidget(mIsUsed);
    usedRow->addWidget(new QLabel(GetLocalizedQString(kUsedText), this));
    usedRow->addStretch(1);
    auto* factorRow = new QHBoxLayout;
    factorRow->setContentsMargins(0, 0, 0, 0);
    // The indent shows that this row depends on the check box above it.
    factorRow->addSpacing(kScalingFactorIndent);
    factorRow->addWidget(mEqual);
    factorRow->addWidget(mFactor);
    factorRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(usedRow);
    column->addWidget(mCheckFactor);
    column->addLayout(factorRow);
    column->addStretch(1);

    GDict<int32_t, bool> isUsed;
    AddHandler(new GalvPopupHandler<bool>(GBuffer("CheckIsUsed"), mIsUsed,
                                          MakeIndexBoolMapInverted(isUsed)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckFactor"), mCheckFactor));
    GDict<int32_t, bool> equal;
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("CheckEqual"), mEqual, MakeIndexBoolMapInverted(equal)));
    AddHandler(new GalvDataEntryHandler(GBuffer("Factor"), mFactor));

    connect(mIsUsed, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateEnabledStates()));
    connect(mCheckFactor, SIGNAL(stateChanged(int)), this, SLOT(UpdateEnabledStates()));
    connect(mEqual, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateEnabledStates()));
    // Sets the first enabling, which the signals alone would not do if no control ever changed.
    UpdateEnabledStates();
}

GMOvCheckScalingFactor::~GMOvCheckScalingFactor() = default;

void GMOvCheckScalingFactor::UpdateEnabledStates() {
    // The order of these three steps matters, since each one reads the result of the step before.
    // With "must not be" selected the check box is disabled, so the comparison popup and then the
    // factor field are disabled too, even if the box is still checked. With item 0 selected, the
    // check mark alone decides about the last two.
    mCheckFactor->setEnabled(mIsUsed->currentIndex() != kNotUsedItem);
    mEqual->setEnabled(mCheckFactor->isEnabled() && mCheckFactor->isChecked());
    mFactor->setEnabled(mEqual->isEnabled());
}
