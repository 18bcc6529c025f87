#pragma once

// The box of the non-white pixels of a page as pdftoppm renders it (grey, without
// anti-aliasing and without annotations), for tests that compare painted extents with it.

#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace renderedink {

struct InkBox {
    int width = 0;
    int height = 0;
    // Pixel columns and rows, rows counted from the top; any false when no pixel is inked.
    bool inked = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The ink of one grey image written by pdftoppm; false when it is missing or unreadable.
inline bool ReadInk(const std::string& image, InkBox& out) {
    out = InkBox();
    std::ifstream in(image, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> out.width >> out.height >> maxValue) || magic != "P5" || maxValue != 255 ||
        out.width <= 0 || out.height <= 0 || out.width > 100000 || out.height > 100000)
        return false;
    in.get();
    std::vector<unsigned char> row(static_cast<size_t>(out.width));
    for (int y = 0; y < out.height; ++y) {
        if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size())))
            return false;
        for (int x = 0; x < out.width; ++x) {
            if (row[static_cast<size_t>(x)] == 255)
                continue;
            if (!out.inked) {
                out.inked = true;
                out.left = out.right = x;
                out.top = y;
            }
            out.left = x < out.left ? x : out.left;
            out.right = x > out.right ? x : out.right;
            out.bottom = y;
        }
    }
    return true;
}

// Every page of a file of that many pages, at the resolution; an entry whose image is missing
// (pdftoppm failed on that page) stays with width 0. False when no folder could be made.
inline bool RenderInk(const std::string& file, int pages, int dpi, std::vector<InkBox>& out) {
    out.assign(static_cast<size_t>(pages > 0 ? pages : 0), InkBox());
    const std::string folder = corpusfiles::MakeTempFolder("qzv-ink");
    if (folder.empty())
        return false;
    if (pages <= 0) {
        std::remove(folder.c_str());
        return true;
    }
    const std::string prefix = folder + "/p";
    std::string output;
    shellcommand::RunCommand("timeout 300 pdftoppm -q -gray -aa no -aaVector no "
                             "-hide-annotations -r " +
                                 std::to_string(dpi) + " -f 1 -l " + std::to_string(pages) + " '" +
                                 file + "' '" + prefix + "' 2>/dev/null",
                             &output);
    // pdftoppm numbers its images with as many digits as the last page number has.
    const size_t digits = std::to_string(pages).size();
    for (int page = 1; page <= pages; ++page) {
        std::string number = std::to_string(page);
        number.insert(0, digits - number.size(), '0');
        const std::string image = prefix + "-" + number + ".pgm";
        ReadInk(image, out[static_cast<size_t>(page - 1)]);
        std::remove(image.c_str());
    }
    std::remove(folder.c_str());
    return true;
}

} // namespace renderedink
