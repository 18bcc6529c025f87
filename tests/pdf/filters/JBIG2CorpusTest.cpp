// Every JBIG2 image of the corpus's pdfjs files, decoded by our filter and by jbig2dec (the
// reference) from the same embedded data, extracted with qpdf by jbig2_extract.py.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/filters/GJBIG2Decode.h"
#include "tests/FileBytes.h"

#include "tests/ResidentPython.h"
#include "tests/TestTools.h"
#include "tests/pdf/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string JBIG2CorpusReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

std::vector<std::string> Jbig2Files(const std::string& folder) {
    std::vector<std::string> files;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return files;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0 &&
            JBIG2CorpusReadFile(folder + "/" + name).find("JBIG2Decode") != std::string::npos)
            files.push_back(name);
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

// A binary PBM (1 = black) as width, height and rows.
struct Pbm {
    int32_t width = 0;
    int32_t height = 0;
    std::string rows;
};

bool ParsePbm(const std::string& bytes, Pbm& pbm) {
    std::istringstream in(bytes);
    std::string magic;
    in >> magic >> pbm.width >> pbm.height;
    if (magic != "P4" || !in || pbm.width <= 0 || pbm.height < 0)
        return false;
    in.get();
    const size_t size = size_t((pbm.width + 7) / 8) * size_t(pbm.height);
    pbm.rows = bytes.substr(static_cast<size_t>(in.tellg()));
    return pbm.rows.size() == size;
}

// Our samples have 0 = black; the padding bits at row ends are not compared.
bool SamePage(const std::string& ours, const Pbm& reference) {
    const size_t stride = size_t((reference.width + 7) / 8);
    if (ours.size() != reference.rows.size())
        return false;
    const uint8_t lastMask = static_cast<uint8_t>(0xFF << ((8 - reference.width % 8) % 8));
    for (size_t i = 0; i < ours.size(); ++i) {
        const uint8_t mask = (i % stride == stride - 1) ? lastMask : 0xFF;
        if (((static_cast<uint8_t>(ours[i]) ^ 0xFF) & mask) !=
            (static_cast<uint8_t>(reference.rows[i]) & mask))
            return false;
    }
    return true;
}

// Streams that jbig2dec 0.19 decodes wrongly or not at all: it lacks intermediate generic
// regions (fatal error), rejects the Huffman refinement data of text regions (fatal error), stops
// at a refinement that refers to an intermediate halftone region or at retained dictionary
// contexts ("failed to decode; treating as end of file", blank or partial page), and refines a
// part of the page against the whole page instead of that part (refine-page-subrect). They
// encode the same picture as another corpus file that it does decode well (the plain MMR page,
// or the same composition without refinement): that decoding is their reference.
const std::map<std::string, std::string> kSamePictureAs = {
    {"bitmap-composite-and-xnor-refine.pdf", "bitmap-composite-and-xnor.pdf"},
    {"bitmap-halftone-refine.pdf", "bitmap-mmr.pdf"},
    {"bitmap-refine-customat-tpgron.pdf", "bitmap-mmr.pdf"},
    {"bitmap-refine-page-subrect.pdf", "bitmap-mmr.pdf"},
    {"bitmap-refine-template1.pdf", "bitmap-mmr.pdf"},
    {"bitmap-symbol-context-reuse.pdf", "bitmap-mmr.pdf"},
    {"bitmap-symbol-texthuffrefine.pdf", "bitmap-mmr.pdf"},
    {"bitmap-symbol-texthuffrefinecustomdims.pdf", "bitmap-mmr.pdf"},
    {"bitmap-symbol-texthuffrefinecustompos.pdf", "bitmap-mmr.pdf"},
    {"bitmap-trailing-7fff-stripped-harder-refine.pdf", "bitmap-mmr.pdf"},
    {"issue20439.pdf", "bitmap-mmr.pdf"},
};

struct Stream {
    std::string number;
    std::string page;
    std::string globals; // empty without globals
};

// Extracts the JBIG2 streams of a corpus file into dir.
std::vector<Stream> Extract(const std::string& pdf, const std::string& dir) {
    std::vector<Stream> streams;
    std::string listing;
    if (std::system(("mkdir -p '" + dir + "'").c_str()) != 0)
        return streams;
    // The script's standard error stays out of the listing.
    residentpython::Run(std::string(residentpython::kInterpreter) + " '" + QZV_SOURCE_DIR +
                            "/tests/pdf/filters/jbig2_extract.py' '" + pdf + "' '" + dir + "'",
                        false, listing);
    std::istringstream lines(listing);
    std::string number;
    int32_t width;
    int32_t height;
    int hasGlobals;
    while (lines >> number >> width >> height >> hasGlobals)
        streams.push_back(
            {number, dir + "/" + number + ".jb2", hasGlobals ? dir + "/" + number + ".glob" : ""});
    return streams;
}

// jbig2dec reports what it cannot decode (segment kinds it lacks, broken tables) as fatal
// errors and may still write a page; such pages are no reference. Its memory limit keeps it
// from decoding bombs for minutes.
bool Jbig2dec(const Stream& stream, Pbm& pbm) {
    const std::string out = stream.page + ".pbm";
    const std::string errors = stream.page + ".err";
    std::string ignored;
    const bool ran = filtertest::RunTool(
        "timeout 60 jbig2dec -q -e -M 1073741824 -t pbm -o '" + out + "' " +
            (stream.globals.empty() ? std::string() : "'" + stream.globals + "' ") + "'" +
            stream.page + "' 2>'" + errors + "'",
        ignored);
    return ran && JBIG2CorpusReadFile(errors).find("FATAL ERROR") == std::string::npos &&
           ParsePbm(JBIG2CorpusReadFile(out), pbm);
}

// Our samples; false when the decoder throws.
bool Ours(const Stream& stream, std::string& samples, int32_t& error) {
    const GBuffer mainBytes = filtertest::ToBuffer(JBIG2CorpusReadFile(stream.page));
    const GBuffer globalBytes = filtertest::ToBuffer(JBIG2CorpusReadFile(stream.globals));
    try {
        GMemoryInStream main(mainBytes);
        std::unique_ptr<GMemoryInStream> globals;
        if (!stream.globals.empty())
            globals = std::make_unique<GMemoryInStream>(globalBytes);
        GJBIG2Decode decoder(main, globals.get());
        samples = filtertest::ReadAll(decoder);
        return true;
    } catch (const GException& e) {
        error = e.GetErrorId();
        return false;
    }
}

} // namespace

TEST(JBIG2CorpusTest, DecodesLikeJbig2dec) {
    QZV_NEED_CORPUS();
    const std::string folder = testtools::CorpusPath("pdfjs");
    QZV_NEED_TOOLS("jbig2dec", "qpdf", "python3");
    std::string scratch = ::testing::TempDir() + "qzv-jbig2-XXXXXX";
    ASSERT_NE(mkdtemp(&scratch[0]), nullptr);
    int total = 0;
    int matches = 0;
    int samePicture = 0;
    int noReference = 0;
    // jbig2dec's page of each file that holds the picture of others: extracted and decoded once.
    std::map<std::string, std::pair<bool, Pbm>> alternativePages;
    for (const std::string& file : Jbig2Files(folder)) {
        const auto alternative = kSamePictureAs.find(file);
        Pbm alternativePage;
        bool haveAlternative = false;
        if (alternative != kSamePictureAs.end()) {
            auto known = alternativePages.find(alternative->second);
            if (known == alternativePages.end()) {
                Pbm page;
                const std::vector<Stream> others = Extract(folder + "/" + alternative->second,
                                                           scratch + "/alt-" + alternative->second);
                const bool have = others.size() == 1 && Jbig2dec(others[0], page);
                known =
                    alternativePages.emplace(alternative->second, std::make_pair(have, page)).first;
            }
            haveAlternative = known->second.first;
            alternativePage = known->second.second;
        }
        for (const Stream& stream : Extract(folder + "/" + file, scratch + "/" + file)) {
            const std::string name = file + " object " + stream.number;
            SCOPED_TRACE(name);
            ++total;
            std::string ours;
            int32_t error = 0;
            const bool oursOk = Ours(stream, ours, error);
            if (alternative != kSamePictureAs.end()) {
                ASSERT_TRUE(haveAlternative) << alternative->second;
                EXPECT_TRUE(oursOk && SamePage(ours, alternativePage))
                    << "against " << alternative->second;
                samePicture += oursOk && SamePage(ours, alternativePage);
                continue;
            }
            Pbm reference;
            if (!Jbig2dec(stream, reference)) {
                // Only pages beyond our size limit may lack a reference.
                EXPECT_EQ(error, GFilterStream::kInvalidDataToDecode);
                std::cout << name << ": no jbig2dec page; ours failed with " << error << "\n";
                ++noReference;
                continue;
            }
            EXPECT_TRUE(oursOk) << error;
            EXPECT_TRUE(oursOk && SamePage(ours, reference));
            matches += oursOk && SamePage(ours, reference);
        }
    }
    std::system(("rm -rf '" + scratch + "'").c_str());
    std::cout << "JBIG2 corpus: " << total << " streams; " << matches
              << " match jbig2dec's decoding of the same data, " << samePicture
              << " match jbig2dec's decoding of the same picture from another file, " << noReference
              << " too large for both\n";
    if (total == 0)
        GTEST_SKIP() << "no JBIG2 streams found";
}

// Shapes the corpus lacks, made by jbig2_encode.py: refinement regions with template 1 and
// typical prediction, and a symbol dictionary whose symbols are refined and aggregated. Each
// must decode to the picture the script encoded. jbig2dec is the witness that the script's
// coding is sound wherever it decodes the shape; it codes the typical-prediction bit of
// refinement template 1 in the state of the wrong context (as poppler does), so for those two
// shapes it must not agree with the script, and the picture is checked against the script's
// own (and, for the hand-made one, against the rows below).
TEST(JBIG2CorpusTest, ConstructedShapesDecodeToTheEncodedPicture) {
    QZV_NEED_TOOLS("jbig2dec", "python3");
    std::string scratch = ::testing::TempDir() + "qzv-jbig2-shapes-XXXXXX";
    ASSERT_NE(mkdtemp(&scratch[0]), nullptr);
    std::string listing;
    ASSERT_TRUE(filtertest::RunTool(std::string("python3 '") + QZV_SOURCE_DIR +
                                        "/tests/pdf/filters/jbig2_encode.py' '" + scratch + "'",
                                    listing));
    const std::map<std::string, bool> kJbig2decDecodes = {
        {"refine-template1-tpgron", false},
        {"refine-template1-sltp", false},
        {"symbol-refagg", true},
    };
    std::istringstream lines(listing);
    std::string name;
    int32_t width;
    int32_t height;
    int count = 0;
    while (lines >> name >> width >> height) {
        SCOPED_TRACE(name);
        ++count;
        const auto known = kJbig2decDecodes.find(name);
        ASSERT_NE(known, kJbig2decDecodes.end());
        const Stream stream{name, scratch + "/" + name + ".jb2", ""};
        const std::string expectedFile =
            JBIG2CorpusReadFile(scratch + "/" + name + ".expected.pbm");
        Pbm expected;
        ASSERT_TRUE(ParsePbm(expectedFile, expected));
        Pbm theirs;
        const bool decoded = Jbig2dec(stream, theirs);
        if (known->second) {
            ASSERT_TRUE(decoded);
            ASSERT_EQ(JBIG2CorpusReadFile(stream.page + ".pbm"), expectedFile)
                << "the script and jbig2dec disagree on what the stream holds";
        } else {
            EXPECT_FALSE(decoded && JBIG2CorpusReadFile(stream.page + ".pbm") == expectedFile)
                << "jbig2dec decodes the shape now: it can be the witness again";
        }
        std::string ours;
        int32_t error = 0;
        ASSERT_TRUE(Ours(stream, ours, error)) << error;
        EXPECT_TRUE(SamePage(ours, expected));
    }
    EXPECT_EQ(count, 3);
    std::system(("rm -rf '" + scratch + "'").c_str());
}

// Refinement template 1 with typical prediction, by hand: the typical-prediction bit of a row is
// coded in the state of the context in which only the reference pixel at the pixel's own place
// is black. The reference's isolated dots make pixels of exactly that context before the later
// rows' bits, so a decoder that takes the state of another context decodes noise. The rows are
// those of SLTP_REFERENCE and SLTP_TARGET in jbig2_encode.py ('#' black).
TEST(JBIG2CorpusTest, RefinementTypicalPredictionSharesTheCentrePixelContext) {
    QZV_NEED_TOOLS("python3");
    const std::vector<std::string> reference = {"#...#...#...", "............", "..#...#...#.",
                                                "............", "#...#...#...", "............"};
    const std::vector<std::string> refined = {"#.#.#...#...", "............", "..#...#...#.",
                                              ".....#......", "#...#.....#.", "............"};
    std::string scratch = ::testing::TempDir() + "qzv-jbig2-sltp-XXXXXX";
    ASSERT_NE(mkdtemp(&scratch[0]), nullptr);
    std::string listing;
    ASSERT_TRUE(filtertest::RunTool(std::string("python3 '") + QZV_SOURCE_DIR +
                                        "/tests/pdf/filters/jbig2_encode.py' '" + scratch + "'",
                                    listing));
    const std::string stream = JBIG2CorpusReadFile(scratch + "/refine-template1-sltp.jb2");
    std::system(("rm -rf '" + scratch + "'").c_str());
    ASSERT_FALSE(stream.empty());
    // Without its refinement segment (the last one) the page is the reference.
    const size_t refinementAt = stream.rfind(std::string("\x00\x00\x00\x02\x2a", 5));
    ASSERT_NE(refinementAt, std::string::npos);
    const struct {
        const char* name;
        std::string data;
        const std::vector<std::string>& rows;
    } cases[] = {
        {"reference only", stream.substr(0, refinementAt), reference},
        {"refined", stream, refined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer bytes = filtertest::ToBuffer(c.data);
        GMemoryInStream input(bytes);
        GJBIG2Decode decoder(input);
        const std::string samples = filtertest::ReadAll(decoder);
        ASSERT_EQ(samples.size(), 2u * c.rows.size());
        std::vector<std::string> decoded;
        for (size_t y = 0; y < c.rows.size(); ++y) {
            std::string row;
            for (size_t x = 0; x < 12; ++x)
                row +=
                    ((static_cast<uint8_t>(samples[2 * y + x / 8]) >> (7 - x % 8)) & 1) ? '.' : '#';
            decoded.push_back(row);
        }
        EXPECT_EQ(decoded, c.rows);
    }
}
