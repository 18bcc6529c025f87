/*
 * Builds a pane that moves page content to a corner of a reference box, with a check box and a
 * side popup for each direction. Handlers tie the check boxes, box popup and margins to the
 * visitor's settings. The two side popups have no handler, because together they form one corner
 * code under "OperationType": the constructor splits the code into two selections, and
 * PopupMenu_MoveSelectionChanged joins them again and commits. Two connectors link each side popup
 * to its check box and are deleted by the destructor.
 */
#include "ui/fix-action-panes/GMOvChangeMovePageContToCrn.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kMoveToCornerHorizontally = 470860;
constexpr int32_t kMoveToCornerVertically = 470861;
constexpr int32_t kMoveToCornerRightSide = 470862;
constexpr int32_t kMoveToCornerLeftSide = 470863;
constexpr int32_t kMoveToCornerTopSide = 470864;
constexpr int32_t kMoveToCornerBottomSide = 470865;
constexpr int32_t kMoveToCornerReferenceBox = 470866;
constexpr int32_t kMoveToCornerRotation = 410668;

// The corner codes: 2 left and top, 3 right and top, 4 left and bottom, 5 right and bottom.
constexpr int32_t kMoveToCornerLeftTop = 2;
// The constructor's switch and the slot translate these codes in opposite directions, so a change
// to one has to be made in the other.
constexpr int32_t kMoveToCornerRightTop = 3;
constexpr int32_t kMoveToCornerLeftBottom = 4;
constexpr int32_t kMoveToCornerRightBottom = 5;

// Puts two existing widgets side by side at the left. The row has no parent until the caller adds
// it to the column.
QHBoxLayout* MoveToCornerRow(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvChangeMovePageContToCrn::GMOvChangeMovePageContToCrn(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mHorizontalConnector(nullptr), mVerticalConnector(nullptr) {
    auto* horizontally =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMoveToCornerHorizontally), this);
    mHorizontalSide = new QComboBox(this);
    mHorizontalSide->setObjectName(QStringLiteral("HorizontalSide"));
    // The order of insertion is fixed by the code below: index 0 means right and index 1 means
    // left, both in the switch and in the slot.
    mHorizontalSide->addItem(GetLocalizedQString(kMoveToCornerRightSide));
    mHorizontalSide->addItem(GetLocalizedQString(kMoveToCornerLeftSide));
    auto* vertically =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMoveToCornerVertically), this);
    mVerticalSide = new QComboBox(this);
    mVerticalSide->setObjectName(QStringLiteral("VerticalSide"));
    // Here index 0 means top and index 1 means bottom, which the switch and the slot rely on too.
    mVerticalSide->addItem(GetLocalizedQString(kMoveToCornerTopSide));
    mVerticalSide->addItem(GetLocalizedQString(kMoveToCornerBottomSide));
    auto* box = new QComboBox(this);
    FillReferenceBoxCombo(box);
    auto* rotation = new GvvCheckBoxWithVariable(GetLocalizedQString(kMoveToCornerRotation), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(MoveToCornerRow(horizontally, mHorizontalSide));
    column->addLayout(MoveToCornerRow(vertically, mVerticalSide));
    column->addLayout(
        MoveToCornerRow(new QLabel(GetLocalizedQString(kMoveToCornerReferenceBox), this), box));
    column->addLayout(BuildMarginGrid(this));
    column->addWidget(rotation);
    column->addStretch(1);

    // Each side popup is enabled only while its move box is enabled and checked.
    mHorizontalConnector = new GalvCheckPaneConnector(this, horizontally);
    mHorizontalConnector->AddPane(mHorizontalSide);
    mVerticalConnector = new GalvCheckPaneConnector(this, vertically);
    mVerticalConnector->AddPane(mVerticalSide);

    GDict<int32_t, GOPage::PageBoxType> boxes;
    // Five entries starting at value 1: item 0 stands for box 1 and item 4 for box 5, in the order
    // in which FillReferenceBoxCombo adds them.
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), box,
                                                         MakeIndexValueMap(boxes, 5, 1)));
    // Gets only the pane, so it has to come after BuildMarginGrid has created the fields.
    AddMarginHandlers(this);
    // Whether a direction is moved at all is kept in its own flag, apart from the corner code,
    // which always names a side for both directions.
    AddHandler(new GalvCheckBoxHandler(GBuffer("TransformHorizontally"), horizontally));
    AddHandler(new GalvCheckBoxHandler(GBuffer("TransformVertically"), vertically));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));

    // The corner the action keeps; a code that names none leaves the first items shown.
    switch (ReadChoiceSetting<int32_t>(visitor, GBuffer("OperationType"))) {
    case kMoveToCornerLeftTop:
        // Code 2 is left and top, hence index 1 in the horizontal popup and index 0 in the
        // vertical one.
        mHorizontalSide->setCurrentIndex(1);
        mVerticalSide->setCurrentIndex(0);
        break;
    case kMoveToCornerRightTop:
        mHorizontalSide->setCurrentIndex(0);
        mVerticalSide->setCurrentIndex(0);
        break;
    case kMoveToCornerLeftBottom:
        mHorizontalSide->setCurrentIndex(1);
        mVerticalSide->setCurrentIndex(1);
        break;
    case kMoveToCornerRightBottom:
        mHorizontalSide->setCurrentIndex(0);
        mVerticalSide->setCurrentIndex(1);
        break;
    // Right and top stay on show, but the stored code is not replaced until the user changes one
    // of the popups.
    default:
        break;
    }
    // Connected only now, so that showing the corner writes nothing.
    connect(mHorizontalSide, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_MoveSelectionChanged()));
    connect(mVerticalSide, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_MoveSelectionChanged()));
}

GMOvChangeMovePageContToCrn::~GMOvChangeMovePageContToCrn() {
    // The destructor body runs before the base class deletes the child widgets, so the check boxes
    // and popups still exist while the connectors go.
    delete mHorizontalConnector;
    delete mVerticalConnector;
}

// Serves both popups: either change needs both indexes, since the setting holds the whole corner.
// If right and top (3) is stored and the user picks the bottom, h is 0 and v is 1, and 5 is
// written.
void GMOvChangeMovePageContToCrn::PopupMenu_MoveSelectionChanged() {
    const int h = mHorizontalSide->currentIndex();
    const int v = mVerticalSide->currentIndex();
    // Left and bottom has no test of its own: h 1 with v 1 matches none of the conditions below
    // and keeps this start value, as would any other pair not listed.
    int32_t code = kMoveToCornerLeftBottom;
    if (h == 0 && v == 0)
        code = kMoveToCornerRightTop;
    else if (h == 0 && v == 1)
        code = kMoveToCornerRightBottom;
    else if (h == 1 && v == 0)
        code = kMoveToCornerLeftTop;
    WriteChoiceSetting<int32_t>(GetVisitor(), GBuffer("OperationType"), code);
    // Comes after the write, so that the commit includes the new corner.
    CommitVisitorSettings();
}
