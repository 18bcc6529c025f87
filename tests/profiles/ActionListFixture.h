#pragma once

// Scratch action-list files and what the independent tools say about them.

#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <fstream>
#include <sstream>
#include <string>

namespace actionlistfixture {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string Run(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = shellcommand::RunCommand(command + " 2>&1", &output);
    if (status)
        *status = code;
    return output;
}

inline std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

inline void PutNumber(const GADict& dict, const char* key, double value) {
    dict.Put(GName(key), GANumber(dict.GetDoc(), value, GAObjectImp::kCreateDirect));
}

} // namespace actionlistfixture
