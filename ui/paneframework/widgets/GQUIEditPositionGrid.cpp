/*
 * Converts between a stored rectangle and four fields that describe it relative to the checked
 * anchor. SetRect and anchor clicks run from mRect to the fields with signals blocked, while edits
 * run from the fields back to mRect and end in PositionGridChanged. A size edit first scales the
 * other size if the lock is on, which needs the sizes from before the edit, so these are recorded
 * after each change.
 */
#include "ui/paneframework/widgets/GQUIEditPositionGrid.h"

#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QToolButton>

namespace {

constexpr int32_t kAnchorPointText = 11010070;
constexpr int32_t kSizeText = 11010106;
constexpr int32_t kGQUIEditPositionGridXText = 11010108;
constexpr int32_t kGQUIEditPositionGridYText = 11010109;
constexpr int32_t kWText = 11010071;
constexpr int32_t kHText = 11010072;

constexpr int kEditFieldMaximumWidth = 100;
// Minimum given to the W and H fields. Since they can show a size that differs from the
// rectangle's, SetRect keeps its argument instead of reading the fields back.
constexpr double kSmallestSize = 0.0001;

const char kLockButtonStyle[] = "QToolButton { border:0;padding:0;spacing:0;margin:0; }";

GQUIUnitSpinBox* CreateEditGridField(const char* name, QWidget* parent) {
    auto* field = new GQUIUnitSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaximumWidth(kEditFieldMaximumWidth);
    return field;
}

QLabel* CreateEditGridLabel(int32_t textId, QWidget* parent) {
    return new QLabel(GetLocalizedQString(textId), parent);
}

} // namespace

GQUIEditPositionGrid::GQUIEditPositionGrid(QWidget* parent) : QWidget(parent) {
    for (int32_t i = 0; i < kAnchorButtonCount; ++i) {
        mButtons[i] = CreateAnchorButton(i, this);
        // The icon size follows the artwork's first size; an icon without pixmaps keeps the
        // button's default.
        const QList<QSize> sizes = mButtons[i]->icon().availableSizes();
        if (!sizes.isEmpty())
            mButtons[i]->setIconSize(sizes.first());
        mButtons[i]->setFocusPolicy(Qt::ClickFocus);
        connect(mButtons[i], SIGNAL(clicked()), this, SLOT(AnchorPointsChanged()));
    }
    // CheckedAnchor relies on one checked button. The slot listens to clicked, which setChecked
    // does not emit, so nothing runs here.
    mButtons[kDefaultAnchorIndex]->setChecked(true);

    mX = CreateEditGridField("XField", this);
    mY = CreateEditGridField("YField", this);
    mWidth = CreateEditGridField("WField", this);
    mWidth->setMinimum(kSmallestSize);
    mHeight = CreateEditGridField("HField", this);
    mHeight->setMinimum(kSmallestSize);

    mLock = new QToolButton(this);
    mLock->setObjectName(QStringLiteral("LockButton"));
    mLock->setCheckable(true);
    mLock->setStyleSheet(QLatin1String(kLockButtonStyle));
    QIcon lockIcon = GetArtworkIcon(QStringLiteral("Gau_Unlock20x20.png"));
    // The second pixmap belongs to the checked state, so toggling the button swaps the picture
    // without further code.
    lockIcon.addPixmap(QPixmap(ResolveArtworkPath(QStringLiteral("Gau_Lock20x20.png"))),
                       QIcon::Normal, QIcon::On);
    mLock->setIcon(lockIcon);
    const QList<QSize> lockSizes = lockIcon.availableSizes();
    if (!lockSizes.isEmpty()) {
        mLock->setIconSize(lockSizes.first());
        mLock->setMaximumSize(lockSizes.first());
    }
    // Restoring the state does not write the preference back, as LockChanged answers only to
    // clicked.
    mLock->setChecked(GQUIPreferenceBridge::Instance().LockPositionGridSize());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(CreateEditGridLabel(kAnchorPointText, this), 0, 0, 1, 2);
    grid->addItem(new QSpacerItem(30, 1), 0, 3);
    grid->addWidget(CreateEditGridLabel(kSizeText, this), 0, 5);
    grid->addLayout(CreateAnchorSquare(mButtons), 1, 0, 2, 1);
    grid->addWidget(CreateEditGridLabel(kGQUIEditPositionGridXText, this), 1, 1);
    grid->addWidget(mX, 1, 2);
    grid->addWidget(CreateEditGridLabel(kGQUIEditPositionGridYText, this), 2, 1);
    grid->addWidget(mY, 2, 2);
    grid->addWidget(CreateEditGridLabel(kWText, this), 1, 4);
    grid->addWidget(mWidth, 1, 5);
    grid->addWidget(CreateEditGridLabel(kHText, this), 2, 4);
    grid->addWidget(mHeight, 2, 5);
    grid->addWidget(mLock, 1, 6, 2, 1);
    grid->addItem(new QSpacerItem(1, 1), 0, 7);
    grid->setColumnStretch(7, 1);

    // Connected after the fields and their minimums are set up, so that nothing done above can
    // reach the slots.
    connect(mX, SIGNAL(ValueChanged(double)), this, SLOT(RectChanged()));
    connect(mY, SIGNAL(ValueChanged(double)), this, SLOT(RectChanged()));
    connect(mWidth, SIGNAL(ValueChanged(double)), this, SLOT(SizeXChanged()));
    connect(mHeight, SIGNAL(ValueChanged(double)), this, SLOT(SizeYChanged()));
    connect(mLock, SIGNAL(clicked()), this, SLOT(LockChanged()));
}

GQUIEditPositionGrid::~GQUIEditPositionGrid() = default;

void GQUIEditPositionGrid::SetRect(const GRectBase<double>& rect) {
    ShowRect(rect);
    mRect = rect;
}

// Returns the lowest checked index, or the default anchor when no button is checked.
int32_t GQUIEditPositionGrid::CheckedAnchor() const {
    for (int32_t i = 0; i < kAnchorButtonCount; ++i) {
        if (mButtons[i]->isChecked())
            return i;
    }
    return kDefaultAnchorIndex;
}

// Anchors count row by row, three to a row, so anchor 5 is row 1, column 2. Row 0 takes mY1 and
// row 2 takes mY0. For a rectangle from (10, 20) to (30, 60), anchor 0 shows X 10, Y 60, anchor 4
// shows X 20, Y 40 and anchor 8 shows X 30, Y 20, each with W 20 and H 40.
void GQUIEditPositionGrid::ShowRect(const GRectBase<double>& rect) {
    const int32_t anchor = CheckedAnchor();
    const int32_t row = anchor / 3;
    const int32_t column = anchor % 3;
    const double x = column == 0 ? rect.mX0 : column == 1 ? (rect.mX0 + rect.mX1) / 2 : rect.mX1;
    const double y = row == 0 ? rect.mY1 : row == 1 ? (rect.mY0 + rect.mY1) / 2 : rect.mY0;
    {
        // Without the blockers the first setValue could start RectChanged while the other fields
        // still hold old numbers, and mRect would be overwritten with a mixture.
        GQUISignalBlocker blockX(mX);
        GQUISignalBlocker blockY(mY);
        GQUISignalBlocker blockWidth(mWidth);
        GQUISignalBlocker blockHeight(mHeight);
        mX->setValue(x);
        mY->setValue(y);
        mWidth->setValue(rect.mX1 - rect.mX0);
        mHeight->setValue(rect.mY1 - rect.mY0);
    }
    TakeOverSize();
}

// Records the sizes as the fields hold them, the base for the next locked change. This also
// happens while the lock is off, so switching it on keeps the proportions of that moment.
void GQUIEditPositionGrid::TakeOverSize() {
    mPreviousWidth = mWidth->value();
    mPreviousHeight = mHeight->value();
}

// Makes the buttons exclusive by hand, then shows mRect again at the new anchor. The fields are
// filled from mRect and not from their former contents, so switching anchors adds no rounding to
// the rectangle.
void GQUIEditPositionGrid::AnchorPointsChanged() {
    auto* clicked = qobject_cast<QToolButton*>(sender());
    for (QToolButton* button : mButtons) {
        if (button != clicked) {
            GQUISignalBlocker blocker(button);
            button->setChecked(false);
        }
    }
    // Restores the check that a click on the already checked button may have taken away.
    if (clicked)
        clicked->setChecked(true);
    ShowRect(mRect);
}

// The inverse of ShowRect: with anchor 8, X 30, Y 20, W 20 and H 40 give x = 30 - 20 = 10 and y =
// 20, hence (10, 20) to (30, 60). All four fields are read, so a size that SetRect kept but the
// field could not show is replaced by the shown one at the first edit.
void GQUIEditPositionGrid::RectChanged() {
    const int32_t anchor = CheckedAnchor();
    const int32_t row = anchor / 3;
    const int32_t column = anchor % 3;
    const double width = mWidth->value();
    const double height = mHeight->value();
    const double x = mX->value() - (column == 1 ? width / 2 : column == 2 ? width : 0.0);
    const double y = mY->value() - (row == 0 ? height : row == 1 ? height / 2 : 0.0);
    mRect = GRectBase<double>(x, y, x + width, y + height);
    emit PositionGridChanged();
}

// The field already holds the new width here, so the old one comes from mPreviousWidth. With the
// lock on, 20 by 40 widened to 30 gives a height of 40 * 30 / 20 = 60. X and Y stay as they are,
// so the rectangle grows around the checked anchor.
void GQUIEditPositionGrid::SizeXChanged() {
    if (mLock->isChecked() && mPreviousWidth != 0.0) {
        // Blocked so that the scaled height does not start SizeYChanged, which would scale the
        // width in turn and announce the edit twice.
        GQUISignalBlocker blocker(mHeight);
        mHeight->setValue(mHeight->value() * mWidth->value() / mPreviousWidth);
    }
    // Must follow the scaling, which still needs the previous width.
    TakeOverSize();
    RectChanged();
}

void GQUIEditPositionGrid::SizeYChanged() {
    if (mLock->isChecked() && mPreviousHeight != 0.0) {
        GQUISignalBlocker blocker(mWidth);
        mWidth->setValue(mWidth->value() * mHeight->value() / mPreviousHeight);
    }
    TakeOverSize();
    RectChanged();
}

void GQUIEditPositionGrid::LockChanged() {
    GQUIPreferenceBridge::Instance().SetLockPositionGridSize(mLock->isChecked());
}
