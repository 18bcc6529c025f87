// Runs the repair scanner over the input as a whole file, checks the object or trailer after
// every landmark it reports as the repair scan would, and reads all of the input as raw checker
// tokens. Every step must make progress and stay inside the file, whatever the bytes.
#include "core/streams/GException.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/native/GAObjectChecker.h"
#include "pdf/native/GARepairScanner.h"
#include "tests/pdf/native/MemoryPDFFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void AddRepairKeys(GAObjectChecker& checker) {
    for (const char* key : {"Length", "Linearized", "Type", "Prev", "XRefStm"})
        checker.AddCapturedKey(GName(key));
}

void ScanLikeTheRepair(GAPDFFile& file, int64_t size) {
    GARepairScanner scanner(&file);
    GAObjectChecker checker(&file);
    AddRepairKeys(checker);
    int64_t lastOffset = -1;
    for (;;) {
        GARepairScanner::Match match;
        const int32_t code = scanner.NextToken(match);
        Check(match.mOffset > lastOffset && match.mOffset <= size);
        lastOffset = match.mOffset;
        if (code == GARepairScanner::kEndOfFile)
            return;
        Check(scanner.GetPosition() > match.mOffset);
        if (code != GARepairScanner::kObjectHeader && code != GARepairScanner::kTrailer)
            continue;
        const int64_t position = scanner.GetPosition();
        const char* cursor = scanner.GetCursorData();
        const GAObjectCheckResult& result =
            checker.CheckObject(cursor, cursor + scanner.GetCursorBytes(), position);
        Check(result.mObjectEnd >= 0 && result.mObjectEnd <= size);
        if (result.mFlags == 0 && result.mObjectEnd > position)
            scanner.Seek(result.mObjectEnd);
    }
}

void ReadAllTokens(GAPDFFile& file) {
    GAObjectChecker checker(&file);
    checker.StartAt(nullptr, nullptr, 0);
    for (;;) {
        const int64_t before = checker.GetPosition();
        if (checker.NextToken() == GAObjectChecker::kEndOfInput)
            return;
        Check(checker.GetPosition() > before);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    repairtest::MemoryPDFFile file(bytes);
    try {
        ScanLikeTheRepair(file, static_cast<int64_t>(size));
    } catch (const GException& e) {
        // Only the header search may refuse the bytes; the scanners themselves never throw.
        Check(e.GetErrorId() == 1000120);
    }
    ReadAllTokens(file);
    return 0;
}
