// Runs the header, startxref and trailer scans and the object syntax checker over the input.
// The scans may end only with their own errors; the checker must never throw, and its findings
// must carry known codes.
//
// Layout: one byte choosing the stream Length (0xFF: check as a non-stream object), then the
// file's bytes; the checker looks at the object that starts after the byte.
#include "core/streams/GException.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAPDFObjectChecker.h"
#include "pdf/objects/GASimpleException.h"
#include "tests/pdf/objects/GAMemoryPDFFile.h"

#include <cstdint>
#include <string>

namespace {

void RunScans(GAMemoryPDFFile& file) {
    try {
        file.GetHeaderOffset();
    } catch (const GASimpleException& e) {
        Check(e.GetErrorId() == GAException::kHeaderMissing);
    }
    try {
        Check(file.FindStartXRef(file.GetSize()) > 0);
    } catch (const GASimpleException& e) {
        Check(e.GetErrorId() == GAException::kTrailerMissing);
    }
    try {
        Check(file.FindTrailer(file.GetSize()) >= 0);
    } catch (const GASimpleException& e) {
        Check(e.GetErrorId() == GAException::kTrailerMissing ||
              e.GetErrorId() == GAException::kHeaderMissing);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    StartEncodingsOnce();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GAMemoryPDFFile file(bytes);
    RunScans(file);

    GAPDFObjectChecker checker(file, 1);
    if (data[0] == 0xFF)
        checker.CheckObject();
    else
        checker.CheckStreamObject(data[0]);
    const GTable<GAPDFObjectFinding>& findings = checker.GetFindings();
    for (int32_t i = 0; i < findings.GetCount(); ++i) {
        Check(findings[i].GetCode() >= 0 && findings[i].GetCode() <= 31);
        Check(findings[i].GetLocationSteps().GetCount() >= 1);
    }
    return 0;
}
