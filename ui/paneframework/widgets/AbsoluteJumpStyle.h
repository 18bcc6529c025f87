#pragma once

#include <QProxyStyle>

// A click on a slider's groove puts the handle where the click was, instead of paging towards it.
class AbsoluteJumpStyle : public QProxyStyle {
public:
    AbsoluteJumpStyle();
    ~AbsoluteJumpStyle() override;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
