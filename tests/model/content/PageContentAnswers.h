#pragma once

// pikepdf's answers about the page contents of one corpus file, which three corpus tests compare
// with ours: page_content_answers.py reads each page's operators once and prints every test's
// lines, tagged with its section ("events", "objects", "painting"). The answer is kept in the
// reference cache by the file, so whichever test asks first computes it and the others read it.

#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <sstream>
#include <string>
#include <vector>

namespace pagecontentanswers {

constexpr const char* kScript = QZV_SOURCE_DIR "/tests/model/content/page_content_answers.py";

inline std::string VersionCommand() {
    return std::string(pikepdffixtures::kPython) +
           " -c 'import pikepdf; print(pikepdf.__version__)'";
}

// Runs the script for several files at once, each answered as on its own (tests/forked_answers.py).
constexpr const char* kForkedAnswers = QZV_SOURCE_DIR "/tests/forked_answers.py";

// The command that asks the script about file, and what its answer depends on.
inline referencecache::Request RequestOf(const std::string& file) {
    // The scripts it imports decide the answer too, and the runner that answers several files at
    // once.
    const std::string folder = QZV_SOURCE_DIR "/tests/model/content/";
    return {std::string(pikepdffixtures::kPython) + " " + kScript + " " +
                referencecache::ShellQuoted(file) + " 2>/dev/null",
            {kScript, file, folder + "content_paint_events.py",
             folder + "list_content_object_counts.py", folder + "list_page_painting_counts.py",
             QZV_SOURCE_DIR "/tests/pikepdf_jbig2_limit.py", kForkedAnswers}};
}

// The script's answer about file, all sections; the exit status as referencecache::Run gives it.
inline int AllSections(const std::string& file, std::string& output) {
    const referencecache::Request request = RequestOf(file);
    return referencecache::Run(request.command, request.inputs, VersionCommand(), &output);
}

// The lines of section in the answer, without their tag, each ended by a newline.
inline std::string SectionOf(const std::string& output, const std::string& section) {
    const std::string tag = section + " ";
    std::string lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, tag.size(), tag) == 0)
            lines += line.substr(tag.size()) + "\n";
    return lines;
}

// The answer's section about file; false when the script failed.
inline bool Section(const std::string& file, const std::string& section, std::string& lines) {
    std::string output;
    lines.clear();
    if (AllSections(file, output) != 0)
        return false;
    lines = SectionOf(output, section);
    return true;
}

// The command that answers the files of the indices in one run of the script, each as on its own
// (within secondsEach seconds, when above 0).
inline std::string BatchOf(const std::vector<std::string>& files,
                           const std::vector<size_t>& indices, unsigned secondsEach = 0) {
    std::vector<std::vector<std::string>> lists;
    for (const size_t i : indices)
        lists.push_back({files[i]});
    return referencecache::ForkedAnswersCommand(pikepdffixtures::kPython, kForkedAnswers, kScript,
                                                lists, secondsEach) +
           " 2>/dev/null";
}

// The script's answers about the files, all sections, with their exit statuses. The answers not in
// the cache yet are computed by a few runs of the script side by side, each over several files.
inline std::vector<int> AllSectionsOf(const std::vector<std::string>& files,
                                      std::vector<std::string>& outputs) {
    std::vector<referencecache::Request> requests;
    for (const std::string& file : files)
        requests.push_back(RequestOf(file));
    return referencecache::RunEach(
        requests, VersionCommand(),
        [&](const std::vector<size_t>& indices) { return BatchOf(files, indices); }, 4, outputs);
}

// Puts the script's answers about the files into the cache as AllSectionsOf computes them, each
// file given at most secondsEach seconds; a file past it, or one the runs leave out, is not asked
// here, but by the caller's own Section (which it can bound, and which then names the file).
inline void KeepAllSectionsOf(const std::vector<std::string>& files, unsigned secondsEach) {
    std::vector<referencecache::Request> requests;
    for (const std::string& file : files)
        requests.push_back(RequestOf(file));
    referencecache::KeepEach(
        requests, VersionCommand(),
        [&](const std::vector<size_t>& indices) { return BatchOf(files, indices, secondsEach); },
        4);
}

// The section over this corpus shard's share of the files (tests/CorpusShard.h), file after file;
// false when the script failed on one.
inline bool SectionOverShare(const std::string& section, std::string& lines) {
    const std::vector<std::string> files =
        corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), true);
    std::vector<std::string> outputs;
    const std::vector<int> statuses = AllSectionsOf(files, outputs);
    lines.clear();
    bool ok = true;
    for (size_t i = 0; i < files.size(); ++i) {
        ok = ok && statuses[i] == 0;
        lines += SectionOf(outputs[i], section);
    }
    return ok;
}

} // namespace pagecontentanswers
