/*
 * Turns a row of check boxes into one integer bit mask and back. The constructor builds the boxes
 * from a table and sets them from the stored mask; after that a change of any box makes
 * WriteVisitor rebuild the whole mask, store it and commit it.
 */
#include "ui/check-action-panes/GMOvCheckOptionalContent.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QVBoxLayout>

#include <iterator>

namespace {

const GBuffer kChecksToPerformKey("ChecksToPerform");

// One row per box: its label and the bit it stands for. Each row needs a single bit of its own,
// because WriteVisitor adds the bits instead of or-ing them.
struct OptionalContentRule {
    int32_t textId;
    int32_t bit;
};

// Layout order; the bit 4 has no box and is always written as 0.
const OptionalContentRule kOptionalContentRules[] = {
    {5203200, 1},  {5203201, 2},  {5203206, 128}, {5203202, 8},
    {5203203, 16}, {5203204, 32}, {5203205, 64},
};

} // namespace

GMOvCheckOptionalContent::GMOvCheckOptionalContent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const OptionalContentRule& rule : kOptionalContentRules) {
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(rule.textId), this);
        box->setObjectName(QStringLiteral("ChecksToPerform%1").arg(rule.bit));
        column->addWidget(box);
        mRuleBoxes.push_back(box);
    }
    column->addStretch(1);

    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(kChecksToPerformKey) : GSharedObject<GValueImp>();
    const int32_t* mask = GetValueAs<int32_t>(held.Get());
    // Without a readable int32_t mask there is no pane: the exception leaves the constructor, and
    // the boxes made so far go with the base object that owns them.
    if (!mask)
        throw GSimpleException(GException::kGeneral);
    // Box i belongs to table row i. A stored 137 (128 + 8 + 1) checks the boxes at positions 0, 2
    // and 3.
    for (size_t i = 0; i < mRuleBoxes.size(); ++i)
        mRuleBoxes[i]->setChecked((*mask & kOptionalContentRules[i].bit) != 0);
    // Connected only now, so that showing the stored mask writes nothing.
    for (GvvCheckBoxWithVariable* box : mRuleBoxes)
        connect(box, SIGNAL(stateChanged(int)), this, SLOT(WriteVisitor()));
}

GMOvCheckOptionalContent::~GMOvCheckOptionalContent() = default;

void GMOvCheckOptionalContent::WriteVisitor() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    int32_t mask = 0;
    // The old mask is not read, so bits without a box are lost at the first change: a stored 5 (4
    // + 1) becomes 3 once the box for 2 is checked.
    for (size_t i = 0; i < mRuleBoxes.size(); ++i) {
        if (mRuleBoxes[i]->isChecked())
            mask += kOptionalContentRules[i].bit;
    }
    visitor->SetSetting(kChecksToPerformKey,
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mask)));
    CommitVisitorSettings();
}
