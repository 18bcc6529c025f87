#pragma once

// What the XMP benchmarks share: the packet's wrapper, the packet written to a scratch file and
// exiftool reading every XMP tag of that file as the yardstick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace xmpbench {

// The packet's opening up to the rdf:RDF element's content, and its closing from that element's
// end.
constexpr const char* kPacketOpening =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
    "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">";
constexpr const char* kPacketClosing = "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";

// The packet in a scratch folder of its own (pattern as for mkdtemp), removed with it; the file
// name stays empty where the folder could not be made.
class ScratchPacketFile {
public:
    ScratchPacketFile() = default;
    ScratchPacketFile(const ScratchPacketFile&) = delete;
    ScratchPacketFile& operator=(const ScratchPacketFile&) = delete;
    ~ScratchPacketFile() {
        if (!mFolder.empty()) {
            std::remove(mFile.c_str());
            ::rmdir(mFolder.c_str());
        }
    }

    void Write(std::string pattern, const std::string& packet) {
        if (::mkdtemp(&pattern[0]) == nullptr)
            return;
        mFolder = pattern;
        mFile = mFolder + "/bench.xmp";
        std::ofstream(mFile, std::ios::binary) << packet;
    }

    const std::string& File() const { return mFile; }

private:
    std::string mFolder;
    std::string mFile;
};

// exiftool -XMP:all over the file, a process timed here, best of three; items per iteration.
inline void TimeExiftoolXMPAll(benchmark::State& state, const std::string& file, int64_t items) {
    const std::string command = "exiftool -XMP:all '" + file + "' > /dev/null 2>&1";
    double best = 0;
    for (int32_t run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("exiftool failed (libimage-exiftool-perl)");
            return;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = run == 0 || seconds < best ? seconds : best;
    }
    for (auto _ : state)
        state.SetIterationTime(best);
    state.SetItemsProcessed(state.iterations() * items);
}

} // namespace xmpbench
