/*
 * Builds a check box with a wrapping text from a bare check box and a separate label in one row.
 * The spacing is measured from the style so that the row looks like a plain check box, and a press
 * on the label is passed on as a click of the box. The inner box's signals are forwarded, so it
 * holds the only checked state.
 */
#include "ui/variableviews/GvvMultilinedCheckBoxWithVariable.h"

#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOptionButton>

namespace {

// Layouts align the frame as they would a check box, so a multilined box lines up with the plain
// ones above and below it.
class CheckBoxLayoutStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_FrameLayoutItem)
            element = SE_CheckBoxLayoutItem;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

GvvMultilinedCheckBoxWithVariable::GvvMultilinedCheckBoxWithVariable(int labelWidth,
                                                                     const QString& text,
                                                                     QWidget* parent)
    : QFrame(parent), mCheckBox(new GvvCheckBoxWithVariable), mLabel(new QLabel(text)),
      mStyle(new CheckBoxLayoutStyle) {
    mLabel->setWordWrap(true);
    mLabel->setFixedWidth(labelWidth);

    QStyleOptionButton option;
    option.initFrom(mCheckBox);
    const QRect item =
        mCheckBox->style()->subElementRect(QStyle::SE_CheckBoxLayoutItem, &option, mCheckBox);
    int leftInset = 0;
    int rightInset = 0;
    // A style that gives no valid item rectangle leaves both insets at 0.
    if (item.isValid()) {
        // With a widget spanning 0 to 19 and an item spanning 2 to 16, the insets are 2 and 3, so
        // 5 pixels follow the box and 3 follow the label.
        leftInset = item.left() - option.rect.left();
        rightInset = option.rect.right() - item.right();
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mCheckBox, 0, Qt::AlignTop);
    layout->addSpacing(leftInset + rightInset);
    layout->addWidget(mLabel, 0, Qt::AlignTop);
    layout->addSpacing(rightInset);
    layout->addStretch();

    connect(mCheckBox, &QCheckBox::stateChanged, this,
            &GvvMultilinedCheckBoxWithVariable::stateChanged);
    connect(mCheckBox, &QCheckBox::toggled, this, &GvvMultilinedCheckBoxWithVariable::toggled);
    setStyle(mStyle);
}

GvvMultilinedCheckBoxWithVariable::~GvvMultilinedCheckBoxWithVariable() {
    // A widget does not own the style set on it. It is detached first, so the base destructor
    // never uses the deleted object.
    setStyle(nullptr);
    delete mStyle;
}

void GvvMultilinedCheckBoxWithVariable::mousePressEvent(QMouseEvent* event) {
    // The text toggles the box as a plain check box's text does.
    if (isEnabled() && mCheckBox->isEnabled() && mLabel->geometry().contains(event->pos())) {
        event->accept();
        mCheckBox->click();
    }
}
