/*
 * Builds a pane with a comparison popup and a number field, and shows or blanks the field as the
 * comparison changes. Handlers tie both controls to their settings, while mRememberedPages keeps
 * the last number typed or loaded. CompareOperatorChanged restores the field from that copy, and
 * NumOfPagesChanged keeps the copy up to date.
 */
#include "ui/check-action-panes/GMOvCheckNumPages.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const GBuffer kCompareOperatorKey("CompareOperator");
const GBuffer kNumOfPagesKey("NumOfPages");
// Popup positions, not stored codes: they point at the seventh and eighth texts given to
// CreateComparisonPopup and must move with them.
constexpr int kOddIndex = 6;
constexpr int kEvenIndex = 7;

bool NeedsNumber(int index) {
    return index != kOddIndex && index != kEvenIndex;
}

} // namespace

GMOvCheckNumPages::GMOvCheckNumPages(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mComparison = CreateComparisonPopup(
        this, {440020, 440021, 440022, 440023, 440024, 440025, 440026, 440027, 440028});
    mNumberField = CreateCountField(this, 80);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(471990), this));
    row->addWidget(mComparison);
    row->addWidget(mNumberField);
    row->addWidget(new QLabel(GetLocalizedQString(471991), this));
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    const GSharedObject<GValueImp> pages =
        visitor ? visitor->GetSetting(kNumOfPagesKey) : GSharedObject<GValueImp>();
    // The copy needs a starting value before any edit, so a setting that yields no int32_t ends
    // construction with an exception.
    const int32_t* number = GetValueAs<int32_t>(pages.Get());
    if (!number)
        throw GSimpleException(GException::kGeneral);
    mRememberedPages = *number;

    AddHandler(new GalvPopupHandler<int32_t>(kCompareOperatorKey, mComparison,
                                             MakeIndexValueMap<int32_t>(9, 1)));
    AddHandler(new GalvDataEntryHandler(kNumOfPagesKey, mNumberField));
    // Read after the popup's handler is added, so that the field matches the comparison shown at
    // the start.
    if (!NeedsNumber(mComparison->currentIndex())) {
        GQUISignalBlocker blocker(mNumberField);
        mNumberField->setEnabled(false);
        mNumberField->clear();
    } else {
        mNumberField->setEnabled(true);
    }
    // Connected last, so that filling the controls above does not run the slots.
    connect(mComparison, SIGNAL(currentIndexChanged(int)), this, SLOT(CompareOperatorChanged(int)));
    connect(mNumberField, SIGNAL(textChanged(const QString&)), this, SLOT(NumOfPagesChanged()));
}

GMOvCheckNumPages::~GMOvCheckNumPages() = default;

// With 12 remembered, index 6 blanks and disables the field, and a later index 0 brings "12" back.
// The blocked signals also keep NumOfPagesChanged from setting the copy to 0. A remembered 0 shows
// as "0", which is not empty, so the field stays enabled.
void GMOvCheckNumPages::ShowNumberFor(int index) {
    const QString text = NeedsNumber(index) ? QString::number(mRememberedPages) : QString();
    // The handler must not hear this: switching to odd or even keeps the stored number.
    GQUISignalBlocker blocker(mNumberField);
    mNumberField->setEnabled(!text.isEmpty());
    mNumberField->setText(text);
}

void GMOvCheckNumPages::CompareOperatorChanged(int) {
    ShowNumberFor(mComparison->currentIndex());
}

void GMOvCheckNumPages::NumOfPagesChanged() {
    bool ok = false;
    const int number = mNumberField->text().trimmed().toInt(&ok, 10);
    // Text that is empty, not a decimal number or too large for an int is remembered as 0.
    mRememberedPages = ok ? number : 0;
}
