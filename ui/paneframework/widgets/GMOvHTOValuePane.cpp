/*
 * Puts two coordinate boxes and a coordinate-system popup in one row and reports a change in any
 * of them through the one signal ValueChanged. Values are read from and written to the controls
 * directly, so there is no second copy to keep in step. The popup's row number doubles as the
 * index into kCoordinateSystems, so the popup has to be filled in table order for reading and
 * selecting to work.
 */
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <iterator>

namespace {

struct CoordinateSystemEntry {
    int32_t textId;
    int32_t value;
};

// Index and value agree in both rows, but the methods go through the value field, so the rows can
// be reordered without changing what is stored.
const CoordinateSystemEntry kCoordinateSystems[] = {
    {5301702, 0}, // "HTO on page"
    {5301703, 1}, // "HTO in form"
};

constexpr int32_t kXText = 5301700;
constexpr int32_t kYText = 5301701;

} // namespace

GMOvHTOValuePane::GMOvHTOValuePane(QWidget* parent)
    : QWidget(parent), mXBox(new GvvUnitSpinBoxWithVariable(this)),
      mYBox(new GvvUnitSpinBoxWithVariable(this)), mCoordinateSystem(new QComboBox(this)) {
    mXBox->setObjectName(QStringLiteral("HTOX"));
    mYBox->setObjectName(QStringLiteral("HTOY"));
    mCoordinateSystem->setObjectName(QStringLiteral("CoordinateSystem"));
    auto* xLabel = new QLabel(GetLocalizedQString(kXText), this);
    mXBox->setFixedWidth(80);
    auto* yLabel = new QLabel(GetLocalizedQString(kYText), this);
    mYBox->setFixedWidth(80);
    // QComboBox makes the first item added to an empty popup current, so a new pane starts on
    // value 0, not without a selection.
    for (const CoordinateSystemEntry& entry : kCoordinateSystems)
        mCoordinateSystem->addItem(GetLocalizedQString(entry.textId), entry.value);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(xLabel);
    layout->addWidget(mXBox);
    layout->addWidget(yLabel);
    layout->addWidget(mYBox);
    layout->addWidget(mCoordinateSystem);
    layout->addStretch(1);

    // Connected only after the popup is filled, so the selection made by the first addItem doesn't
    // emit ValueChanged during construction.
    const auto changed = [this] { emit ValueChanged(); };
    connect(mXBox, &GQUIUnitSpinBox::ValueChanged, this, changed, Qt::DirectConnection);
    connect(mYBox, &GQUIUnitSpinBox::ValueChanged, this, changed, Qt::DirectConnection);
    connect(mCoordinateSystem, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed,
            Qt::DirectConnection);
}

GMOvHTOValuePane::~GMOvHTOValuePane() = default;

void GMOvHTOValuePane::GetValues(double& x, double& y) const {
    x = mXBox->value();
    y = mYBox->value();
}

// The boxes are set one after the other, so a listener called for the first change would read the
// new x with the old y.
void GMOvHTOValuePane::SetValues(double x, double y) {
    mXBox->setValue(x);
    mYBox->setValue(y);
}

bool GMOvHTOValuePane::GetCoordinateSystem(int32_t& value) const {
    const int index = mCoordinateSystem->currentIndex();
    // QComboBox reports -1 when nothing is selected; the caller's value is then left untouched.
    if (index < 0 || index >= static_cast<int>(std::size(kCoordinateSystems)))
        return false;
    value = kCoordinateSystems[index].value;
    return true;
}

void GMOvHTOValuePane::SetCoordinateSystem(int32_t value) {
    for (int i = 0; i < static_cast<int>(std::size(kCoordinateSystems)); ++i) {
        if (kCoordinateSystems[i].value == value) {
            // Moving to a different row emits currentIndexChanged and so ValueChanged, just as a
            // user's choice does; selecting the current row again emits nothing.
            mCoordinateSystem->setCurrentIndex(i);
            return;
        }
    }
    mCoordinateSystem->setCurrentIndex(-1);
}
