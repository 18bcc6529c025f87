#pragma once

#include <QString>
#include <QToolButton>

// The small "[ ]" pill beside a value that can take a variable; a click starts the choice.
class GvvSetVariableButton : public QToolButton {
    Q_OBJECT

public:
    explicit GvvSetVariableButton(QWidget* parent = nullptr);
    ~GvvSetVariableButton() override;

    QSize sizeHint() const override;

    static QString GetStyleSheetText();

    static constexpr int kMsgToolTip = 4400502;
};
