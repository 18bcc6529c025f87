#pragma once

// What a pikepdf probe script of the conformance tests prints about corpus files, each asked as
// "timeout 60 python3 <script> '<file>' <arguments> 2>/dev/null" on its own would answer. The
// answers are kept in the reference cache; those it does not hold yet are computed by a few runs
// of tests/forked_answers.py, each over several files, so that Python and pikepdf start once per
// run instead of once per file. Each file still gets 60 seconds: one past them is asked again on
// its own, under timeout as before.

#include "tests/ReferenceCache.h"
#include "tests/model/PikepdfFixtures.h"

#include <string>
#include <vector>

namespace corpusprobeanswers {

constexpr const char* kForkedAnswers = QZV_SOURCE_DIR "/tests/forked_answers.py";
constexpr unsigned kSecondsEach = 60;

// A probe run: the corpus file and the words that follow it.
struct Ask {
    std::string file;
    std::vector<std::string> words;
};

inline std::string VersionCommand() {
    return std::string(pikepdffixtures::kPython) +
           " -c 'import pikepdf; print(pikepdf.__version__)'";
}

// The command line of one probe run, and what its answer depends on: the script, the file and
// the runner that answers several runs at once.
inline referencecache::Request RequestOf(const std::string& script, const Ask& ask) {
    std::string command = "timeout " + std::to_string(kSecondsEach) + " " +
                          pikepdffixtures::kPython + " " + script + " '" + ask.file + "'";
    for (const std::string& word : ask.words)
        command += " " + word;
    return {command + " 2>/dev/null", {script, ask.file, kForkedAnswers}};
}

// What script prints for each of the asks, in their order.
inline std::vector<std::string> Answers(const std::string& script, const std::vector<Ask>& asks) {
    std::vector<referencecache::Request> requests;
    for (const Ask& ask : asks)
        requests.push_back(RequestOf(script, ask));
    std::vector<std::string> outputs;
    referencecache::RunEach(
        requests, VersionCommand(),
        [&](const std::vector<size_t>& indices) {
            std::vector<std::vector<std::string>> lists;
            for (const size_t i : indices) {
                lists.push_back({asks[i].file});
                lists.back().insert(lists.back().end(), asks[i].words.begin(), asks[i].words.end());
            }
            return referencecache::ForkedAnswersCommand(pikepdffixtures::kPython, kForkedAnswers,
                                                        script, lists, kSecondsEach) +
                   " 2>/dev/null";
        },
        2, outputs);
    return outputs;
}

} // namespace corpusprobeanswers
