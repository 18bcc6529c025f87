#pragma once

#include <cstdint>

class GName;
class GOVDefaultCheck;
namespace GOPDFXSupport {
class GOPartialPDFXCheck;
}

// The report of the document checks that count what a walk of the file found and report the
// number once.
namespace occurrencecountreport {

// For a count above zero: one instance of the check's own record, with the count under `key`
// when that key is enabled, and the compliance flag marked. Nothing for zero or less.
void ReportCount(GOVDefaultCheck& check, GOPDFXSupport::GOPartialPDFXCheck& compliance,
                 const GName& key, int32_t count);

} // namespace occurrencecountreport
