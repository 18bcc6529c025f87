/*
 * Builds a pane that moves a source page box in one of three ways: onto an anchor of a target box,
 * to a coordinate, or by an offset. Most controls are tied to the visitor's settings by handlers.
 * The anchor grid has none: the constructor reads its position and AnchorPositionGridChanged
 * writes it back. The radio buttons drive UpdateEnabling, which leaves only the controls of the
 * chosen way editable. Stored values are shown before the grid and the radio buttons are connected
 * to the slots.
 */
#include "ui/fix-action-panes/GMOvChangeMovePageBox.h"

#include "core/geometry/GPositionSupport.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GQUIPositionGrid.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kMovePageBoxMoveText = 473553;
constexpr int32_t kMovePageBoxToTheText = 473554;
constexpr int32_t kMovePageBoxAnchorText = 473562;
constexpr int32_t kMovePageBoxToCoordinateText = 473557;
constexpr int32_t kMovePageBoxXText = 473558;
constexpr int32_t kMovePageBoxYText = 473559;
constexpr int32_t kMovePageBoxByText = 473561;
constexpr int32_t kMovePageBoxRotationText = 410668;
constexpr int32_t kMovePageBoxWrongType = 2450;
constexpr int kMovePageBoxIndent = 15;
constexpr int kMovePageBoxFieldWidth = 100;

// Used for the read in the constructor and the write in the slot, so that both work on the same
// setting; it also names the grid widget.
const char kMovePageBoxAnchorKey[] = "AnchorPoint";

// The row comes back without a parent, so the caller has to add it to another layout, which then
// owns it.
QHBoxLayout* MovePageBoxRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

// All four coordinate and offset fields come from here, which keeps their widths equal so that the
// two point rows line up better.
GvvUnitSpinBoxWithVariable* MovePageBoxField(QWidget* pane) {
    auto* field = new GvvUnitSpinBoxWithVariable(pane);
    field->setFixedWidth(kMovePageBoxFieldWidth);
    return field;
}

// A choice row: the radio button, then an "X:" and a "Y:" field.
QHBoxLayout* MovePageBoxPointRow(QWidget* pane, QRadioButton* choice, GvvUnitSpinBoxWithVariable* x,
                                 GvvUnitSpinBoxWithVariable* y) {
    // Only the labels are created here; the radio button and fields already belong to the pane,
    // and the row merely positions them.
    QHBoxLayout* row = MovePageBoxRow();
    row->addWidget(choice);
    row->addWidget(new QLabel(GetLocalizedQString(kMovePageBoxXText), pane));
    row->addWidget(x);
    row->addWidget(new QLabel(GetLocalizedQString(kMovePageBoxYText), pane));
    row->addWidget(y);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvChangeMovePageBox::GMOvChangeMovePageBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mSourceBox = new QComboBox(this);
    // Both box popups are filled by the same function, which is why one index map can serve both
    // of their handlers below.
    FillTransformOrderBoxCombo(mSourceBox);
    mTargetBox = new QComboBox(this);
    FillTransformOrderBoxCombo(mTargetBox);
    mToBox = new QRadioButton(GetLocalizedQString(kMovePageBoxToTheText), this);
    mToCoordinate = new QRadioButton(GetLocalizedQString(kMovePageBoxToCoordinateText), this);
    mByOffset = new QRadioButton(GetLocalizedQString(kMovePageBoxByText), this);
    // The number after "#" is the value the button stands for under "MoveType" and has to agree
    // with the moveTypes map below: 0 for the box, 1 for the coordinate, 2 for the offset.
    mToBox->setObjectName(QStringLiteral("MoveType#0"));
    mToCoordinate->setObjectName(QStringLiteral("MoveType#1"));
    mByOffset->setObjectName(QStringLiteral("MoveType#2"));
    mGrid = new GQUIPositionGrid(this);
    mGrid->setObjectName(QString::fromLatin1(kMovePageBoxAnchorKey));
    mNewOriginX = MovePageBoxField(this);
    mNewOriginY = MovePageBoxField(this);
    mXTranslation = MovePageBoxField(this);
    mYTranslation = MovePageBoxField(this);
    mRotation = new GvvCheckBoxWithVariable(GetLocalizedQString(kMovePageBoxRotationText), this);

    QHBoxLayout* lead = MovePageBoxRow();
    lead->addWidget(new QLabel(GetLocalizedQString(kMovePageBoxMoveText), this));
    lead->addWidget(mSourceBox);
    lead->addStretch(1);
    QHBoxLayout* toBox = MovePageBoxRow();
    toBox->addWidget(mToBox);
    toBox->addWidget(mTargetBox);
    toBox->addWidget(new QLabel(GetLocalizedQString(kMovePageBoxAnchorText), this));
    toBox->addWidget(mGrid);
    toBox->addStretch(1);
    auto* choices = new QVBoxLayout;
    choices->setContentsMargins(0, 0, 0, 0);
    choices->addLayout(toBox);
    choices->addLayout(MovePageBoxPointRow(this, mToCoordinate, mNewOriginX, mNewOriginY));
    choices->addLayout(MovePageBoxPointRow(this, mByOffset, mXTranslation, mYTranslation));
    choices->addStretch(1);
    QHBoxLayout* indented = MovePageBoxRow();
    // Sets the three choices in from the left edge, so that they read as belonging to the lead row
    // above.
    indented->addSpacing(kMovePageBoxIndent);
    indented->addLayout(choices);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(lead);
    column->addLayout(indented);
    column->addWidget(mRotation);
    column->addStretch(1);

    GDict<int32_t, GOPage::PageBoxType> boxes;
    MakeTransformOrderBoxMap(boxes);
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("SourceBox"), mSourceBox, boxes));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("TargetBox"), mTargetBox, boxes));
    // Maps each button to its stored number, so choosing the coordinate button stands for 1 under
    // "MoveType". Changing a number here would give existing settings another meaning.
    GDict<QAbstractButton*, int32_t> moveTypes;
    moveTypes.Set(mToBox, 0);
    moveTypes.Set(mToCoordinate, 1);
    moveTypes.Set(mByOffset, 2);
    AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer("MoveType"), moveTypes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseRotation"), mRotation));

    // The grid's position is read by hand because no handler is added for it.
    const GSharedObject<GValueImp> anchor =
        visitor ? visitor->GetSetting(GBuffer(kMovePageBoxAnchorKey)) : GSharedObject<GValueImp>();
    const auto* position = GetValueAs<GPositionSupport::Position>(anchor.Get());
    // A value that cannot be read as a Position ends construction with an exception instead of
    // showing an anchor that the action does not hold.
    if (!position)
        throw GSimpleException(kMovePageBoxWrongType);
    // Set before the grid's signal is connected, so that showing the stored anchor does not write
    // it back.
    mGrid->SetPosition(*position);
    // Called once by hand because the toggled signals are not connected yet. It comes after the
    // "MoveType" handler is added, as it depends on which button is checked.
    UpdateEnabling();
    connect(mGrid, SIGNAL(PositionGridChanged()), this, SLOT(AnchorPositionGridChanged()));
    // A change of choice fires toggled for the button going off and for the one coming on, so the
    // slot can run twice. That does no harm, because it reads the buttons afresh and ignores the
    // signal's argument.
    connect(mToBox, SIGNAL(toggled(bool)), this, SLOT(UpdateEnabling()));
    connect(mToCoordinate, SIGNAL(toggled(bool)), this, SLOT(UpdateEnabling()));
    connect(mByOffset, SIGNAL(toggled(bool)), this, SLOT(UpdateEnabling()));

    // Coordinate and offset have separate keys, so the X of one never stands in for the X of the
    // other.
    AddHandler(new GalvUnitLineEditHandler(GBuffer("NewOriginX"), mNewOriginX));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("NewOriginY"), mNewOriginY));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("XTranslation"), mXTranslation));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("YTranslation"), mYTranslation));
}

GMOvChangeMovePageBox::~GMOvChangeMovePageBox() = default;

void GMOvChangeMovePageBox::AnchorPositionGridChanged() {
    GOVisitorBase* visitor = GetVisitor();
    // Without a visitor there is nowhere to store the position, so the change stays in the grid
    // alone.
    if (!visitor)
        return;
    // The grid's position is wrapped in a newly allocated value object of the same type that the
    // constructor reads back; another type would make that read fail.
    visitor->SetSetting(GBuffer(kMovePageBoxAnchorKey),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GPositionSupport::Position>(
                            GPositionSupport::Position(mGrid->GetPosition()))));
    // Follows the write, so that the commit covers the new anchor.
    CommitVisitorSettings();
}

void GMOvChangeMovePageBox::UpdateEnabling() {
    bool toBox = false;
    bool toCoordinate = false;
    bool byOffset = false;
    // The tests form a chain, so at most one flag becomes true even if two buttons were checked
    // for a moment.
    if (mToBox->isChecked())
        toBox = true;
    else if (mToCoordinate->isChecked())
        toCoordinate = true;
    else if (mByOffset->isChecked())
        byOffset = true;
    else
        return;
    // Exactly one flag is true here. With the coordinate chosen, the two origin fields are enabled
    // while the target box, the grid and both offset fields are disabled. The source box and the
    // rotation check box are left alone because they apply to every choice.
    mTargetBox->setEnabled(toBox);
    mGrid->setEnabled(toBox);
    mNewOriginX->setEnabled(toCoordinate);
    mNewOriginY->setEnabled(toCoordinate);
    mXTranslation->setEnabled(byOffset);
    mYTranslation->setEnabled(byOffset);
}
