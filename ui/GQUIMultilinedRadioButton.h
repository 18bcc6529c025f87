#pragma once

#include <QWidget>

class QLabel;
class QRadioButton;

// A radio button whose text wraps over several lines of a given width: a radio button without
// text beside a word-wrapping label; a press on the label acts on the button. Callers check,
// group and read the inner radio button.
class GQUIMultilinedRadioButton : public QWidget {
    Q_OBJECT

public:
    GQUIMultilinedRadioButton(int width, const QString& text, QWidget* parent = nullptr);
    ~GQUIMultilinedRadioButton() override;

    QRadioButton* GetRadioButton() const { return mRadio; }
    QLabel* GetLabel() const { return mLabel; }

signals:
    void toggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRadioButton* mRadio;
    QLabel* mLabel;
};
