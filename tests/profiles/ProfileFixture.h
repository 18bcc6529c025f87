#pragma once

// Scratch profile files and what independent tools (pikepdf, qpdf, pdfinfo, OpenSSL) say about
// them.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "tests/ResidentPython.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

namespace profilefixture {

inline std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

// Output and error output of the command; status as the shell gives it.
inline std::string Shell(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = residentpython::Run(command, true, output);
    if (status)
        *status = code;
    return output;
}

// Runs tests/profiles/profile_pdf.py with the system interpreter, which has pikepdf.
inline std::string ProfilePdf(const std::string& arguments, int* status = nullptr) {
    return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/profiles/profile_pdf.py " + arguments,
                 status);
}

// The value of a key in the one-line JSON object the script prints: a string's text, or the
// other value's text.
inline std::string Field(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\": ";
    const size_t at = json.find(marker);
    if (at == std::string::npos)
        return "<missing>";
    size_t begin = at + marker.size();
    if (json[begin] == '"') {
        ++begin;
        return json.substr(begin, json.find('"', begin) - begin);
    }
    if (json[begin] == '[')
        return json.substr(begin, json.find(']', begin) + 1 - begin);
    const size_t end = json.find_first_of(",}", begin);
    return json.substr(begin, end - begin);
}

// Names in the private temporary folder that start with the prefix.
inline std::vector<std::string> TemporaryFiles(const std::string& prefix) {
    std::vector<std::string> names;
    const std::string folder = GString::ToStdString(GPathName(-2).GetString(), GUtf8EncodingGet());
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name).rfind(prefix, 0) == 0)
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// A scratch folder with native paths and their path objects.
class ProfileFolder {
public:
    std::string Native(const std::string& name) const { return mFolder.Path(name); }
    GPathName PathOf(const std::string& name) const {
        return pikepdffixtures::PathOf(mFolder.Path(name));
    }
    const std::string& Root() const { return mFolder.Path(); }

private:
    scratch::ScratchFolder mFolder;
};

} // namespace profilefixture
