/*
 * Answers the slider hint for absolute positioning with the left button and leaves all other hints
 * to the proxied style.
 */
#include "ui/paneframework/widgets/AbsoluteJumpStyle.h"

AbsoluteJumpStyle::AbsoluteJumpStyle() = default;

AbsoluteJumpStyle::~AbsoluteJumpStyle() = default;

int AbsoluteJumpStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
