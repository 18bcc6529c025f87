#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include "ui/variableviews/GvvSetVariableButton.h"
#include "ui/variableviews/GvvVariableNameButton.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// Room between the button and the indicator or the text.
constexpr int kButtonGap = 6;
constexpr int kSetButtonWidth = 16;
constexpr int kNameButtonMinimumHint = 29;

bool gSpacingBeforeButtons = true;

} // namespace

void GvvCheckBoxWithVariable::SetSpacingBeforeButtons(bool on) {
    gSpacingBeforeButtons = on;
}

GvvCheckBoxWithVariable::GvvCheckBoxWithVariable(const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {
    Initialize();
}

GvvCheckBoxWithVariable::GvvCheckBoxWithVariable(QWidget* parent) : QCheckBox(parent) {
    Initialize();
}

GvvCheckBoxWithVariable::~GvvCheckBoxWithVariable() = default;

void GvvCheckBoxWithVariable::Initialize() {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SetResultType(3);
    if (gSpacingBeforeButtons) {
        // With the sheet in place before the buttons come, neither the buttons nor the box are
        // polished here; the box is polished once where it is shown or placed.
        MeasureLabelSpacing();
        ApplySpacing(mLabelSpacing, false);
    }
    mSetVariableButton = new GvvSetVariableButton(this);
    connect(mSetVariableButton, &QAbstractButton::clicked, this,
            [this] { ChooseVariable(QString()); });
    mNameButton = new GvvVariableNameButton(this);
    connect(mNameButton, &QAbstractButton::clicked, this,
            [this] { ChooseVariable(mNameButton->GetVariableName()); });
    if (!gSpacingBeforeButtons) {
        MeasureLabelSpacing();
        mCurrentSpacing = -9999;
    }
    mSetVariableButton->hide();
    mNameButton->hide();
    RestorePlainState();
    LayOut();
}

void GvvCheckBoxWithVariable::ShowBound() {
    mNameButton->show();
    mSetVariableButton->hide();
    if (checkState() != Qt::PartiallyChecked) {
        mSavedChecked = isChecked();
        setCheckState(Qt::PartiallyChecked);
    }
}

void GvvCheckBoxWithVariable::RestorePlainState() {
    if (checkState() == Qt::PartiallyChecked)
        setCheckState(mSavedChecked ? Qt::Checked : Qt::Unchecked);
    setTristate(false);
}

void GvvCheckBoxWithVariable::SetVariable(const QString& name) {
    if (name == mNameButton->GetVariableName())
        return;
    mNameButton->SetVariableName(name);
    if (!name.isEmpty()) {
        ShowBound();
    } else {
        mNameButton->hide();
        mSetVariableButton->show();
        RestorePlainState();
    }
    LayOut();
    updateGeometry();
    emit VariableChanged(name);
}

void GvvCheckBoxWithVariable::SetVariablesEnabled(bool enabled) {
    const QString name = mNameButton->GetVariableName();
    if (enabled && !name.isEmpty()) {
        ShowBound();
        LayOut();
        updateGeometry();
        emit VariableChanged(name);
        return;
    }
    mNameButton->hide();
    mSetVariableButton->setVisible(enabled);
    RestorePlainState();
    LayOut();
    updateGeometry();
    // The pane drops the binding; the name stays here for when variables come back.
    if (!enabled && !name.isEmpty())
        emit VariableChanged(QString());
}

QString GvvCheckBoxWithVariable::GetVariableId() const {
    // Asked of boxes on pages not shown yet too, so hidden-ness, not on-screen visibility.
    if (mNameButton->isHidden() && mSetVariableButton->isHidden())
        return QString();
    return mNameButton->GetVariableName();
}

bool GvvCheckBoxWithVariable::AreVariablesShown() const {
    return mNameButton->isVisible() || mSetVariableButton->isVisible();
}

void GvvCheckBoxWithVariable::LayOut() {
    const bool nameShown = !mNameButton->isHidden();
    const bool setShown = !mSetVariableButton->isHidden();
    QSize size(0, 0);
    if (nameShown) {
        size = mNameButton->sizeHint();
        const int room =
            width() + mCurrentSpacing - QCheckBox::sizeHint().width() - mLabelSpacing - kButtonGap;
        int limited = std::min(size.width(), room);
        if (limited <= kMinimumNameButtonWidth)
            limited = kMinimumNameButtonWidth;
        size.setWidth(limited);
    } else if (setShown) {
        size = mSetVariableButton->sizeHint();
    }
    const int wanted = size.width() + (nameShown || setShown ? kButtonGap : 0) + mLabelSpacing;
    if (wanted != mCurrentSpacing)
        ApplySpacing(wanted, true);
    if (!nameShown && !setShown)
        return;
    QWidget* button =
        nameShown ? static_cast<QWidget*>(mNameButton) : static_cast<QWidget*>(mSetVariableButton);
    const QRect area = rect();
    const int x = area.left() + style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) +
                  style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + mLabelSpacing;
    const int y = (area.bottom() - size.height() + 1) / 2;
    button->setGeometry(x, y, size.width(), size.height());
}

void GvvCheckBoxWithVariable::MeasureLabelSpacing() {
    QStyleOptionButton option;
    initStyleOption(&option);
    mLabelSpacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
}

void GvvCheckBoxWithVariable::ApplySpacing(int spacing, bool polish) {
    mCurrentSpacing = spacing;
    setStyleSheet(QString::fromLatin1(kStyleSheet)
                      .arg(QStringLiteral("spacing: %1px;").arg(spacing) +
                           QStringLiteral(" padding-top: 2px; padding-bottom: 2px;")));
    if (polish)
        ensurePolished();
}

QSize GvvCheckBoxWithVariable::ExchangeButtonWidth(QSize size, int nameButtonWidth) const {
    if (!mNameButton->isHidden())
        size.setWidth(size.width() - mNameButton->width() + nameButtonWidth);
    else if (!mSetVariableButton->isHidden())
        size.setWidth(size.width() - mSetVariableButton->width() + kSetButtonWidth);
    return size;
}

QSize GvvCheckBoxWithVariable::sizeHint() const {
    return ExchangeButtonWidth(QCheckBox::sizeHint(),
                               std::max(kNameButtonMinimumHint, mNameButton->sizeHint().width()));
}

QSize GvvCheckBoxWithVariable::minimumSizeHint() const {
    return ExchangeButtonWidth(QCheckBox::sizeHint(), kNameButtonMinimumHint);
}

bool GvvCheckBoxWithVariable::event(QEvent* event) {
    const bool result = QCheckBox::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        LayOut();
    return result;
}

void GvvCheckBoxWithVariable::nextCheckState() {
    // A bound box shows the variable, not a state the user could click through.
    if (checkState() == Qt::PartiallyChecked)
        return;
    QCheckBox::nextCheckState();
}

void GvvCheckBoxWithVariable::checkStateSet() {
    QCheckBox::checkStateSet();
}
