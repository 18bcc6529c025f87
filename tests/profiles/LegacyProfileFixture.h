#pragma once

// Legacy (version 2) profile files written and read by tests/profiles/items/legacy_profile.py
// with pikepdf, never by our own writer.

#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/ProfileFixture.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace legacyprofile {

// Runs the script with the arguments (already quoted where needed); its output, and its status
// when asked.
inline std::string Script(const std::string& arguments, int* status = nullptr) {
    return profilefixture::Shell(std::string(pikepdffixtures::kPython) +
                                     " " QZV_SOURCE_DIR "/tests/profiles/items/legacy_profile.py " +
                                     arguments,
                                 status);
}

// Writes a profile file from the script's JSON description; false (with the script's output in
// failure) when it could not.
inline bool Make(const std::string& path, const std::string& json, std::string* failure = nullptr) {
    int status = -1;
    const std::string output =
        Script("make " + profilefixture::Quote(path) + " " + profilefixture::Quote(json), &status);
    if (failure)
        *failure = output;
    return status == 0;
}

// Writes one profile file per JSON description in one run of the script (one start of Python and
// pikepdf instead of one per file): prefix-0.vpp, prefix-1.vpp ... in their order. False (with
// the script's output in failure) when it could not.
inline bool MakeSeveral(const std::string& prefix, const std::vector<std::string>& jsons,
                        std::string* failure = nullptr) {
    std::string arguments = "pair " + profilefixture::Quote(prefix);
    for (const std::string& json : jsons)
        arguments += " " + profilefixture::Quote(json);
    int status = -1;
    const std::string output = Script(arguments, &status);
    if (failure)
        *failure = output;
    return status == 0;
}

// The file's numbered settings as pikepdf reads them: id -> the string's text, or the JSON of
// any other kind.
inline std::map<std::string, std::string> Settings(const std::string& path) {
    std::map<std::string, std::string> settings;
    std::istringstream lines(Script("lines " + profilefixture::Quote(path)));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            settings[line.substr(0, tab)] = line.substr(tab + 1);
        else
            settings["<output>"] += line;
    }
    return settings;
}

} // namespace legacyprofile
