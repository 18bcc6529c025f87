/*
 * Supplies combo box items, maps from item index to value, and a block of margin fields for
 * transform panes. The items and the map of a list come from separate functions, so both must keep
 * the same order; for the transform-order boxes they walk one shared table. The margin fields are
 * tied together by object name: BuildMarginGrid names them, and AddMarginHandlers later looks them
 * up on the same pane.
 */
#include "ui/fix-action-panes/GMOvPageTransformLists.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>

namespace {

// The anchor texts have consecutive ids, so anchor i uses this id plus i; the last one, anchor 8,
// uses 4309542.
constexpr int32_t kPageTransformFirstAnchorText = 4309534;
constexpr int32_t kPageTransformAnchorCount = 9;
constexpr int32_t kPageTransformFirstReferenceBoxText = 492655;
constexpr int32_t kPageTransformMarginText = 410109;
constexpr int32_t kPageTransformLeftText = 472005;
constexpr int32_t kPageTransformRightText = 472006;
constexpr int32_t kPageTransformBottomText = 472007;
constexpr int32_t kPageTransformTopText = 472008;

// Transform order: the box code of each item and the text of that code.
const struct {
    // The position of a row is also its combo index: index 1 shows text 200516 and stands for code
    // 5.
    GOPage::PageBoxType code;
    int32_t text;
} kPageTransformBoxes[] = {
    {GOPage::PageBoxType(1), 200513}, // media box
    {GOPage::PageBoxType(5), 200516}, // bleed box
    {GOPage::PageBoxType(4), 200515}, // trim box
    {GOPage::PageBoxType(2), 200514}, // crop box
    {GOPage::PageBoxType(3), 200517}, // art box
};

const char* const kPageTransformMarginKeys[] = {"LeftMargin", "RightMargin", "TopMargin",
                                                "BottomMargin"};

GvvUnitSpinBoxWithVariable* MakePageTransformMargin(QWidget* pane, const char* key) {
    auto* box = new GvvUnitSpinBoxWithVariable(pane);
    // AddMarginHandlers finds the field by this name, which must therefore equal the setting key.
    box->setObjectName(QString::fromLatin1(key));
    box->setFixedWidth(80);
    return box;
}

} // namespace

void FillAnchorPointCombo(QComboBox* combo) {
    // Items are appended, so index i means anchor i only if the combo was empty before.
    for (int32_t i = 0; i < kPageTransformAnchorCount; ++i)
        combo->insertItem(combo->count(), QIcon(),
                          GetLocalizedQString(kPageTransformFirstAnchorText + i));
}

GDict<int32_t, int32_t>& MakeAnchorPointMap(GDict<int32_t, int32_t>& values) {
    return MakeIndexValueMap(values, kPageTransformAnchorCount, 0);
}

void FillTransformOrderBoxCombo(QComboBox* combo) {
    for (const auto& box : kPageTransformBoxes)
        combo->insertItem(combo->count(), QIcon(), GetLocalizedQString(box.text));
}

GDict<int32_t, GOPage::PageBoxType>&
MakeTransformOrderBoxMap(GDict<int32_t, GOPage::PageBoxType>& values) {
    // Drops whatever the caller's map held; the same map is returned so that the call can be used
    // as an argument.
    values = GDict<int32_t, GOPage::PageBoxType>(5);
    int32_t index = 0;
    for (const auto& box : kPageTransformBoxes)
        values.Set(index++, box.code);
    return values;
}

void FillReferenceBoxCombo(QComboBox* combo) {
    // Uses the five consecutive ids from 492655 to 492659.
    for (int32_t i = 0; i < 5; ++i)
        combo->insertItem(combo->count(), QIcon(),
                          GetLocalizedQString(kPageTransformFirstReferenceBoxText + i));
}

QGridLayout* BuildMarginGrid(QWidget* pane) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kPageTransformMarginText), pane), 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kPageTransformLeftText), pane), 0, 1);
    grid->addWidget(MakePageTransformMargin(pane, "LeftMargin"), 0, 2);
    grid->addWidget(new QLabel(GetLocalizedQString(kPageTransformTopText), pane), 0, 3);
    grid->addWidget(MakePageTransformMargin(pane, "TopMargin"), 0, 4);
    grid->addWidget(new QLabel(GetLocalizedQString(kPageTransformRightText), pane), 1, 1);
    grid->addWidget(MakePageTransformMargin(pane, "RightMargin"), 1, 2);
    grid->addWidget(new QLabel(GetLocalizedQString(kPageTransformBottomText), pane), 1, 3);
    grid->addWidget(MakePageTransformMargin(pane, "BottomMargin"), 1, 4);
    grid->setColumnStretch(5, 1);
    // The labels and fields already belong to the pane, but the grid has no owner yet, so the
    // caller must put it into a layout.
    return grid;
}

void AddMarginHandlers(GMOvVisitorPane* pane) {
    for (const char* key : kPageTransformMarginKeys) {
        // The search gives null when the pane has no field of this name and type, so
        // BuildMarginGrid must have run for this pane first.
        auto* box = pane->findChild<GvvUnitSpinBoxWithVariable*>(QString::fromLatin1(key));
        pane->AddHandler(new GalvUnitLineEditHandler(GBuffer(key), box));
    }
}
