#pragma once

#include <QDoubleSpinBox>

// A number field with a very wide range that takes a decimal comma as a point and rates its text
// against the canonical form of the number. Cleared, it shows no text until it gets the focus.
class GQUIDoubleSpinBox : public QDoubleSpinBox {
public:
    explicit GQUIDoubleSpinBox(QWidget* parent = nullptr);
    ~GQUIDoubleSpinBox() override;

    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;
    void clear() override;

    bool IsCleared() const { return mCleared; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool mCleared = false;
};
