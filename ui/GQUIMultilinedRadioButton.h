#pragma once

#include <QWidget>

class QLabel;
class QMouseEvent;
class QRadioButton;
class QString;

// A radio button whose text wraps within a given width: a text-less radio button beside a
// word-wrapping label, both at the top. A press on the label acts on the button.
class GQUIMultilinedRadioButton : public QWidget {
    Q_OBJECT
public:
    GQUIMultilinedRadioButton(int width, const QString& text, QWidget* parent = nullptr);
    ~GQUIMultilinedRadioButton() override;

    // To check it, group it with other radio buttons and read its state.
    QRadioButton* GetRadioButton() const { return mRadioButton; }
    QLabel* GetLabel() const { return mLabel; }

signals:
    void toggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRadioButton* mRadioButton;
    QLabel* mLabel;
};
