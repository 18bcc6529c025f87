#pragma once

class GOTextBase;
class GrDefaultLogging;

// The finding of the font checks that report a text's font: one instance on the visitor's own
// record, with the font's name under "FontName" when that key is wanted. Nothing is filed for a
// text without font, without own record or with the record turned off.
class GOVFontNameFinding {
public:
    static void Log(GrDefaultLogging& logging, GOTextBase* textBase);
};
