#pragma once

// The answers of the probe scripts (qpdf, pikepdf, pdfminer) that the document visitors' corpus
// tests compare with, over the files of their share of the corpus. A probe reads its files from a
// listing, one path a line, and names them in its answer: the answer is kept in the reference
// cache (tests/ReferenceCache.h), keyed by the listing (so by the paths the answer names), the
// script, the contents of every listed file and what the version command prints, so that a run
// of the tests asks each probe once per share, and later runs not at all.

#include "tests/ReferenceCache.h"
#include "tests/model/PikepdfFixtures.h"

#include <fstream>
#include <string>
#include <vector>

namespace listingprobe {

// Runs "<python> <script> <before> '<listing>'<after> 2>/dev/null" (no blank for an empty
// before), the listing written into
// folder as files.txt; its exit status (-1 when it did not exit), what it printed into output.
inline int Run(const std::string& script, const std::string& before,
               const std::vector<std::string>& files, const std::string& after,
               const std::string& folder, const std::string& versionCommand, std::string& output) {
    const std::string listing = folder + "/files.txt";
    {
        std::ofstream out(listing);
        for (const std::string& file : files)
            out << file << "\n";
    }
    std::vector<std::string> inputs{listing, script};
    inputs.insert(inputs.end(), files.begin(), files.end());
    const std::string command = std::string(pikepdffixtures::kPython) + " " + script +
                                (before.empty() ? "" : " " + before) + " '" + listing + "'" +
                                after + " 2>/dev/null";
    return referencecache::Run(command, inputs, versionCommand, &output);
}

// What the command prints for pikepdf's version, for a probe that reads files with it.
inline std::string PikepdfVersionCommand() {
    return std::string(pikepdffixtures::kPython) +
           " -c 'import pikepdf; print(pikepdf.__version__)'";
}

} // namespace listingprobe
