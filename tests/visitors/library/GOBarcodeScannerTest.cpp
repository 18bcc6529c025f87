// Scanning grey rasters of symbols that zint made (tests/visitors/fontsimages/
// make_barcode_fixtures.py): the texts are the encoded ones, and zbarimg reads the same from
// the same rasters for the formats it knows; the bounds lie within two pixels of the bars that
// zint drew, flipped so that the top row is the top of the area.
#include "visitors/library/GOBarcodeScanner.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprSimpleException.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gobarcodescannertest {

struct Raster {
    int32_t width = 0;
    int32_t height = 0;
    std::string pixels;
};

struct Symbol {
    std::string text;
    // Bars in raster pixels: left, top, right, bottom.
    double left = 0, top = 0, right = 0, bottom = 0;
};

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class GOBarcodeScannerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GOBarcodeScanner::Start(); }
    static void TearDownTestSuite() {
        GOBarcodeScanner::Stop();
        sFolder.reset();
    }
    void SetUp() override {
        QZV_NEED_TOOLS("zint", "zbarimg", pikepdffixtures::kPython);
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/fontsimages/make_barcode_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
    }

    static Raster Read(const std::string& name) {
        std::ifstream in(sFolder->Path(name + ".pgm"), std::ios::binary);
        Raster raster;
        std::string magic;
        int max = 0;
        in >> magic >> raster.width >> raster.height >> max;
        in.get();
        raster.pixels.assign(std::istreambuf_iterator<char>(in), {});
        return raster;
    }
    static std::map<std::string, Symbol> Symbols() {
        std::map<std::string, Symbol> symbols;
        std::ifstream in(sFolder->Path("fixtures.txt"));
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            std::istringstream split(line);
            std::string field;
            while (std::getline(split, field, '\t'))
                fields.push_back(field);
            if (fields.size() < 5)
                continue;
            Symbol& symbol = symbols[fields[0]];
            symbol.text = fields[1];
            std::istringstream(fields[4]) >> symbol.left >> symbol.top >> symbol.right >>
                symbol.bottom;
        }
        return symbols;
    }
    static GOBarcodeScanner::FormatSelection AllFormats() {
        GOBarcodeScanner::FormatSelection formats;
        for (int32_t code = 1; code <= 17; ++code)
            formats[code] = true;
        return formats;
    }
    // The raster scanned over the area (0, 0, width, height), so that bounds are in pixels
    // counted from the bottom row.
    static GTable<GOBarcodeScanResult> Scan(const Raster& raster, bool multiple,
                                            const GOBarcodeScanner::FormatSelection& formats) {
        const GBuffer bytes(raster.pixels.data(), int32_t(raster.pixels.size()));
        GMemoryInStream rows(bytes);
        GTable<GOBarcodeScanResult> out;
        out.Append(GOBarcodeScanResult{GString("stale"), GString("stale"), {}});
        GOBarcodeScanner::Scan(GOBarcodeScanner::FormatNames(), rows, raster.width, raster.height,
                               GRectBase<double>(0, 0, raster.width, raster.height), multiple,
                               false, false, formats, out);
        return out;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> GOBarcodeScannerTest::sFolder;

TEST_F(GOBarcodeScannerTest, ReadsEachSymbolWithItsNameTextAndBounds) {
    const struct {
        const char* symbol;
        const char* name;
        // Two-dimensional symbols report their corners; linear ones a line across the bars,
        // whose height says nothing.
        bool matrix;
        bool zbarReads;
    } cases[] = {
        {"qr", "QR Code", true, true},      {"code128", "Code 128", false, true},
        {"ean13", "EAN 13", false, true},   {"datamatrix", "Data Matrix", true, false},
        {"code39", "Code 39", false, true}, {"code93", "", false, true},
        {"aztec", "Aztec", true, false},    {"pdf417", "PDF 417", true, false},
    };
    const std::map<std::string, Symbol> symbols = Symbols();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const Symbol& symbol = symbols.at(c.symbol);
        const Raster raster = Read(c.symbol);
        for (bool multiple : {false, true}) {
            SCOPED_TRACE(multiple ? "multiple" : "single");
            const GTable<GOBarcodeScanResult> found = Scan(raster, multiple, AllFormats());
            ASSERT_EQ(found.GetCount(), 1);
            EXPECT_EQ(Text(found[0].mFormatName), c.name);
            EXPECT_EQ(Text(found[0].mText), symbol.text);
            const GRectBase<double>& box = found[0].mBounds;
            EXPECT_NEAR(box.mX0, symbol.left, 2.0);
            EXPECT_NEAR(box.mX1, symbol.right, 2.0);
            if (c.matrix) {
                EXPECT_NEAR(box.mY1, raster.height - symbol.top, 2.0);
                EXPECT_NEAR(box.mY0, raster.height - symbol.bottom, 2.0);
            } else {
                EXPECT_GE(box.mY0, raster.height - symbol.bottom - 2.0);
                EXPECT_LE(box.mY1, raster.height - symbol.top + 2.0);
            }
        }
        if (c.zbarReads) {
            std::string zbar;
            shellcommand::RunCommand("zbarimg -q --raw '" +
                                         sFolder->Path(std::string(c.symbol) + ".pgm") +
                                         "' 2>/dev/null",
                                     &zbar);
            EXPECT_EQ(zbar, symbol.text + "\n");
        }
    }
}

TEST_F(GOBarcodeScannerTest, FormatNamesHoldTheThirteenNamedFormatsAndLearnUnnamedOnes) {
    GOBarcodeScanner::NameMap& names = GOBarcodeScanner::FormatNames();
    names.erase(4);
    ASSERT_EQ(names.size(), 13u);
    for (int32_t unnamed : {4, 10, 13, 14})
        EXPECT_EQ(names.count(unnamed), 0u) << unnamed;
    EXPECT_EQ(Text(names.at(17)), "UPC EAN Extension");
    Scan(Read("code93"), false, AllFormats());
    ASSERT_EQ(names.count(4), 1u);
    EXPECT_TRUE(names.at(4).IsEmpty());
}

TEST_F(GOBarcodeScannerTest, SingleModeGivesOneOfSeveralCodesAndMultipleModeAll) {
    // The QR raster beside the Code 128 raster, the shorter one padded with white.
    const Raster qr = Read("qr");
    const Raster code = Read("code128");
    Raster both;
    both.width = qr.width + code.width;
    both.height = std::max(qr.height, code.height);
    both.pixels.assign(size_t(both.width) * size_t(both.height), char(0xFF));
    for (int32_t y = 0; y < both.height; ++y) {
        if (y < qr.height)
            both.pixels.replace(size_t(y) * both.width, size_t(qr.width), qr.pixels,
                                size_t(y) * qr.width, size_t(qr.width));
        if (y < code.height)
            both.pixels.replace(size_t(y) * both.width + qr.width, size_t(code.width), code.pixels,
                                size_t(y) * code.width, size_t(code.width));
    }
    EXPECT_EQ(Scan(both, false, AllFormats()).GetCount(), 1);
    const GTable<GOBarcodeScanResult> all = Scan(both, true, AllFormats());
    ASSERT_EQ(all.GetCount(), 2);
    std::vector<std::string> texts = {Text(all[0].mText), Text(all[1].mText)};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"ABC-123", "Hello 270"}));

    // With every hint: the linear code is searched in a pass of its own, and both still come.
    const GBuffer bytes(both.pixels.data(), int32_t(both.pixels.size()));
    GMemoryInStream rows(bytes);
    GTable<GOBarcodeScanResult> hinted;
    GOBarcodeScanner::Scan(GOBarcodeScanner::FormatNames(), rows, both.width, both.height,
                           GRectBase<double>(0, 0, both.width, both.height), true, true, true,
                           AllFormats(), hinted);
    ASSERT_EQ(hinted.GetCount(), 2);
    EXPECT_EQ(Text(hinted[0].mText), "Hello 270");
    EXPECT_EQ(Text(hinted[1].mText), "ABC-123");
}

TEST_F(GOBarcodeScannerTest, SelectionDecidesWhatIsFound) {
    const Raster qr = Read("qr");
    const struct {
        const char* name;
        GOBarcodeScanner::FormatSelection formats;
        int32_t found;
    } cases[] = {
        {"qr alone", {{12, true}}, 1},
        {"qr disabled", {{12, false}, {5, true}}, 0},
        {"only the add-on option", {{17, true}}, 0},
        {"nothing selected", {}, 0},
        // The reader refuses a code it does not know, and with it the whole scan.
        {"unknown code beside qr", {{12, true}, {18, true}}, 0},
        {"unknown code disabled", {{12, true}, {0, false}, {99, false}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool multiple : {false, true})
            EXPECT_EQ(Scan(qr, multiple, c.formats).GetCount(), c.found);
    }
}

TEST_F(GOBarcodeScannerTest, RastersWithoutCodesOrPixelsGiveNothing) {
    Raster blank;
    blank.width = 300;
    blank.height = 200;
    blank.pixels.assign(60000, char(0xFF));
    Raster grey = blank;
    grey.pixels.assign(60000, char(0x80));
    for (const Raster& raster : {blank, grey})
        for (bool multiple : {false, true})
            EXPECT_EQ(Scan(raster, multiple, AllFormats()).GetCount(), 0);
    Raster empty;
    EXPECT_EQ(Scan(empty, true, AllFormats()).GetCount(), 0);
    // A stream that ends early gives nothing, even when only the last byte is missing and the
    // whole symbol came.
    const Raster qr = Read("qr");
    ASSERT_EQ(Scan(qr, false, AllFormats()).GetCount(), 1);
    for (size_t missing : {size_t(1), qr.pixels.size() / 2, qr.pixels.size()}) {
        SCOPED_TRACE(missing);
        Raster cut = qr;
        cut.pixels.resize(qr.pixels.size() - missing);
        for (bool multiple : {false, true})
            EXPECT_EQ(Scan(cut, multiple, AllFormats()).GetCount(), 0);
    }
}

// The raster's size is counted in 64 bits: sizes whose product overflows 32 bits, and rasters
// beyond what the renderer keeps alive, end with the renderer's "too complex" before a byte is
// read or allocated.
TEST_F(GOBarcodeScannerTest, RastersBeyondTheRenderLimitRaise) {
    const struct {
        int32_t width;
        int32_t height;
    } cases[] = {{65536, 65536}, {2147483647, 2}, {10000, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const GBuffer nothing("");
        GMemoryInStream rows(nothing);
        GTable<GOBarcodeScanResult> out;
        try {
            GOBarcodeScanner::Scan(GOBarcodeScanner::FormatNames(), rows, c.width, c.height,
                                   GRectBase<double>(0, 0, 1, 1), true, true, true, AllFormats(),
                                   out);
            ADD_FAILURE() << "no exception";
        } catch (const GprSimpleException& error) {
            EXPECT_EQ(error.GetErrorId(), GprSimpleException::kPageTooComplex);
        }
        EXPECT_EQ(out.GetCount(), 0);
    }
}

} // namespace gobarcodescannertest

namespace gobarcodescannerreportlabtest {

// Symbols that reportlab drew on pages (make_reportlab_barcodes.py), rendered by pdftoppm -gray
// at 150 dpi and scanned over the page area (0, 0, 360, 240) in points.
class ReportlabScanTest : public ::testing::Test {
protected:
    struct Page {
        int32_t width = 0;
        int32_t height = 0;
        std::string pixels;
    };

    static void TearDownTestSuite() {
        GOBarcodeScanner::Stop();
        sFolder.reset();
    }
    void SetUp() override {
        QZV_NEED_TOOLS("pdftoppm", "zbarimg", pikepdffixtures::kPython);
        if (!sFolder) {
            GOBarcodeScanner::Start();
            std::string output;
            sFolder = std::make_unique<scratch::ScratchFolder>();
            ASSERT_EQ(
                shellcommand::RunCommand(
                    std::string(pikepdffixtures::kPython) +
                        " " QZV_SOURCE_DIR "/tests/visitors/library/make_reportlab_barcodes.py '" +
                        sFolder->Path() + "' 2>&1 && pdftoppm -gray -r 150 '" +
                        sFolder->Path("barcodes.pdf") + "' '" + sFolder->Path("page") + "' 2>&1",
                    &output),
                0)
                << output;
        }
    }

    static std::string PagePath(int page) {
        char name[32];
        std::snprintf(name, sizeof name, "page-%02d.pgm", page);
        return sFolder->Path(name);
    }
    static Page Read(int page) {
        std::ifstream in(PagePath(page), std::ios::binary);
        Page raster;
        std::string magic;
        int max = 0;
        in >> magic >> raster.width >> raster.height >> max;
        in.get();
        raster.pixels.assign(std::istreambuf_iterator<char>(in), {});
        return raster;
    }
    static GTable<GOBarcodeScanResult> Scan(int page, bool multiple, bool rotated) {
        const Page raster = Read(page);
        const GBuffer bytes(raster.pixels.data(), int32_t(raster.pixels.size()));
        GMemoryInStream rows(bytes);
        GOBarcodeScanner::FormatSelection formats;
        for (int32_t code = 1; code <= 16; ++code)
            formats[code] = true;
        GTable<GOBarcodeScanResult> out;
        GOBarcodeScanner::Scan(GOBarcodeScanner::FormatNames(), rows, raster.width, raster.height,
                               GRectBase<double>(0, 0, 360, 240), multiple, rotated, false, formats,
                               out);
        return out;
    }
    static std::string Zbar(int page) {
        std::string output;
        shellcommand::RunCommand(
            "zbarimg -q --raw -Supca.enable '" + PagePath(page) + "' 2>/dev/null", &output);
        return output;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ReportlabScanTest::sFolder;

TEST_F(ReportlabScanTest, DecodedTextsAndNamesOfEachSymbology) {
    const struct {
        int page;
        const char* name;
        const char* text;
        // zbar reads neither reportlab's Codabar nor Data Matrix.
        bool zbarReads;
    } kCases[] = {
        {1, "Code 39", "HELLO-39", true},
        {2, "", "CODE93", true},
        {3, "Code 128", "Code 128 text", true},
        // The start and stop characters A and B frame the data; the reader gives the data.
        {4, "Codabar", "40156", false},
        {5, "ITF", "12345670", true},
        {6, "EAN 8", "96385074", true},
        {7, "EAN 13", "4006381333931", true},
        {8, "UPC A", "036000291452", true},
        {9, "QR Code", "https://example.org/qr", true},
        {10, "Data Matrix", "DataMatrix 42", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const GTable<GOBarcodeScanResult> found = Scan(c.page, false, false);
        ASSERT_EQ(found.GetCount(), 1);
        EXPECT_EQ(gobarcodescannertest::Text(found[0].mFormatName), c.name);
        EXPECT_EQ(gobarcodescannertest::Text(found[0].mText), c.text);
        // Centred on the page, in points.
        const GRectBase<double>& box = found[0].mBounds;
        EXPECT_NEAR((box.mX0 + box.mX1) / 2, 180, 12);
        EXPECT_GE(box.mX0, 0);
        EXPECT_LE(box.mX1, 360);
        if (c.zbarReads) {
            EXPECT_EQ(Zbar(c.page), std::string(c.text) + "\n");
        }
    }
}

TEST_F(ReportlabScanTest, ModesRotationBoundsAndEmptyAreas) {
    // The QR drawing at the top left, 20..110 x 130..220 with its quiet zone: the bounds of the
    // symbol lie inside it and share its centre, in page points with y upwards (unflipped they
    // would centre at y 65).
    GTable<GOBarcodeScanResult> found = Scan(11, false, false);
    ASSERT_EQ(found.GetCount(), 1);
    const GRectBase<double>& box = found[0].mBounds;
    EXPECT_NEAR((box.mX0 + box.mX1) / 2, 65, 3);
    EXPECT_NEAR((box.mY0 + box.mY1) / 2, 175, 3);
    EXPECT_GE(box.mX0, 20);
    EXPECT_GE(box.mY0, 130);
    EXPECT_LE(box.mX1, 110);
    EXPECT_LE(box.mY1, 220);
    EXPECT_GT(box.mX1 - box.mX0, 50);

    // A linear code turned by a quarter needs the rotated search.
    EXPECT_EQ(Scan(12, false, false).GetCount(), 0);
    found = Scan(12, false, true);
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(gobarcodescannertest::Text(found[0].mText), "Code 128 text");

    // Two codes: one in single mode, both in multiple mode, as zbar reads them.
    EXPECT_EQ(Scan(13, false, false).GetCount(), 1);
    found = Scan(13, true, false);
    ASSERT_EQ(found.GetCount(), 2);
    std::vector<std::string> texts = {gobarcodescannertest::Text(found[0].mText),
                                      gobarcodescannertest::Text(found[1].mText)};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Code 128 text", "https://example.org/qr"}));
    EXPECT_EQ(Zbar(13), "https://example.org/qr\nCode 128 text\n");

    for (bool multiple : {false, true})
        EXPECT_EQ(Scan(14, multiple, true).GetCount(), 0);
}

} // namespace gobarcodescannerreportlabtest
