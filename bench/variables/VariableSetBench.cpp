// Variable-set files and the lock envelope, against their peers in the same run.
//
// Files: a set of 10,000 variables (each a constant with its data, every tenth a small rule over
// a reference to another variable) is read from memory and written to memory; the peer is
// xmllint parsing the same file, timed by its own --timing report (the parse alone, without the
// process start). Ours also builds the variables and their operator graphs, so it does more.
//
// Envelope: sealing and opening a 1 MiB body (AES-128-CBC and MD5 over the body); the peer is
// OpenSSL's EVP interface doing AES-128-CBC and MD5 over the same MiB, the work that
// "openssl speed md5 aes-128-cbc" measures.
#include "pdf/GAPDFLayer.h"
#include "variables/GvLockEnvelope.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorInRange.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvVariableSet.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Starts the PDF layer and the operator registry during static initialization, so they stand
// before a benchmark here reads a set. StartEvaluation and StartAppliedSet in the sibling
// benchmarks only add prototypes to this registry and never create it, so they depend on this
// object too. The registry must exist before prototypes are registered in it, and teardown runs in
// reverse: registry first, then the layer.
struct LayerStart {
    LayerStart() {
        GAInitializePDFLayer();
        RegisterVariableMessages();
        CreateOperatorRegistry();
        RegisterOperators();
        RegisterPrototype(*GetOperatorRegistry(), GAutoPtr<GvOperator>(new GvOperatorConstant()));
        RegisterPrototype(*GetOperatorRegistry(), GAutoPtr<GvOperator>(new GvOperatorInRange()));
    }
    ~LayerStart() {
        DestroyOperatorRegistry();
        GATerminatePDFLayer();
    }
} gLayerStart;

constexpr int kVariables = 10000;

// The OperatorID, 3 * i + 1, must equal the GUID that Operators(i) gives its root; changing the
// formula in one place breaks the link. For i = 9 both are 28.
std::string Variable(int i) {
    const std::string name = "Variable " + std::to_string(i);
    std::string text = "<Variable><Name>" + name +
                       "</Name>"
                       "<UserReadableName xml:lang=\"en-US\">Width of part " +
                       std::to_string(i) +
                       "</UserReadableName><ResultType>Length</ResultType>"
                       "<DefaultUnit>mm</DefaultUnit>"
                       "<SourceType>com.ostrivo.variabletype.inline</SourceType>"
                       "<SourceVersion>1</SourceVersion><OperatorID>" +
                       std::to_string(3 * i + 1) + "</OperatorID></Variable>\n";
    return text;
}

// Each variable owns three consecutive ids, 3 * i + 1 to 3 * i + 3, so graphs never share an id
// even when a constant uses just the first. Variable 9 has 28 to 30 and variable 10 starts at 31.
std::string Operators(int i) {
    const std::string g = std::to_string(3 * i + 1);
    std::string text;
    // Taken for i = 9, 19, 29 and so on, 1,000 times in all. These give three operators each and
    // the other 9,000 variables one, so the file holds 12,000 operators.
    if (i % 10 == 9) {
        text += "<Operator><OperatorType>com.ostrivo.operator.greaterthan</OperatorType><GUID>" +
                g + "</GUID><Children><OperatorID>" + std::to_string(3 * i + 2) +
                "</OperatorID><OperatorID>" + std::to_string(3 * i + 3) +
                "</OperatorID></Children></Operator>\n";
        text += "<Operator><OperatorType>com.ostrivo.operator.variable</OperatorType><GUID>" +
                std::to_string(3 * i + 2) + "</GUID></Operator>\n";
        text += "<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType><GUID>" +
                std::to_string(3 * i + 3) +
                "</GUID><OperatorData><Value>100</Value><ValueType>Number</ValueType>"
                "</OperatorData><OperatorVersion>1</OperatorVersion></Operator>\n";
    } else {
        // A lone constant is its own root and takes g directly: i = 7 gives GUID 22 and the value
        // 7.5.
        text += "<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType><GUID>" + g +
                "</GUID><OperatorData><Value>" + std::to_string(i) +
                ".5</Value><ValueType>Number</ValueType><AllowKeyboardInput>false"
                "</AllowKeyboardInput></OperatorData><OperatorVersion>2</OperatorVersion>"
                "</Operator>\n";
    }
    return text;
}

// Built on the first call and kept, so the reader, the writer and the file for xmllint all work
// from identical bytes. The variables come first, which means their OperatorIDs point forward to
// operators that the reader has not met yet.
const std::string& LargeFile() {
    static const std::string text = [] {
        std::string all = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VariableSet xmlns=\""
                          "http://www.ostrivo.com/variables/variableset\"><Version>1</Version>"
                          "<Name>Bench</Name><Variables>\n";
        for (int i = 0; i < kVariables; ++i)
            all += Variable(i);
        all += "</Variables><Operators>\n";
        for (int i = 0; i < kVariables; ++i)
            all += Operators(i);
        return all + "</Operators></VariableSet>\n";
    }();
    return text;
}

std::string LargeFilePath() {
    static const std::string path = [] {
        // A writable array, because mkstemp replaces the X's in place with the name it picked.
        char pattern[] = "/tmp/qzv-ovsbench-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // xmllint finds the complete file once the path is returned.
        std::ofstream(pattern, std::ios::binary) << LargeFile();
        return std::string(pattern);
    }();
    return path;
}

struct RemoveFile {
    ~RemoveFile() { std::remove(LargeFilePath().c_str()); }
} gRemoveFile;

void BM_ReadVariableSet10k(benchmark::State& state) {
    // The text is a few megabytes, well inside the int32_t length. The buffer is made outside the
    // loop and is not timed.
    const GBuffer bytes(LargeFile().data(), int32_t(LargeFile().size()));
    for (auto _ : state) {
        // A new set per iteration keeps each read independent; building and destroying it is part
        // of the measured time.
        GvVariableSet set;
        set.ReadPresetBytes(bytes);
        if (!set.IsValid())
            state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(&set);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.Length());
    // kIsRate divides the total by the measured time: 20 iterations in one second would show
    // 200,000 variables/s.
    state.counters["variables/s"] =
        benchmark::Counter(double(state.iterations()) * kVariables, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadVariableSet10k)->Unit(benchmark::kMillisecond);

// xmllint's own report of its parse, in milliseconds; negative when it cannot be run.
double XmllintParseMilliseconds(const std::string& path) {
    // xmllint writes its timing to stderr while popen captures stdout alone, hence the 2>&1.
    // Without it no timing line would arrive and the result would stay negative.
    FILE* pipe = popen(("xmllint --timing --noout '" + path + "' 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char line[512];
    // Stays -1 unless a timing line matches, so a missing xmllint gives the same result as a
    // failed popen.
    double ms = -1;
    while (std::fgets(line, sizeof line, pipe)) {
        double value = 0;
        if (std::sscanf(line, "Parsing took %lf ms", &value) == 1)
            ms = value;
    }
    pclose(pipe);
    return ms;
}

void BM_XmllintParse10k(benchmark::State& state) {
    const std::string path = LargeFilePath();
    for (auto _ : state) {
        const double ms = XmllintParseMilliseconds(path);
        if (ms < 0) {
            state.SkipWithError("xmllint could not be run");
            // SkipWithError does not leave a range-based loop by itself; the break keeps the
            // negative value from reaching SetIterationTime.
            break;
        }
        // SetIterationTime takes seconds, so 42 ms is passed as 0.042.
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LargeFile().size()));
}
// With manual time the reported figure and the byte rate rest on xmllint's own number, though each
// iteration really lasts longer because it starts a process.
BENCHMARK(BM_XmllintParse10k)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteVariableSet10k(benchmark::State& state) {
    GvVariableSet set;
    set.ReadPresetBytes(GBuffer(LargeFile().data(), int32_t(LargeFile().size())));
    // Sums the bytes actually produced, since the written form need not be as long as the text
    // that was read.
    int64_t written = 0;
    for (auto _ : state) {
        const GBuffer bytes = set.WritePresetBytes();
        written += bytes.Length();
        benchmark::DoNotOptimize(bytes.Data());
    }
    state.SetBytesProcessed(written);
}
BENCHMARK(BM_WriteVariableSet10k)->Unit(benchmark::kMillisecond);

constexpr int32_t kEnvelopeBody = 1 << 20;

// Fills the body with the letters a to w over and over, so the seal, open and OpenSSL benchmarks
// all process the same content.
GBuffer Body() {
    GBuffer body;
    body.SetLength(kEnvelopeBody);
    for (int32_t i = 0; i < kEnvelopeBody; ++i)
        body.WritableCStr()[i] = char('a' + i % 23);
    return body;
}

void BM_SealEnvelope1MiB(benchmark::State& state) {
    const GBuffer body = Body();
    // Digest and salt are drawn once, before the loop, so making them is not timed.
    const GBuffer digest = GvRandomBytes(16);
    const GBuffer salt = GvRandomBytes(16);
    for (auto _ : state)
        benchmark::DoNotOptimize(GvWriteEnvelope(digest, salt, body).Data());
    state.SetBytesProcessed(int64_t(state.iterations()) * kEnvelopeBody);
}
BENCHMARK(BM_SealEnvelope1MiB)->Unit(benchmark::kMillisecond);

void BM_OpenEnvelope1MiB(benchmark::State& state) {
    const GBuffer digest = GvRandomBytes(16);
    const GBuffer salt = GvRandomBytes(16);
    // Sealing happens once as preparation; the loop times opening alone. GvOpenEnvelope is given
    // no digest or salt and hands both back through its output arguments.
    const GBuffer envelope = GvWriteEnvelope(digest, salt, Body());
    GBuffer outDigest;
    GBuffer outSalt;
    GBuffer inner;
    for (auto _ : state) {
        if (!GvOpenEnvelope(envelope, outDigest, outSalt, inner))
            state.SkipWithError("the envelope did not open");
        benchmark::DoNotOptimize(inner.Data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kEnvelopeBody);
}
BENCHMARK(BM_OpenEnvelope1MiB)->Unit(benchmark::kMillisecond);

// The peer: what "openssl speed md5 aes-128-cbc" runs, on the same MiB: one AES-128-CBC pass
// with padding and one MD5 pass.
void BM_OpensslAesCbcAndMd5_1MiB(benchmark::State& state) {
    const GBuffer body = Body();
    const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const unsigned char iv[16] = {0};
    // The spare 32 bytes leave room for padding. The body is an exact multiple of the 16-byte
    // block, so padding adds a whole block: 1,048,576 bytes become 1,048,592.
    std::string out(size_t(kEnvelopeBody) + 32, '\0');
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int length = 0;
        int final = 0;
        // A finished context needs a new init before it can encrypt again, so key setup is counted
        // in every iteration.
        EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key, iv);
        EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(&out[0]), &length,
                          reinterpret_cast<const unsigned char*>(body.Data()), body.Length());
        // The last block goes directly behind the bytes EVP_EncryptUpdate reported, which keeps
        // the ciphertext contiguous for the digest.
        EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(&out[size_t(length)]),
                            &final);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        // MD5 runs over the ciphertext including its padding block, 16 bytes more than the body.
        EVP_Digest(out.data(), size_t(length + final), digest, &digestLength, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    EVP_CIPHER_CTX_free(context);
    // Counts the body without padding, as the envelope benchmarks do, so that the rates compare
    // directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kEnvelopeBody);
}
BENCHMARK(BM_OpensslAesCbcAndMd5_1MiB)->Unit(benchmark::kMillisecond);

} // namespace
