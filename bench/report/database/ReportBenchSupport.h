#pragma once

// What the report benchmarks share: the report library started once for the whole binary, and
// the process's peak resident memory, which the finding benchmarks report beside their time.

#include "report/values/GrLibraryStartup.h"

#include <sys/resource.h>

struct ReportLibraryStart {
    ReportLibraryStart() { GrLibraryInit(); }
    ~ReportLibraryStart() { GrLibraryExit(); }
};
inline ReportLibraryStart gReportLibraryStart;

inline double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}
