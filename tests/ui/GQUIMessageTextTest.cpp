#include "ui/GQUIMessageText.h"

#include <gtest/gtest.h>

namespace {

QString Letters(int n, char letter = 'a') {
    return QString(n, QLatin1Char(letter));
}

TEST(GQUIMessageTextTest, BreaksOnlyPastColumnEighty) {
    struct Case {
        const char* name;
        QString text;
        QString wrapped;
    } cases[] = {
        {"long word stays whole", Letters(100), Letters(100)},
        {"space at 81 becomes the break", Letters(80) + " " + Letters(5, 'b'),
         Letters(80) + "\n" + Letters(5, 'b')},
        {"space at 80 does not break", Letters(79) + " " + Letters(5, 'b'),
         Letters(79) + " " + Letters(5, 'b')},
        {"first space past 80", Letters(50) + " " + Letters(40, 'b') + " c d",
         Letters(50) + " " + Letters(40, 'b') + "\nc d"},
        {"tab is white space", Letters(85) + "\tx", Letters(85) + "\nx"},
        {"slash stays on the first line", "/" + Letters(79) + "/" + Letters(3, 'b') + "/cc",
         "/" + Letters(79) + "/\n" + Letters(3, 'b') + "/cc"},
        {"backslash", "C:\\" + Letters(82) + "\\x", "C:\\" + Letters(82) + "\\\nx"},
        {"punctuation", Letters(81) + ",b", Letters(81) + ",\nb"},
        {"every line counts anew", Letters(80) + "\n" + Letters(79) + " x",
         Letters(80) + "\n" + Letters(79) + " x"},
        {"second line wraps too", Letters(81) + " " + Letters(81, 'b') + " c",
         Letters(81) + "\n" + Letters(81, 'b') + "\nc"},
        {"line ends", "a\r\nb\rc", "a\nb\nc"},
        {"trimmed first", " \r\n\ttext\r\n \r", "text"},
        {"CR LF counts as one break", Letters(70) + "\r\n" + Letters(70) + " x",
         Letters(70) + "\n" + Letters(70) + " x"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.wrapped, WrapMessageText(c.text));
    }
}

} // namespace
