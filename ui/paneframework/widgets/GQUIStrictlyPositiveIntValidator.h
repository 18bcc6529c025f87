#pragma once

#include <QRegExpValidator>
#include <QValidator>

// Whole numbers from 1 up, with optional blanks, plus sign and leading zeros; what is left
// unfinished becomes "1".
class GQUIStrictlyPositiveIntValidator : public QValidator {
public:
    explicit GQUIStrictlyPositiveIntValidator(QObject* parent = nullptr);
    ~GQUIStrictlyPositiveIntValidator() override;

    State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;

private:
    QRegExpValidator mPattern;
};
