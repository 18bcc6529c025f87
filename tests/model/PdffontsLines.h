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

// The lines keep accepts, of the fonts of every corpus file pdffonts reads (a file that keeps it
// busy for more than 30 s gives what it listed until then); false when the corpus cannot be
// listed. The command is the one the inventories' and selects' corpus tests ask the cache for.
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
        referencecache::Run("timeout 30 pdffonts '" + file + "' 2>/dev/null", {file}, "pdffonts -v",
                            &listing);
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);)
            if (keep(line))
                out += file + "|" + line + "\n";
    }
    return true;
}

} // namespace pdffontslines
