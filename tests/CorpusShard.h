#pragma once

// The corpus tests run in shards side by side: CTest starts each test executable's corpus tests in
// several processes, each with QZV_CORPUS_SHARD="<index>/<count>", and every process compares the
// files of its share, so that the shares together hold every file once. The shares are dealt by
// the files' weights (their sizes and objects, FileWeight), which the time a file takes follows
// far more closely than its place in the list: dealt in turn, one share once drew several of the
// largest files and ran twice as long as the others. Without the variable a process holds the
// whole corpus.
//
// What a test checks of the whole corpus (at least so many files compared, a share of them
// agreeing) waits for the shard that completes it: each shard adds its counts under
// QZV_CORPUS_SUMS, and the shard that finds the counts of all shards there checks their sums.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace corpusshard {

struct Shard {
    size_t index = 0;
    size_t count = 1;
};

// The share of this process, from QZV_CORPUS_SHARD; the whole corpus when it is unset or malformed.
inline Shard Current() {
    Shard shard;
    const char* value = std::getenv("QZV_CORPUS_SHARD");
    if (value == nullptr || *value == 0)
        return shard;
    size_t index = 0, count = 0;
    char slash = 0;
    std::istringstream in(value);
    if (in >> index >> slash >> count && slash == '/' && count > 0 && index < count) {
        shard.index = index;
        shard.count = count;
    }
    return shard;
}

// Which share each of the files falls into, for count shares: the files are dealt heaviest first,
// each to the share that holds the least weight so far (ties to the lower share). A file counts
// for three quarters of a share's mean weight at most (the mean of the weights so counted), so
// that the share of a file heavier than that still holds some others: a check a shard makes of
// its own files (one compared at least) does not rest on a single file. The same list gives the
// same shares in every process.
inline std::vector<size_t> ShareOf(const std::vector<uint64_t>& weights, size_t count) {
    count = std::max<size_t>(count, 1);
    uint64_t most = 0;
    for (const uint64_t weight : weights)
        most += weight;
    // Each step lowers the cap towards the one that is three quarters of the mean it leaves.
    for (int step = 0; step < 64; ++step) {
        uint64_t total = 0;
        for (const uint64_t weight : weights)
            total += std::min(weight, most);
        const uint64_t next = std::max<uint64_t>(total / count / 4 * 3, 1);
        if (next >= most)
            break;
        most = next;
    }
    std::vector<uint64_t> counted(weights.size());
    for (size_t i = 0; i < weights.size(); ++i)
        counted[i] = std::min(weights[i], most);
    std::vector<size_t> order(weights.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return counted[a] > counted[b]; });
    std::vector<uint64_t> load(count, 0);
    std::vector<size_t> share(weights.size(), 0);
    for (const size_t i : order) {
        const size_t least = size_t(std::min_element(load.begin(), load.end()) - load.begin());
        share[i] = least;
        load[least] += counted[i];
    }
    return share;
}

// The objects the file says it has: the /Size of its trailer, which ends the file, or of the
// cross-reference stream startxref points at; 0 when neither is found.
inline uint64_t ObjectCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.seekg(0, std::ios::end))
        return 0;
    const std::streamoff size = in.tellg();
    const auto read = [&](std::streamoff from, std::streamoff length) {
        std::string bytes(size_t(std::max<std::streamoff>(0, length)), '\0');
        in.clear();
        in.seekg(from);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        bytes.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
        return bytes;
    };
    const auto number = [](const std::string& bytes, size_t at) {
        uint64_t value = 0;
        while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n'))
            ++at;
        for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && value < (1ull << 40);
             ++at)
            value = value * 10 + uint64_t(bytes[at] - '0');
        return value;
    };
    const std::streamoff tailLength = std::min<std::streamoff>(size, 4096);
    const std::string tail = read(size - tailLength, tailLength);
    size_t at = tail.rfind("/Size");
    if (at != std::string::npos)
        return number(tail, at + 5);
    at = tail.rfind("startxref");
    if (at == std::string::npos)
        return 0;
    const uint64_t offset = number(tail, at + 9);
    if (offset >= uint64_t(size))
        return 0;
    const std::string table = read(std::streamoff(offset), 1024);
    at = table.find("/Size");
    return at == std::string::npos ? 0 : number(table, at + 5);
}

// What a file weighs in the shares: its size, kObjectWeight for each of its objects (a page of
// 65,000 annotations in a file of 1.5 MB took as long as 6 MB of other files), and kFileWeight for
// what every file costs whatever its size (a child process, the tools started on it). 0 when it
// cannot be read.
constexpr uint64_t kFileWeight = 32 * 1024;
constexpr uint64_t kObjectWeight = 100;

inline uint64_t FileWeight(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    return uint64_t(info.st_size) + kObjectWeight * ObjectCount(path) + kFileWeight;
}

// Keeps the files of this process's share of the list, in their order, and says so in one line.
inline void KeepShare(std::vector<std::string>& files) {
    const Shard shard = Current();
    if (shard.count == 1)
        return;
    std::vector<uint64_t> weights;
    for (const std::string& file : files)
        weights.push_back(FileWeight(file));
    const std::vector<size_t> share = ShareOf(weights, shard.count);
    std::vector<std::string> kept;
    for (size_t i = 0; i < files.size(); ++i)
        if (share[i] == shard.index)
            kept.push_back(files[i]);
    std::printf("[ shard    ] %zu of %zu: %zu of the %zu files\n", shard.index, shard.count,
                kept.size(), files.size());
    files.swap(kept);
}

namespace detail {

inline std::string SumsFolder() {
    const char* value = std::getenv("QZV_CORPUS_SUMS");
    std::string folder = value && *value ? value : "";
    if (folder.empty())
        return folder;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "test";
    for (char& c : name)
        if (c == '/')
            c = '_';
    return folder + "/" + name;
}

inline void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    ::mkdir(path.c_str(), 0755);
}

} // namespace detail

// Adds this shard's counts to those of the other shards. True when the counts now hold their sums
// over the whole corpus: always without shards, else in the shard that finds all the others'
// counts written (the last to finish, or several that finish at once). False in the other shards,
// which leave the checks of the whole corpus to that one; the counts keep this shard's values.
template <class... Counts>
bool SumOverShards(Counts&... counts) {
    const Shard shard = Current();
    const std::string folder = detail::SumsFolder();
    if (shard.count == 1)
        return true;
    if (folder.empty()) {
        ADD_FAILURE() << "QZV_CORPUS_SHARD is set without QZV_CORPUS_SUMS";
        return false;
    }
    detail::MakeFolders(folder);
    const std::string mine = folder + "/" + std::to_string(shard.index);
    {
        std::ofstream out(mine + ".part");
        ((out << static_cast<long long>(counts) << "\n"), ...);
    }
    if (std::rename((mine + ".part").c_str(), mine.c_str()) != 0) {
        ADD_FAILURE() << "cannot write " << mine;
        return false;
    }
    std::vector<long long> sums(sizeof...(Counts), 0);
    for (size_t i = 0; i < shard.count; ++i) {
        std::ifstream in(folder + "/" + std::to_string(i));
        if (!in)
            return false;
        for (long long& sum : sums) {
            long long value = 0;
            if (!(in >> value))
                return false;
            sum += value;
        }
    }
    size_t k = 0;
    ((counts = static_cast<Counts>(sums[k++])), ...);
    std::printf("[ shard    ] the counts below are the sums over all %zu shards\n", shard.count);
    return true;
}

} // namespace corpusshard
