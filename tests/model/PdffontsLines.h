#pragma once

// What `pdffonts` lists of every PDF file of the corpus, as "<path>|<line>" lines, the files in
// the order `find | sort` gives them: each file's answer is kept in the reference cache, since
// the font corpus tests all ask it of every file.

#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/pdf/native/ShellCommand.h"

#include <sstream>
#include <string>
#include <vector>

namespace pdffontslines {

// What pdffonts prints of the file and its exit status, from the reference cache: every test
// that reads pdffonts' list of a corpus file asks it by this command, so that they share one
// answer. A file that keeps pdffonts busy (the slowest real answer takes it under 3 CPU seconds;
// the one file it never finishes, it loops on without printing) is stopped at 8 CPU seconds
// (status 137), however busy the machine is, and that end is kept.
inline int Listing(const std::string& file, std::string* output) {
    return referencecache::Run("timeout 30 prlimit --cpu=8 pdffonts '" + file + "' 2>/dev/null",
                               {file}, "pdffonts -v", output);
}

// The lines keep accepts, of the fonts of every corpus file pdffonts reads (a file that keeps it
// busy past its limit gives what it listed until then, Listing); false when the corpus cannot be
// listed.
// With share, only the files of this corpus shard's share (tests/CorpusShard.h) are asked about.
template <class Keep>
bool CorpusLines(const std::string& corpus, Keep keep, std::string& out, bool share = false) {
    out.clear();
    std::string found;
    if (shellcommand::RunCommand("find '" + corpus + "' -name '*.pdf' | sort", &found) != 0)
        return false;
    std::vector<std::string> files;
    std::istringstream paths(found);
    for (std::string file; std::getline(paths, file);)
        if (!file.empty())
            files.push_back(file);
    if (share)
        corpusshard::KeepShare(files);
    for (const std::string& file : files) {
        std::string listing;
        Listing(file, &listing);
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);)
            if (keep(line))
                out += file + "|" + line + "\n";
    }
    return true;
}

} // namespace pdffontslines
