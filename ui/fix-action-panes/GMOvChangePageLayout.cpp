/*
 * Edits a page box layout on three stacked pages, of which the purpose popup shows one. Most
 * fields are tied to their settings by handlers, but the box order is kept by the pane itself:
 * mBoxOrder holds it, and the press and screen lists both display it row for row. A click on Up or
 * Down goes through MoveEntry to SwapOrderEntries, which changes both lists and mBoxOrder
 * together, writes "WantedBoxOrder" and announces it. The two lists also share their current row,
 * and UpdateOrderButtons must follow each change of that row.
 */
#include "ui/fix-action-panes/GMOvChangePageLayout.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageLayoutTitleText = 405401;
constexpr int32_t kPageLayoutPurposeTexts = 405402;
constexpr int32_t kPageLayoutUpText = 203070;
constexpr int32_t kPageLayoutDownText = 203071;
constexpr int32_t kPageLayoutScreenOrderText = 203072;
constexpr int32_t kPageLayoutPressOrderText = 203073;
constexpr int32_t kPageLayoutDistanceText = 405410;
constexpr int32_t kPageLayoutMediaBleedText = 405411;
constexpr int32_t kPageLayoutBleedTrimText = 405412;
constexpr int32_t kPageLayoutOptionsText = 405413;
constexpr int32_t kPageLayoutCropEqualsTrimText = 405414;
constexpr int32_t kPageLayoutNoCropText = 405415;
constexpr int32_t kPageLayoutScreenRuleText = 405422;
constexpr int32_t kPageLayoutVersionText = 405426;
constexpr int32_t kPageLayoutSetTrimText = 204276;
// "Left:", "Right:", "Top:", "Bottom:".
constexpr int32_t kPageLayoutFirstMarginText = 204277;
// These two are the values stored under "WhatWithCropBox", one for each radio button on the press
// page.
constexpr int32_t kPageLayoutCropEqualsTrim = 7777;
constexpr int32_t kPageLayoutNoCrop = 7778;
// The position of the PDF/X page in the stack, and equally that of its item in the purpose popup.
constexpr int kPageLayoutPDFXPage = 2;

// The purpose items in their order: press first, although it stores 778.
const int32_t kPageLayoutPurposes[] = {778, 777, 779};
// The PDF/X items in their order and the conformance code each stands for.
const struct {
    int32_t text;
    int32_t code;
} kPageLayoutVersions[] = {{492602, 0}, {492603, 1}, {492604, 2}, {492605, 3},
                           {492606, 4}, {492607, 5}, {492608, 8}, {492609, 9}};
const char* const kPageLayoutMarginKeys[] = {"TrimBoxOffsetLeft", "TrimBoxOffsetRight",
                                             "TrimBoxOffsetTop", "TrimBoxOffsetBottom"};

// The text of a page-box code; an unknown code reads as the media box.
QString PageLayoutBoxText(GOPage::PageBoxType box) {
    // The text ids from 200513 run media, crop, trim, bleed, art, which is not the order of the
    // cases, so each box is mapped by name.
    switch (box) {
    case GOPage::kCropBox:
        return GetLocalizedQString(200514);
    case GOPage::kArtBox:
        return GetLocalizedQString(200517);
    case GOPage::kTrimBox:
        return GetLocalizedQString(200515);
    case GOPage::kBleedBox:
        return GetLocalizedQString(200516);
    default:
        break;
    }
    return GetLocalizedQString(200513);
}

QLabel* MakePageLayoutNote(int32_t text, QWidget* parent) {
    auto* label = new QLabel(GetLocalizedQString(text), parent);
    label->setWordWrap(true);
    return label;
}

// The stretch factor lets a word-wrapped note take the full width of the page.
QHBoxLayout* MakePageLayoutRow(QWidget* stretched) {
    auto* row = new QHBoxLayout;
    row->addWidget(stretched, 1);
    return row;
}

// A list with its Up and Down column, named by prefix.
QHBoxLayout* MakePageLayoutOrderRow(QWidget* page, const QString& prefix, QListWidget*& list,
                                    QPushButton*& up, QPushButton*& down) {
    // The three widgets are handed back through the references, so the constructor can keep them
    // in members. They belong to the page, while the returned row has no owner until the caller
    // adds it to a layout.
    list = new QListWidget(page);
    list->setObjectName(prefix + QStringLiteral("BoxOrder"));
    up = new QPushButton(GetLocalizedQString(kPageLayoutUpText), page);
    up->setObjectName(prefix + QStringLiteral("Up"));
    down = new QPushButton(GetLocalizedQString(kPageLayoutDownText), page);
    down->setObjectName(prefix + QStringLiteral("Down"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(list);
    row->addLayout(buttons);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvChangePageLayout::GMOvChangePageLayout(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mPDFXCodes(5) {
    mPurpose = new QComboBox(this);
    mPurpose->addItems(GetLocalizedQStringList(kPageLayoutPurposeTexts));
    GDict<int32_t, int32_t> purposes;
    // Item 0 stores 778 and item 1 stores 777, so the stored value cannot serve as a page number.
    // UpdatePurposePage uses the item position instead.
    for (int32_t i = 0; i < 3; ++i)
        purposes.Set(i, kPageLayoutPurposes[i]);

    // Page 0: press layout.
    auto* press = new QWidget(this);
    auto* mediaOffset = new GvvUnitSpinBoxWithVariable(press);
    auto* bleedOffset = new GvvUnitSpinBoxWithVariable(press);
    auto* cropEqualsTrim =
        new QRadioButton(GetLocalizedQString(kPageLayoutCropEqualsTrimText), press);
    cropEqualsTrim->setObjectName(QStringLiteral("WhatWithCropBox#0"));
    auto* noCrop = new QRadioButton(GetLocalizedQString(kPageLayoutNoCropText), press);
    noCrop->setObjectName(QStringLiteral("WhatWithCropBox#1"));
    auto* pressColumn = new QVBoxLayout(press);
    pressColumn->setContentsMargins(0, 0, 0, 0);
    pressColumn->addLayout(MakePageLayoutRow(MakePageLayoutNote(kPageLayoutPressOrderText, press)));
    pressColumn->addLayout(
        MakePageLayoutOrderRow(press, QStringLiteral("Press"), mPressOrder, mPressUp, mPressDown));
    pressColumn->addWidget(new QLabel(GetLocalizedQString(kPageLayoutDistanceText), press));
    auto* distances = new QGridLayout;
    distances->addWidget(new QLabel(GetLocalizedQString(kPageLayoutMediaBleedText), press), 0, 0);
    distances->addWidget(mediaOffset, 0, 1);
    distances->addWidget(new QLabel(GetLocalizedQString(kPageLayoutBleedTrimText), press), 1, 0);
    distances->addWidget(bleedOffset, 1, 1);
    pressColumn->addLayout(distances);
    pressColumn->addSpacing(5);
    pressColumn->addWidget(new QLabel(GetLocalizedQString(kPageLayoutOptionsText), press));
    pressColumn->addWidget(cropEqualsTrim);
    pressColumn->addWidget(noCrop);
    pressColumn->addStretch(1);

    // Page 1: screen viewing.
    auto* screen = new QWidget(this);
    auto* screenColumn = new QVBoxLayout(screen);
    screenColumn->setContentsMargins(0, 0, 0, 0);
    screenColumn->addLayout(
        MakePageLayoutRow(MakePageLayoutNote(kPageLayoutScreenRuleText, screen)));
    screenColumn->addLayout(
        MakePageLayoutRow(MakePageLayoutNote(kPageLayoutScreenOrderText, screen)));
    screenColumn->addLayout(MakePageLayoutOrderRow(screen, QStringLiteral("Screen"), mScreenOrder,
                                                   mScreenUp, mScreenDown));
    screenColumn->addStretch(1);

    // Page 2: PDF/X.
    auto* pdfx = new QWidget(this);
    mPDFXRule = new QLabel(pdfx);
    mPDFXRule->setObjectName(QStringLiteral("PDFXRule"));
    mPDFXRule->setWordWrap(true);
    mPDFXVersion = new QComboBox(pdfx);
    for (const auto& version : kPageLayoutVersions) {
        // count() is read before the item is added and so equals the position the item will get.
        // Positions 0 to 5 match their codes, but 6 stands for 8 and 7 for 9.
        mPDFXCodes.Set(mPDFXVersion->count(), version.code);
        mPDFXVersion->addItem(GetLocalizedQString(version.text));
    }
    auto* setTrim = new GvvCheckBoxWithVariable(GetLocalizedQString(kPageLayoutSetTrimText), pdfx);
    GvvUnitSpinBoxWithVariable* margins[4];
    auto* marginGrid = new QGridLayout;
    // The label, the spin box and the key further down share the index i. Index 2 is "Top:" and
    // "TrimBoxOffsetTop", so texts and keys must keep the same order.
    for (int i = 0; i < 4; ++i) {
        margins[i] = new GvvUnitSpinBoxWithVariable(pdfx);
        marginGrid->addWidget(new QLabel(GetLocalizedQString(kPageLayoutFirstMarginText + i), pdfx),
                              i, 0);
        marginGrid->addWidget(margins[i], i, 1);
    }
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(GetLocalizedQString(kPageLayoutVersionText), pdfx));
    versionRow->addWidget(mPDFXVersion);
    auto* pdfxColumn = new QVBoxLayout(pdfx);
    pdfxColumn->setContentsMargins(0, 0, 0, 0);
    pdfxColumn->addLayout(MakePageLayoutRow(mPDFXRule));
    pdfxColumn->addLayout(versionRow);
    pdfxColumn->addWidget(setTrim);
    pdfxColumn->addLayout(marginGrid);
    pdfxColumn->addStretch(1);

    mPages = new QStackedLayout;
    mPages->setObjectName(QStringLiteral("PurposePages"));
    // The page positions must equal the item positions of the purpose popup, since
    // UpdatePurposePage passes the index straight on.
    mPages->insertWidget(0, press);
    mPages->insertWidget(1, screen);
    mPages->insertWidget(2, pdfx);
    auto* purposeRow = new QHBoxLayout;
    purposeRow->addWidget(mPurpose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kPageLayoutTitleText), this));
    column->addLayout(purposeRow);
    column->addLayout(mPages);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Purpose"), mPurpose, purposes));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinMediaOffset"), mediaOffset));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinBleedOffset"), bleedOffset));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PDFXVersion"), mPDFXVersion, mPDFXCodes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SetMissingTrimBox"), setTrim));
    for (int i = 0; i < 4; ++i)
        AddHandler(new GalvUnitLineEditHandler(GBuffer(kPageLayoutMarginKeys[i]), margins[i]));
    // Each button stands for one value of a single setting, so one handler serves both.
    GDict<QAbstractButton*, int32_t> cropRules;
    cropRules.Set(cropEqualsTrim, kPageLayoutCropEqualsTrim);
    cropRules.Set(noCrop, kPageLayoutNoCrop);
    AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer("WhatWithCropBox"), cropRules));

    // Any value but the one of no crop box shows the crop box equal to the trim box; showing it
    // writes nothing.
    {
        const int32_t cropRule = ReadChoiceSetting<int32_t>(visitor, GBuffer("WhatWithCropBox"));
        // The buttons share a parent and exclude each other, so checking one can uncheck the
        // other. Both are silenced for that reason.
        const QSignalBlocker blockCrop(cropEqualsTrim);
        const QSignalBlocker blockNoCrop(noCrop);
        (cropRule == kPageLayoutNoCrop ? noCrop : cropEqualsTrim)->setChecked(true);
    }

    // Another value than an order of boxes leaves the lists empty.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(GBuffer("WantedBoxOrder")) : GSharedObject<GValueImp>();
    // The pane works on its own copy of the order from here on and writes the whole table back
    // after each move.
    if (const auto* order = GetValueAs<GTable<GOPage::PageBoxType>>(held.Get()))
        mBoxOrder = *order;
    // Row i of both lists is entry i of mBoxOrder. SwapOrderEntries relies on this when it uses
    // one index for all three.
    for (int32_t i = 0; i < mBoxOrder.GetCount(); ++i) {
        mPressOrder->addItem(PageLayoutBoxText(mBoxOrder[i]));
        mScreenOrder->addItem(PageLayoutBoxText(mBoxOrder[i]));
    }

    // The connections are made only afterwards, so the page, the PDF/X rule text and the buttons
    // need one update by hand to match the loaded settings.
    UpdatePurposePage();
    UpdateOrderButtons();

    connect(mPurpose, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { UpdatePurposePage(); });
    // The rule text depends on the chosen version, so a new version takes the same path as a new
    // purpose.
    connect(mPDFXVersion, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { UpdatePurposePage(); });
    connect(mPressUp, &QPushButton::clicked, this, [this](bool) { MoveEntry(mPressOrder, -1); });
    connect(mPressDown, &QPushButton::clicked, this, [this](bool) { MoveEntry(mPressOrder, 1); });
    connect(mScreenUp, &QPushButton::clicked, this, [this](bool) { MoveEntry(mScreenOrder, -1); });
    connect(mScreenDown, &QPushButton::clicked, this, [this](bool) { MoveEntry(mScreenOrder, 1); });
    connect(mPressOrder, &QListWidget::itemSelectionChanged, this, [this] {
        {
            // Keeps the screen list from reporting this change, which would call its own handler
            // and set the row back here in turn.
            const QSignalBlocker block(mScreenOrder);
            mScreenOrder->setCurrentRow(mPressOrder->currentRow());
        }
        UpdateOrderButtons();
    });
    connect(mScreenOrder, &QListWidget::itemSelectionChanged, this, [this] {
        {
            const QSignalBlocker block(mPressOrder);
            mPressOrder->setCurrentRow(mScreenOrder->currentRow());
        }
        UpdateOrderButtons();
    });
}

GMOvChangePageLayout::~GMOvChangePageLayout() = default;

// Shows the page of the chosen purpose and, for PDF/X only, puts together the rule text. The label
// may keep an old text while another page is shown, because returning to PDF/X comes through here
// again.
void GMOvChangePageLayout::UpdatePurposePage() {
    const int index = mPurpose->currentIndex();
    // No purpose item keeps the page shown.
    if (index >= 0)
        mPages->setCurrentIndex(index);
    if (index != kPageLayoutPDFXPage)
        return;
    // Without a current item the index is -1, which has no entry, and the version becomes -1. That
    // selects the plain rule text with no addition.
    const int32_t* code = mPDFXCodes.Find(mPDFXVersion->currentIndex());
    const int32_t version = code ? *code : -1;
    // The rule has two parts. Codes 8 and 9 start with another text than the rest, and codes 2 to
    // 5, 8 and 9 get a second sentence. So 0 shows one text, 3 shows the same text and the
    // addition, and 8 shows the other text and the addition.
    const bool trimRequired = version == 8 || version == 9;
    QString rule = GetLocalizedQString(trimRequired ? 405427 : 405424);
    if ((version >= 2 && version <= 5) || trimRequired)
        rule += QLatin1Char(' ') + GetLocalizedQString(405425);
    mPDFXRule->setText(rule);
}

// Up is disabled on the first row and Down on the last. Without a current row (-1) Up stays
// enabled, and so does Down unless the list is empty, but MoveEntry ignores such a click.
void GMOvChangePageLayout::UpdateOrderButtons() {
    for (QListWidget* list : {mPressOrder, mScreenOrder}) {
        const bool isPress = list == mPressOrder;
        const int row = list->currentRow();
        (isPress ? mPressUp : mScreenUp)->setEnabled(row != 0);
        (isPress ? mPressDown : mScreenDown)->setEnabled(row != list->count() - 1);
    }
}

// Only the sign of step counts, and an entry moves by one row. From row 2 a step of -1 swaps rows
// 2 and 1. At either end, or with no current row, nothing happens and nothing is written.
void GMOvChangePageLayout::MoveEntry(QListWidget* list, int32_t step) {
    const int32_t row = list->currentRow();
    if (step < 0 && row > 0)
        SwapOrderEntries(row, row - 1);
    else if (step > 0 && row >= 0 && row < list->count() - 1)
        SwapOrderEntries(row, row + 1);
}

// Here a is the row being moved and b its destination. The order of the arguments matters, because
// b becomes the current row, so that repeated clicks carry the same entry further.
void GMOvChangePageLayout::SwapOrderEntries(int32_t a, int32_t b) {
    if (a < 0 || b < 0 || a >= mBoxOrder.GetCount() || b >= mBoxOrder.GetCount())
        return;
    {
        // Both lists stay silent until the lists, mBoxOrder and the setting agree again. Otherwise
        // setCurrentRow would start the selection handlers halfway through.
        const QSignalBlocker blockScreen(mScreenOrder);
        const QSignalBlocker blockPress(mPressOrder);
        for (QListWidget* list : {mScreenOrder, mPressOrder}) {
            // Only the texts change places and the items stay where they are, so no row is removed
            // or inserted.
            const QString textA = list->item(a)->text();
            list->item(a)->setText(list->item(b)->text());
            list->item(b)->setText(textA);
            list->setCurrentRow(b);
        }
        // Done once, outside the loop over the lists: swapping in each pass would undo the first
        // swap with the second.
        const GOPage::PageBoxType box = mBoxOrder[a];
        mBoxOrder[a] = mBoxOrder[b];
        mBoxOrder[b] = box;
        // The setting gets a new value built from the complete order. Without a visitor the move
        // still shows in the lists and in mBoxOrder.
        if (GOVisitorBase* visitor = GetVisitor())
            visitor->SetSetting(GBuffer("WantedBoxOrder"),
                                GSharedObject<GValueImp>(
                                    new GConcreteValueImp<GTable<GOPage::PageBoxType>>(mBoxOrder)));
        CommitVisitorSettings();
    }
    // The selection handlers that normally update the buttons were blocked during the swap, so it
    // is done here for the new row.
    UpdateOrderButtons();
}
