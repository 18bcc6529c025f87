/*
 * Splits version texts into major and minor numbers and holds the one process-wide pointer to the
 * installed workflow service. SetVeriformService swaps that pointer, GetVeriformService may answer
 * null, and RequireVeriformService turns null into an exception.
 */
#include "profiles/veriform/GvwClient.h"

#include "core/streams/GException.h"

#include <cstdint>

namespace {

GvwClient* gService = nullptr;

// The decimal number at the start of [begin, end); 0 when it starts with no digit. Saturates
// instead of overflowing on a long run of digits.
int32_t LeadingNumber(const char* begin, const char* end) {
    int64_t value = 0;
    for (const char* at = begin; at < end && *at >= '0' && *at <= '9'; ++at) {
        // The value is at most INT32_MAX before each step, so this product cannot overflow 64
        // bits.
        value = value * 10 + (*at - '0');
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

} // namespace

int32_t GvwEntryType::GetMajorVersion() const {
    const char* begin = mVersion.Data();
    const char* end = begin + mVersion.Length();
    const char* dot = begin;
    while (dot < end && *dot != '.')
        ++dot;
    return LeadingNumber(begin, dot);
}

int32_t GvwEntryType::GetMinorVersion() const {
    const char* begin = mVersion.Data();
    const char* end = begin + mVersion.Length();
    const char* dot = begin;
    while (dot < end && *dot != '.')
        ++dot;
    if (dot == end)
        return 0;
    // A second full stop ends the piece: "1.10.3" gives 10, and "1." leaves an empty piece that
    // reads as 0.
    const char* next = dot + 1;
    while (next < end && *next != '.')
        ++next;
    return LeadingNumber(dot + 1, next);
}

GvwEvent::~GvwEvent() = default;

GvwClient::~GvwClient() = default;

GvwClient* GetVeriformService() {
    return gService;
}

GvwClient* SetVeriformService(GvwClient* service) {
    // The earlier service is handed back undeleted, so a host can reinstall it later.
    GvwClient* const previous = gService;
    gService = service;
    return previous;
}

GvwClient& RequireVeriformService() {
    if (!gService)
        throw GSimpleException(kVeriformServiceMissingMessage);
    return *gService;
}
