/*
 * Lays out three profile choosers and a check box, driven by a table with one row per colour
 * space. The choosers have no handlers: the constructor loads them through LoadICCProfileSetting,
 * and each slot stores its own row through WriteSpaceFrom. The check box goes through an ordinary
 * handler.
 */
#include "ui/fix-action-panes/GMOvChangeDefaultColors.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Per row: the label ("Gray", "RGB", "CMYK"), the profile kind and the setting key.
struct DefaultColorsRow {
    // Text number of the row's label.
    int32_t text;
    // Handed to the chooser when it is made, as the kind of profile it is for.
    int32_t kind;
    // Serves twice, as the setting key and as the chooser's object name; it is converted as
    // Latin-1, so it should stay plain ASCII.
    const char* key;
};
// The row order is a contract with the slots, which pass 0, 1 and 2 as fixed numbers.
const DefaultColorsRow kDefaultColorsRows[] = {{440250, GCICCProfile::kKindGray, "GrayTag"},
                                               {440251, GCICCProfile::kKindRGB, "RGBTag"},
                                               {440252, GCICCProfile::kKindCMYK, "CMYKTag"}};
constexpr int32_t kDefaultColorsOnlyIfAbsent = 492853;

} // namespace

GMOvChangeDefaultColors::GMOvChangeDefaultColors(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mChoosers{} {
    auto* grid = new QGridLayout;
    for (int32_t row = 0; row < 3; ++row) {
        const DefaultColorsRow& entry = kDefaultColorsRows[row];
        grid->addWidget(new QLabel(GetLocalizedQString(entry.text), this), row, 0);
        mChoosers[row] = new GovSelectICCProfilePane(entry.kind, this);
        mChoosers[row]->setObjectName(QString::fromLatin1(entry.key));
        mChoosers[row]->SetFlag(true);
        grid->addWidget(mChoosers[row], row, 1);
    }
    auto* onlyIfAbsent =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kDefaultColorsOnlyIfAbsent), this);
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(0, 0, 0, 0);
    gridRow->addLayout(grid);
    gridRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(gridRow);
    column->addWidget(onlyIfAbsent);
    column->addStretch(1);

    // Loading comes before the connections below, so putting the stored profiles into the choosers
    // does not call the slots and store them again.
    for (int32_t row = 0; row < 3; ++row)
        LoadICCProfileSetting(mChoosers[row], GBuffer(kDefaultColorsRows[row].key), visitor);
    AddHandler(new GalvCheckBoxHandler(GBuffer("OnlyIfAbsent"), onlyIfAbsent));

    // The signal carries no argument that would tell the choosers apart, hence one slot per row.
    connect(mChoosers[0], SIGNAL(valueChanged()), this, SLOT(PopupGraySelectionChanged()));
    connect(mChoosers[1], SIGNAL(valueChanged()), this, SLOT(PopupRGBSelectionChanged()));
    connect(mChoosers[2], SIGNAL(valueChanged()), this, SLOT(PopupCMYKSelectionChanged()));
}

GMOvChangeDefaultColors::~GMOvChangeDefaultColors() = default;

void GMOvChangeDefaultColors::WriteSpaceFrom(int32_t row) {
    // Uses the same table entry as the load, so a row is written under the key it was read from.
    StoreICCProfileSetting(mChoosers[row], GBuffer(kDefaultColorsRows[row].key));
}

void GMOvChangeDefaultColors::PopupGraySelectionChanged() {
    WriteSpaceFrom(0);
}

void GMOvChangeDefaultColors::PopupRGBSelectionChanged() {
    WriteSpaceFrom(1);
}

void GMOvChangeDefaultColors::PopupCMYKSelectionChanged() {
    WriteSpaceFrom(2);
}
