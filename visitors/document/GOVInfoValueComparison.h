#pragma once

#include <cstdint>

class GName;
class GODocument;
class GString;
template <typename T>
class GTable;

// The string test shared by the document-information check and select: one of the six standard
// entries, read from the place a read source names, compared with a text, a pattern or a list.
class GOVInfoValueComparison {
public:
    // Info types 1 Title to 6 Creator.
    enum : int32_t { kFirstInfoType = 1, kLastInfoType = 6 };
    // Compare codes.
    enum : int32_t { kEquals = 1, kNotEquals = 2, kIsEmpty = 3, kContains = 4, kNotContains = 5 };
    // Read sources.
    enum : int32_t { kCurrent = 0, kXMP = 1, kInfo = 2, kBoth = 3, kEither = 4 };
    // Outcome of Evaluate.
    enum Outcome : int32_t { kFails = 0, kPasses = 1, kInconsistent = 2 };

    // The key of an info type; false for a type outside 1 to 6, which names no entry.
    static bool KeyOfInfoType(int32_t infoType, GName& key);

    // Items separated by commas; a double quote toggles a quoted part in which commas are kept,
    // two double quotes in a row give one double quote. Each item is trimmed of backspace, tab,
    // line feed, vertical tab, carriage return and space; the last item is kept even when empty,
    // so an empty text gives one empty item.
    static void SplitCompareList(const GString& text, GTable<GString>& items);

    // The test of a value: equals (case folded unless exact; as a whole-text regular expression
    // with regex, a pattern that does not compile matching nothing), does not equal, is empty,
    // contains one of the list's items, contains none; any other code never matches. matches,
    // when given, collects the compare string (equals) or every matching item (contains).
    static bool CompareInfoValue(const GString& value, const GString& compareString,
                                 bool exactMatch, int32_t compareCode, bool regularExpression,
                                 GTable<GString>* matches);

    // The entry read by the read source and tested: 3 needs equal Info and XMP texts (else
    // kInconsistent), 4 tries the Info text and then the XMP text. An info type outside 1 to 6
    // or a read source outside 0 to 4 fails.
    static Outcome Evaluate(GODocument& document, int32_t infoType, int32_t readFrom,
                            const GString& compareString, bool exactMatch, int32_t compareCode,
                            bool regularExpression, GTable<GString>* matches);
};
