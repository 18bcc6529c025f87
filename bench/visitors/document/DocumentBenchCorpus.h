#pragma once

// The corpus files the document-visitor benchmarks run over.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace documentbench {

// Larger files add time more than cases, as in the corpus tests.
constexpr off_t kMaxFileSize = 1 << 20;

inline GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// QZV_CORPUS_DIR names another corpus folder, as for the tests.
inline std::string CorpusDir() {
    const char* folder = std::getenv("QZV_CORPUS_DIR");
    return folder && *folder ? std::string(folder) : std::string(QZV_BENCH_CORPUS);
}

// The PDF files of the pdf.js and qpdf folders up to kMaxFileSize, without the decompression
// bombs, sorted.
inline std::vector<std::string> Candidates() {
    std::vector<std::string> files;
    for (const char* folder : {"/pdfjs", "/qpdf"}) {
        const std::string dir = CorpusDir() + folder;
        DIR* listing = opendir(dir.c_str());
        if (!listing)
            continue;
        while (dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name.size() < 5 || name.substr(name.size() - 4) != ".pdf" ||
                name.find("bomb") != std::string::npos)
                continue;
            const std::string file = dir + "/" + name;
            struct stat status {};
            if (::stat(file.c_str(), &status) == 0 && status.st_size <= kMaxFileSize)
                files.push_back(file);
        }
        closedir(listing);
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace documentbench
