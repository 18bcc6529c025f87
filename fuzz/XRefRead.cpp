// Reads cross-reference data from the input: either the whole input as a PDF file through the
// section walk, or (first byte 'W') the fields of one cross-reference stream and its decoded
// data. Only the reader's own errors may end a run.
//
// Stream layout after 'W': three width bytes (signed), a Size byte times 1000, a count of index
// numbers and that many (first, count) byte pairs, then the data.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GANativeXRefParser.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/pdf/native/GADefaultDocFactoryScope.h"
#include "tests/pdf/objects/GAMemoryPDFFile.h"

#include <cstdint>
#include <string>

namespace {

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        // Cross-reference stream data is decoded through the default document factory.
        static const GADefaultDocFactoryScope factory;
        return true;
    }();
    (void)started;
}

void CheckTable(GAXRefOriginal& xref) {
    const GTable<int64_t>& offsets = xref.GetSectionOffsets();
    for (int32_t i = 1; i < offsets.GetCount(); ++i)
        Check(offsets[i - 1] < offsets[i]);
    GTable<GAObjectId> free;
    xref.GetFreeList(free);
    for (int32_t i = 0; i < free.GetCount(); ++i)
        Check(!xref.IsInUse(free[i]));
}

// What the walk left in the table, and the error that ended it (0 for none).
std::string TableRead(GAXRefOriginal& xref, int32_t error) {
    std::string told = std::to_string(error) + " [" + GBuffer::ToStdString(xref.GetWhitespace()) +
                       "]" + (xref.IsSingleSpaceSubsections() ? "s" : "l");
    const GTable<int64_t>& offsets = xref.GetSectionOffsets();
    for (int32_t i = 0; i < offsets.GetCount(); ++i)
        told += " @" + std::to_string(offsets[i]);
    const auto& entries = xref.GetEntries();
    for (int32_t i = entries.Next(0); i >= 0; i = entries.Next(i + 1)) {
        const GAXRefOriginal::Entry& entry = entries.ValueAt(i);
        told += " " + std::to_string(entries.KeyAt(i).GetNumber()) + "." +
                std::to_string(entries.KeyAt(i).mGeneration) + ":" + std::to_string(entry.mFlags) +
                "/" + std::to_string(entry.mGeneration) + "/" + std::to_string(entry.mValue);
    }
    return told;
}

// The table the walk reads, with the entries laid out as the format writes them read in one
// step each (laidOut) or through their tokens.
std::string ReadFileWay(const std::string& bytes, bool laidOut) {
    GANativeXRefParser::SetLaidOutEntriesRead(laidOut);
    GAMemoryPDFFile file(bytes);
    std::string told;
    try {
        GAXRefOriginal xref(&file, -1);
        GANativeXRefParser parser(nullptr, xref);
        int32_t error = 0;
        try {
            parser.ReadAllSections();
        } catch (const GException& e) {
            error = e.GetErrorId();
        }
        CheckTable(xref);
        told = TableRead(xref, error);
    } catch (const GException& e) {
        told = "table " + std::to_string(e.GetErrorId());
    }
    GANativeXRefParser::SetLaidOutEntriesRead(true);
    return told;
}

// Both ways of reading the entries must leave the same table, or fail alike.
void ReadFile(const std::string& bytes) {
    Check(ReadFileWay(bytes, true) == ReadFileWay(bytes, false));
}

void ReadStreamEntries(const uint8_t* data, size_t size) {
    if (size < 6)
        return;
    const int32_t widths[3] = {static_cast<int8_t>(data[1]), static_cast<int8_t>(data[2]),
                               static_cast<int8_t>(data[3])};
    const int32_t streamSize = data[4] * 1000;
    size_t position = 6;
    GTable<int32_t> index;
    for (int32_t i = 0; i < data[5] && position + 1 < size; ++i, position += 2) {
        index.Append(static_cast<int8_t>(data[position]) * 1000);
        index.Append(data[position + 1]);
    }
    const GBuffer entries(data + position, static_cast<int32_t>(size - position));
    GAXRefOriginal xref(nullptr, 0);
    GANativeXRefParser parser(nullptr, xref);
    try {
        parser.ReadXRefStreamEntries(entries, streamSize, widths[0], widths[1], widths[2], index);
    } catch (const GException&) {
    }
    xref.RebuildFreeList();
    CheckTable(xref);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    if (size > 0 && data[0] == 'W')
        ReadStreamEntries(data, size);
    else
        ReadFile(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
