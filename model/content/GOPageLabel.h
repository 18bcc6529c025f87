#pragma once

#include "core/text/GString.h"

#include <cstdint>

class GADict;
class GADoc;

// The label of a page, or of a range of pages starting with one: a numbering style, a prefix
// and a number (the range's first number, or a single page's own number once read with its
// offset in the range).
class GOPageLabel {
public:
    enum NumberStyle : int32_t {
        kNoNumber = 0,
        kDecimal = 1,
        kUpperRoman = 2,
        kLowerRoman = 3,
        kUpperLetters = 4,
        kLowerLetters = 5,
    };

    GOPageLabel() = default;
    GOPageLabel(NumberStyle style, const GString& prefix, int32_t number);

    NumberStyle GetStyle() const { return mStyle; }
    const GString& GetPrefix() const { return mPrefix; }
    int32_t GetNumber() const { return mNumber; }
    void SetStyle(NumberStyle style) { mStyle = style; }
    void SetPrefix(const GString& prefix) { mPrefix = prefix; }
    void SetNumber(int32_t number) { mNumber = number; }

    bool operator==(const GOPageLabel& other) const;
    bool operator!=(const GOPageLabel& other) const { return !(*this == other); }
    // The next page's label continues this label's range: same style and prefix, number + 1.
    bool IsContinuedBy(const GOPageLabel& next) const;

    // The prefix followed by the number in the style. Roman numerals and letters have no form
    // for numbers below 1: such a number gives the prefix alone.
    GString GetText() const;

    // The label of the page `offset` pages into the range the dictionary starts: /S (a name),
    // /P (a text string) and /St (a number, else 1). A number that leaves the 32-bit range
    // with the offset raises GAExWrongObjectType.
    void ReadFrom(const GADict& labelDict, int32_t offset);
    // A new indirect /PageLabel dictionary with /S, /P and /St only where they say something.
    GADict WriteTo(const GADoc& doc) const;

private:
    NumberStyle mStyle = kNoNumber;
    GString mPrefix;
    int32_t mNumber = 1;
};
