#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <QString>

#include <cstdint>

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QLabel;

// The page-label fix: numbering style, prefix and start value, each behind its own switch. The
// start may be typed as a decimal number or in the chosen style; the pane shows the other
// notation beside it and stores the number.
class GMOvChangePageLabels : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePageLabels(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePageLabels() override;

    // Recomputes the preview and writes "Start" (0 while the start switch is off).
    void UpdateStart();

    // n > 0: the letter of (n - 1) mod 26 repeated (n - 1) / 26 + 1 times. At most maxLength
    // letters are made, so that a huge number cannot make a huge text.
    static QString LettersFromNumber(int32_t number, bool upperCase, int32_t maxLength = 11);
    // One letter repeated: its position plus 1, plus 26 for every repetition; 0 otherwise.
    static int32_t NumberFromLetters(const QString& text, bool upperCase);
    // A roman numeral read group by group; 0 when anything is left over.
    static int32_t NumberFromRoman(const QString& text, bool upperCase);

private:
    GvvCheckBoxWithVariable* mStyleActive;
    QComboBox* mStyle;
    GvvCheckBoxWithVariable* mStartActive;
    GvvLineEditWithVariable* mStart;
    QLabel* mPreview;
};
