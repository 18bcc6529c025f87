#include "ui/GQUIStringTable.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GText2BinStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kBeginTable = "#BEGINTABLE";
constexpr const char* kEndTable = "#ENDTABLE";

std::u16string Units(const GString& text) {
    GBuffer bytes;
    text.EncodeInto(bytes, GUnicodeEncodingGet());
    std::u16string units(static_cast<size_t>(bytes.Length() / 2), u'\0');
    if (!units.empty())
        std::memcpy(&units[0], bytes.Data(), units.size() * 2);
    return units;
}

GString TextOfUnits(const std::u16string& units) {
    return GString(units.data(), static_cast<int>(units.size() * 2), GUnicodeEncodingGet(), true);
}

std::u16string Quoted(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8 + 2);
    out += u'"';
    for (const char16_t unit : text) {
        switch (unit) {
        case u'\t':
            out += u"\\t";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        default:
            out += unit;
        }
    }
    out += u'"';
    return out;
}

// The entry of a line that starts with a quote; false when the quote is never closed.
bool Unquote(const std::u16string& line, size_t start, std::u16string& out) {
    out.clear();
    for (size_t i = start + 1; i < line.size(); ++i) {
        const char16_t unit = line[i];
        if (unit == u'"')
            return true;
        if (unit != u'\\') {
            out += unit;
            continue;
        }
        if (++i == line.size()) {
            out += u'\\';
            return false;
        }
        switch (line[i]) {
        case u'"':
        case u'\'':
        case u'\\':
            out += line[i];
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        default:
            out += u'\\';
            out += line[i];
        }
    }
    return false;
}

} // namespace

GBuffer WriteStringTableBytes(const GTable<GString>& table) {
    GBuffer bytes;
    {
        GMemoryOutStream memory(&bytes);
        GText2BinStream writer(memory, GUnicodeEncodingGet());
        writer.WriteChars(kBeginTable);
        writer.WriteLineEnd();
        for (int32_t i = 0; i < table.GetCount(); ++i) {
            writer.WriteString(TextOfUnits(Quoted(Units(table[i]))));
            writer.WriteLineEnd();
        }
        writer.WriteChars(kEndTable);
        writer.WriteLineEnd();
        writer.Flush();
    }
    return bytes;
}

void WriteStringTable(const GTable<GString>& table, GString& out) {
    out.Assign(WriteStringTableBytes(table), GUnicodeEncodingGet(), true);
}

void ReadStringTable(GBin2TextStream& reader, GTable<GString>& table) {
    table.RemoveAll();
    GString word;
    if (!reader.ReadWord(word) || word != GString(kBeginTable))
        return;
    reader.SkipWhitespace(true);
    GString line;
    std::u16string entry;
    for (;;) {
        reader.SkipWhitespace(false);
        if (!reader.ReadTextLine(line))
            break;
        const std::u16string units = Units(line);
        if (units.empty() || units[0] != u'"' || !Unquote(units, 0, entry))
            break;
        table.Append(TextOfUnits(entry));
    }
}
