#pragma once

// What the tests and benchmarks over the corpus of real files share: finding the PDF files in its
// folders, narrowing the list to one file while looking into it, and scratch folders.

#include "tests/CorpusShard.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace corpusfiles {

inline bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names of the files of one folder that end in ".pdf", in name order. With anyCase, ".PDF",
// ".Pdf" and the like count too.
inline std::vector<std::string> PdfNamesIn(const std::string& folder, bool anyCase) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() <= 4)
                continue;
            std::string ext = name.substr(name.size() - 4);
            if (anyCase) {
                for (char& c : ext)
                    c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            }
            if (ext == ".pdf")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The same files as full paths.
inline std::vector<std::string> PdfFilesIn(const std::string& folder, bool anyCase) {
    std::vector<std::string> files;
    for (const std::string& name : PdfNamesIn(folder, anyCase))
        files.push_back(folder + "/" + name);
    return files;
}

// The corpus's PDF files: those of its "pdfjs" folder, then those of its "qpdf" folder; in a
// corpus shard, the shard's share of them (tests/CorpusShard.h).
inline std::vector<std::string> CorpusPdfFiles(const std::string& corpus, bool anyCase) {
    std::vector<std::string> files = PdfFilesIn(corpus + "/pdfjs", anyCase);
    const std::vector<std::string> more = PdfFilesIn(corpus + "/qpdf", anyCase);
    files.insert(files.end(), more.begin(), more.end());
    corpusshard::KeepShare(files);
    return files;
}

// Keeps the files whose paths contain part (QZV_CORPUS_ONLY, for looking into one file).
inline void KeepFilesNaming(std::vector<std::string>& files, const std::string& part) {
    files.erase(
        std::remove_if(files.begin(), files.end(),
                       [&](const std::string& f) { return f.find(part) == std::string::npos; }),
        files.end());
}

// A new private folder "/tmp/<prefix>-XXXXXX"; empty when none could be made.
inline std::string MakeTempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return made ? made : "";
}

} // namespace corpusfiles
