/*
 * Stores lists of action ids in two text forms: one comma-separated string, and a table of quoted
 * values between two marker lines. Ids 12 and 7 become "12,7" in the first, and a line each in the
 * second. Both readers empty the output and then append through one bounded helper, so an overlong
 * stored list ends in an exception.
 */
#include "actiontool/GmtActionIDLists.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/streams/GText2BinStream.h"
#include "core/text/GString.h"

namespace {

constexpr const char* kBeginTable = "#BEGINTABLE";
constexpr const char* kEndTable = "#ENDTABLE";
constexpr int32_t kReadBufferSize = 1024;

void AppendBounded(GTable<int32_t>& out, int32_t id) {
    // A list of exactly the maximum length passes; the next id throws, and the ids appended before
    // it stay in out.
    if (out.GetCount() >= kGmtMaxStoredActionIDs)
        throw GCustomException(GException::kGeneral,
                               GString("A stored list of actions holds too many entries"));
    out.Append(id);
}

} // namespace

void ParseActionIDList(const GString& text, GTable<int32_t>& out) {
    out.RemoveAll();
    GTable<GString> pieces;
    text.Split(GString(","), pieces, false);
    for (int32_t i = 0; i < pieces.GetCount(); ++i)
        AppendBounded(out, pieces[i].ToInt());
}

void FormatActionIDList(const GTable<int32_t>& ids, GString& out) {
    out.Clear();
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        if (i > 0)
            out += GString(",");
        out += GString(ids[i]);
    }
}

void ReadActionIDTable(GInStream& input, GTable<int32_t>& out) {
    out.RemoveAll();
    GBufferedInStreamDecorator buffered(input, kReadBufferSize);
    GBin2TextStream reader(buffered, GAsciiEncodingGet());
    GString line;
    // An empty stream or another first line is no error: the list just stays empty.
    if (!reader.ReadTextLine(line) || line != GString(kBeginTable))
        return;
    GString value;
    for (;;) {
        // The writer ends the line after each value, so that has to be passed before the next
        // quote.
        reader.SkipWhitespace(true);
        if (!reader.ReadQuotedString(value))
            break;
        AppendBounded(out, value.ToInt());
    }
    // What follows the values is the end marker, or nothing that matters.
    reader.ReadTextLine(line);
}

void WriteActionIDTable(const GTable<int32_t>& ids, GOutStream& output) {
    GText2BinStream writer(output, GAsciiEncodingGet());
    writer.WriteChars(kBeginTable);
    writer.WriteLineEnd();
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        writer.WriteQuotedString(GString(ids[i]));
        writer.WriteLineEnd();
    }
    writer.WriteChars(kEndTable);
    writer.WriteLineEnd();
    writer.Flush();
}
