/*
 * Lays out two sentence-like rows, one naming the anchor point of the objects and one naming the
 * anchor point and page box they are placed on, with a rotation check box below. Three
 * index-to-value maps translate popup items into stored codes. The constructor fills the popups
 * and maps first and then adds the handlers that tie them to the visitor's settings.
 */
#include "ui/fix-action-panes/GMOvChangeMove.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeMovePlaceText = 433076;
constexpr int32_t kChangeMoveObjectsText = 433077;
constexpr int32_t kChangeMoveRelativeText = 471542;
constexpr int32_t kChangeMoveOfTheText = 471543;
constexpr int32_t kChangeMoveRotation = 410667;
// The source boxes as the pane lists them, with the texts of their names.
const struct {
    // The value stored under "SourceBox". It differs from the position in the list, which only
    // sets the display order.
    int32_t code;
    int32_t text;
} kChangeMoveBoxes[] = {
    {4, 200515}, // trim box
    {2, 200514}, // crop box
    {1, 200513}, // media box
    {5, 200516}, // bleed box
    {3, 200517}, // art box
};

// Appends an empty row to the column, which takes ownership of it, so the caller only has to fill
// it.
QHBoxLayout* ChangeMoveRow(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    return row;
}

} // namespace

GMOvChangeMove::GMOvChangeMove(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* objectsAnchor = new QComboBox(this);
    auto* sourceAnchor = new QComboBox(this);
    auto* sourceBox = new QComboBox(this);
    auto* rotation = new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeMoveRotation), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* place = ChangeMoveRow(column);
    place->addWidget(new QLabel(GetLocalizedQString(kChangeMovePlaceText), this));
    place->addWidget(objectsAnchor);
    place->addWidget(new QLabel(GetLocalizedQString(kChangeMoveObjectsText), this));
    place->addStretch(1);
    QHBoxLayout* relative = ChangeMoveRow(column);
    relative->addWidget(new QLabel(GetLocalizedQString(kChangeMoveRelativeText), this));
    relative->addWidget(sourceAnchor);
    relative->addWidget(new QLabel(GetLocalizedQString(kChangeMoveOfTheText), this));
    relative->addWidget(sourceBox);
    relative->addStretch(1);
    column->addWidget(rotation);
    column->addStretch(1);

    // Both anchor popups use the same numbering, but each has a map of its own. The order of
    // points in this helper has to agree with the order in FillAnchorPointCombo, since the item
    // index is the only link between them.
    MakeAnchorPointMap(mObjectsAnchors);
    MakeAnchorPointMap(mSourceAnchors);
    mSourceBoxes = GDict<int32_t, int32_t>(5);
    int32_t index = 0;
    for (const auto& box : kChangeMoveBoxes) {
        mSourceBoxes.Set(index++, box.code);
        // Inserting at count() appends, so item and map entry share an index: the first pass gives
        // item 0 the code 4, the last gives item 4 the code 3. Reordering the table moves both
        // together and leaves stored codes valid.
        sourceBox->insertItem(sourceBox->count(), QIcon(), GetLocalizedQString(box.text));
    }
    FillAnchorPointCombo(objectsAnchor);
    FillAnchorPointCombo(sourceAnchor);

    // Added once the popups have their items, because the maps speak of items by index.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ObjectsAnchorPoint"), objectsAnchor,
                                             mObjectsAnchors));
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("SourceAnchorPoint"), sourceAnchor, mSourceAnchors));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SourceBox"), sourceBox, mSourceBoxes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
}

GMOvChangeMove::~GMOvChangeMove() = default;
