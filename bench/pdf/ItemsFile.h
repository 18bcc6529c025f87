#pragma once

// The large generated input of the save benchmarks: a catalog (object 1) whose /Items array
// (object 4) lists `items` small annotation dictionaries, numbered from firstItem on, beside a
// one-page tree (objects 2 and 3), read through a classic cross-reference table.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace itemsfile {

inline std::string MakeItemsFile(uint32_t items, uint32_t firstItem) {
    std::string text = "%PDF-1.5\n";
    std::string xref = "xref\n0 " + std::to_string(firstItem + items) + "\n0000000000 65535 f \n";
    auto add = [&](uint32_t number, const std::string& body) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", text.size());
        xref += entry;
        text += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    add(1, "<< /Type /Catalog /Pages 2 0 R /Items 4 0 R >>");
    add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    std::string list = "[";
    for (uint32_t i = 0; i < items; ++i)
        list += " " + std::to_string(firstItem + i) + " 0 R";
    add(4, list + " ]");
    for (uint32_t i = 0; i < items; ++i)
        add(firstItem + i, "<< /Type /Annot /Rect [0 0 10 " + std::to_string(i) +
                               "] /Contents (note " + std::to_string(i) + ") >>");
    const size_t start = text.size();
    return text + xref + "trailer\n<< /Size " + std::to_string(firstItem + items) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

// Writes bytes to path; a benchmark without its input cannot run, so a failure aborts.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

} // namespace itemsfile
