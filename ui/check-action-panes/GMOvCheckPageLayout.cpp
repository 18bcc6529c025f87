/*
 * Builds the editor for a page layout rule, in which a purpose popup selects one of three stacked
 * pages and the explanation above them. The constructor fills the popups, binds the inputs to
 * named settings, shows the stored crop box rule and then calls the update method once before
 * connecting it to both popups. That method reads the current items afresh on every call, so it
 * depends on no earlier state. The version map is a member because it serves twice: the popup
 * handler is built from it and the explanation looks up codes in it.
 */
#include "ui/check-action-panes/GMOvCheckPageLayout.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckLayoutTitleText = 405401;
constexpr int32_t kCheckLayoutPurposeTexts = 405402;
constexpr int32_t kCheckLayoutDistanceText = 405410;
constexpr int32_t kCheckLayoutMediaBleedText = 405411;
constexpr int32_t kCheckLayoutBleedTrimText = 405412;
constexpr int32_t kCheckLayoutCropEqualsTrimText = 405414;
constexpr int32_t kCheckLayoutNoCropText = 405415;
constexpr int32_t kCheckLayoutVersionText = 405426;
constexpr int32_t kCheckLayoutNoCrop = 7778;
constexpr int kCheckLayoutMinimumHeight = 260;

// The purpose items in their order: press first, although it stores 778.
const int32_t kCheckLayoutPurposes[] = {778, 777, 779};
// The PDF/X items in their order and the conformance code each stands for.
const struct {
    int32_t text;
    // The codes skip 6 and 7, so they equal the item position just up to 5: item 6 stands for 8
    // and item 7 for 9.
    int32_t code;
} kCheckLayoutVersions[] = {{492602, 0}, {492603, 1}, {492604, 2}, {492605, 3},
                            {492606, 4}, {492607, 5}, {492608, 8}, {492609, 9}};

} // namespace

GMOvCheckPageLayout::GMOvCheckPageLayout(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mPurpose = new QComboBox(this);
    mPurpose->addItems(GetLocalizedQStringList(kCheckLayoutPurposeTexts));
    mExplanation = new QLabel(this);
    mExplanation->setObjectName(QStringLiteral("Explanation"));
    mExplanation->setWordWrap(true);

    // The press page.
    auto* press = new QWidget(this);
    auto* mediaOffset = new GvvUnitSpinBoxWithVariable(this);
    auto* bleedOffset = new GvvUnitSpinBoxWithVariable(this);
    auto* distances = new QGridLayout;
    distances->addWidget(new QLabel(GetLocalizedQString(kCheckLayoutMediaBleedText), press), 0, 0);
    distances->addWidget(mediaOffset, 0, 1);
    distances->addWidget(new QLabel(GetLocalizedQString(kCheckLayoutBleedTrimText), press), 1, 0);
    distances->addWidget(bleedOffset, 1, 1);
    distances->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum), 1, 2);
    distances->setColumnStretch(2, 1);
    auto* cropGroup = new QButtonGroup(this);
    auto* cropEqualsTrim =
        new QRadioButton(GetLocalizedQString(kCheckLayoutCropEqualsTrimText), press);
    auto* noCrop = new QRadioButton(GetLocalizedQString(kCheckLayoutNoCropText), press);
    // The button ids 0 and 1 are the keys of the crop rule map below, so the two must change
    // together.
    cropGroup->addButton(cropEqualsTrim, 0);
    cropGroup->addButton(noCrop, 1);
    auto* pressColumn = new QVBoxLayout(press);
    pressColumn->setContentsMargins(0, 0, 0, 0);
    pressColumn->addWidget(new QLabel(GetLocalizedQString(kCheckLayoutDistanceText), press));
    pressColumn->addLayout(distances);
    pressColumn->addSpacing(10);
    pressColumn->addWidget(cropEqualsTrim);
    pressColumn->addWidget(noCrop);
    pressColumn->addStretch(1);

    // Screen viewing has no controls; the PDF/X page chooses the version.
    auto* screen = new QWidget(this);
    auto* pdfx = new QWidget(this);
    mPDFXVersion = new QComboBox(pdfx);
    for (const auto& version : kCheckLayoutVersions) {
        // The count is read before the item is added and so equals the position the item is about
        // to get: the first code goes under key 0. Adding the item first would shift every key by
        // one.
        mPDFXCodes.Set(mPDFXVersion->count(), version.code);
        mPDFXVersion->addItem(GetLocalizedQString(version.text));
    }
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(GetLocalizedQString(kCheckLayoutVersionText), pdfx));
    versionRow->addWidget(mPDFXVersion);
    versionRow->addStretch(1);
    auto* pdfxColumn = new QVBoxLayout(pdfx);
    pdfxColumn->setContentsMargins(0, 0, 0, 0);
    pdfxColumn->addLayout(versionRow);
    pdfxColumn->addStretch(1);

    mPages = new QStackedLayout;
    mPages->setObjectName(QStringLiteral("PurposePages"));
    // The page positions must equal the purpose items, press 0, screen 1 and PDF/X 2, because the
    // update method uses the popup's index directly as the page index.
    mPages->insertWidget(0, press);
    mPages->insertWidget(1, screen);
    mPages->insertWidget(2, pdfx);
    auto* purposeRow = new QHBoxLayout;
    purposeRow->addWidget(mPurpose);
    purposeRow->addStretch(1);
    auto* explanationRow = new QHBoxLayout;
    explanationRow->addWidget(mExplanation, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckLayoutTitleText), this));
    column->addLayout(purposeRow);
    column->addLayout(explanationRow);
    column->addLayout(mPages);
    column->addStretch(1);

    GDict<int32_t, int32_t> purposes;
    // The stored values do not rise with the position: item 0 stores 778, item 1 stores 777 and
    // item 2 stores 779. The bound of 3 must follow the table's length.
    for (int32_t i = 0; i < 3; ++i)
        purposes.Set(i, kCheckLayoutPurposes[i]);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Purpose"), mPurpose, purposes));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinMediaOffset"), mediaOffset));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinBleedOffset"), bleedOffset));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PDFXVersion"), mPDFXVersion, mPDFXCodes));

    // Any value but the one of no crop box shows the first button, before the handler is
    // connected, so that showing it writes nothing.
    const int32_t cropRule = ReadChoiceSetting<int32_t>(visitor, GBuffer("WhatWithCropBox"));
    (cropRule == kCheckLayoutNoCrop ? noCrop : cropEqualsTrim)->setChecked(true);
    // Button 0 writes 7777 and button 1 writes 7778. A stored value other than these two also
    // appears as button 0, so the button shown does not prove that 7777 is stored.
    GDict<int32_t, int32_t> cropRules;
    cropRules.Set(0, 7777);
    cropRules.Set(1, kCheckLayoutNoCrop);
    AddHandler(
        new GalvRadioButtonGroupHandler<int32_t>(GBuffer("WhatWithCropBox"), cropGroup, cropRules));

    // Selections made so far have not reached the update method, as its connections follow below.
    // This call therefore sets the first page and explanation.
    UpdatePurposePage();
    connect(mPurpose, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { UpdatePurposePage(); });
    // The version matters to the explanation too, so its popup triggers the same update. While
    // another purpose is chosen, the call merely sets the same page and text again.
    connect(mPDFXVersion, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { UpdatePurposePage(); });
    setMinimumHeight(kCheckLayoutMinimumHeight);
}

GMOvCheckPageLayout::~GMOvCheckPageLayout() = default;

void GMOvCheckPageLayout::UpdatePurposePage() {
    const int index = mPurpose->currentIndex();
    // No purpose item keeps the page shown.
    if (index >= 0)
        mPages->setCurrentIndex(index);
    // With an index of -1 no branch applies, so the explanation stays as it was, just like the
    // page.
    if (index == 0) {
        mExplanation->setText(GetLocalizedQString(405423));
    } else if (index == 1) {
        mExplanation->setText(GetLocalizedQString(405422));
    } else if (index == 2) {
        // Without a version item the general rule stands alone.
        const int32_t* code = mPDFXCodes.Find(mPDFXVersion->currentIndex());
        // -1 lies outside every range tested below, so a missing code yields text 405424 with
        // nothing appended.
        const int32_t version = code ? *code : -1;
        const bool trimRequired = version == 8 || version == 9;
        QString text = GetLocalizedQString(trimRequired ? 405427 : 405424);
        // Codes 0 and 1 give 405424 alone, 2 to 5 give 405424 followed by 405425, and 8 and 9 give
        // 405427 followed by 405425. The texts are joined without a separator, so any space
        // between them has to come from the texts themselves.
        if ((version >= 2 && version <= 5) || trimRequired)
            text += GetLocalizedQString(405425);
        mExplanation->setText(text);
    }
}
