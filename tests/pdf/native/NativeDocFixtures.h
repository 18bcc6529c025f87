#pragma once

// Small PDF files written by the tests of the native document and its factory: objects 1..n with
// a classic cross-reference table, in a scratch folder removed at the end.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "tests/core/files/ScratchFolder.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace nativedoc {

struct PdfShape {
    std::string header = "%PDF-1.4\n";
    std::vector<std::string> objects;
    std::string trailerExtra = "/Root 1 0 R ";
    // Added to every recorded offset, to damage the table.
    int offsetShift = 0;
};

inline std::string MakePdf(const PdfShape& shape) {
    std::string file = shape.header;
    // Offsets count from the "%PDF-" header, wherever it stands.
    const size_t header = std::min(file.find("%PDF-"), file.size());
    std::string xref =
        "xref\n0 " + std::to_string(shape.objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t i = 0; i < shape.objects.size(); ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n",
                      file.size() - header + shape.offsetShift);
        xref += entry;
        file += std::to_string(i + 1) + " 0 obj\n" + shape.objects[i] + "\nendobj\n";
    }
    const size_t xrefOffset = file.size();
    return file + xref + "trailer\n<< /Size " + std::to_string(shape.objects.size() + 1) + " " +
           shape.trailerExtra + ">>\nstartxref\n" + std::to_string(xrefOffset - header) +
           "\n%%EOF\n";
}

// Catalog, page tree with one page, and the page.
inline std::vector<std::string> OnePage(const std::string& catalogExtra = "") {
    return {"<< /Type /Catalog /Pages 2 0 R " + catalogExtra + ">>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"};
}

class Files {
public:
    GPathName Write(const std::string& name, const std::string& bytes) {
        const std::string path = mFolder.Path(name);
        scratch::WriteFile(path, bytes);
        GPathName result;
        result.SetNativePath(GString::FromStdString(path, GUtf8EncodingGet()));
        return result;
    }
    std::string Native(const std::string& name) const { return mFolder.Path(name); }

private:
    scratch::ScratchFolder mFolder;
};

} // namespace nativedoc
