#pragma once

// The corpus tests run in shards side by side: CTest starts each test executable's corpus tests in
// several processes, each with QZV_CORPUS_SHARD="<index>/<count>", and every process compares the
// files of its share (every count-th file of the test's list, from the index-th on), so that the
// shares together hold every file once. Without the variable a process holds the whole corpus.
//
// What a test checks of the whole corpus (at least so many files compared, a share of them
// agreeing) waits for the shard that completes it: each shard adds its counts under
// QZV_CORPUS_SUMS, and the shard that finds the counts of all shards there checks their sums.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Keeps the files of this process's share of the list and says so in one line.
inline void KeepShare(std::vector<std::string>& files) {
    const Shard shard = Current();
    if (shard.count == 1)
        return;
    std::vector<std::string> kept;
    for (size_t i = shard.index; i < files.size(); i += shard.count)
        kept.push_back(files[i]);
    std::printf("[ shard    ] %zu of %zu: %zu of the %zu files\n", shard.index, shard.count,
                kept.size(), files.size());
    files.swap(kept);
}

// For a tool's answer over the whole corpus, one line per finding that starts with the file's path
// up to separator: the lines of this process's share of the files (in the order they first
// appear), as KeepShare keeps them.
inline std::string KeepShareOfLines(const std::string& text, char separator) {
    const Shard shard = Current();
    if (shard.count == 1)
        return text;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string file = line.substr(0, line.find(separator));
        if (std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
        lines.emplace_back(file, line);
    }
    std::vector<std::string> kept = files;
    KeepShare(kept);
    std::string out;
    for (const auto& [file, line] : lines)
        if (std::find(kept.begin(), kept.end(), file) != kept.end())
            out += line + "\n";
    return out;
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
