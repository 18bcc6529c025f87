/*
 * Two panes, for moving objects into or out of a page box, that differ only in their label. Both
 * have BuildMoveInOutBox create and preset the controls, then connect the popup, and their slots
 * pass each change to WriteMoveInOutBox. The popup stands for two settings: the number of the box
 * and whether the printing area is used instead. The annotations box is served by its handler.
 */
#include "ui/select-action-panes/GMOvMoveObjectsInOutBox.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kMoveInBoxText = 492662;  // "Move objects into the"
constexpr int32_t kMoveOutBoxText = 492663; // "Move objects out of the"
constexpr int32_t kMoveBoxList = 492655;    // "media box" ... "bleed box"
constexpr int32_t kMovePrintingAreaText = 492665;
constexpr int32_t kMoveAnnotationsText = 492661;
// Five boxes take 0 to 4 and the separator 5, so the printing area is 6. This number has to change
// with the length of the box list.
constexpr int kMovePrintingAreaIndex = 6;

// The label, the box popup (five boxes, a separator, the printing area) and the annotations box;
// the popup shows the stored box, or the printing area when it is used. Connected by the caller
// once read, so building writes nothing.
QComboBox* BuildMoveInOutBox(GMOvVisitorPane* pane, int32_t labelId) {
    auto* label = new QLabel(GetLocalizedQString(labelId) + QLatin1Char(' '), pane);
    auto* combo = new QComboBox(pane);
    combo->setObjectName(QStringLiteral("PageBox"));
    combo->addItems(GetLocalizedQStringList(kMoveBoxList));
    combo->insertSeparator(combo->count());
    combo->addItem(GetLocalizedQString(kMovePrintingAreaText));
    SetUniformComboItemSizes(combo);
    auto* annotations =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMoveAnnotationsText), pane);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(combo);
    row->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(annotations);
    column->addStretch(1);

    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("HandleAnnots"), annotations));
    GOVisitorBase* visitor = pane->GetVisitor();
    // Stored boxes count from 1 and popup items from 0, so box 3 is item 2. A value outside 1 to 5
    // leaves the first item, which became current when the list was filled.
    const int32_t box = ReadChoiceSetting<int32_t>(visitor, GBuffer("PageBox"));
    if (box >= 1 && box <= 5)
        combo->setCurrentIndex(box - 1);
    // Read last so that it wins: with box 3 stored and the printing area in use, the popup shows
    // item 6.
    if (ReadChoiceSetting<bool>(visitor, GBuffer("UsePrintingArea")))
        combo->setCurrentIndex(kMovePrintingAreaIndex);
    return combo;
}

void WriteMoveInOutBox(GMOvVisitorPane* pane, const QComboBox* combo) {
    const int index = combo->currentIndex();
    GOVisitorBase* visitor = pane->GetVisitor();
    // Choosing the printing area leaves "PageBox" as it is, so the last box number stays stored
    // beside the flag.
    if (index >= 0 && index <= 4)
        WriteChoiceSetting<int32_t>(visitor, GBuffer("PageBox"), index + 1);
    // Written for every choice, because picking a box must also switch the printing area off: item
    // 2 stores box 3 and false, item 6 stores only true.
    WriteChoiceSetting<bool>(visitor, GBuffer("UsePrintingArea"), index == kMovePrintingAreaIndex);
    pane->CommitVisitorSettings();
}

} // namespace

GMOvMoveObjectsInBox::GMOvMoveObjectsInBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mPageBox = BuildMoveInOutBox(this, kMoveInBoxText);
    // Connected after the build, which has already set the index; connected earlier, showing the
    // stored choice would store and commit it again.
    connect(mPageBox, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_PageBoxSelectionChanged(int)));
}

GMOvMoveObjectsInBox::~GMOvMoveObjectsInBox() = default;

void GMOvMoveObjectsInBox::PopupMenu_PageBoxSelectionChanged(int) {
    WriteMoveInOutBox(this, mPageBox);
}

GMOvMoveObjectsOutBox::GMOvMoveObjectsOutBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mPageBox = BuildMoveInOutBox(this, kMoveOutBoxText);
    connect(mPageBox, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_PageBoxSelectionChanged(int)));
}

GMOvMoveObjectsOutBox::~GMOvMoveObjectsOutBox() = default;

// The argument is unused, as the shared writer reads the index from the popup.
void GMOvMoveObjectsOutBox::PopupMenu_PageBoxSelectionChanged(int) {
    WriteMoveInOutBox(this, mPageBox);
}
