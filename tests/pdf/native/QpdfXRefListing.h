#pragma once

// qpdf's listing of a file's cross-reference table (qpdf --show-xref) with its warnings among the
// lines and its exit status, as one answer of the reference cache: the table tests read the
// entries and the status, the repair scanner's tests the warnings too, and a cold run asks qpdf
// once per corpus file for both.

#include "tests/ReferenceCache.h"

#include <cstdlib>
#include <string>

namespace qpdfxref {

// qpdf's exit status (-1 when it did not run) and, into listing, what it printed on its standard
// output and error, in the order it printed them.
inline int ShowXref(const std::string& path, std::string& listing) {
    const std::string marker = "qpdf exited with ";
    std::string text;
    referencecache::Run("qpdf --show-xref '" + path + "' 2>&1; echo '" + marker + "'$?", {path},
                        "qpdf --version", &text);
    const size_t at = text.rfind(marker);
    if (at == std::string::npos) {
        listing = text;
        return -1;
    }
    listing = text.substr(0, at);
    return std::atoi(text.c_str() + at + marker.size());
}

} // namespace qpdfxref
