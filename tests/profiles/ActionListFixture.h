/*
 * Reads files as raw bytes, runs command lines and picks values out of JSON, so that a test can
 * judge a saved file by what other tools say. Show builds its command with Quote and runs it
 * through Shell, and Field then takes single values from the text.
 */
#pragma once

// Scratch action-list files and what the independent tools say about them.

#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/ResidentPython.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <fstream>
#include <sstream>
#include <string>

namespace actionlistfixture {

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The output is returned whatever the exit code, so a caller that cares must pass status.
inline std::string Shell(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = residentpython::Run(command, true, output);
    if (status)
        *status = code;
    return output;
}

// Keeps a name with spaces, such as "not a PDF.oal", one word for the shell.
inline std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

inline void PutNumber(const GADict& dict, const char* key, double value) {
    dict.Put(GName(key), GANumber(dict.GetDoc(), value, GAObjectImp::kCreateDirect));
}

// What qpdf's JSON says of the file's catalog path and action-list dictionary (see
// action_list_json.py).
inline std::string Show(const std::string& file) {
    return Shell("python3 " +
                 Quote(std::string(QZV_SOURCE_DIR) + "/tests/profiles/action_list_json.py") +
                 " show " + Quote(file));
}

// The text of a field of Show's output: a number, true/false/null, or a string without quotes;
// empty when absent.
inline std::string Field(const std::string& json, const std::string& key) {
    // The match needs exactly one space after the colon, and the first match wins.
    const std::string opening = "\"" + key + "\": ";
    const size_t at = json.find(opening);
    if (at == std::string::npos)
        return std::string();
    size_t start = at + opening.size();
    if (json[start] == '"') {
        ++start;
        return json.substr(start, json.find('"', start) - start);
    }
    return json.substr(start, json.find_first_of(",}", start) - start);
}

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Unsigned, because a negative char would give a negative index into the digits.
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

inline std::string Unhex(const std::string& hex) {
    std::string out;
    // An odd last digit is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

} // namespace actionlistfixture
