#pragma once

#include "ZQTypes/LumSys/FileSpecFunctionsBase.h"

#include <cstdint>

namespace LumSys {

class FileSpec;

class FileSpecFunctions : public FileSpecFunctionsBase {
public:
    // Already there: the item named exists. Unspecified: the FileSpec names nothing.
    static constexpr std::int32_t kAlreadyExists = 183;
    static constexpr std::int32_t kUnspecified = 1616;

    // Creates the named file, empty. False with kUnspecified or kAlreadyExists, or with the
    // system's error code, in GetLastError.
    bool CreateEmptyFile(const FileSpec& spec);

    std::int32_t GetLastError() const { return lastError; }

private:
    std::int32_t lastError = 0;
};

} // namespace LumSys
