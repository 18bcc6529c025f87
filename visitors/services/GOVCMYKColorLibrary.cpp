/*
 * Keeps an ordered table of named CMYK colours and converts it to text and back. Writing nests
 * three layers: an entry becomes dictionary text, that text is escaped and quoted as one line of
 * an ASCII table, and the table becomes a value of the outer dictionary. Reading peels the layers
 * off in the reverse order, so a change to one direction needs its counterpart in the other.
 * Lookups by name run through one linear search, which the editing methods also use to find the
 * holder of a name.
 */
#include "visitors/services/GOVCMYKColorLibrary.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GUnicodeForm.h"
#include "core/text/GUtf16Units.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/services/GOVDictionaryStrings.h"
#include "visitors/services/GOVLibraryColor.h"

namespace {

const char* const kLibraryNameKey = "LibraryName";
const char* const kLibraryDataKey = "LibraryData";
const char* const kTableBegin = "#BEGINTABLE";
const char* const kTableEnd = "#ENDTABLE";

const char kColorTableHexDigits[] = "0123456789ABCDEF";

void AppendColorTableUnitEscape(GBuffer& out, char16_t unit) {
    char escape[6] = {'\\',
                      'u',
                      kColorTableHexDigits[(unit >> 12) & 0xF],
                      kColorTableHexDigits[(unit >> 8) & 0xF],
                      kColorTableHexDigits[(unit >> 4) & 0xF],
                      kColorTableHexDigits[unit & 0xF]};
    out.Append(escape, 6);
}

// The escaped, quoted entry block as ASCII bytes: units outside ASCII become \uXXXX.
void AppendColorTableString(GBuffer& out, GString block) {
    block.EscapeAndQuote();
    const GUnicodeForm form(block);
    for (int32_t i = 0; i < form.Units(); ++i) {
        const char16_t unit = GUnitAt(form.Data(), i);
        if (unit < 0x80) {
            const char byte = static_cast<char>(unit);
            out.Append(&byte, 1);
        } else {
            AppendColorTableUnitEscape(out, unit);
        }
    }
}

// Accepts lower-case digits too, although the writer produces upper case; -1 marks a unit that is
// no hex digit.
int32_t ColorTableHexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    return -1;
}

// Undoes the \uXXXX escapes of a quoted string just read. The reader keeps the escapes it does
// not know as they stand, and the entry block's own escapes (\\, \", \n, \t) are still in
// place, so a backslash always starts a pair: \u with four hex digits is a unit outside ASCII,
// any other pair is copied as it is.
GString DecodeColorTableString(const GString& read) {
    const GUnicodeForm form(read);
    const int32_t count = form.Units();
    GBuffer units;
    units.Reserve(form.Get().Length());
    for (int32_t i = 0; i < count; ++i) {
        char16_t unit = GUnitAt(form.Data(), i);
        // A lone backslash at the very end has no partner and falls through to be copied.
        if (unit == u'\\' && i + 1 < count) {
            const char16_t next = GUnitAt(form.Data(), i + 1);
            int32_t value = 0;
            // The last digit sits at i + 5, so that index must exist: an escape that fills a
            // 6-unit string has i = 0 and 5 < 6. A shorter one is treated as an ordinary pair.
            bool escape = next == u'u' && i + 5 < count;
            for (int32_t k = 0; escape && k < 4; ++k) {
                const int32_t digit = ColorTableHexValue(GUnitAt(form.Data(), i + 2 + k));
                // A bad digit ends the loop, and the half-built value is then ignored.
                escape = digit >= 0;
                value = value * 16 + digit;
            }
            if (escape) {
                unit = static_cast<char16_t>(value);
                // Five here and one from the loop step pass all six units of the escape.
                i += 5;
            } else {
                // Both units of the pair are consumed together. Otherwise the second backslash of
                // an escaped backslash followed by "u0041" would be taken for the start of an
                // escape.
                units.Append(&unit, 2);
                unit = next;
                ++i;
            }
        }
        units.Append(&unit, 2);
    }
    return GString(units, GUnicodeEncodingGet(), true);
}

} // namespace

GOVCMYKColorLibrary::GOVCMYKColorLibrary() : mName(GetLocalizedString(kDefaultNameMessage)) {}

GOVCMYKColorLibrary::GOVCMYKColorLibrary(const GString& block) {
    GDict<GString, GString> dict(5);
    ReadDictionaryFromString(block, dict);
    const GString* name = dict.Find(GString(kLibraryNameKey));
    mName = name ? *name : GetLocalizedString(kDefaultNameMessage);
    if (const GString* data = dict.Find(GString(kLibraryDataKey))) {
        // The buffer and the stream are declared before the reader, so they outlive it while the
        // table is read.
        const GBuffer ascii = data->Encode(GAsciiEncodingGet());
        GMemoryInStream source(ascii);
        GBin2TextStream reader(source, GAsciiEncodingGet());
        ReadTable(reader);
    }
}

GOVCMYKColorLibrary::~GOVCMYKColorLibrary() = default;

void GOVCMYKColorLibrary::ReadTable(GBin2TextStream& reader) {
    RemoveAll();
    GString line;
    if (!reader.ReadTextLine(line) || line != GString(kTableBegin))
        return;
    GString read;
    for (;;) {
        reader.SkipWhitespace(true);
        // Anything but a quoted string ends the table, normally the "#ENDTABLE" line.
        if (!reader.ReadQuotedString(read))
            break;
        // Appended directly rather than through SetColor, so entries with equal names survive a
        // round trip in their order.
        mEntries.Append(GOVCMYKColorEntry::FromText(DecodeColorTableString(read)));
        // Drops the rest of the entry's line. The result can be ignored, because at the end of the
        // text the next quoted read fails and ends the loop.
        reader.ReadTextLine(line);
    }
    // The closing line, when it is there, is consumed with its line end.
    reader.ReadTextLine(line);
}

void GOVCMYKColorLibrary::ToText(GString& out) const {
    GBuffer table;
    const char lineEnd[] = "\r\n";
    // The lengths are counted by hand, without the terminating zero: 11 for "#BEGINTABLE" and 9
    // for "#ENDTABLE" below. Changing a marker means changing its count.
    table.Append(kTableBegin, 11);
    table.Append(lineEnd, 2);
    GString block;
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        mEntries[i].ToText(block);
        AppendColorTableString(table, block);
        table.Append(lineEnd, 2);
    }
    table.Append(kTableEnd, 9);
    table.Append(lineEnd, 2);

    GDict<GString, GString> dict(5);
    dict.Set(GString(kLibraryNameKey), mName);
    dict.Set(GString(kLibraryDataKey), GString(table, GAsciiEncodingGet(), true));
    WriteDictionaryToString(dict, out);
}

// With the names A, B, A a search for A gives 0; the entry at 2 is reachable by index only, until
// the first A is removed.
int32_t GOVCMYKColorLibrary::IndexOf(const GString& name) const {
    for (int32_t i = 0; i < mEntries.GetCount(); ++i)
        if (mEntries[i].mName == name)
            return i;
    return -1;
}

// Leaves the output untouched when the name is absent.
bool GOVCMYKColorLibrary::FindColor(const GString& name, GOVCMYKColorEntry& out) const {
    const int32_t index = IndexOf(name);
    if (index < 0)
        return false;
    out = mEntries[index];
    return true;
}

bool GOVCMYKColorLibrary::SetColor(const GString& name, double cyan, double magenta, double yellow,
                                   double black) {
    return SetColor(GOVCMYKColorEntry(name, cyan, magenta, yellow, black));
}

bool GOVCMYKColorLibrary::SetColor(const GOVCMYKColorEntry& entry) {
    const int32_t index = IndexOf(entry.mName);
    if (index < 0) {
        mEntries.Append(entry);
        return true;
    }
    // Replacing in place keeps the order, so indexes held by a caller still point to the same
    // names.
    mEntries[index] = entry;
    return false;
}

void GOVCMYKColorLibrary::ReplaceAt(int32_t index, const GOVCMYKColorEntry& entry) {
    if (index < 0 || index >= mEntries.GetCount())
        return;
    const int32_t holder = IndexOf(entry.mName);
    // Keeping the name an entry already has is allowed, since the holder is then the index itself.
    // With A, B, A, giving index 1 the name A is refused because the holder is 0.
    if (holder >= 0 && holder != index)
        return;
    mEntries[index] = entry;
}

void GOVCMYKColorLibrary::RemoveAt(int32_t index) {
    if (index >= 0 && index < mEntries.GetCount())
        mEntries.RemoveAt(index);
}

void GOVCMYKColorLibrary::RemoveAll() {
    mEntries.RemoveAll();
}

void GOVCMYKColorLibrary::GetColorNames(GTable<GString>& out) const {
    // Position i of the result matches index i of GetColor and CreateLibraryColor.
    out.Resize(mEntries.GetCount());
    for (int32_t i = 0; i < mEntries.GetCount(); ++i)
        out[i] = mEntries[i].mName;
}

// The index is not checked here: it must lie in 0..GetColorCount() - 1.
std::unique_ptr<GOVLibraryColor> GOVCMYKColorLibrary::CreateLibraryColor(int32_t index) const {
    const GOVCMYKColorEntry& entry = mEntries[index];
    const GOColorSpec spec(
        GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
        std::make_unique<GOCMYKValue>(entry.mCyan, entry.mMagenta, entry.mYellow, entry.mBlack));
    return std::make_unique<GOVLibraryColor>(entry.mName, spec);
}

// The result is never null, so a caller has to recognise an absent name by the invalid colour, not
// by the pointer.
std::unique_ptr<GOVLibraryColor> GOVCMYKColorLibrary::FindLibraryColor(const GString& name) const {
    const int32_t index = IndexOf(name);
    if (index < 0)
        return std::make_unique<GOVLibraryColor>(GString(), GOColorSpec());
    return CreateLibraryColor(index);
}
