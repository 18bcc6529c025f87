// The AES and RC4 cipher streams against OpenSSL's EVP AES-128-CBC over the same data, the
// yardstick of what the hardware gives.
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GAESEnDeCrypt.h"
#include "pdf/native/GRC4EnDeCrypt.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Both Drain and the EVP loop ask for this much at a time, so their rates differ by the work done
// and not by the request size. It is a multiple of the 16-byte AES block.
constexpr int32_t kRequest = 65536;
// 8 << 20 is 8388608 bytes, well inside int32_t, which the length cast in Plain relies on.
constexpr size_t kSize = 8 << 20;

// Sixteen characters, because EVP_aes_128_cbc reads exactly 16 key bytes from the pointer it gets.
// The RC4 benchmark uses the same key.
const GBuffer& Key() {
    static const GBuffer key("0123456789abcdef");
    return key;
}

const GBuffer& Plain() {
    static const GBuffer data = [] {
        std::string d(kSize, '\0');
        // The fixed seed gives the same bytes on each run, so results can be compared between
        // runs.
        uint32_t x = 12345;
        for (char& c : d) {
            // Unsigned arithmetic wraps at 2^32 by definition. The top byte is kept because the
            // low bits of such a generator repeat after short periods. The first step gives x =
            // 3554416254, whose top byte is 211.
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
        return GBuffer(d.data(), static_cast<int32_t>(d.size()));
    }();
    return data;
}

// The plain data encrypted, vector in front.
const GBuffer& Sealed() {
    static const GBuffer data = [] {
        GMemoryInStream source(Plain());
        GAESEnDeCrypt aes(source, Key(), GAESEnDeCrypt::kEncrypt, GAESEnDeCrypt::kModeCBC,
                          GBuffer(), true);
        GBuffer out;
        aes.CopyAllTo(out);
        return out;
    }();
    return data;
}

// Reads until a call returns zero or less and adds up the counts. Callers hand the total to
// DoNotOptimize so that the reads cannot be dropped as unused.
int64_t Drain(GInStream& stream) {
    GBuffer chunk;
    int64_t total = 0;
    int32_t n;
    while ((n = stream.Read(chunk, kRequest)) > 0)
        total += n;
    return total;
}

void BM_AES128CBCDecryptStream(benchmark::State& state) {
    // Fetched before the loop, so the one-time encryption in Sealed stays out of the measured
    // time.
    const GBuffer& sealed = Sealed();
    for (auto _ : state) {
        // A stream is used up by one pass, so each iteration builds a new source and cipher. Their
        // setup is therefore part of the time.
        GMemoryInStream source(sealed);
        GAESEnDeCrypt aes(source, Key(), GAESEnDeCrypt::kDecrypt, GAESEnDeCrypt::kModeCBC,
                          GBuffer(), true);
        benchmark::DoNotOptimize(Drain(aes));
    }
    // The count includes the vector in front. The EVP benchmark counts the same length, which
    // keeps the two rates comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * sealed.Length());
}
BENCHMARK(BM_AES128CBCDecryptStream);

// EVP over the same data in the same request size, without a stream around it.
void BM_AES128CBCDecryptEVP(benchmark::State& state) {
    const GBuffer& sealed = Sealed();
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.Data());
    std::string out(kRequest, '\0');
    auto* target = reinterpret_cast<unsigned char*>(&out[0]);
    for (auto _ : state) {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        // The first 16 bytes of the sealed data are the initialization vector, so they are passed
        // here and not decrypted.
        EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(Key().Data()), in);
        int written = 0;
        // Starts behind the vector. The first 8388608 bytes of ciphertext make 128 full requests,
        // and std::min shortens the last request to whatever remains.
        for (int32_t pos = 16; pos < sealed.Length(); pos += kRequest) {
            const int32_t n = std::min(kRequest, sealed.Length() - pos);
            EVP_DecryptUpdate(context, target, &written, in + pos, n);
        }
        EVP_DecryptFinal_ex(context, target, &written);
        EVP_CIPHER_CTX_free(context);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * sealed.Length());
}
BENCHMARK(BM_AES128CBCDecryptEVP);

void BM_AES128CBCEncryptStream(benchmark::State& state) {
    for (auto _ : state) {
        GMemoryInStream source(Plain());
        GAESEnDeCrypt aes(source, Key(), GAESEnDeCrypt::kEncrypt, GAESEnDeCrypt::kModeCBC,
                          GBuffer(), true);
        benchmark::DoNotOptimize(Drain(aes));
    }
    // Encryption is rated by the plain bytes going in, while the decryption benchmarks count the
    // sealed bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * Plain().Length());
}
BENCHMARK(BM_AES128CBCEncryptStream);

// Small requests, as a tokenizer reading a decrypted content stream makes them.
void BM_AES128CBCDecryptStreamSmallReads(benchmark::State& state) {
    const GBuffer& sealed = Sealed();
    for (auto _ : state) {
        GMemoryInStream source(sealed);
        GAESEnDeCrypt aes(source, Key(), GAESEnDeCrypt::kDecrypt, GAESEnDeCrypt::kModeCBC,
                          GBuffer(), true);
        GBuffer chunk;
        int64_t total = 0;
        int32_t n;
        // Asks for 256 bytes instead of 65536. The rest matches BM_AES128CBCDecryptStream, so the
        // gap between the two results is the cost of the extra calls.
        while ((n = aes.Read(chunk, 256)) > 0)
            total += n;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * sealed.Length());
}
BENCHMARK(BM_AES128CBCDecryptStreamSmallReads);

void BM_RC4Stream(benchmark::State& state) {
    for (auto _ : state) {
        // RC4 applies the same keystream XOR in both directions, so plain data serves as input and
        // one benchmark covers both. This stream takes its source by pointer, unlike the AES one.
        GRC4EnDeCrypt rc4(new GMemoryInStream(Plain()), Key());
        benchmark::DoNotOptimize(Drain(rc4));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Plain().Length());
}
BENCHMARK(BM_RC4Stream);

} // namespace
