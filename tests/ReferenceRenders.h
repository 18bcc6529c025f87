#pragma once

// Pages as pdftoppm or mutool draw renders them, for the tests that compare a file written back
// with its original. The render of an original is an independent tool's answer on a file of the
// corpus, which several tests and every run ask again: it is kept in the reference cache
// (tests/ReferenceCache.h), compressed by zlib-flate, as a page is megabytes of samples that are
// mostly white. The render of a file our code wrote is never kept; with QZV_REFERENCE_CACHE_LOG
// set it is logged all the same, its line marked "[written]", as it costs every run.

#include "tests/ReferenceCache.h"

#include <dirent.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace referencerenders {

namespace detail {

// The header of a PPM or PGM picture ("P6 <width> <height> 255") at the start of bytes: the
// samples it says follow and the length of the header's numbers after "P6" (before the blank
// that ends it); false for any other start.
inline bool ReadHeader(const std::string& bytes, size_t& samples, size_t& numbers) {
    int width = 0;
    int height = 0;
    int maximum = 0;
    int consumed = 0;
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '6' && bytes[1] != '5') ||
        std::sscanf(bytes.substr(2, 30).c_str(), "%d %d %d%n", &width, &height, &maximum,
                    &consumed) != 3 ||
        width <= 0 || height <= 0 || width > 40000 || height > 40000 || maximum != 255)
        return false;
    samples = size_t(width) * size_t(height) * (bytes[1] == '6' ? 3 : 1);
    numbers = size_t(consumed);
    return true;
}

// The size a picture whose bytes start with the header of a PPM or PGM takes, with its status
// line; 0 for any other start.
inline size_t PictureSize(const std::string& start) {
    size_t samples = 0;
    size_t numbers = 0;
    return ReadHeader(start, samples, numbers) ? samples + numbers + 64 : 0;
}

// Whether bytes hold a whole picture: a header as ReadHeader reads it, one blank, then as many
// samples as it says. A tool that writes its pictures onto a full disk may leave them cut short
// and still end with status 0.
inline bool WholePicture(const std::string& bytes) {
    size_t samples = 0;
    size_t numbers = 0;
    return ReadHeader(bytes, samples, numbers) && bytes.size() == 2 + numbers + 1 + samples;
}

// Whether Inflate writes the bytes into the output in place (on unless a test turns it off to
// compare with inflating piece by piece).
inline bool& InflateInPlace() {
    static bool inPlace = true;
    return inPlace;
}

// The bytes zlib-flate -compress made of the picture; false when they do not inflate whole. The
// picture's size is taken from its header, so that its bytes are inflated into one piece of
// memory instead of pieces that double; they are inflated straight into it, as copying megabytes
// from a piece costs a pass through AddressSanitizer's checks and the allocation of its pages.
inline bool Inflate(const std::string& compressed, std::string& out) {
    out.clear();
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    bool sized = false;
    if (InflateInPlace()) {
        size_t filled = 0;
        out.resize(size_t(1) << 16);
        while (status == Z_OK) {
            if (filled == out.size())
                out.resize(out.size() * 2);
            const size_t room = std::min(out.size() - filled, size_t(1) << 30);
            stream.next_out = reinterpret_cast<Bytef*>(&out[filled]);
            stream.avail_out = static_cast<uInt>(room);
            status = inflate(&stream, Z_NO_FLUSH);
            filled += room - stream.avail_out;
            if (!sized && filled >= 32) {
                sized = true;
                const size_t size = std::min(PictureSize(out.substr(0, 32)), size_t(512) << 20);
                if (size > out.size())
                    out.resize(size);
            }
        }
        out.resize(filled);
    } else {
        char piece[1 << 16];
        while (status == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(piece);
            stream.avail_out = sizeof piece;
            status = inflate(&stream, Z_NO_FLUSH);
            out.append(piece, sizeof piece - stream.avail_out);
            if (!sized && out.size() >= 32) {
                sized = true;
                out.reserve(std::max(out.size(),
                                     std::min(PictureSize(out.substr(0, 32)), size_t(512) << 20)));
            }
        }
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace detail

// The command Render runs for an original: the picture, then its status as a last line,
// compressed at zlib's fastest level: the higher ones cost five times the CPU (more than the render
// of a page at 72 dpi takes) for a third fewer bytes of mostly white samples.
inline std::string Packed(const std::string& command) {
    return "{ " + command + "; echo \" $?\"; } | zlib-flate -compress=1";
}

// Runs command, a shell command line that prints pictures of pages of file on its standard
// output (and nothing on it when it fails); its exit status (-1 when it did not exit),
// what it printed into output. With original (file is a file of the corpus, not one our code wrote)
// the answer comes from the reference cache, keyed by file, command and what versionCommand
// prints; the command's own exit status is kept with it.
inline int Render(const std::string& command, const std::string& file,
                  const std::string& versionCommand, bool original, std::string& output) {
    output.clear();
    if (!original)
        return referencecache::detail::RunLogged(command, "[written] " + command, {file}, output);
    // The status follows the picture as a last line " <status>", inside the compressed bytes.
    std::string compressed;
    const int status = referencecache::Run(Packed(command), {file}, versionCommand, &compressed);
    std::string bytes;
    if (status != 0 || !detail::Inflate(compressed, bytes))
        return status != 0 ? status : -1;
    if (bytes.empty() || bytes.back() != '\n')
        return -1;
    const size_t space = bytes.rfind(' ');
    if (space == std::string::npos)
        return -1;
    const int own = std::atoi(bytes.c_str() + space + 1);
    bytes.resize(space);
    output.swap(bytes);
    return own;
}

// The command line that prints the page (numbered from 1) as the tool ("pdftoppm" or "mutool")
// renders it at the resolution, and the command that prints the tool's version. pdftoppm is given
// a minute and 25 seconds of CPU, after which it counts as failing: it never ends on one of the
// corpus files (a form field tree of 26 levels, each listing the same kid twice, whose every path
// it walks), and the slowest page it does paint takes it some 8 seconds.
inline std::pair<std::string, std::string> PageCommand(const std::string& tool,
                                                       const std::string& file, int page, int dpi) {
    const std::string p = std::to_string(page);
    if (tool == "pdftoppm")
        return {"timeout 60 prlimit --cpu=25 pdftoppm -r " + std::to_string(dpi) + " -f " + p +
                    " -l " + p + " -singlefile '" + file + "' 2>/dev/null",
                "pdftoppm -v"};
    return {"mutool draw -q -r " + std::to_string(dpi) + " -F ppm -o - '" + file + "' " + p +
                " 2>/dev/null",
            "mutool -v"};
}

// The page (numbered from 1) as the tool ("pdftoppm" or "mutool") renders it at the resolution,
// in PPM; empty when the tool fails. The tests that ask alike share the cached renders.
inline std::string RenderPage(const std::string& tool, const std::string& file, int page, int dpi,
                              bool original) {
    const std::pair<std::string, std::string> command = PageCommand(tool, file, page, dpi);
    std::string picture;
    if (Render(command.first, file, command.second, original, picture) != 0)
        return std::string();
    return picture;
}

// The pictures of the pages (sorted, each once) of file from runs of the tool over several pages
// at once, by page: one run of pdftoppm over each run of consecutive pages, one of mutool over
// all of them; only those of runs that succeeded. The pictures are those RenderPage gives.
// The pictures are written into a new folder beside the file (one our code wrote), or in /tmp when
// beside is false (a file of the corpus, whose folder is not the tests' to write in).
inline std::map<int, std::string> RenderInRuns(const std::string& tool, const std::string& file,
                                               const std::vector<int>& sorted, int dpi,
                                               bool beside) {
    std::map<int, std::string> pictures;
    std::vector<std::string> commands;
    std::string folder = beside ? file + ".pages-XXXXXX" : "/tmp/qzv-pages-XXXXXX";
    if (sorted.empty() || ::mkdtemp(folder.data()) == nullptr)
        return pictures;
    if (tool == "pdftoppm") {
        for (size_t first = 0; first < sorted.size();) {
            size_t last = first;
            while (last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1)
                ++last;
            commands.push_back("pdftoppm -r " + std::to_string(dpi) + " -f " +
                               std::to_string(sorted[first]) + " -l " +
                               std::to_string(sorted[last]) + " '" + file + "' '" + folder +
                               "/p' 2>/dev/null");
            first = last + 1;
        }
    } else {
        std::string list;
        for (const int page : sorted)
            list += (list.empty() ? "" : ",") + std::to_string(page);
        commands.push_back("mutool draw -q -r " + std::to_string(dpi) + " -F ppm -o '" + folder +
                           "/p%d.ppm' '" + file + "' " + list + " 2>/dev/null");
    }
    for (const std::string& command : commands) {
        std::string ignored;
        const int status = beside ? referencecache::detail::RunLogged(
                                        command, "[written] " + command, {file}, ignored)
                                  : referencecache::detail::Run(command, ignored);
        // The pictures are "p-<page>.ppm" (pdftoppm, the page padded with zeros) or
        // "p<page>.ppm" (mutool); those of a failed run, and pictures cut short, are not kept.
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                const std::string path = folder + "/" + name;
                const size_t digits = name.rfind("p-", 0) == 0 ? 2 : 1;
                std::string bytes;
                if (status == 0 && name[0] == 'p' && name.size() > digits + 4 &&
                    name.compare(name.size() - 4, 4, ".ppm") == 0 &&
                    referencecache::detail::ReadAll(path, bytes) && detail::WholePicture(bytes))
                    pictures[std::atoi(name.c_str() + digits)] = std::move(bytes);
                ::unlink(path.c_str());
            }
            ::closedir(dir);
        }
    }
    ::rmdir(folder.c_str());
    return pictures;
}

// The pages (numbered from 1) of an original of the corpus as RenderPage gives them (a page the
// tool cannot render empty), from the reference cache page by page. The pages not kept there yet
// are rendered in runs over several pages (RenderInRuns) and each kept as its page's own answer;
// a page those runs leave out is asked on its own.
inline std::map<int, std::string> RenderOriginalPages(const std::string& tool,
                                                      const std::string& file,
                                                      const std::vector<int>& pages, int dpi) {
    std::map<int, std::string> pictures;
    std::vector<int> sorted(pages);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::map<int, referencecache::detail::Entry> missing;
    for (const int page : sorted) {
        const std::pair<std::string, std::string> command = PageCommand(tool, file, page, dpi);
        const referencecache::detail::Entry entry =
            referencecache::detail::EntryOf(Packed(command.first), {file}, command.second);
        int status = 0;
        std::string kept;
        if (!entry.path.empty() && !referencecache::detail::Kept(entry.path, status, kept))
            missing[page] = entry;
    }
    if (missing.size() > 1) {
        std::vector<int> asked;
        for (const auto& page : missing)
            asked.push_back(page.first);
        const auto start = std::chrono::steady_clock::now();
        const std::map<int, std::string> rendered = RenderInRuns(tool, file, asked, dpi, false);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        referencecache::detail::Log("[" + std::to_string(asked.size()) + " pages in runs] " +
                                        missing.begin()->second.line,
                                    {file}, took.count(), rendered.empty() ? 1 : 0);
        for (const auto& picture : rendered) {
            const auto entry = missing.find(picture.first);
            if (entry == missing.end() || picture.second.empty())
                continue;
            // As Packed's zlib-flate packs the picture and its status 0.
            const std::string plain = picture.second + " 0\n";
            uLongf size = compressBound(uLong(plain.size()));
            std::string compressed(size, '\0');
            if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                          reinterpret_cast<const Bytef*>(plain.data()), uLong(plain.size()),
                          Z_BEST_SPEED) != Z_OK)
                continue;
            compressed.resize(size);
            referencecache::detail::Keep(Packed(PageCommand(tool, file, picture.first, dpi).first),
                                         entry->second.path, 0, compressed);
        }
    }
    for (const int page : sorted)
        pictures[page] = RenderPage(tool, file, page, dpi, true);
    return pictures;
}

// The pages (numbered from 1) of a file our code wrote, as the tool ("pdftoppm" or "mutool")
// renders them at the resolution, in PPM, by page: one run of the tool over each run of
// consecutive pages asked for (mutool over all of them at once), which costs one start and one
// reading of the file instead of one per page; no page is rendered that was not asked for. A page
// those runs leave out (or all of a run's, when it fails) is rendered on its own as RenderPage
// does, so that every page comes out as RenderPage gives it; a page the tool cannot render is
// empty.
inline std::map<int, std::string> RenderWrittenPages(const std::string& tool,
                                                     const std::string& file,
                                                     const std::vector<int>& pages, int dpi) {
    std::map<int, std::string> pictures;
    if (pages.empty())
        return pictures;
    std::vector<int> sorted(pages);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    pictures = RenderInRuns(tool, file, sorted, dpi, true);
    // The pictures are moved, not copied: each is megabytes of fresh pages under the sanitizers.
    std::map<int, std::string> asked;
    for (const int page : sorted) {
        const auto found = pictures.find(page);
        if (found != pictures.end() && !found->second.empty())
            asked[page] = std::move(found->second);
        else
            asked[page] = RenderPage(tool, file, page, dpi, false);
    }
    return asked;
}

// The pages (numbered from 1) of an original of the corpus and of the file our code wrote from it,
// as the tool renders them: the original's through RenderOriginalPages, the written file's through
// RenderWrittenPages. A page the tool cannot render in the original is in neither.
struct OriginalAndWritten {
    std::map<int, std::string> original;
    std::map<int, std::string> written;
};

inline OriginalAndWritten RenderOriginalAndWritten(const std::string& tool,
                                                   const std::string& original,
                                                   const std::string& written,
                                                   const std::vector<int>& pages, int dpi) {
    OriginalAndWritten renders;
    std::vector<int> rendered;
    for (auto& picture : RenderOriginalPages(tool, original, pages, dpi)) {
        if (picture.second.empty())
            continue;
        renders.original[picture.first] = std::move(picture.second);
        rendered.push_back(picture.first);
    }
    renders.written = RenderWrittenPages(tool, written, rendered, dpi);
    return renders;
}

} // namespace referencerenders
