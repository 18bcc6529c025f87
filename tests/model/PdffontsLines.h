#pragma once

// What `pdffonts` lists of every PDF file of the corpus, as "<path>|<line>" lines, the files in
// the order `find | sort` gives them: each file's answer is kept in the reference cache, since
// the font corpus tests all ask it of every file.

#include "tests/ReferenceCache.h"
#include "tests/pdf/native/ShellCommand.h"

#include <sstream>
#include <string>

namespace pdffontslines {

// The lines keep accepts, of the fonts of every corpus file pdffonts reads (a file that keeps it
// busy for more than 30 s gives what it listed until then); false when the corpus cannot be
// listed. The command is the one the inventories' and selects' corpus tests ask the cache for.
template <class Keep>
bool CorpusLines(const std::string& corpus, Keep keep, std::string& out) {
    out.clear();
    std::string files;
    if (shellcommand::RunCommand("find '" + corpus + "' -name '*.pdf' | sort", &files) != 0)
        return false;
    std::istringstream paths(files);
    for (std::string file; std::getline(paths, file);) {
        if (file.empty())
            continue;
        std::string listing;
        referencecache::Run("timeout 30 pdffonts '" + file + "' 2>/dev/null", {file},
                            "pdffonts -v", &listing);
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);)
            if (keep(line))
                out += file + "|" + line + "\n";
    }
    return true;
}

} // namespace pdffontslines
