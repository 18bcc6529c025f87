#pragma once

// The box of the non-white pixels of a page as pdftoppm renders it (grey, without
// anti-aliasing and without annotations), for tests that compare painted extents with it.

#include "tests/OptimizedLoop.h"
#include "tests/ReferenceRenders.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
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

namespace detail {

// Widens the box by the inked samples of one row (row of width samples, rows counted from the
// top); compiled with optimisation, which the rest of the test code goes without.
QZV_OPTIMIZED_TEST_LOOP inline void AddRow(const unsigned char* first, int width, int y,
                                           InkBox& out) {
    const unsigned char* const end = first + width;
    // The leftmost and the rightmost inked sample of the row, if any.
    const unsigned char* left = first;
    while (left != end && *left == 255)
        ++left;
    if (left == end)
        return;
    const unsigned char* right = end - 1;
    while (*right == 255)
        --right;
    const int l = static_cast<int>(left - first);
    const int r = static_cast<int>(right - first);
    if (!out.inked) {
        out.inked = true;
        out.left = l;
        out.right = r;
        out.top = y;
    }
    out.left = l < out.left ? l : out.left;
    out.right = r > out.right ? r : out.right;
    out.bottom = y;
}

// Reads the header of a grey image ("P5 <width> <height> 255" and one blank) into out's size;
// false when it is no 8-bit grey map of a sane size.
inline bool ReadHeader(std::istream& in, InkBox& out) {
    out = InkBox();
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> out.width >> out.height >> maxValue) || magic != "P5" || maxValue != 255 ||
        out.width <= 0 || out.height <= 0 || out.width > 100000 || out.height > 100000)
        return false;
    in.get();
    return true;
}

} // namespace detail

// The ink of one grey image written by pdftoppm; false when it is missing or unreadable.
inline bool ReadInk(std::istream& in, InkBox& out) {
    if (!detail::ReadHeader(in, out))
        return false;
    std::vector<unsigned char> row(static_cast<size_t>(out.width));
    for (int y = 0; y < out.height; ++y) {
        if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size())))
            return false;
        detail::AddRow(row.data(), out.width, y, out);
    }
    return true;
}

// The same of an image held in memory (size bytes at data), read where it lies: the renders of a
// file's pages are megabytes, which a stream over a copy of each would copy twice more.
inline bool ReadInk(const char* data, size_t size, InkBox& out) {
    // The header is read from a copy of its first bytes, as the stream reader reads it.
    constexpr size_t kHeaderBytes = 256;
    std::istringstream head(std::string(data, size < kHeaderBytes ? size : kHeaderBytes));
    if (!detail::ReadHeader(head, out))
        return false;
    const std::streamoff start = head.tellg();
    if (start < 0 || size_t(start) > size)
        return false;
    const size_t width = static_cast<size_t>(out.width);
    if ((size - size_t(start)) / width < static_cast<size_t>(out.height))
        return false;
    const unsigned char* const samples = reinterpret_cast<const unsigned char*>(data) + start;
    for (int y = 0; y < out.height; ++y)
        detail::AddRow(samples + size_t(y) * width, out.width, y, out);
    return true;
}

inline bool ReadInk(const std::string& image, InkBox& out) {
    std::ifstream in(image, std::ios::binary);
    return ReadInk(in, out);
}

// Every page of a file of that many pages, at the resolution; an entry whose image is missing
// (pdftoppm failed on that page) stays with width 0. False when no folder could be made. With
// original (a file of the corpus, not one our code wrote) pdftoppm's images come from the
// reference cache.
inline bool RenderInk(const std::string& file, int pages, int dpi, std::vector<InkBox>& out,
                      bool original = false) {
    out.assign(static_cast<size_t>(pages > 0 ? pages : 0), InkBox());
    if (pages <= 0 && !original) {
        const std::string folder = corpusfiles::MakeTempFolder("qzv-ink");
        if (folder.empty())
            return false;
        std::remove(folder.c_str());
        return true;
    }
    const std::string render = "pdftoppm -q -gray -aa no -aaVector no -hide-annotations -r " +
                               std::to_string(dpi) + " -f 1 -l " + std::to_string(pages) + " '" +
                               file + "'";
    // pdftoppm numbers its images with as many digits as the last page number has.
    const size_t digits = std::to_string(pages).size();
    const auto imageName = [&](int page) {
        std::string number = std::to_string(page);
        number.insert(0, digits - number.size(), '0');
        return "p-" + number + ".pgm";
    };
    if (original) {
        if (pages <= 0)
            return true;
        // Every image pdftoppm wrote as its name, its size and its bytes, in one answer.
        std::string images;
        if (referencerenders::Render(
                "d=$(mktemp -d) && { timeout 300 " + render +
                    " \"$d/p\" 2>/dev/null; for f in \"$d\"/p-*.pgm; do [ -f \"$f\" ] || "
                    "continue; echo \"${f##*/}\"; wc -c < \"$f\"; cat \"$f\"; done; rm -rf "
                    "\"$d\"; }",
                file, "pdftoppm -v", true, images) != 0)
            return false;
        // Each image's place and size in the answer, by name.
        std::map<std::string, std::pair<size_t, size_t>> byName;
        for (size_t at = 0; at < images.size();) {
            const size_t nameEnd = images.find('\n', at);
            const size_t sizeEnd =
                nameEnd == std::string::npos ? nameEnd : images.find('\n', nameEnd + 1);
            if (sizeEnd == std::string::npos)
                break;
            const size_t size = std::strtoul(images.c_str() + nameEnd + 1, nullptr, 10);
            if (size > images.size() - sizeEnd - 1)
                break;
            byName[images.substr(at, nameEnd - at)] = {sizeEnd + 1, size};
            at = sizeEnd + 1 + size;
        }
        for (int page = 1; page <= pages; ++page) {
            const auto found = byName.find(imageName(page));
            if (found == byName.end())
                continue;
            ReadInk(images.data() + found->second.first, found->second.second,
                    out[static_cast<size_t>(page - 1)]);
        }
        return true;
    }
    const std::string folder = corpusfiles::MakeTempFolder("qzv-ink");
    if (folder.empty())
        return false;
    const std::string prefix = folder + "/p";
    std::string output;
    shellcommand::RunCommand("timeout 300 " + render + " '" + prefix + "' 2>/dev/null", &output);
    for (int page = 1; page <= pages; ++page) {
        const std::string image = folder + "/" + imageName(page);
        ReadInk(image, out[static_cast<size_t>(page - 1)]);
        std::remove(image.c_str());
    }
    std::remove(folder.c_str());
    return true;
}

} // namespace renderedink
