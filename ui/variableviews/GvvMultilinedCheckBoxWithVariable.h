#pragma once

#include <QFrame>
#include <QString>

class GvvCheckBoxWithVariable;
class QLabel;
class QProxyStyle;

// A check box with variable whose long text wraps in a label of fixed width; clicking the text
// toggles the box as with a plain check box. Panes bind the inner box, not the frame.
class GvvMultilinedCheckBoxWithVariable : public QFrame {
    Q_OBJECT

public:
    GvvMultilinedCheckBoxWithVariable(int labelWidth, const QString& text,
                                      QWidget* parent = nullptr);
    ~GvvMultilinedCheckBoxWithVariable() override;

    GvvCheckBoxWithVariable* GetCheckBox() const { return mCheckBox; }
    QLabel* GetLabel() const { return mLabel; }

signals:
    void stateChanged(int state);
    void toggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    GvvCheckBoxWithVariable* mCheckBox;
    QLabel* mLabel;
    QProxyStyle* mStyle;
};
