/*
 * Shows a set of filters as checkboxes that share one bit mask, plus a separate checkbox for soft
 * masks. No handlers are used: ShowFilterSettings copies the two settings into the boxes, and
 * CheckBoxClicked writes both back and commits. The table of texts and bits drives both
 * directions, so a box reads and writes the same bit.
 */
#include "ui/check-action-panes/GMOvCheckFilters.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckFiltersLead = 472162;
constexpr int32_t kCheckFiltersSoftMasks = 5203390;
const char* const kCheckFiltersTypeKey = "Type";
const char* const kCheckFiltersSoftMasksKey = "CheckSoftMasks";

// Each box's text and bit, CCITT first.
const struct {
    int32_t text;
    // Each row needs a single bit of its own, because CheckBoxClicked adds the bits up.
    int32_t bit;
} kCheckFiltersBoxes[] = {{405251, 4},  {405252, 8},   {405253, 16}, {405254, 32},
                          {405255, 64}, {405256, 128}, {405257, 256}};

} // namespace

GMOvCheckFilters::GMOvCheckFilters(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckFiltersLead), this));
    // kFilterCount also serves as the limit for kCheckFiltersBoxes, so it must not exceed the
    // seven rows of that table.
    for (int i = 0; i < kFilterCount; ++i) {
        mFilters[i] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckFiltersBoxes[i].text), this);
        mFilters[i]->setObjectName(QStringLiteral("Type#") +
                                   QString::number(kCheckFiltersBoxes[i].bit));
        column->addWidget(mFilters[i]);
    }
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    column->addWidget(line);
    mSoftMasks = new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckFiltersSoftMasks), this);
    mSoftMasks->setObjectName(QString::fromLatin1(kCheckFiltersSoftMasksKey));
    column->addWidget(mSoftMasks);
    column->addStretch(1);

    // Runs before the connects, so filling the boxes cannot write settings back.
    ShowFilterSettings();
    for (GvvCheckBoxWithVariable* box : mFilters)
        connect(box, SIGNAL(stateChanged(int)), this, SLOT(CheckBoxClicked(int)));
    connect(mSoftMasks, SIGNAL(stateChanged(int)), this, SLOT(CheckBoxClicked(int)));
}

GMOvCheckFilters::~GMOvCheckFilters() = default;

void GMOvCheckFilters::ShowFilterSettings() {
    GOVisitorBase* visitor = GetVisitor();
    const GSharedObject<GValueImp> type =
        visitor ? visitor->GetSetting(GBuffer(kCheckFiltersTypeKey)) : GSharedObject<GValueImp>();
    const int32_t* bits = GetValueAs<int32_t>(type.Get());
    for (int i = 0; i < kFilterCount; ++i) {
        // Once the slots are connected, setChecked would emit stateChanged, and CheckBoxClicked
        // would store a mask from boxes that are only partly updated.
        const GQUISignalBlocker blocker(mFilters[i]);
        // A stored 36 is 4 + 32 and checks the first and fourth boxes. If the setting yields no
        // int32_t, each filter box is cleared.
        mFilters[i]->setChecked(bits && (*bits & kCheckFiltersBoxes[i].bit) != 0);
    }
    const GSharedObject<GValueImp> softMasks =
        visitor ? visitor->GetSetting(GBuffer(kCheckFiltersSoftMasksKey))
                : GSharedObject<GValueImp>();
    const bool* check = GetValueAs<bool>(softMasks.Get());
    const GQUISignalBlocker blocker(mSoftMasks);
    mSoftMasks->setChecked(check && *check);
}

void GMOvCheckFilters::CheckBoxClicked(int) {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    // The mask is rebuilt from zero whichever box changed, which is why the slot ignores its
    // argument. Bits that have no box are not carried over.
    int32_t bits = 0;
    for (int i = 0; i < kFilterCount; ++i) {
        if (mFilters[i]->isChecked())
            bits += kCheckFiltersBoxes[i].bit;
    }
    visitor->SetSetting(GBuffer(kCheckFiltersTypeKey),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(bits)));
    visitor->SetSetting(
        GBuffer(kCheckFiltersSoftMasksKey),
        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mSoftMasks->isChecked())));
    CommitVisitorSettings();
}
