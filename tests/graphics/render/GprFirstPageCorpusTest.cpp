// The first page of every corpus file up to 1 MB (the decompression bombs left out), rendered at
// 72 dpi beside mutool draw and pdftoppm: per page the share of values off by more than 32
// levels against mutool is printed beside the share by which the two tools differ from each
// other. A page mutool paints and ours fails on, and a page whose share exceeds the tools' own by
// more than 5 points (the tools' own counted as 0 where pdftoppm gives no picture or one of
// another size), is listed below with its reason; any other such page fails, and so does a
// listed page that no longer needs its place. The tools' pictures come through the reference
// cache, compressed by zlib-flate. QZV_CORPUS_RENDER_DUMP names a folder for our pictures and
// mutool's; QZV_CORPUS_RENDER_ONLY limits the run to the files whose path holds its text.
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/CorpusShard.h"
#include "tests/OptimizedLoop.h"
#include "tests/ReferenceCache.h"
#include "tests/ReferenceRenders.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gprfirstpagecorpustest {

struct CorpusPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;
};

// The picture of a PPM (P6, 255) that a zlib stream holds, inflated straight into out.rgb (its
// header first, then its samples into their own memory, not into pieces that double and a copy
// after them), and what follows the samples into tail; false when the stream does not inflate
// whole, is no such picture or its picture's bytes exceed limit.
bool CorpusInflatePicture(const std::string& compressed, size_t limit, CorpusPicture& out,
                          std::string& tail) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    struct End {
        z_stream* stream;
        ~End() { inflateEnd(stream); }
    } end{&stream};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    // The header ("P6 <width> <height> 255" and a blank) lies within its first bytes.
    char start[65] = {};
    stream.next_out = reinterpret_cast<Bytef*>(start);
    stream.avail_out = sizeof start - 1;
    int status = inflate(&stream, Z_NO_FLUSH);
    while (status == Z_OK && stream.avail_out > 0)
        status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END)
        return false;
    const size_t started = sizeof start - 1 - stream.avail_out;
    int width = 0;
    int height = 0;
    int maximum = 0;
    int consumed = 0;
    if (std::sscanf(start, "P6 %d %d %d%n", &width, &height, &maximum, &consumed) != 3 ||
        maximum != 255 || width <= 0 || height <= 0 || width > 20000 || height > 20000)
        return false;
    const size_t size = size_t(width) * size_t(height) * 3;
    const size_t from = size_t(consumed) + 1;
    if (from > started || from + size > limit)
        return false;
    out.width = width;
    out.height = height;
    out.rgb.resize(size);
    const size_t early = std::min(size, started - from);
    std::memcpy(out.rgb.data(), start + from, early);
    tail.assign(start + from + early, started - from - early);
    size_t filled = early;
    while (status == Z_OK && filled < size) {
        const size_t room = std::min<size_t>(size - filled, size_t(1) << 30);
        stream.next_out = out.rgb.data() + filled;
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        filled += room - stream.avail_out;
    }
    if (filled < size)
        return false;
    char piece[4096];
    while (status == Z_OK && tail.size() < limit) {
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        status = inflate(&stream, Z_NO_FLUSH);
        tail.append(piece, sizeof piece - stream.avail_out);
    }
    return status == Z_STREAM_END;
}

// The tool's picture of the first page; false when the tool paints none or takes more than a
// minute, or pdftoppm more than 25 CPU seconds: its output is then no picture. pdftoppm never
// ends on one of the qpdf files (a form field tree of 26 levels, each listing the same kid
// twice, whose every path it walks); the slowest first page it does paint among the files up
// to 1 MB takes it 12.2 CPU seconds (a page of large soft masks), the next one below 1.
// pdftoppm's picture is the one the write-back tests render of the original's page, which they
// keep in the reference cache too (referencerenders::RenderPage: its picture comes before its
// status, " <status>" on a last line). mutool's picture counts up to 256 MB.
bool CorpusToolPicture(const std::string& file, bool mupdf, CorpusPicture& out) {
    std::string compressed;
    std::string tail;
    if (!mupdf) {
        const std::pair<std::string, std::string> command =
            referencerenders::PageCommand("pdftoppm", file, 1, 72);
        if (referencecache::Run(referencerenders::Packed(command.first), {file}, command.second,
                                &compressed) != 0 ||
            !CorpusInflatePicture(compressed, SIZE_MAX, out, tail) || tail.empty() ||
            tail.back() != '\n')
            return false;
        const size_t space = tail.rfind(' ');
        return space != std::string::npos && std::atoi(tail.c_str() + space + 1) == 0;
    }
    const std::string command = "timeout 60 mutool draw -q -N -r 72 -c rgb -F pnm -o - '" + file +
                                "' 1 2>/dev/null | zlib-flate -compress";
    if (referencecache::Run(command, {file}, "mutool -v 2>&1", &compressed) != 0)
        return false;
    return CorpusInflatePicture(compressed, size_t(256) << 20, out, tail);
}

CorpusPicture CorpusOurPicture(const std::string& file) {
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(
        page.Get(), page->GetBox(GOPage::kCropBox, false, GOPage::kPageMatrixSpace),
        GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr, none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    CorpusPicture picture;
    picture.width = image.GetWidth();
    picture.height = image.GetHeight();
    picture.rgb = renderfixtures::ReadAll(
        stream, 65536, size_t(image.GetPixelCount()) * size_t(stream.GetBytesPerPixel()));
    return picture;
}

// The share (0 to 1) of the values of the common area that differ by more than 32 levels; -1
// when the pictures differ in size by more than a pixel or have no RGB values.
QZV_OPTIMIZED_TEST_LOOP double CorpusOffShare(const CorpusPicture& a, const CorpusPicture& b) {
    if (std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1 ||
        a.rgb.size() != size_t(a.width) * size_t(a.height) * 3 ||
        b.rgb.size() != size_t(b.width) * size_t(b.height) * 3)
        return -1;
    const int32_t width = std::min(a.width, b.width);
    const int32_t height = std::min(a.height, b.height);
    // Whether two values lie more than 32 levels apart, by their difference plus 255: a look-up
    // per value instead of a call of std::abs, which unoptimised code makes for every value.
    static const std::array<uint8_t, 511> kFarApart = [] {
        std::array<uint8_t, 511> far{};
        for (int d = 0; d < 511; ++d)
            far[size_t(d)] = std::abs(d - 255) > 32 ? 1 : 0;
        return far;
    }();
    const uint8_t* const far = kFarApart.data() + 255;
    int64_t off = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* p = a.rgb.data() + size_t(y) * size_t(a.width) * 3;
        const uint8_t* q = b.rgb.data() + size_t(y) * size_t(b.width) * 3;
        const uint8_t* const end = p + size_t(width) * 3;
        // Blocks the same in both (the paper, flat areas) are passed over whole.
        constexpr ptrdiff_t kBlock = 64;
        while (p != end) {
            const ptrdiff_t n = std::min<ptrdiff_t>(kBlock, end - p);
            if (std::memcmp(p, q, size_t(n)) != 0) {
                for (ptrdiff_t i = 0; i < n; ++i)
                    off += far[int(p[i]) - int(q[i])];
            }
            p += n;
            q += n;
        }
    }
    const int64_t values = int64_t(width) * height * 3;
    return values > 0 ? double(off) / double(values) : -1;
}

// Pages whose share against mutool exceeds the tools' own by more than 5 points, by path
// inside the corpus, with the reason.
const std::map<std::string, std::string>& CorpusKnownPages() {
    static const std::map<std::string, std::string> known = {
        {"pdfjs/annotation-square-circle-without-appearance.pdf",
         "annotations: mutool draws their appearances, the page rendering paints the page's "
         "content only"},
        {"pdfjs/annotation-tx3.pdf", "form fields: mutool draws the widgets' appearances, the page "
                                     "rendering paints the page's content only"},
        {"pdfjs/bug1755507.pdf", "the picture's size differs from mutool's"},
        {"pdfjs/bug1844583.pdf", "form fields: mutool draws the widgets' appearances, the page "
                                 "rendering paints the page's content only"},
        {"pdfjs/bug1863910.pdf", "form fields: mutool draws the widgets' appearances, the page "
                                 "rendering paints the page's content only"},
        {"pdfjs/bug1922766.pdf", "form fields: mutool draws the widgets' appearances, the page "
                                 "rendering paints the page's content only"},
        {"pdfjs/bug1934157.pdf", "form fields: mutool draws the widgets' appearances, the page "
                                 "rendering paints the page's content only"},
        {"pdfjs/bug847420.pdf",
         "a font the file does not embed: the installed stand-in differs from mutool's own fonts"},
        {"pdfjs/copy_paste_ligatures.pdf",
         "pdftoppm gives no picture to weigh against; the glyph edges differ from mutool's"},
        {"pdfjs/devicen.pdf",
         "DeviceN fills come out grey over the page, and the picture's size differs from mutool's"},
        {"pdfjs/endchar.pdf",
         "pdftoppm gives no picture to weigh against; the glyph edges differ from mutool's"},
        {"pdfjs/function_based_shading_cmyk.pdf",
         "a CMYK function shading converted to RGB lighter than mutool converts it"},
        {"pdfjs/highlights.pdf", "annotations: mutool draws their appearances, the page rendering "
                                 "paints the page's content only"},
        {"pdfjs/issue1155r.pdf", "the picture's size differs from mutool's"},
        {"pdfjs/issue16224.pdf",
         "pdftoppm gives no picture to weigh against; the glyph edges differ from mutool's"},
        {"pdfjs/issue17679_2.pdf", "image colours: black, red and orange parts come out white"},
        {"pdfjs/issue19083.pdf", "form fields: mutool draws the widgets' appearances, the page "
                                 "rendering paints the page's content only"},
        {"pdfjs/issue19326.pdf", "a JPEG 2000 image decoded as grey blocks"},
        {"pdfjs/issue20062.pdf", "annotations: mutool draws their appearances, the page rendering "
                                 "paints the page's content only"},
        {"pdfjs/issue269_2.pdf", "a tiling pattern of images paints flat cells"},
        {"pdfjs/issue5501.pdf",
         "an embedded TrueType font whose codes reach glyph 0: boxes instead of letters"},
        {"pdfjs/issue6068.pdf",
         "an embedded TrueType font whose codes reach glyph 0: boxes instead of letters"},
        {"pdfjs/issue6108.pdf",
         "a content stream of an ASCIIHexDecode filter with a wrong Length is read short"},
        {"pdfjs/issue6621.pdf", "an image mutool paints is left out"},
        {"pdfjs/issue8187.pdf",
         "an embedded TrueType font whose codes reach glyph 0: boxes instead of bars"},
        {"pdfjs/issue9915_reduced.pdf",
         "an embedded CID font: glyph edges and spacing differ from mutool's"},
        {"pdfjs/red_stamp.pdf", "annotations: mutool draws their appearances, the page rendering "
                                "paints the page's content only"},
        {"pdfjs/stamps.pdf", "annotations: mutool draws their appearances, the page rendering "
                             "paints the page's content only"},
        {"qpdf/pclm-in.pdf", "CMYK swatches converted to RGB otherwise than mutool converts them"},
    };
    return known;
}

// Pages mutool paints and ours fails on, with the reason.
const std::map<std::string, std::string>& CorpusKnownFailures() {
    static const std::map<std::string, std::string> known = {
        {"pdfjs/bug1606566.pdf",
         "no PDF header in the first 1048 bytes: the reader refuses the file (1000120)"},
        {"pdfjs/issue19182.pdf", "a composite font embedded nowhere (UniCNS-UTF16-H) shows a "
                                 "private-use character no installed font has (16000)"},
        {"qpdf/bad7.pdf", "the trailer is no dictionary, so no catalog is found (1119000)"},
        {"qpdf/issue-449.pdf", "the page has no media box anywhere (1119000)"},
        {"qpdf/minimal-linearize-pass1.pdf",
         "the page tree lies in a section the cross-reference chain never reaches (1119000)"},
        {"qpdf/shared-images-errors-2-out.pdf",
         "the only content stream is no Flate data at all: a failure of the page (2455)"},
        {"qpdf/unfilterable.pdf",
         "the only content stream has an unknown filter: a failure of the page (1000130)"},
    };
    return known;
}

TEST(GprFirstPageCorpusTest, FirstPagesAgreeWithMutoolAsThePeersAgree) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("mutool", "pdftoppm", "zlib-flate");
    renderfixtures::GathererScope gatherer;
    // The calibrated spaces convert through the XYZ profile of the ICC resource folder, as the
    // program's colour start installs it.
    QZV_NEED(!objectcolourtest::ReadFileBytes(objectcolourtest::kXYZProfile).empty(),
             objectcolourtest::kXYZProfile);
    const objectcolourtest::XYZProfileScope xyzProfile;
    GCColorManipulation::Instance()->SetXYZProfile(
        objectcolourtest::ProfileAt(objectcolourtest::kXYZProfile));
    // The published CMaps (poppler-data), as the editor finds its CMaps among its resources:
    // the character collections' CID-to-Unicode CMaps give the text of fonts embedded nowhere.
    const char* const kCMapFolder = "/usr/share/poppler/cMap";
    QZV_NEED(std::ifstream(std::string(kCMapFolder) + "/Adobe-Japan1/Adobe-Japan1-UCS2").good(),
             "poppler-data");
    auto cmaps = std::make_unique<GFFileManager>();
    cmaps->AddFolder(GPathName(kCMapFolder));
    GFFontSourceRegistry::Instance()->PushFileManager(std::move(cmaps), false);
    struct PopCMaps {
        ~PopCMaps() { GFFontSourceRegistry::Instance()->Pop(); }
    } popCMaps;
    const std::string corpus = testtools::CorpusDir() + "/";
    int64_t compared = 0;
    int64_t withinPeers = 0;
    int64_t listed = 0;
    int64_t failedPages = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(1 << 20)) {
        const std::string name = file.substr(corpus.size());
        SCOPED_TRACE(name);
        if (const char* only = std::getenv("QZV_CORPUS_RENDER_ONLY"))
            if (name.find(only) == std::string::npos)
                continue;
        CorpusPicture mupdf;
        if (!CorpusToolPicture(file, true, mupdf))
            continue;
        CorpusPicture ours;
        try {
            ours = CorpusOurPicture(file);
        } catch (const GException& e) {
            ++failedPages;
            std::printf("[ fails    ] %s %d %s\n", name.c_str(), int(e.GetErrorId()),
                        GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet()).c_str());
            if (CorpusKnownFailures().count(name) == 0)
                ADD_FAILURE() << name << ": mutool paints the page, ours fails: " << e.GetErrorId()
                              << " "
                              << GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet());
            continue;
        }
        EXPECT_EQ(CorpusKnownFailures().count(name), 0u)
            << name << " is listed as failing but renders";
        CorpusPicture poppler;
        const bool withPoppler = CorpusToolPicture(file, false, poppler);
        if (const char* dump = std::getenv("QZV_CORPUS_RENDER_DUMP")) {
            std::string flat = name;
            std::replace(flat.begin(), flat.end(), '/', '_');
            for (const auto& picture :
                 {std::make_pair("ours", &ours), std::make_pair("mutool", &mupdf)}) {
                std::ofstream out(std::string(dump) + "/" + flat + "." + picture.first + ".ppm",
                                  std::ios::binary);
                out << "P6\n"
                    << picture.second->width << " " << picture.second->height << "\n255\n";
                out.write(reinterpret_cast<const char*>(picture.second->rgb.data()),
                          std::streamsize(picture.second->rgb.size()));
            }
        }
        const double share = CorpusOffShare(ours, mupdf);
        const double peers = withPoppler ? CorpusOffShare(poppler, mupdf) : -1;
        std::printf("[ page     ] %s ours %.1f %% peers %.1f %%\n", name.c_str(), share * 100,
                    peers * 100);
        ++compared;
        const auto known = CorpusKnownPages().find(name);
        const bool beyond = share < 0 || share > std::max(peers, 0.0) + 0.05;
        if (!beyond) {
            ++withinPeers;
            EXPECT_TRUE(known == CorpusKnownPages().end())
                << name << " is listed but agrees with mutool as the peers do";
        } else if (known != CorpusKnownPages().end()) {
            ++listed;
        } else {
            ADD_FAILURE() << name << ": " << share * 100 << " % off against mutool, the peers "
                          << peers * 100 << " %";
        }
    }
    if (corpusshard::SumOverShards(compared, withinPeers, listed, failedPages)) {
        std::printf("[ corpus   ] %lld first pages compared, %lld within the peers' "
                    "disagreement plus 5 points, %lld listed, %lld failing\n",
                    (long long)compared, (long long)withinPeers, (long long)listed,
                    (long long)failedPages);
        RecordProperty("PagesCompared", int(compared));
        RecordProperty("PagesWithinPeers", int(withinPeers));
        EXPECT_GT(compared, 100);
    }
}

} // namespace gprfirstpagecorpustest
