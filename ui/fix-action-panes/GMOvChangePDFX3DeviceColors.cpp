/*
 * Shows one ICC profile chooser for each of gray, RGB and CMYK, and below them a popup for the
 * standard. The popup is served by a handler under "PDFXVersion". The choosers have no handler:
 * the constructor loads each from its setting, and a later change runs through that chooser's slot
 * to WriteSpaceFrom, which stores it under the same key.
 */
#include "ui/fix-action-panes/GMOvChangePDFX3DeviceColors.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Per row: the label ("Gray", "RGB", "CMYK"), the profile kind and the setting key.
struct PDFX3DeviceColorsRow {
    int32_t text;
    int32_t kind;
    const char* key;
};
// The row number ties everything together: it is the index into mChoosers, the grid row and the
// argument the slots pass to WriteSpaceFrom. Reordering the rows means changing the slots as well.
const PDFX3DeviceColorsRow kPDFX3DeviceColorsRows[] = {
    {440250, GCICCProfile::kKindGray, "GrayTag"},
    {440251, GCICCProfile::kKindRGB, "RGBTag"},
    {440252, GCICCProfile::kKindCMYK, "CMYKTag"}};

constexpr int32_t kPDFX3DeviceColorsIntentLabel = 5203340;

struct PDFX3DeviceColorsStandard {
    int32_t textId;
    int32_t version;
};
// The PDF/X standards in their order, then PDF/A-1 and PDF/A-2, whose codes lie between.
const PDFX3DeviceColorsStandard kPDFX3DeviceColorsStandards[] = {
    {473710, 0}, {473711, 1}, {473712, 2}, {473713, 3}, {473714, 4},
    {473715, 5}, {473718, 8}, {473719, 9}, {473716, 6}, {473717, 7},
};

} // namespace

GMOvChangePDFX3DeviceColors::GMOvChangePDFX3DeviceColors(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mChoosers{} {
    // The layouts belong to the pane before a chooser reads its setting, which may throw.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    for (int32_t row = 0; row < 3; ++row) {
        const PDFX3DeviceColorsRow& entry = kPDFX3DeviceColorsRows[row];
        mChoosers[row] = new GovSelectICCProfilePane(entry.kind, this);
        mChoosers[row]->setObjectName(QString::fromLatin1(entry.key));
        mChoosers[row]->SetFlag(true);
        LoadICCProfileSetting(mChoosers[row], GBuffer(entry.key), visitor);
        grid->addWidget(new QLabel(GetLocalizedQString(entry.text), this), row, 0);
        grid->addWidget(mChoosers[row], row, 1);
    }
    grid->setColumnStretch(2, 1);

    auto* standard = new QComboBox(this);
    // Maps item position to code. The two part ways after position 5: position 6 stores 8, while
    // position 8 stores 6.
    GDict<int32_t, int32_t> codes;
    int32_t index = 0;
    for (const PDFX3DeviceColorsStandard& item : kPDFX3DeviceColorsStandards) {
        standard->addItem(QIcon(), GetLocalizedQString(item.textId));
        codes.Set(index++, item.version);
    }
    auto* intentRow = new QHBoxLayout;
    column->addLayout(intentRow);
    column->addStretch(1);
    intentRow->addWidget(new QLabel(GetLocalizedQString(kPDFX3DeviceColorsIntentLabel), this));
    intentRow->addWidget(standard);
    intentRow->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PDFXVersion"), standard, codes));

    // Connected only after the choosers are loaded, so that filling them cannot write the settings
    // back. The names are matched at run time, so a renamed slot still compiles but is no longer
    // called.
    connect(mChoosers[0], SIGNAL(valueChanged()), this, SLOT(PopupGraySelectionChanged()));
    connect(mChoosers[1], SIGNAL(valueChanged()), this, SLOT(PopupRGBSelectionChanged()));
    connect(mChoosers[2], SIGNAL(valueChanged()), this, SLOT(PopupCMYKSelectionChanged()));
}

GMOvChangePDFX3DeviceColors::~GMOvChangePDFX3DeviceColors() = default;

// The row must be 0 to 2. The key comes from the table the constructor loaded from, so reading and
// writing cannot drift apart.
void GMOvChangePDFX3DeviceColors::WriteSpaceFrom(int32_t row) {
    StoreICCProfileSetting(mChoosers[row], GBuffer(kPDFX3DeviceColorsRows[row].key));
}

void GMOvChangePDFX3DeviceColors::PopupGraySelectionChanged() {
    WriteSpaceFrom(0);
}

void GMOvChangePDFX3DeviceColors::PopupRGBSelectionChanged() {
    WriteSpaceFrom(1);
}

void GMOvChangePDFX3DeviceColors::PopupCMYKSelectionChanged() {
    WriteSpaceFrom(2);
}
