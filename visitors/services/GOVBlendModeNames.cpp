/*
 * Translates between PDF blend-mode names and their localized texts, and lists the names on offer.
 * The display table is filled from the message table, and the reverse table is derived from it, so
 * asking for a name by its text first builds both. All three tables are function-local statics,
 * built on the first call that needs them and handed out by constant reference.
 */
#include "visitors/services/GOVBlendModeNames.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

#include <cstdint>

namespace {

// This order is the one callers of GetBlendModeNames see; it is independent of the order of the
// message entries below.
const char* const kBlendModeListNames[] = {
    "Normal",     "Multiply",   "Screen",    "Overlay",    "Darken",     "Lighten",
    "ColorDodge", "ColorBurn",  "HardLight", "SoftLight",  "Difference", "Exclusion",
    "Hue",        "Saturation", "Color",     "Luminosity",
};

struct BlendModeText {
    const char* name;
    int32_t message;
};

// The names and the messages of their shown texts, in the order the display table is filled.
const BlendModeText kBlendModeTexts[] = {
    {"Compatible", 492276}, {"Normal", 492260},     {"Multiply", 492261},  {"Screen", 492262},
    {"Difference", 492263}, {"Darken", 492264},     {"Lighten", 492265},   {"ColorDodge", 492266},
    {"ColorBurn", 492267},  {"Exclusion", 492268},  {"HardLight", 492269}, {"Overlay", 492270},
    {"SoftLight", 492271},  {"Luminosity", 492272}, {"Hue", 492273},       {"Saturation", 492274},
    {"Color", 492275},
};

GBuffer BlendModeNameBuffer(const char* name) {
    return GBuffer(name);
}

const GDict<GBuffer, GString>& BlendModeDisplayTable() {
    static const GDict<GBuffer, GString> table = [] {
        GDict<GBuffer, GString> texts(int32_t(sizeof kBlendModeTexts / sizeof kBlendModeTexts[0]));
        for (const BlendModeText& entry : kBlendModeTexts)
            texts.Set(BlendModeNameBuffer(entry.name), GetLocalizedString(entry.message));
        return texts;
    }();
    return table;
}

// The reverse of the display table, visited in slot order: of two names with one text, the one
// visited last wins.
const GDict<GString, GBuffer>& BlendModeNameTable() {
    static const GDict<GString, GBuffer> table = [] {
        const GDict<GBuffer, GString>& texts = BlendModeDisplayTable();
        GDict<GString, GBuffer> names(texts.Count());
        // Walks all slots of the hash table, used or not, so empty ones have to be skipped before
        // their key and value are read.
        for (int32_t slot = 0; slot < texts.SlotCount(); ++slot)
            if (texts.IsUsed(slot))
                names.Set(texts.ValueAt(slot), texts.KeyAt(slot));
        return names;
    }();
    return table;
}

} // namespace

const GTable<GBuffer>& GetBlendModeNames() {
    static const GTable<GBuffer> names = [] {
        GTable<GBuffer> list;
        for (const char* name : kBlendModeListNames)
            list.Append(BlendModeNameBuffer(name));
        return list;
    }();
    return names;
}

GString BlendModeDisplayName(const GBuffer& name) {
    // Known names, "Compatible" among them, get their localized text; the fallback below keeps an
    // unfamiliar name visible instead of failing.
    if (const GString* text = BlendModeDisplayTable().Find(name))
        return *text;
    return GString(name, GPDFDocEncodingGet(), true);
}

// Expects a text in the language the tables were built in, because the match is on the whole
// stored text. "Compatible" can be returned although it is not in the offered list, and a name
// shown through the fallback comes back as "Normal".
GBuffer BlendModeFromDisplayName(const GString& text) {
    if (const GBuffer* name = BlendModeNameTable().Find(text))
        return *name;
    return BlendModeNameBuffer("Normal");
}
