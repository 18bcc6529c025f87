/*
 * Offers six ways to choose pages in a popup and shows the inputs of the current way on one of
 * three stacked pages. Most inputs are tied to a visitor setting by a handler. The page-count
 * comparison is different: three radio rows share one setting, so the pane translates between rows
 * and number itself, reading in ShowCompareOfVisitor and writing in WriteCompare. The constructor
 * builds the pages, adds the handlers, shows the current way and connects its slots last.
 */
#include "ui/select-action-panes/GMOvSelectSpecialPages.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GQUIStrictlyPositiveIntValidator.h"
#include "ui/profileitempanes/SentenceLayoutBuilder.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int32_t kSpecialPagesSelectText = 450400;
constexpr int32_t kSpecialPagesWayList = 450410;
constexpr int32_t kSpecialPagesRangeText = 450417;
constexpr int32_t kSpecialPagesRangeHint = 450418;
constexpr int32_t kSpecialPagesCompareList = 450530;
constexpr int32_t kSpecialPagesEvenOddList = 450540;
constexpr int32_t kSpecialPagesMultipleText = 450545;
constexpr int32_t kSpecialPagesNthSentence = 450550;
constexpr int32_t kSpecialPagesEvenText = 440320;
constexpr int32_t kSpecialPagesOddText = 440321;

// The setting "Compare" has nine values spread over three rows: 1 to 6 come from the comparison
// popup as index + 1, 7 and 8 from the even/odd popup, and 9 from the multiple row.
constexpr int32_t kOddCompare = 7;
constexpr int32_t kEvenCompare = 8;
constexpr int32_t kMultipleCompare = 9;

// No handler is added for this setting; ShowCompareOfVisitor reads it and WriteCompare stores it.
const char* const kSpecialPagesCompareKey = "Compare";

// The row comes back without a parent, so the caller has to add it to a layout, which then takes
// ownership.
QHBoxLayout* MakeSpecialPagesRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

// An interval bound: a positive page number, "R" or "r" in front counting from the back.
void SetSpecialPagesPageNumberValidator(GvvLineEditWithVariable* edit) {
    edit->setMaximumWidth(50);
    // The validator matches the whole text, so the pattern needs no anchors. Leading zeros may be
    // typed, but a digit from 1 to 9 has to follow: "12", "R1" and " r02 " are acceptable, "0" and
    // "R0" are not. No space may stand between the letter and the number.
    edit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("\\s*[rR]?0*[1-9][0-9]*\\s*"), Qt::CaseSensitive), edit));
}

} // namespace

GMOvSelectSpecialPages::GMOvSelectSpecialPages(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mWay = new QComboBox(this);
    mWay->setObjectName(QStringLiteral("SpecialPageType"));
    mWay->addItems(GetLocalizedQStringList(kSpecialPagesWayList));
    auto* wayRow = MakeSpecialPagesRow();
    wayRow->addWidget(new QLabel(GetLocalizedQString(kSpecialPagesSelectText), this));
    wayRow->addWidget(mWay);
    wayRow->addStretch(1);

    // Page 0: the range and the parity of the first four ways.
    auto* rangePage = new QWidget(this);
    mRangeLabel = new QLabel(GetLocalizedQString(kSpecialPagesRangeText), rangePage);
    mRange = new GvvLineEditWithVariable(rangePage);
    mRange->setObjectName(QStringLiteral("PageRange"));
    mRange->setMaximumWidth(120);
    mRangeHint = new QLabel(GetLocalizedQString(kSpecialPagesRangeHint), rangePage);
    mRangeHint->setWordWrap(true);
    mRangeHint->setMaximumWidth(180);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(mRangeLabel, 0, 0);
    grid->addWidget(mRange, 0, 1);
    grid->addWidget(mRangeHint, 1, 1);
    // The empty third column takes the spare width and keeps label and field together on the left.
    grid->setColumnStretch(2, 1);
    mEven = new GvvCheckBoxWithVariable(GetLocalizedQString(kSpecialPagesEvenText), rangePage);
    mEven->setObjectName(QStringLiteral("Even"));
    mOdd = new GvvCheckBoxWithVariable(GetLocalizedQString(kSpecialPagesOddText), rangePage);
    mOdd->setObjectName(QStringLiteral("Odd"));
    auto* parityRow = MakeSpecialPagesRow();
    parityRow->addWidget(mEven);
    parityRow->addWidget(mOdd);
    parityRow->addStretch(1);
    auto* rangeColumn = new QVBoxLayout(rangePage);
    rangeColumn->setContentsMargins(0, 0, 0, 0);
    rangeColumn->addLayout(grid);
    rangeColumn->addLayout(parityRow);

    // Page 1: the three rows of the page-count comparison.
    auto* countPage = new QWidget(this);
    // The three radio buttons share countPage as parent and Qt makes radio buttons of one parent
    // exclusive, so no button group is needed. Moving a row into a widget of its own would let two
    // rows be checked at once.
    mCompareRadio = new QRadioButton(countPage);
    mCompareRadio->setObjectName(QStringLiteral("CompareRadio"));
    mComparePopup = new QComboBox(countPage);
    mComparePopup->setObjectName(QStringLiteral("ComparePopup"));
    mComparePopup->addItems(GetLocalizedQStringList(kSpecialPagesCompareList));
    mCount = new GvvLineEditWithVariable(countPage);
    mCount->setObjectName(QStringLiteral("NumOfPages"));
    mEvenOddRadio = new QRadioButton(countPage);
    mEvenOddRadio->setObjectName(QStringLiteral("EvenOddRadio"));
    mEvenOddPopup = new QComboBox(countPage);
    mEvenOddPopup->setObjectName(QStringLiteral("EvenOddPopup"));
    mEvenOddPopup->addItems(GetLocalizedQStringList(kSpecialPagesEvenOddList));
    mMultipleRadio = new QRadioButton(GetLocalizedQString(kSpecialPagesMultipleText), countPage);
    mMultipleRadio->setObjectName(QStringLiteral("MultipleRadio"));
    mDivisor = new GvvLineEditWithVariable(countPage);
    mDivisor->setObjectName(QStringLiteral("NumOfPagesMultiple"));
    auto* compareRow = MakeSpecialPagesRow();
    compareRow->addWidget(mCompareRadio);
    compareRow->addWidget(mComparePopup);
    compareRow->addWidget(mCount);
    compareRow->addStretch(1);
    auto* evenOddRow = MakeSpecialPagesRow();
    evenOddRow->addWidget(mEvenOddRadio);
    evenOddRow->addWidget(mEvenOddPopup);
    evenOddRow->addStretch(1);
    auto* multipleRow = MakeSpecialPagesRow();
    multipleRow->addWidget(mMultipleRadio);
    multipleRow->addWidget(mDivisor);
    multipleRow->addStretch(1);
    auto* countColumn = new QVBoxLayout(countPage);
    countColumn->setContentsMargins(0, 0, 0, 0);
    countColumn->addLayout(compareRow);
    countColumn->addLayout(evenOddRow);
    countColumn->addLayout(multipleRow);

    // Page 2: every Nth page, in the order the language puts the three fields.
    mNthPage = new QWidget(this);
    // MakeRow has to fill the field pointers, because the three fields are used right after the
    // call.
    mNthLead = nullptr;
    mNthValue = nullptr;
    mNthFirst = nullptr;
    mNthLast = nullptr;
    auto* nthColumn = new QVBoxLayout(mNthPage);
    nthColumn->setContentsMargins(0, 0, 0, 0);
    nthColumn->addLayout(
        SentenceLayoutBuilder<SentenceLead::kLabel, GvvLineEditWithVariable,
                              GvvLineEditWithVariable,
                              GvvLineEditWithVariable>::MakeRow(kSpecialPagesNthSentence, mNthLead,
                                                                mNthValue, mNthFirst, mNthLast));
    mNthValue->setObjectName(QStringLiteral("Nth_Value"));
    mNthFirst->setObjectName(QStringLiteral("Nth_First"));
    mNthLast->setObjectName(QStringLiteral("Nth_Last"));

    auto* stackHolder = new QWidget(this);
    mStack = new QStackedLayout(stackHolder);
    mStack->setContentsMargins(0, 0, 0, 0);
    // The order of these calls fixes the indices that UpdatePageSelection passes to
    // setCurrentIndex: 0 for the range, 1 for the page count, 2 for every Nth page.
    mStack->addWidget(rangePage);
    mStack->addWidget(countPage);
    mStack->addWidget(mNthPage);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(wayRow);
    column->addWidget(stackHolder);
    column->addStretch(1);

    mCount->setValidator(new GQUIIntValidator(1, std::numeric_limits<int32_t>::max(), mCount));
    // Every page count is a multiple of 1, so the divisor starts at 2, while the count above may
    // be 1.
    mDivisor->setValidator(new GQUIIntValidator(2, std::numeric_limits<int32_t>::max(), mDivisor));
    mNthValue->setMaximumWidth(50);
    mNthValue->setValidator(new GQUIStrictlyPositiveIntValidator(mNthValue));

    auto* radios = new GalvRadioPaneConnector(this);
    // The comparison row has two inputs that belong to its radio button, the popup and the number;
    // the other rows have one each.
    radios->AddPanes(mCompareRadio, {mComparePopup, mCount});
    radios->AddPane(mEvenOddRadio, mEvenOddPopup);
    radios->AddPane(mMultipleRadio, mDivisor);

    GDict<int32_t, int32_t> ways;
    // Settings count the ways from 1 and the popup from 0: the page-count way is item 4 and is
    // stored as 5. UpdatePageSelection works with the popup's index, not with the stored number.
    MakeIndexValueMap(ways, 6, 1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("Even"), mEven));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Odd"), mOdd));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SpecialPageType"), mWay, ways));
    AddHandler(new GalvDataEntryHandler(GBuffer("PageRange"), mRange));
    AddHandler(new GalvDataEntryHandler(GBuffer("NumOfPages"), mCount));
    AddHandler(new GalvDataEntryHandler(GBuffer("NumOfPagesMultiple"), mDivisor));
    AddHandler(new GalvDataEntryHandler(GBuffer("Nth_Value"), mNthValue));
    AddHandler(new GalvDataEntryHandler(GBuffer("Nth_First"), mNthFirst));
    AddHandler(new GalvDataEntryHandler(GBuffer("Nth_Last"), mNthLast));
    SetSpecialPagesPageNumberValidator(mNthFirst);
    SetSpecialPagesPageNumberValidator(mNthLast);

    // Showing the visitor's way writes nothing: the slots are connected afterwards.
    UpdatePageSelection();
    // The text form of SIGNAL selects the int version of currentIndexChanged. Qt looks these names
    // up at run time, so renaming a slot without changing its string here still compiles but
    // leaves the popup or radio button unconnected.
    connect(mWay, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_PageSelectionSelectionChanged(int)));
    connect(mComparePopup, SIGNAL(currentIndexChanged(int)), this,
            SLOT(Popup_CompareSelectionChanged(int)));
    connect(mEvenOddPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(Popup_EvenOddChanged(int)));
    connect(mCompareRadio, SIGNAL(toggled(bool)), this, SLOT(Radio_CompareClicked(bool)));
    connect(mEvenOddRadio, SIGNAL(toggled(bool)), this, SLOT(Radio_EvenOddClicked(bool)));
    connect(mMultipleRadio, SIGNAL(toggled(bool)), this, SLOT(Radio_MultipleClicked(bool)));
}

GMOvSelectSpecialPages::~GMOvSelectSpecialPages() = default;

void GMOvSelectSpecialPages::UpdatePageSelection() {
    const int way = mWay->currentIndex();
    // The index is -1 while the popup has no current item; the page shown so far then stays.
    if (way < 0)
        return;
    if (way <= 3) {
        mStack->setCurrentIndex(0);
        // Items 0 and 1 need no further input, so both flags are false and the page looks empty.
        // Item 2 shows the two parity boxes, and item 3 shows them with the range, its label and
        // its hint.
        const bool parity = way >= 2;
        const bool range = way == 3;
        mEven->setVisible(parity);
        mOdd->setVisible(parity);
        mRangeLabel->setVisible(range);
        mRange->setVisible(range);
        mRangeHint->setVisible(range);
        return;
    }
    if (way == 4) {
        mStack->setCurrentIndex(1);
        ShowCompareOfVisitor();
        return;
    }
    // With the six ways mapped in the constructor, only item 5 gets here.
    mStack->setCurrentIndex(2);
}

// Turns the stored number back into a checked row: 3 selects item 2 of the comparison popup and
// its radio button, 8 selects item 1 of the even/odd popup. A number outside 1 to 9 leaves the
// rows as they are.
void GMOvSelectSpecialPages::ShowCompareOfVisitor() {
    const int32_t compare =
        ReadChoiceSetting<int32_t>(GetVisitor(), GBuffer(kSpecialPagesCompareKey));
    if (compare >= 1 && compare <= 6) {
        // The popup first, so that every write the check causes stores the visitor's value.
        mComparePopup->setCurrentIndex(compare - 1);
        mCompareRadio->setChecked(true);
    } else if (compare == kOddCompare || compare == kEvenCompare) {
        // As above, the popup is set before its radio button, since Radio_EvenOddClicked reads the
        // popup to decide between 7 and 8.
        mEvenOddPopup->setCurrentIndex(compare == kEvenCompare ? 1 : 0);
        mEvenOddRadio->setChecked(true);
    } else if (compare == kMultipleCompare) {
        mMultipleRadio->setChecked(true);
    }
}

// The five slots of the page-count rows all end here. The setting is written before the commit, so
// that the commit includes the new number.
void GMOvSelectSpecialPages::WriteCompare(int32_t compare) {
    WriteChoiceSetting<int32_t>(GetVisitor(), GBuffer(kSpecialPagesCompareKey), compare);
    CommitVisitorSettings();
}

// The index is not needed, as UpdatePageSelection reads the popup itself. Showing and hiding
// widgets can change the size the pane asks for, and updateGeometry tells the surrounding layout
// to look again.
void GMOvSelectSpecialPages::PopupMenu_PageSelectionSelectionChanged(int) {
    UpdatePageSelection();
    updateGeometry();
}

// Reverses the subtraction in ShowCompareOfVisitor: item 0 stores 1 and item 5 stores 6.
void GMOvSelectSpecialPages::Popup_CompareSelectionChanged(int index) {
    WriteCompare(index + 1);
}

void GMOvSelectSpecialPages::Popup_EvenOddChanged(int index) {
    WriteCompare(index == 1 ? kEvenCompare : kOddCompare);
}

// The signal toggled comes for checking and for unchecking, and the flag is not looked at, so a
// change from one row to another runs the slots of both radio buttons.
void GMOvSelectSpecialPages::Radio_CompareClicked(bool) {
    WriteCompare(mComparePopup->currentIndex() + 1);
}

void GMOvSelectSpecialPages::Radio_EvenOddClicked(bool) {
    WriteCompare(mEvenOddPopup->currentIndex() != 0 ? kEvenCompare : kOddCompare);
}

// This row has a single fixed number; the divisor goes to "NumOfPagesMultiple" through its own
// handler.
void GMOvSelectSpecialPages::Radio_MultipleClicked(bool) {
    WriteCompare(kMultipleCompare);
}
