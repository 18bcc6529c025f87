/*
 * Builds the page count pane: a condition with a number on the check side, and a box with a mode
 * and a number for adding pages on the fix side. The condition popup joins entries from three
 * string resources, and UpdateVisibility compares the chosen text with one of them to decide
 * whether the number field is shown. It runs once at the end of the constructor and again whenever
 * the popup's index changes.
 */
#include "ui/profileitempanes/GpevNumberOfPages.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCountText = 200519;
constexpr int32_t kComparisonList = 200501;
constexpr int32_t kParityList = 200524;
constexpr int32_t kNotMultipleText = 200527;
constexpr int32_t kAddPagesText = 200571;
constexpr int32_t kFixCountText = 200581;
constexpr int32_t kTotalText = 200583;
constexpr int32_t kMultipleText = 200582;
constexpr int32_t kGpevNumberOfPagesCheckTip = 203481;
constexpr int32_t kGpevNumberOfPagesFixTip = 203491;

// A field in a box of fixed size, so that hiding the field keeps the row's layout.
QWidget* FixedBoxOf(QWidget* field) {
    // The box starts without a parent and gets one when the caller adds it to a row; the field
    // becomes a child of the box.
    auto* box = new QWidget();
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    return box;
}

} // namespace

GpevNumberOfPages::GpevNumberOfPages(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mCondition(new QComboBox()),
      mCountField(new GvvLineEditWithVariable()) {
    // The order fixes each entry's index: comparisons first, then the parity entries, then the
    // single "not a multiple" entry. Adding an entry to either list shifts the indexes of those
    // after it.
    mCondition->addItems(GetLocalizedQStringList(kComparisonList));
    mCondition->addItems(GetLocalizedQStringList(kParityList));
    mCondition->addItem(GetLocalizedQString(kNotMultipleText));
    mCountField->setFixedWidth(80);

    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->addWidget(new QLabel(GetLocalizedQString(kCountText)));
    auto* checkRow = new QHBoxLayout();
    checkRow->addWidget(mCondition);
    checkRow->addWidget(FixedBoxOf(mCountField));
    checkRow->addStretch(1);
    checkColumn->addLayout(checkRow);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* addPages = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddPagesText));
    auto* fixLabel = new QLabel(GetLocalizedQString(kFixCountText));
    auto* padMode = new QComboBox();
    // Index 0 is the total, index 1 the multiple.
    padMode->addItem(GetLocalizedQString(kTotalText));
    padMode->addItem(GetLocalizedQString(kMultipleText));
    auto* padCount = new GvvLineEditWithVariable();
    padCount->setFixedWidth(80);
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(addPages);
    auto* fixRow = new QHBoxLayout();
    // Sets the row in from the left, under the check box it depends on.
    fixRow->addSpacing(18);
    fixRow->addWidget(fixLabel);
    fixRow->addWidget(padMode);
    fixRow->addWidget(FixedBoxOf(padCount));
    fixRow->addStretch(1);
    fixColumn->addLayout(fixRow);
    fixColumn->addStretch();

    AddPopup(mCondition, kConditionKey, 0);
    SetIntValidator(mCountField);
    AddLineEdit(mCountField, kCountKey);
    AddCheckBox(addPages, kFixKey, nullptr, kEnableFix);
    // The mode, its label and the number all name addPages as their controlling button, so the row
    // follows that one box.
    AddPopup(padMode, kPadModeKey, 0, addPages, kEnableFix);
    EnableByButton(fixLabel, addPages, kEnableFix);
    SetIntValidator(padCount);
    AddLineEdit(padCount, kPadCountKey, addPages, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(kGpevNumberOfPagesCheckTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(kGpevNumberOfPagesFixTip));

    connect(mCondition, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateVisibility()));
    // Sets the first state directly, since the connection above was made after the popup was
    // filled and bound and has reported none of those changes.
    UpdateVisibility();
}

GpevNumberOfPages::~GpevNumberOfPages() = default;

void GpevNumberOfPages::UpdateVisibility() {
    // Matches by text rather than by index, so the test still holds if the comparison list grows.
    // It relies on the popup having been filled from the same localized list: an entry found there
    // hides the field, while a comparison or the "not a multiple" entry shows it.
    const bool takesNoNumber =
        GetLocalizedQStringList(kParityList).contains(mCondition->currentText(), Qt::CaseSensitive);
    // Only the display changes; the text in the field stays as it was.
    mCountField->setHidden(takesNoNumber);
}
