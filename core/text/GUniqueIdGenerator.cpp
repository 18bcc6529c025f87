#include "core/text/GUniqueIdGenerator.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GHexText.h"

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <sys/random.h>

namespace {

// From 15 October 1582 to 1 January 1970 in 100-nanosecond intervals.
constexpr uint64_t kGregorianToUnix = 122192928000000000ull;

void RandomBytes(void* bytes, size_t n) {
    auto* p = static_cast<unsigned char*>(bytes);
    while (n > 0) {
        const ssize_t got = getrandom(p, n, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw GSimpleException(GException::kGeneral);
        }
        p += got;
        n -= static_cast<size_t>(got);
    }
}

} // namespace

GUniqueIdGenerator::GUniqueIdGenerator(Clock clock)
    : mClock(clock ? clock : &SystemTimestamp), mNode{}, mClockSequence(0), mLastTimestamp(0) {
    RandomBytes(mNode, sizeof(mNode));
    // The high bit marks a node made here; the low bit of the first byte is the multicast bit
    // of a hardware address (RFC 4122, section 4.5).
    mNode[0] |= 0x81;
    RandomBytes(&mClockSequence, sizeof(mClockSequence));
}

uint64_t GUniqueIdGenerator::SystemTimestamp() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint64_t>(now.tv_sec) * 10000000ull +
           static_cast<uint64_t>(now.tv_nsec) / 100 + kGregorianToUnix;
}

void GUniqueIdGenerator::Next(unsigned char id[16]) {
    const uint64_t t = mClock();
    // A repeated tick, or a clock set back, would repeat an identifier of the same node.
    if (t <= mLastTimestamp)
        ++mClockSequence;
    mLastTimestamp = t;

    const uint32_t timeLow = static_cast<uint32_t>(t);
    const uint32_t timeMid = static_cast<uint32_t>(t >> 32) & 0xFFFF;
    const uint32_t timeHigh = static_cast<uint32_t>(t >> 48) & 0x0FFF;
    id[0] = static_cast<unsigned char>(timeLow >> 24);
    id[1] = static_cast<unsigned char>(timeLow >> 16);
    id[2] = static_cast<unsigned char>(timeLow >> 8);
    id[3] = static_cast<unsigned char>(timeLow);
    id[4] = static_cast<unsigned char>(timeMid >> 8);
    id[5] = static_cast<unsigned char>(timeMid);
    id[6] = static_cast<unsigned char>(0x10 | (timeHigh >> 8));
    id[7] = static_cast<unsigned char>(timeHigh);
    id[8] = static_cast<unsigned char>(0x80 | ((mClockSequence >> 8) & 0x3F));
    id[9] = static_cast<unsigned char>(mClockSequence);
    for (int i = 0; i < 6; ++i)
        id[10 + i] = mNode[i];
}

void GUniqueIdGenerator::GenerateInto(GBuffer& out) {
    unsigned char id[16];
    Next(id);
    out.Assign(id, 16);
}

void GUniqueIdGenerator::Generate(GBuffer& out) {
    unsigned char id[16];
    Next(id);
    AppendHexText(GBuffer(id, 16), out);
}
