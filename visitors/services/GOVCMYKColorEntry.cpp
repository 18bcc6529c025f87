/*
 * Converts one named CMYK colour to and from dictionary text, going through a temporary dictionary
 * both ways. Reading and writing share the five key constants, so changing one makes blocks
 * already stored lose that value when read. Components travel as "%f" text, so a value such as 1/3
 * comes back as 0.333333.
 */
#include "visitors/services/GOVCMYKColorEntry.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "visitors/services/GOVDictionaryStrings.h"

namespace {

const char* const kColorEntryNameKey = "Name";
const char* const kColorEntryCyanKey = "Cyan";
const char* const kColorEntryMagentaKey = "Magenta";
const char* const kColorEntryYellowKey = "Yellow";
const char* const kColorEntryBlackKey = "Black";

// Find gives null for an absent key, which becomes 0 here, so an incomplete block still yields a
// complete entry.
double ColorEntryComponent(const GDict<GString, GString>& dict, const char* key) {
    const GString* text = dict.Find(GString(key));
    return text ? text->ToDouble() : 0.0;
}

GString ColorEntryNumberText(double value) {
    return GString(GBuffer(value, GBuffer("%f")), GAsciiEncodingGet(), true);
}

} // namespace

GOVCMYKColorEntry::GOVCMYKColorEntry(const GString& name, double cyan, double magenta,
                                     double yellow, double black)
    : mName(name), mCyan(cyan), mMagenta(magenta), mYellow(yellow), mBlack(black) {}

GOVCMYKColorEntry GOVCMYKColorEntry::FromText(const GString& text) {
    GDict<GString, GString> dict(5);
    ReadDictionaryFromString(text, dict);
    GOVCMYKColorEntry entry;
    // The test keeps the default empty name when the key is absent; nothing tells the caller that
    // it was.
    if (const GString* name = dict.Find(GString(kColorEntryNameKey)))
        entry.mName = *name;
    entry.mCyan = ColorEntryComponent(dict, kColorEntryCyanKey);
    entry.mMagenta = ColorEntryComponent(dict, kColorEntryMagentaKey);
    entry.mYellow = ColorEntryComponent(dict, kColorEntryYellowKey);
    entry.mBlack = ColorEntryComponent(dict, kColorEntryBlackKey);
    return entry;
}

// The name goes in unchanged; only the numbers need turning into text first.
void GOVCMYKColorEntry::ToText(GString& out) const {
    GDict<GString, GString> dict(5);
    dict.Set(GString(kColorEntryNameKey), mName);
    dict.Set(GString(kColorEntryCyanKey), ColorEntryNumberText(mCyan));
    dict.Set(GString(kColorEntryMagentaKey), ColorEntryNumberText(mMagenta));
    dict.Set(GString(kColorEntryYellowKey), ColorEntryNumberText(mYellow));
    dict.Set(GString(kColorEntryBlackKey), ColorEntryNumberText(mBlack));
    WriteDictionaryToString(dict, out);
}
