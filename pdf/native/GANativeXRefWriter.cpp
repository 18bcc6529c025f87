#include "pdf/native/GANativeXRefWriter.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/filters/GFlateEncode.h"
#include "pdf/filters/GPNGUpEncode.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <algorithm>
#include <climits>

namespace {

// "File's EOF, offset, mark or size is too large": a value the section cannot hold.
constexpr int32_t kGANativeXRefWriterTooLarge = 40036;
constexpr int64_t kMaxTableValue = 9999999999LL;
// Held bytes are passed on in pieces of about this size.
constexpr int32_t kChunk = 65536;

void AppendPadded(GBuffer& line, int64_t value, int32_t digits) {
    char text[24];
    int32_t at = static_cast<int32_t>(sizeof text);
    do {
        text[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
        --digits;
    } while (value > 0);
    for (; digits > 0; --digits)
        text[--at] = '0';
    line.Append(text + at, static_cast<int32_t>(sizeof text) - at);
}

GBuffer GANativeXRefWriterDecimal(int64_t value) {
    return GBuffer(static_cast<long long>(value));
}

int32_t BytesFor(uint64_t value) {
    int32_t bytes = 1;
    while (bytes < 8 && (value >> (8 * bytes)) != 0)
        ++bytes;
    return bytes;
}

// The value as the dictionary stores it, unresolved; null when absent or null.
GAObjectNativeImp* StoredValue(GADictNativeImp& dict, const GName& key) {
    for (int32_t slot = dict.NextSlot(0); slot >= 0; slot = dict.NextSlot(slot + 1)) {
        if (dict.KeyAtSlot(slot) == key) {
            GAObjectImp* stored = dict.StoredAtSlot(slot);
            if (!stored || stored->GetType() == GAObjectImp::kNull)
                return nullptr;
            return GAObjectNativeImp::FromObject(stored);
        }
    }
    return nullptr;
}

} // namespace

int32_t GANativeXRefWriter::PresentCount(const std::vector<Entry>& entries) {
    for (size_t n = entries.size(); n > 0; --n) {
        if (entries[n - 1].mFlags & kPresent)
            return static_cast<int32_t>(n);
    }
    return 0;
}

int64_t GANativeXRefWriter::WriteXRefTable(GOutStream& out, const std::vector<Entry>& entries,
                                           int32_t& entryCount) {
    entryCount = PresentCount(entries);
    GBuffer text("xref\r");
    int64_t written = 0;
    int32_t n = 0;
    while (n < entryCount) {
        if (!(entries[n].mFlags & kPresent)) {
            ++n;
            continue;
        }
        int32_t end = n;
        while (end < entryCount && (entries[end].mFlags & kPresent))
            ++end;
        text += GANativeXRefWriterDecimal(n);
        text += " ";
        text += GANativeXRefWriterDecimal(end - n);
        text += "\r";
        for (; n < end; ++n) {
            const Entry& entry = entries[n];
            if (entry.mValue < 0 || entry.mValue > kMaxTableValue)
                throw GSimpleException(kGANativeXRefWriterTooLarge);
            AppendPadded(text, entry.mValue, 10);
            text += " ";
            AppendPadded(text, entry.mGeneration, 5);
            text += (entry.mFlags & kInUse) ? " n\r\n" : " f\r\n";
            if (text.Length() >= kChunk) {
                written += out.Write(text);
                text.SetLength(0);
            }
        }
    }
    written += out.Write(text);
    return written;
}

int64_t GANativeXRefWriter::WriteEnd(GOutStream& out, int64_t startXRef) {
    GBuffer text("\rstartxref\r");
    text += GANativeXRefWriterDecimal(startXRef);
    text += "\r%%EOF\r\n";
    return out.Write(text);
}

int64_t GANativeXRefWriter::WriteTrailer(GOutStream& out, GADictNativeImp& trailer,
                                         int64_t startXRef,
                                         const GAObjectNativeImp::RenumberTable* renumber) {
    int64_t written = out.Write(GBuffer("trailer\r"));
    written += trailer.WriteBody(out, renumber);
    return written + WriteEnd(out, startXRef);
}

int64_t GANativeXRefWriter::WriteSizeOnlyTrailer(GOutStream& out, int64_t startXRef, int64_t size) {
    GBuffer text("trailer\r\r<< /Size ");
    text += GANativeXRefWriterDecimal(size);
    text += "\r>>";
    const int64_t written = out.Write(text);
    return written + WriteEnd(out, startXRef);
}

void GANativeXRefWriter::PrepareMainTrailer(const GADict& trailer, int64_t prev, int64_t size) {
    const GADoc doc = trailer.GetDoc();
    trailer.Remove("XRefStm");
    // The trailer of a file read through a cross-reference stream is that stream's dictionary:
    // its own keys describe data that a table does not have.
    const GAObject type = trailer.Get("Type");
    if (type.GetType() == GAObjectImp::kName && GAName(type).GetValue() == GBuffer("XRef")) {
        for (const char* key : {"Type", "W", "Index", "Filter", "DecodeParms", "Length", "F",
                                "FFilter", "FDecodeParms", "DL"})
            trailer.Remove(key);
    }
    if (prev != 0)
        trailer.Put("Prev", GANumber(doc, static_cast<double>(prev), GAObjectImp::kCreateDirect));
    else
        trailer.Remove("Prev");
    trailer.Put("Size", GANumber(doc, static_cast<double>(size), GAObjectImp::kCreateDirect));
}

void GANativeXRefWriter::StreamFieldWidths(const std::vector<Entry>& entries, int32_t& h,
                                           int32_t& u) {
    uint64_t largest = 0;
    uint16_t largestGeneration = 0;
    for (const Entry& entry : entries) {
        if (!(entry.mFlags & kPresent))
            continue;
        largest = std::max(largest, static_cast<uint64_t>(entry.mValue));
        largestGeneration = std::max(largestGeneration, entry.mGeneration);
    }
    h = BytesFor(largest);
    u = largestGeneration > 255 ? 2 : 1;
}

int64_t GANativeXRefWriter::WriteXRefStream(GOutStream& out, const StreamSection& section,
                                            std::vector<Entry>& entries, GADictNativeImp* trailer,
                                            const GAObjectNativeImp::RenumberTable* renumber) {
    if (section.mPosition < 0)
        throw GSimpleException(kGANativeXRefWriterTooLarge);
    if (entries.size() <= section.mNumber)
        entries.resize(static_cast<size_t>(section.mNumber) + 1, kAbsent);
    entries[section.mNumber] = Entry{kInUse | kPresent, 0, section.mPosition};

    const int32_t count = PresentCount(entries);
    const int64_t size =
        section.mSize >= 0 ? section.mSize : std::max<int64_t>(count, section.mMinimumSize);
    int32_t h = 1;
    int32_t u = 1;
    StreamFieldWidths(entries, h, u);
    const int32_t columns = 1 + h + u;

    GBuffer index;
    int64_t rows = 0;
    for (int32_t n = 0; n < count;) {
        if (!(entries[n].mFlags & kPresent)) {
            ++n;
            continue;
        }
        int32_t end = n;
        while (end < count && (entries[end].mFlags & kPresent))
            ++end;
        index += " ";
        index += GANativeXRefWriterDecimal(n);
        index += " ";
        index += GANativeXRefWriterDecimal(end - n);
        rows += end - n;
        n = end;
    }
    if (rows * columns > INT32_MAX)
        throw GSimpleException(2451);

    GBuffer data;
    data.Reserve(static_cast<int32_t>(rows * columns));
    for (int32_t n = 0; n < count; ++n) {
        const Entry& entry = entries[n];
        if (!(entry.mFlags & kPresent))
            continue;
        const uint8_t type = (entry.mFlags & kCompressed) ? 2 : (entry.mFlags & kInUse) ? 1 : 0;
        data.AppendByte(type);
        const uint64_t value = static_cast<uint64_t>(entry.mValue);
        for (int32_t b = h - 1; b >= 0; --b)
            data.AppendByte(static_cast<uint8_t>(value >> (8 * b)));
        if (u == 2)
            data.AppendByte(static_cast<uint8_t>(entry.mGeneration >> 8));
        data.AppendByte(static_cast<uint8_t>(entry.mGeneration));
    }

    GBuffer encoded;
    {
        GMemoryInStream rowSource(data);
        GPNGUpEncode predicted(rowSource, columns, 1, 8);
        GFlateEncode deflated(predicted, GFlateEncode::kDefaultLevel);
        GBuffer piece;
        while (deflated.Read(piece, kChunk) > 0)
            encoded += piece;
    }

    int64_t written = 0;
    GBuffer head(GANativeXRefWriterDecimal(section.mNumber));
    head += " 0 obj\r<<";
    written += out.Write(head);
    if (trailer && !section.mFirstPage) {
        for (const char* key : {"Root", "Info", "Encrypt", "ID"}) {
            GAObjectNativeImp* value = StoredValue(*trailer, key);
            if (!value)
                continue;
            GBuffer keyText(" /");
            keyText += key;
            written += out.Write(keyText);
            written += value->Write(out, renumber);
        }
    }
    GBuffer text(" /Type /XRef /Size ");
    text += GANativeXRefWriterDecimal(size);
    text += " /W\r[ 1 ";
    text += GANativeXRefWriterDecimal(h);
    text += " ";
    text += GANativeXRefWriterDecimal(u);
    text += "\r] /Index\r[";
    text += index;
    text += "\r]";
    if (section.mPrev != 0 && !section.mFirstPage) {
        text += " /Prev ";
        text += GANativeXRefWriterDecimal(section.mPrev);
    }
    text += " /Filter /FlateDecode /DecodeParms\r<< /Predictor 12 /Columns ";
    text += GANativeXRefWriterDecimal(columns);
    text += "\r>> /Length ";
    text += GANativeXRefWriterDecimal(encoded.Length());
    text += "\r>>\rstream\n";
    written += out.Write(text);
    written += out.Write(encoded);
    written += out.Write(GBuffer("\nendstream\rendobj"));
    return written + WriteEnd(out, section.mStartXRef);
}
