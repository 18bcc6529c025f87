/*
 * Fills a buffer with random bytes, asking OpenSSL first and the kernel only if that fails. A
 * request for zero or fewer bytes writes nothing and succeeds.
 */
#include "pdf/native/GASecureRandom.h"

#include "core/streams/GException.h"

#include <openssl/rand.h>

#include <cerrno>
#include <sys/random.h>

namespace {

constexpr int32_t kCannotEncode = 2462;

bool KernelRandom(unsigned char* out, int32_t n) {
    int32_t done = 0;
    while (done < n) {
        // getrandom may deliver fewer bytes than asked, so the loop continues behind those already
        // there.
        const ssize_t got = getrandom(out + done, static_cast<size_t>(n - done), 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<int32_t>(got);
    }
    return true;
}

} // namespace

void GASecureRandomBytes(void* out, int32_t n, bool forKeys) {
    if (n <= 0)
        return;
    auto* bytes = static_cast<unsigned char*>(out);
    // Only 1 means success for both calls.
    const int ok = forKeys ? RAND_priv_bytes(bytes, n) : RAND_bytes(bytes, n);
    if (ok == 1)
        return;
    if (!KernelRandom(bytes, n))
        throw GSimpleException(kCannotEncode);
}
