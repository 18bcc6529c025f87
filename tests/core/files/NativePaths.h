#pragma once

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"

#include <string>

namespace scratch {

// Path names from and to the native UTF-8 paths the POSIX calls of the tests take.
inline GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

inline std::string Native(const GPathName& path) {
    return GString::ToStdString(path.GetString(), GUtf8EncodingGet());
}

} // namespace scratch
