// The font, image and colour inventories over the corpus, compared with what pdffonts,
// pdfimages -list and mutool info read from the same files.
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PdffontsLines.h"
#include "tests/model/PdfimagesList.h"
#include "tests/visitors/document/InventoryFixture.h"
#include "visitors/document/GOVInformColors.h"
#include "visitors/document/GOVInformFonts.h"
#include "visitors/document/GOVInformImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinventoriescorpustest {

using inventoryfixture::Row;

constexpr off_t kMaxFileSize = 256 * 1024;

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// What a tool prints for the file; false when it fails or takes longer than seconds.
// The answers are kept in the reference cache.
bool ToolOutput(const std::string& command, const std::string& file, std::string& output,
                int seconds = 30) {
    const std::string tool = command.substr(0, command.find(' '));
    return referencecache::Run("timeout " + std::to_string(seconds) + " " + command + " '" + file +
                                   "' 2>/dev/null",
                               {file}, tool + " -v", &output) == 0;
}

// pdfimages' list of the file, asked as the image tests of the model and of the image checks ask
// it, so that all of them share one answer per file; false when it fails or runs out of its time.
bool PdfimagesOutput(const std::string& file, std::string& output) {
    return pdfimageslist::ListOutput(file, &output) == 0;
}

struct ToolFont {
    std::string name, type, encoding;
    bool embedded, subset;
};

// pdffonts prints name, type, encoding, emb, sub, uni and the object; a name of 37 bytes or
// more pushes the columns along, so the line is read from its end: the last six fields, then a
// type from the known list, and the name before it.
std::vector<ToolFont> PdffontsFonts(const std::string& output) {
    static const char* const kTypes[] = {
        "CID Type 0C (OT)", "CID Type 0 (OT)", "CID TrueType (OT)", "CID Type 0C",   "CID Type 0",
        "CID TrueType",     "Type 1C (OT)",    "Type 1 (OT)",       "TrueType (OT)", "Type 1C",
        "Type 1",           "Type 3",          "TrueType",          "unknown"};
    std::vector<ToolFont> fonts;
    const std::vector<std::string> lines = Lines(output);
    for (size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> words;
        std::istringstream in(lines[i]);
        for (std::string word; in >> word;)
            words.push_back(word);
        if (words.size() < 8)
            continue;
        const size_t n = words.size();
        ToolFont font{std::string(), std::string(), words[n - 6], words[n - 5] == "yes",
                      words[n - 4] == "yes"};
        std::string head;
        for (size_t w = 0; w + 6 < n; ++w)
            head += (w ? " " : "") + words[w];
        for (const char* type : kTypes) {
            const std::string suffix = std::string(" ") + type;
            if (head.size() > suffix.size() &&
                head.compare(head.size() - suffix.size(), suffix.size(), suffix) == 0) {
                font.type = type;
                font.name = head.substr(0, head.size() - suffix.size());
                break;
            }
        }
        if (!font.type.empty())
            fonts.push_back(font);
    }
    return fonts;
}

// The font type message pdffonts' type stands for; 0 when the two cannot be compared.
int32_t FontTypeOfTool(const std::string& type) {
    if (type.rfind("CID", 0) == 0)
        return 3;
    if (type == "Type 3")
        return 2;
    if (type.rfind("TrueType", 0) == 0)
        return 5;
    if (type.rfind("Type 1", 0) == 0)
        return 1;
    return 0;
}

int32_t FontTypeOfMessage(const std::string& message) {
    if (message == "#4303008" || message == "#4303011")
        return 1;
    if (message == "#4303009")
        return 2;
    if (message == "#4303010" || message == "#4309204" || message == "#4309205")
        return 3;
    if (message == "#4303012")
        return 5;
    return -1;
}

// The encoding message of pdffonts' simple encodings; 0 for the others, which are not compared
// (pdffonts calls an encoding with differences "Custom" whatever its base).
std::string EncodingOfTool(const std::string& encoding) {
    if (encoding == "WinAnsi")
        return "#4303016";
    if (encoding == "MacRoman")
        return "#4303014";
    if (encoding == "Standard")
        return "#4303017";
    return std::string();
}

std::string Unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '\'' ? text.substr(1, text.size() - 2) : text;
}

struct ToolImage {
    int page;
    std::string kind, color;
    int width, height, bits;
    double xppi, yppi;
};

std::vector<ToolImage> PdfimagesImages(const std::string& output) {
    std::vector<ToolImage> images;
    const std::vector<std::string> lines = Lines(output);
    for (size_t i = 2; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        ToolImage image{};
        int num = 0, comp = 0, generation = 0;
        std::string enc, interp;
        if (!(in >> image.page >> num >> image.kind >> image.width >> image.height >> image.color >>
              comp >> image.bits >> enc >> interp))
            continue;
        std::string objectText;
        in >> objectText;
        if (objectText != "[inline]")
            in >> generation;
        if (!(in >> image.xppi >> image.yppi))
            continue;
        if (image.kind == "image" || image.kind == "stencil")
            images.push_back(image);
    }
    return images;
}

// pdfimages' colour names of the families.
std::string ToolColorOfFamily(const std::string& family) {
    static const std::map<std::string, std::string> kNames = {
        {"DeviceGray", "gray"}, {"CalGray", "gray"}, {"DeviceRGB", "rgb"}, {"CalRGB", "rgb"},
        {"DeviceCMYK", "cmyk"}, {"Lab", "lab"},      {"ICCBased", "icc"},  {"Indexed", "index"},
        {"Separation", "sep"},  {"DeviceN", "devn"}};
    const auto found = kNames.find(family);
    return found == kNames.end() ? "?" : found->second;
}

// Pages of a range text such as 1-3,5.
std::set<int> PagesOfRange(const std::string& text) {
    std::set<int> pages;
    std::istringstream in(Unquoted(text));
    for (std::string piece; std::getline(in, piece, ',');) {
        const size_t dash = piece.find('-');
        const int first = std::atoi(piece.substr(0, dash).c_str());
        const int last =
            dash == std::string::npos ? first : std::atoi(piece.substr(dash + 1).c_str());
        for (int page = first; page <= last && page - first < 100000; ++page)
            pages.insert(page);
    }
    return pages;
}

class InventoryCorpusTest : public inventoryfixture::InventoryRunTest {
protected:
    void SetUp() override {
        inventoryfixture::InventoryRunTest::SetUp();
        if (!GCICCProfileCache::Instance()) {
            GCICCProfileCache::CreateInstance();
            mStartedCache = true;
        }
        if (!GOICC2GCICCSpaceMap::Instance()) {
            GOICC2GCICCSpaceMap::Startup();
            mStartedMap = true;
        }
    }
    void TearDown() override {
        if (mStartedMap)
            GOICC2GCICCSpaceMap::Terminate();
        if (mStartedCache)
            GCICCProfileCache::DestroyInstance();
        inventoryfixture::InventoryRunTest::TearDown();
    }

    // Opens the corpus file and acquires its pages; null when this reader refuses it (not this
    // check's to judge).
    static std::unique_ptr<GODocument> OpenCorpusFile(const std::string& file) {
        try {
            auto document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
            for (int32_t page = 0; page < document->GetPageCount(); ++page)
                document->GetPage(page);
            return document;
        } catch (const GException&) {
            return nullptr;
        }
    }

    // A failure of the document model that leaves the walk is the model's to report, never the
    // inventory's: it fails the test with its id.
    void RunCorpusInventory(GOVisitorBase& inventory, GODocument& document) {
        try {
            RunInventory(inventory, document);
        } catch (const GException& exception) {
            FAIL() << "the walk ended with " << exception.GetErrorId();
        }
    }

    bool mStartedCache = false;
    bool mStartedMap = false;
};

TEST_F(InventoryCorpusTest, FontsAgreeWithPdffonts) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdffonts");
    int compared = 0;
    int unlisted = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(kMaxFileSize)) {
        std::string output;
        if (pdffontslines::Listing(file, &output) != 0)
            continue;
        const std::vector<ToolFont> tool = PdffontsFonts(output);
        const auto document = OpenCorpusFile(file);
        if (!document)
            continue;
        SCOPED_TRACE(file);
        GOVInformFonts inform;
        ASSERT_NO_FATAL_FAILURE(RunCorpusInventory(inform, *document));
        for (const Row& row : Rows(*document, inform.GetRecordConfiguration())) {
            const std::string name = Unquoted(Pick(row, {"FontName"}));
            const int32_t type = FontTypeOfMessage(Pick(row, {"FontType"}));
            const bool embedded = Pick(row, {"IsEmbedded"}) == "true";
            const bool subset = Pick(row, {"IsSubset"}) == "true";
            const std::string encoding = Pick(row, {"EncodingType"});
            const std::string cmap = Unquoted(Pick(row, {"EncodingName"}));
            // pdffonts prints names as their bytes; names beyond ASCII are not compared.
            if (std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; }))
                continue;
            bool matched = false;
            bool listed = false;
            std::string seen;
            for (const ToolFont& font : tool) {
                // A font without a name is "[none]"; pdffonts gives a Type 3 font the name of
                // its BaseFont only.
                const bool sameName = font.name == (name.empty() ? "[none]" : name) ||
                                      (type == 2 && font.name == "[none]");
                if (!sameName)
                    continue;
                listed = true;
                seen += " [" + font.type + " " + font.encoding + (font.embedded ? " emb" : "") +
                        (font.subset ? " sub" : "") + "]";
                const int32_t toolType = FontTypeOfTool(font.type);
                if (toolType != 0 && toolType != type)
                    continue;
                // Type 3 fonts carry their glyphs in the file: pdffonts calls them embedded.
                if (type != 2 && font.embedded != embedded)
                    continue;
                // A tag on a font that is not embedded makes no subset of it here; a composite
                // font is a subset here also when only its descendant carries the tag.
                if (embedded && font.subset != subset && !(type == 3 && subset))
                    continue;
                // A font without an Encoding entry has its built-in encoding, which pdffonts
                // names after what it holds (Standard, WinAnsi, Symbol).
                const bool builtIn = encoding == "#4303013" || encoding == "#4303019";
                const std::string toolEncoding = EncodingOfTool(font.encoding);
                if (type != 3 && !builtIn && !toolEncoding.empty() && toolEncoding != encoding)
                    continue;
                // pdffonts calls a CMap of the file's own "Custom".
                if (type == 3 && font.encoding != cmap &&
                    !(encoding == "#4303018" && font.encoding == "Custom"))
                    continue;
                matched = true;
                break;
            }
            // pdffonts does not look into the resources of Type 3 glyphs and annotation
            // appearances: a font it does not list is counted, not compared.
            if (!listed) {
                ++unlisted;
                continue;
            }
            EXPECT_TRUE(matched) << name << ": "
                                 << Pick(row, {"FontType", "IsEmbedded", "IsSubset", "EncodingType",
                                               "EncodingName"})
                                 << "; pdffonts:" << seen;
            ++compared;
        }
    }
    if (corpusshard::SumOverShards(compared, unlisted)) {
        RecordProperty("FontsCompared", compared);
        RecordProperty("FontsNotListedByPdffonts", unlisted);
        EXPECT_GT(compared, 50);
        EXPECT_LT(unlisted * 10, compared);
    }
}

// An image in an annotation's appearance whose box (1000 units square, through a matrix that
// turns it a quarter) is fitted onto a rectangle of 100 by 50: the effective resolution is that
// of the image as the page shows it, as pdfimages -list reports it.
TEST_F(InventoryCorpusTest, ImagesOfAppearancesArePlacedInTheirRectangle) {
    QZV_NEED_TOOLS("pdfimages");
    const struct {
        const char* name;
        const char* matrix;
    } kCases[] = {{"plain", "1 0 0 1 0 0"}, {"turned", "0 1 -1 0 0 0"}, {"shifted", "2 0 0 2 7 9"}};
    scratch::ScratchFolder folder;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string content = "q 1000 0 0 1000 0 0 cm /Im Do Q";
        const std::string image(40 * 30, '\x80');
        const std::vector<std::string> objects = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] >>",
            "<< /Type /Annot /Subtype /Stamp /Rect [50 60 150 110] /AP << /N 5 0 R >> >>",
            "<< /Type /XObject /Subtype /Form /BBox [0 0 1000 1000] /Matrix [" +
                std::string(c.matrix) + "] /Resources << /XObject << /Im 6 0 R >> >> /Length " +
                std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
            "<< /Type /XObject /Subtype /Image /Width 40 /Height 30 /ColorSpace /DeviceGray "
            "/BitsPerComponent 8 /Length " +
                std::to_string(image.size()) + " >>\nstream\n" + image + "\nendstream"};
        std::string file = "%PDF-1.4\n";
        std::string xref = "xref\n0 7\n0000000000 65535 f \n";
        for (size_t i = 0; i < objects.size(); ++i) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", file.size());
            xref += entry;
            file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const size_t start = file.size();
        file += xref + "trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) +
                "\n%%EOF\n";
        const std::string path = folder.Path(std::string(c.name) + ".pdf");
        scratch::WriteFile(path, file);
        std::string output;
        ASSERT_TRUE(PdfimagesOutput(path, output)) << output;
        const std::vector<ToolImage> tool = PdfimagesImages(output);
        ASSERT_EQ(tool.size(), 1u) << output;
        const auto document = OpenCorpusFile(path);
        ASSERT_NE(document, nullptr);
        GOVInformImages inform;
        ASSERT_NO_FATAL_FAILURE(RunCorpusInventory(inform, *document));
        const std::vector<Row> rows = PageRows(*document, inform.GetRecordConfiguration(), 0);
        ASSERT_EQ(rows.size(), 1u);
        const std::string resolution = Pick(rows[0], {"EffectiveResolution"});
        const size_t cross = resolution.find('x');
        ASSERT_NE(cross, std::string::npos) << resolution;
        // pdfimages prints whole pixels an inch.
        EXPECT_NEAR(std::atof(resolution.substr(0, cross).c_str()), tool[0].xppi, 1.0) << output;
        EXPECT_NEAR(std::atof(resolution.substr(cross + 1).c_str()), tool[0].yppi, 1.0) << output;
    }
}

TEST_F(InventoryCorpusTest, ImagesAgreeWithPdfimages) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdfimages");
    int compared = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(kMaxFileSize)) {
        std::string output;
        if (!PdfimagesOutput(file, output))
            continue;
        const std::vector<ToolImage> tool = PdfimagesImages(output);
        // pdfimages leaves out the images of Type 3 glyphs and of tiling patterns, which the
        // inventory lists, and gives JPEG 2000 images the depth of their decoded samples.
        std::string fonts, patterns;
        pdffontslines::Listing(file, &fonts);
        ToolOutput("mutool info -P", file, patterns);
        // Files whose content the document model reads otherwise than poppler, none of it the
        // inventory's doing: an XObject drawn inside a text object without BT, an image whose
        // /SMask is the name /None, an inline image cut off by the end of its stream, forms that
        // take their resources from the page, and resource names written with # escapes.
        static const char* const kReadOtherwise[] = {"issue10388_reduced.pdf",
                                                     "issue21570.pdf",
                                                     "eof-in-inline-image.pdf",
                                                     "form-xobjects-some-resources2.pdf",
                                                     "form-xobjects-some-resources2-out.pdf",
                                                     "name-pound-images.pdf"};
        const std::string base = file.substr(file.rfind('/') + 1);
        const bool readOtherwise = std::any_of(std::begin(kReadOtherwise), std::end(kReadOtherwise),
                                               [&](const char* name) { return base == name; });
        if (readOtherwise || fonts.find(" Type 3 ") != std::string::npos ||
            patterns.find("Patterns (") != std::string::npos ||
            output.find(" jpx ") != std::string::npos)
            continue;
        const auto document = OpenCorpusFile(file);
        if (!document)
            continue;
        SCOPED_TRACE(file);
        GOVInformImages inform;
        ASSERT_NO_FATAL_FAILURE(RunCorpusInventory(inform, *document));
        // Per page, each image as "W H bits kind", then its resolutions and colour.
        struct Seen {
            std::string key;
            double xppi, yppi;
            std::string color;
            // By the whole pixels an inch pdfimages prints, so that images of one size whose
            // resolutions differ by less than a pixel pair up alike on both sides.
            bool operator<(const Seen& other) const {
                const long x = std::lround(xppi), otherX = std::lround(other.xppi);
                const long y = std::lround(yppi), otherY = std::lround(other.yppi);
                return key != other.key     ? key < other.key
                       : x != otherX        ? x < otherX
                       : y != otherY        ? y < otherY
                       : xppi != other.xppi ? xppi < other.xppi
                                            : yppi < other.yppi;
            }
        };
        std::map<int, std::vector<Seen>> ours, theirs;
        for (int32_t page = 0; page < document->GetPageCount(); ++page) {
            for (const Row& row : PageRows(*document, inform.GetRecordConfiguration(), page)) {
                const bool mask = Pick(row, {"ImageType"}) == "#4305015";
                std::string size = Pick(row, {"PhysicalResolution"});
                std::replace(size.begin(), size.end(), 'x', ' ');
                const std::string resolution = Pick(row, {"EffectiveResolution"});
                const size_t cross = resolution.find('x');
                Seen seen{
                    size + " " + Pick(row, {"BitsPerChannel"}) + " " + (mask ? "stencil" : "image"),
                    std::atof(resolution.substr(0, cross).c_str()),
                    cross == std::string::npos ? 0
                                               : std::atof(resolution.substr(cross + 1).c_str()),
                    mask ? "-" : ToolColorOfFamily(Pick(row, {"MainColorSpace"}))};
                ours[page + 1].push_back(seen);
            }
        }
        for (const ToolImage& image : tool)
            theirs[image.page].push_back({std::to_string(image.width) + " " +
                                              std::to_string(image.height) + " " +
                                              std::to_string(image.bits) + " " + image.kind,
                                          image.xppi, image.yppi, image.color});
        const auto keysOf = [](std::map<int, std::vector<Seen>>& pages) {
            std::map<int, std::vector<std::string>> keys;
            for (auto& [page, list] : pages) {
                std::sort(list.begin(), list.end());
                for (const Seen& seen : list)
                    keys[page].push_back(seen.key);
            }
            return keys;
        };
        const auto ourKeys = keysOf(ours);
        const auto theirKeys = keysOf(theirs);
        EXPECT_EQ(ourKeys, theirKeys);
        if (ourKeys != theirKeys)
            continue;
        for (const auto& [page, list] : ours) {
            const std::vector<Seen>& other = theirs[page];
            for (size_t i = 0; i < list.size(); ++i) {
                SCOPED_TRACE("page " + std::to_string(page) + " " + list[i].key);
                // pdfimages prints whole pixels an inch; images of annotation appearances
                // included, placed by the appearance's matrix and its box's fit onto the
                // annotation's rectangle.
                EXPECT_NEAR(list[i].xppi, other[i].xppi, 1.0);
                EXPECT_NEAR(list[i].yppi, other[i].yppi, 1.0);
                // pdfimages names a device space replaced by a default space "icc".
                const bool special = list[i].color == "index" || list[i].color == "sep" ||
                                     list[i].color == "devn" || list[i].color == "lab";
                if (other[i].color != "icc" || special) {
                    EXPECT_EQ(list[i].color, other[i].color);
                }
                ++compared;
            }
        }
    }
    if (corpusshard::SumOverShards(compared)) {
        RecordProperty("ImagesCompared", compared);
        EXPECT_GT(compared, 50);
    }
}

struct ToolSpace {
    int page;
    std::string size;
    std::string family;
};

// mutool info -I: "<tab>page<tab>(ref):<tab>[ filters ] WxH Nbpc SPACE (ref)", the space
// named by mutool's short names; spaces of other names (image masks) are left out.
std::vector<ToolSpace> MutoolImageSpaces(const std::string& output) {
    static const std::map<std::string, std::string> kFamilies = {
        {"DevGray", "DeviceGray"}, {"DevRGB", "DeviceRGB"}, {"DevCMYK", "DeviceCMYK"},
        {"ICC", "ICCBased"},       {"Idx", "Indexed"},      {"DevN", "DeviceN"},
        {"Sep", "Separation"},     {"Lab", "Lab"},          {"CalRGB", "CalRGB"},
        {"CalGray", "CalGray"}};
    std::vector<ToolSpace> spaces;
    for (const std::string& line : Lines(output)) {
        if (line.size() < 2 || line[0] != '\t')
            continue;
        const size_t bracket = line.find("] ");
        if (bracket == std::string::npos)
            continue;
        std::istringstream in(line.substr(bracket + 2));
        std::string size, bits, name;
        if (!(in >> size >> bits >> name))
            continue;
        const auto found = kFamilies.find(name);
        if (found == kFamilies.end())
            continue;
        spaces.push_back({std::atoi(line.c_str() + 1), size, found->second});
    }
    return spaces;
}

TEST_F(InventoryCorpusTest, ImageSpacesOfMutoolAreInTheColourInventory) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("mutool");
    int compared = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(kMaxFileSize)) {
        std::string output;
        if (!ToolOutput("mutool info -I", file, output))
            continue;
        const std::vector<ToolSpace> tool = MutoolImageSpaces(output);
        if (tool.empty())
            continue;
        const auto document = OpenCorpusFile(file);
        if (!document)
            continue;
        SCOPED_TRACE(file);
        GOVInformImages images;
        ASSERT_NO_FATAL_FAILURE(RunCorpusInventory(images, *document));
        GOVInformColors colors;
        ASSERT_NO_FATAL_FAILURE(RunCorpusInventory(colors, *document));
        // The pages of each family in the colour inventory.
        std::map<std::string, std::set<int>> pagesOfFamily;
        for (const Row& row : Rows(*document, colors.GetPageRangeConfiguration())) {
            const std::set<int> pages = PagesOfRange(Pick(row, {"ColorSpacePageRange"}));
            pagesOfFamily[Pick(row, {"ColorSpace"})].insert(pages.begin(), pages.end());
        }
        // mutool lists the images of a page's resources, soft masks among them, by their own
        // spaces. Each size the content places on a page must have one of mutool's spaces for
        // that size in the colour inventory's pages; a device space may have been replaced by
        // the page's default space (an ICCBased one).
        std::map<std::pair<int, std::string>, std::vector<std::string>> familiesOfSize;
        for (const ToolSpace& space : tool)
            familiesOfSize[{space.page, space.size}].push_back(space.family);
        for (const auto& [where, families] : familiesOfSize) {
            const int page = where.first;
            if (page < 1 || page > document->GetPageCount())
                continue;
            bool placed = false;
            for (const Row& row : PageRows(*document, images.GetRecordConfiguration(), page - 1))
                placed = placed || Pick(row, {"PhysicalResolution"}) == where.second;
            if (!placed)
                continue;
            bool found = false;
            for (const std::string& family : families) {
                const bool device = family.rfind("Device", 0) == 0;
                found = found || pagesOfFamily[family].count(page) == 1 ||
                        (device && pagesOfFamily["ICCBased"].count(page) == 1);
            }
            EXPECT_TRUE(found) << "no space of a " << where.second << " image on page " << page;
            ++compared;
        }
    }
    if (corpusshard::SumOverShards(compared)) {
        RecordProperty("SpacesCompared", compared);
        EXPECT_GT(compared, 20);
    }
}

} // namespace govinventoriescorpustest
