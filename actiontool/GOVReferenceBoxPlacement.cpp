/*
 * Turns a placement into dictionary text and back, and gives the localized names of its page boxes
 * and anchors. The text goes through a dictionary of five keys, which the two string helpers write
 * to and read from memory streams. Names take two steps: a table maps the code to a message id,
 * and the string table maps that id to text. FillPlacementTextTables has to run before the name
 * lookups, and ClearPlacementTextTables makes them return empty strings again.
 */
#include "actiontool/GOVReferenceBoxPlacement.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/settings/GDictionaryText.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GText2BinStream.h"

#include <memory>

namespace {

// These spellings are part of the stored text: after a change to one of them, FromText would
// return false for placements stored earlier.
const GBuffer kReferenceBoxKey("ReferenceBox");
const GBuffer kReferenceBoxAnchorKey("ReferenceBoxAnchor");
const GBuffer kObjectsAnchorKey("ObjectsAnchor");
const GBuffer kXOffsetKey("XOffset");
const GBuffer kYOffsetKey("YOffset");

// The number texts come from the core, which prints and reads them the same way under every
// locale: a placement stored under a locale with a decimal comma must read back anywhere.
GString OffsetText(double offset) {
    // With %f an offset keeps six decimals: 12.5 becomes 12.500000, and 0.0000004 becomes 0.000000
    // and reads back as zero.
    return GString(GBuffer(offset, GBuffer("%f")), GAsciiEncodingGet(), true);
}

GString CodeText(int32_t code) {
    return GString(static_cast<int>(code));
}

const GStringTableBuiltInEntry kPageBoxTexts[] = {
    {200513, "media box"}, {200514, "crop box"}, {200515, "trim box"},
    {200516, "bleed box"}, {200517, "art box"},
};

struct CodeMessage {
    int32_t mCode;
    int32_t mMessage;
};

// The codes and message ids run in different orders (kArtBox is 3 but has the last id, 200517), so
// the id cannot be computed from the code.
const CodeMessage kPageBoxMessages[] = {
    {GOVReferenceBoxPlacement::kMediaBox, 200513}, {GOVReferenceBoxPlacement::kCropBox, 200514},
    {GOVReferenceBoxPlacement::kTrimBox, 200515},  {GOVReferenceBoxPlacement::kBleedBox, 200516},
    {GOVReferenceBoxPlacement::kArtBox, 200517},
};

const CodeMessage kAnchorMessages[] = {
    {GOVReferenceBoxPlacement::kCenter, 4309534},
    {GOVReferenceBoxPlacement::kLowerLeft, 4309535},
    {GOVReferenceBoxPlacement::kUpperLeft, 4309536},
    {GOVReferenceBoxPlacement::kLowerRight, 4309537},
    {GOVReferenceBoxPlacement::kUpperRight, 4309538},
    {GOVReferenceBoxPlacement::kCenterLeft, 4309539},
    {GOVReferenceBoxPlacement::kCenterTop, 4309540},
    {GOVReferenceBoxPlacement::kCenterRight, 4309541},
    {GOVReferenceBoxPlacement::kCenterBottom, 4309542},
};

using TextTable = GDict<int32_t, int32_t>;

// A static inside a function is built on first use, so the table does not depend on the order in
// which files initialize their globals.
std::unique_ptr<TextTable>& PageBoxTable() {
    static std::unique_ptr<TextTable> table;
    return table;
}

std::unique_ptr<TextTable>& AnchorTable() {
    static std::unique_ptr<TextTable> table;
    return table;
}

template <size_t N>
std::unique_ptr<TextTable> MakeTable(const CodeMessage (&entries)[N]) {
    auto table = std::make_unique<TextTable>();
    for (const CodeMessage& entry : entries)
        table->Set(entry.mCode, entry.mMessage);
    return table;
}

// Both a missing table and an unknown code give the empty string. Example: code 3 in the page-box
// table finds 200517, registered in English as "art box".
GString TextOf(const std::unique_ptr<TextTable>& table, int32_t code) {
    const int32_t* message = table ? table->Find(code) : nullptr;
    return message ? GetLocalizedString(*message) : GString();
}

} // namespace

void GOVReferenceBoxPlacement::ToText(GString& out) const {
    GDict<GBuffer, GString> dict(5);
    dict.Set(kReferenceBoxKey, CodeText(mReferenceBox));
    dict.Set(kReferenceBoxAnchorKey, CodeText(mReferenceBoxAnchor));
    dict.Set(kObjectsAnchorKey, CodeText(mObjectsAnchor));
    dict.Set(kXOffsetKey, OffsetText(mXOffset));
    dict.Set(kYOffsetKey, OffsetText(mYOffset));
    WriteDictionaryTextToString(dict, out);
}

bool GOVReferenceBoxPlacement::FromText(const GString& text) {
    GDict<GBuffer, GString> dict;
    if (!ReadDictionaryTextFromString(text, dict))
        return false;
    const GString* box = dict.Find(kReferenceBoxKey);
    const GString* boxAnchor = dict.Find(kReferenceBoxAnchorKey);
    const GString* objectsAnchor = dict.Find(kObjectsAnchorKey);
    const GString* x = dict.Find(kXOffsetKey);
    const GString* y = dict.Find(kYOffsetKey);
    // All five keys are checked before the first assignment, so a block that lacks one leaves the
    // placement as it was.
    if (!box || !boxAnchor || !objectsAnchor || !x || !y)
        return false;
    mReferenceBox = box->ToInt();
    mReferenceBoxAnchor = boxAnchor->ToInt();
    mObjectsAnchor = objectsAnchor->ToInt();
    mXOffset = x->ToDouble();
    mYOffset = y->ToDouble();
    return true;
}

void WriteDictionaryTextToString(const GDict<GBuffer, GString>& dict, GString& out) {
    // The inner scope flushes and then destroys the writer and its stream before the bytes are
    // decoded, so no text is left behind in a buffer.
    GBuffer bytes;
    {
        GMemoryOutStream target(&bytes);
        GText2BinStream writer(target, GUtf8EncodingGet());
        WriteDictionaryText(dict, writer);
        writer.Flush();
    }
    out = GString(bytes, GUtf8EncodingGet(), true);
}

bool ReadDictionaryTextFromString(const GString& text, GDict<GBuffer, GString>& dict) {
    // The reader must use the same encoding as this line. The bytes are a named local because the
    // stream reads from them until the function returns.
    const GBuffer units = text.Encode(GUnicodeEncodingGet());
    GMemoryInStream source(units);
    GBin2TextStream reader(source, GUnicodeEncodingGet());
    return ReadDictionaryText(dict, reader);
}

GString PageBoxText(int32_t box) {
    return TextOf(PageBoxTable(), box);
}

GString AnchorText(int32_t anchor) {
    return TextOf(AnchorTable(), anchor);
}

void FillPlacementTextTables() {
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kPageBoxTexts,
                        int32_t(sizeof kPageBoxTexts / sizeof kPageBoxTexts[0]), false);
    // A second call replaces the tables and frees the former ones.
    PageBoxTable() = MakeTable(kPageBoxMessages);
    AnchorTable() = MakeTable(kAnchorMessages);
}

void ClearPlacementTextTables() {
    // Only the code tables go; the texts registered with the string table are not withdrawn here.
    PageBoxTable().reset();
    AnchorTable().reset();
}
