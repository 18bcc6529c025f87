// Reads the input as a curves exchange file: the table of channel names and the table of curve
// texts, each text read as a tone curve. A refusal is a fine answer; what was read stays within
// the import's bounds and writes and reads back unchanged.
#include "core/encodings/GEncoding.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GText2BinStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/functions/GColorCurve.h"
#include "ui/paneframework/widgets/GMOvCurvesEditor.h"

#include <cstddef>
#include <cstdint>

namespace {

bool SameEntries(const GTable<GBuffer>& a, const GTable<GBuffer>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

// Entries that the ASCII writer keeps as they are: printable ASCII, tab and no line end.
bool PlainAscii(const GTable<GBuffer>& entries) {
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        const GBuffer& entry = entries[i];
        for (int32_t k = 0; k < entry.Length(); ++k) {
            const auto byte = static_cast<uint8_t>(entry.Data()[k]);
            if (byte >= 0x7F || (byte < 0x20 && byte != '\t'))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size > 1 << 20)
        return 0;
    GTable<GBuffer> names;
    GTable<GBuffer> texts;
    try {
        const GBuffer bytes(data, static_cast<int32_t>(size));
        GMemoryInStream input(bytes);
        GBufferedInStreamDecorator buffered(input, 1024);
        GBin2TextStream reader(buffered, GUtf8EncodingGet());
        GMOvCurvesEditor::ReadExchangeFile(reader, names, texts);
    } catch (const GException&) {
        return 0;
    }
    Check(names.GetCount() <= GMOvCurvesEditor::kMaxImportChannels);
    Check(texts.GetCount() <= GMOvCurvesEditor::kMaxImportChannels);
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        Check(texts[i].Length() <= GMOvCurvesEditor::kMaxImportEntryBytes);
        const GColorCurve curve = GColorCurve::FromText(texts[i]);
        // Eight numbers a segment: never more segments than a text of that length can hold.
        Check(curve.segments.GetCount() <= texts[i].Length() / 8 + 1);
    }

    if (!PlainAscii(names) || !PlainAscii(texts))
        return 0;
    GBuffer written;
    GMemoryOutStream output(&written);
    {
        GText2BinStream writer(output, GUtf8EncodingGet());
        GMOvCurvesEditor::WriteTable(writer, names);
        GMOvCurvesEditor::WriteTable(writer, texts);
        writer.Flush();
    }
    GTable<GBuffer> namesAgain;
    GTable<GBuffer> textsAgain;
    GMemoryInStream again(written);
    GBufferedInStreamDecorator bufferedAgain(again, 1024);
    GBin2TextStream readerAgain(bufferedAgain, GUtf8EncodingGet());
    GMOvCurvesEditor::ReadExchangeFile(readerAgain, namesAgain, textsAgain);
    Check(SameEntries(names, namesAgain));
    Check(SameEntries(texts, textsAgain));
    return 0;
}
