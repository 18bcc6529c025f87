#include "core/platform/posix/PPosixSystemInfo.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/platform/GSystemFunctions.h"
#include "core/platform/posix/PPosixProcFiles.h"
#include "core/text/GString.h"

#include <climits>
#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxProcTextBytes = 65536;
constexpr int kMegabyteShift = 20;
// Linux gives user space the lower half of a 48-bit address space on 64-bit machines (without
// five-level page tables), and 3 GiB on 32-bit ones.
constexpr uint64_t kUserAddressSpace =
    sizeof(void*) == 8 ? (uint64_t(1) << 47) : (uint64_t(3) << 30);

GString PPosixSystemInfoUtf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

// A field of /proc/meminfo or /proc/self/status in bytes; they give kB.
bool KilobyteField(const std::string& text, const char* key, uint64_t& bytes) {
    std::string value;
    uint64_t kilobytes = 0;
    if (!PPosixProcFiles::FindField(text, key, value) ||
        !PPosixProcFiles::ParseDecimal(value, kilobytes))
        return false;
    bytes = kilobytes > (UINT64_MAX >> 10) ? UINT64_MAX : kilobytes << 10;
    return true;
}

uint64_t Sum(uint64_t a, uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

void AppendMegabytes(GString& report, const char* label, uint64_t bytes) {
    AppendReportLine(report, GString(label),
                     GString(static_cast<unsigned long long>(bytes >> kMegabyteShift)),
                     GString(" MB"));
}

void AppendEmptyFact(GString& report) {
    AppendReportLine(report, GString(), GString(), GString());
}

int32_t ClampedMegabytes(uint64_t bytes) {
    const uint64_t megabytes = bytes >> kMegabyteShift;
    return megabytes > uint64_t(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(megabytes);
}

// The first three numbers of a release such as "6.8.0-45-generic"; missing ones stay 0.
void ParseRelease(const std::string& release, uint64_t (&numbers)[3]) {
    size_t p = 0;
    for (uint64_t& number : numbers) {
        number = 0;
        if (p >= release.size() || !PPosixProcFiles::ParseDecimal(release.substr(p), number))
            return;
        while (p < release.size() && release[p] >= '0' && release[p] <= '9')
            ++p;
        if (p >= release.size() || release[p] != '.')
            return;
        ++p;
    }
}

} // namespace

void PPosixSystemInfo::WriteProcessorReport(GString& report) {
    GString name;
    AppendReportLine(report, GString("Processor Name:"), ReadProcessorName(name), GString());
    AppendReportLine(report, GString("Num Processors:"), GString(GetProcessorCount()), GString());
    AppendEmptyFact(report);
}

void PPosixSystemInfo::WriteSystemReport(GString& report) {
    utsname system{};
    uint64_t version[3] = {0, 0, 0};
    std::string description;
    if (uname(&system) == 0) {
        ParseRelease(system.release, version);
        description = std::string(system.sysname) + " " + system.release + " " + system.version;
    }
    const unsigned long long major = version[0], minor = version[1], build = version[2];
    AppendReportLine(report, GString("Windows Major Version:"), GString(major), GString());
    AppendReportLine(report, GString("Windows Minor Version:"), GString(minor), GString());
    AppendReportLine(report, GString("Build number:"), GString(build), GString());
    // Windows' platform ids name its own families; none of them is this system.
    AppendReportLine(report, GString("Platform ID:"), GString(0), GString());
    AppendReportLine(report, GString("Service Pack Description:"), PPosixSystemInfoUtf8(description), GString());
    AppendEmptyFact(report);
}

void PPosixSystemInfo::WriteMemoryReport(GString& report) {
    const Memory memory = ReadMemory();
    AppendMegabytes(report, "Memory Total physical:", memory.mTotalPhysical);
    AppendMegabytes(report, "Memory Available physical:", memory.mAvailablePhysical);
    AppendMegabytes(report, "Memory Total pagefile:", memory.mTotalPageFile);
    AppendMegabytes(report, "Memory Available pagefile:", memory.mAvailablePageFile);
    AppendMegabytes(report, "Memory Total virtual:", memory.mTotalVirtual);
    AppendMegabytes(report, "Memory Available virtual:", memory.mAvailableVirtual);
    AppendEmptyFact(report);
}

GPathName& PPosixSystemInfo::FindLibrary(GPathName& out, const GPathName& folder,
                                         const GString& name) {
    GPathName file(name);
    file.SetExtension(GString("so"));
    out = GPathName(folder, file);
    if (out.IsFileNoThrow())
        return out;
    // The system folder, then the system's root folder (special folders -7 and -1).
    for (int32_t specialFolder : {-7, -1}) {
        out = GPathName(GPathName(specialFolder), file);
        if (out.IsFileNoThrow())
            return out;
    }
    out.Clear();
    return out;
}

GString& PPosixSystemInfo::GetFileVersion(GString& out, const GPathName& /*file*/) {
    out.Clear();
    return out;
}

void PPosixSystemInfo::GetMemoryMegabytes(std::pair<int32_t, int32_t>& megabytes) {
    const Memory memory = ReadMemory();
    megabytes.first = ClampedMegabytes(memory.mAvailablePhysical);
    megabytes.second = ClampedMegabytes(memory.mTotalPhysical);
}

int PPosixSystemInfo::GetProcessorCount() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    if (count < 1)
        return 1;
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

PPosixSystemInfo::Memory PPosixSystemInfo::ReadMemory() {
    Memory memory;
    std::string text;
    if (PPosixProcFiles::ReadText("/proc/meminfo", kMaxProcTextBytes, text)) {
        uint64_t swapTotal = 0, swapFree = 0;
        KilobyteField(text, "MemTotal", memory.mTotalPhysical);
        // Kernels before 3.14 do not estimate what is available; free memory is the nearest.
        if (!KilobyteField(text, "MemAvailable", memory.mAvailablePhysical))
            KilobyteField(text, "MemFree", memory.mAvailablePhysical);
        KilobyteField(text, "SwapTotal", swapTotal);
        KilobyteField(text, "SwapFree", swapFree);
        memory.mTotalPageFile = Sum(memory.mTotalPhysical, swapTotal);
        memory.mAvailablePageFile = Sum(memory.mAvailablePhysical, swapFree);
    }

    memory.mTotalVirtual = kUserAddressSpace;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < memory.mTotalVirtual)
        memory.mTotalVirtual = limit.rlim_cur;
    uint64_t used = 0;
    if (PPosixProcFiles::ReadText("/proc/self/status", kMaxProcTextBytes, text))
        KilobyteField(text, "VmSize", used);
    memory.mAvailableVirtual = used < memory.mTotalVirtual ? memory.mTotalVirtual - used : 0;
    return memory;
}
