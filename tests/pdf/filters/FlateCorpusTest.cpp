// Streams of real files, decoded by our Flate and predictor filters, against qpdf's decoding of
// the same objects. The raw (still encoded) bytes come from qpdf too, so that no object parser
// of ours is involved.
#include "pdf/filters/GFlateDecode.h"
#include "pdf/filters/GPNGOptiDecode.h"
#include "pdf/filters/GTIFFPred2Decode.h"

#include "tests/TestTools.h"
#include "tests/pdf/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

TEST(FlateCorpusTest, DecodesLikeQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    // Picked after looking at the objects with qpdf --show-object.
    const struct {
        const char* file;
        int object;
        int predictor;
        int32_t columns;
    } cases[] = {
        {"pdfjs/ShowText-ShadingPattern.pdf", 5, 1, 0}, // a content stream
        {"qpdf/c-normalized-content.pdf", 2, 1, 0},     // an object stream
        {"pdfjs/issue20513.pdf", 3, 1, 0},              // 600 KB in, several blocks
        {"pdfjs/annotation-freetext.pdf", 26, 12, 7},   // a cross-reference stream, PNG Up
        {"pdfjs/annotation-highlight.pdf", 23, 12, 7},  // the same kind
        {"qpdf/tiff-predictor.pdf", 9, 2, 40},          // TIFF predictor, 8 bits, 1 colour
    };
    int checked = 0;
    for (const auto& c : cases) {
        const std::string path = testtools::CorpusPath(c.file);
        if (!FileExists(path))
            continue;
        SCOPED_TRACE(testing::Message() << c.file << " object " << c.object);
        std::string raw;
        std::string expected;
        ASSERT_TRUE(filtertest::RunTool("qpdf --show-object=" + std::to_string(c.object) +
                                            " --raw-stream-data '" + path + "' 2>/dev/null",
                                        raw));
        ASSERT_TRUE(filtertest::QpdfFilteredStream(path, c.object, expected));
        std::unique_ptr<GInStream> chain(new GFlateDecode(filtertest::NewSource(raw)));
        if (c.predictor == 2)
            chain.reset(new GTIFFPred2Decode(chain.release(), c.columns, 1, 8));
        else if (c.predictor >= 10)
            chain.reset(new GPNGOptiDecode(chain.release(), c.columns, 1, 8));
        EXPECT_TRUE(filtertest::SameBytes(filtertest::ReadAll(*chain, 10000), expected));
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "none of the corpus files is present";
}
