/*
 * Shows nine filter check boxes and a soft-mask check box, and keeps them in two visitor settings
 * without using pane handlers. The constructor builds the boxes, fills them from the settings and
 * connects them last. From then on a change of one box makes CheckBoxStateChanged rebuild both
 * settings from the state of the boxes and commit them.
 */
#include "ui/select-action-panes/GMOvSelectImageByFilterType.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectFilterTypeLead = 405240;
// "ASCII hex" (bit 1) to "JPEG2000" (bit 256), one text each.
constexpr int32_t kSelectFilterTypeFirstText = 405222;
constexpr int32_t kSelectFilterTypeSoftMasks = 5203380;
// Both keys are used for reading in the constructor and for writing in the slot, with int32_t for
// this one and bool for the next; a different type on either side would read as unset.
const char* const kSelectFilterTypeKey = "ImageFilterType";
const char* const kSelectFilterTypeSoftMasksKey = "CheckSoftMaskFilters";

} // namespace

GMOvSelectImageByFilterType::GMOvSelectImageByFilterType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* grid = new QGridLayout;
    // The loop index is the bit number, the text offset and the grid position at once. Index 2 has
    // bit value 4, text 405224 and the object name ImageFilterType#4, and sits in row 1, column 0;
    // index 8 has 256 and sits alone in row 4.
    for (int i = 0; i < kFilterCount; ++i) {
        mFilters[i] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectFilterTypeFirstText + i), this);
        mFilters[i]->setObjectName(QStringLiteral("ImageFilterType#") + QString::number(1 << i));
        grid->addWidget(mFilters[i], i / 2, i % 2);
    }
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    mSoftMasks = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectFilterTypeSoftMasks), this);
    mSoftMasks->setObjectName(QString::fromLatin1(kSelectFilterTypeSoftMasksKey));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectFilterTypeLead), this));
    column->addLayout(grid);
    column->addWidget(line);
    column->addWidget(mSoftMasks);
    column->addStretch(1);

    // A value of another type reads as no filter, or unchecked.
    const GSharedObject<GValueImp> type =
        visitor ? visitor->GetSetting(GBuffer(kSelectFilterTypeKey)) : GSharedObject<GValueImp>();
    // Null without a visitor or with a value of another type, hence the test of the pointer before
    // each use.
    const int32_t* bits = GetValueAs<int32_t>(type.Get());
    for (int i = 0; i < kFilterCount; ++i) {
        const GQUISignalBlocker blocker(mFilters[i]);
        mFilters[i]->setChecked(bits && (*bits & (1 << i)) != 0);
    }
    const GSharedObject<GValueImp> softMasks =
        visitor ? visitor->GetSetting(GBuffer(kSelectFilterTypeSoftMasksKey))
                : GSharedObject<GValueImp>();
    const bool* look = GetValueAs<bool>(softMasks.Get());
    {
        const GQUISignalBlocker blocker(mSoftMasks);
        mSoftMasks->setChecked(look && *look);
    }

    // Connected after filling, so that showing the stored values does not write them back.
    for (GvvCheckBoxWithVariable* box : mFilters)
        connect(box, SIGNAL(stateChanged(int)), this, SLOT(CheckBoxStateChanged()));
    connect(mSoftMasks, SIGNAL(stateChanged(int)), this, SLOT(CheckBoxStateChanged()));
}

GMOvSelectImageByFilterType::~GMOvSelectImageByFilterType() = default;

void GMOvSelectImageByFilterType::CheckBoxStateChanged() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    // Built from zero, so bits outside the nine boxes are not carried over. With the first and the
    // last box checked the result is 1 | 256 = 257, and with none checked it is 0.
    int32_t bits = 0;
    for (int i = 0; i < kFilterCount; ++i) {
        if (mFilters[i]->isChecked())
            bits |= 1 << i;
    }
    visitor->SetSetting(GBuffer(kSelectFilterTypeKey),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(bits)));
    visitor->SetSetting(
        GBuffer(kSelectFilterTypeSoftMasksKey),
        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mSoftMasks->isChecked())));
    CommitVisitorSettings();
}
