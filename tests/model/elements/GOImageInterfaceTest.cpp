// What the image interface answers by itself, over image dictionaries written by pikepdf
// (make_image_interface_fixtures.py): decoded sizes, component counts, kinds, default decodes and
// compression ratios; effective resolutions against the same geometry worked out in Python;
// descriptors fitted to new image data as qpdf reads them back (show_fitted_filters.py); and
// every image of the corpus against pdfimages and the data qpdf decodes.
#include "model/elements/GOImageInterface.h"
#include "tests/FileBytes.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADCTFilterImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/GOTestImage.h"
#include "tests/model/PdfimagesList.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimageinterfacetest {

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;
using shellcommand::RunCommand;

// The value a decoded size is held at when the true product does not fit in 64 bits.
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

// Runs the call and gives the id of the model error it throws, or 0 if it returns normally, so a
// missing error shows up as a plain mismatch. Exceptions of other types pass through and fail the
// test.
template <class F>
int32_t ModelErrorOf(F&& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// Copies the table into a vector, which googletest can compare and print as a whole.
std::vector<double> Values(const GTable<double>& table) {
    std::vector<double> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// One entry of names.txt: the object number the image is fetched by, and the length of its stream
// as stored, which is the divisor of the expected compression ratio.
struct StoredImage {
    uint32_t number = 0;
    int64_t rawLength = 0;
};

// Opens a fresh copy of images.pdf for each test. Several tests change sizes, depths or spaces on
// the resource itself, and this set-up keeps those changes from reaching another test. The
// wrappers are locals of the test bodies, so they are gone before TearDown closes the document and
// shuts the library down.
class GOImageInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", kPython);
        // Stops SetUp when the helper fails fatally, as mFolder is dereferenced further down.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/make_image_interface_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFolder->Path("images.pdf")),
                                                        GBuffer(), true);
        std::ifstream names(mFolder->Path("names.txt"));
        std::string name;
        StoredImage stored;
        // Reads name, object number and stored length until a triple is incomplete; the one local
        // is refilled on each round and copied into the map.
        while (names >> name >> stored.number >> stored.rawLength)
            mImages[name] = stored;
    }
    void TearDown() override {
        // SetUp may have stopped before the document was opened, and TearDown runs all the same.
        if (mDoc.IsValid())
            mDoc.Close();
        GOLibraryShutdown();
    }

    // The caller owns the wrapper but not the resource behind it. Two wrappers made for one name
    // read the same object of the file. A name missing from the map makes at() throw, which ends
    // the test.
    std::unique_ptr<GOTestImage> Image(const std::string& name) {
        const GAObject object = mDoc.GetObject(mImages.at(name).number);
        auto* resource =
            dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(object));
        EXPECT_NE(resource, nullptr) << name;
        return std::make_unique<GOTestImage>(resource);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mDoc;
    std::map<std::string, StoredImage> mImages;
};

// The decoded size is height x ceil(width x components x bits / 8), at least 1; the numbers are
// the published formula's, and the ratios divide them by the stored lengths pikepdf reports.
TEST_F(GOImageInterfaceTest, DecodedSizesComponentsKindsAndDefaultDecodes) {
    // The expected answers for one image. The kind is 1 for a mask, 2 for 1-bit gray, 3 for other
    // gray and 4 for colour, the numbering that KindOf uses too.
    struct Case {
        const char* name;
        int64_t decoded;
        int32_t components;
        int32_t kind;
        std::vector<double> decode;
    };
    // Mask100x10 has rows of 100 bits, hence 13 bytes, and 10 rows give 130. Empty0x0 comes to 0
    // and is raised to 1. An Indexed image decodes to 0 through 2^bits - 1, so 15 for 4 bits and
    // 255 for 8, while Lab and ICC-based images take the ranges of their components.
    const Case cases[] = {
        {"Mask100x10", 130, 1, 1, {0, 1}},
        {"RGB3x1", 9, 3, 4, {0, 1, 0, 1, 0, 1}},
        {"Empty0x0", 1, 1, 3, {0, 1}},
        {"Gray1", 6, 1, 2, {0, 1}},
        {"CMYK8", 40, 4, 4, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"Indexed4", 6, 1, 4, {0, 15}},
        {"IndexedGray8", 3, 1, 3, {0, 255}},
        {"Lab8", 12, 3, 4, {0, 100, -50, 50, -20, 30}},
        {"ICCRGB8", 6, 3, 4, {0, 1, 0, 0.5, 0, 2}},
        {"ICCGray8", 4, 1, 3, {0, 1}},
        {"SepBlack8", 4, 1, 3, {0, 1}},
        {"SepGold8", 4, 1, 4, {0, 1}},
        {"DeviceN2", 4, 2, 4, {0, 1, 0, 1}},
        {"CalGray16", 6, 1, 3, {0, 1}},
        {"CalRGB2", 4, 3, 4, {0, 1, 0, 1, 0, 1}},
        {"RGBFlate", 768, 3, 4, {0, 1, 0, 1, 0, 1}},
        // 2^31 - 1 squared rows of 16-bit CMYK pass 64 bits.
        {"Huge", kLargest, 4, 4, {0, 1, 0, 1, 0, 1, 0, 1}},
        // Only the row's bit count passes 64 bits: ceil((2^31 - 1)^2 x 4 / 8).
        {"HugeBits", 2305843007066210305, 4, 4, {0, 1, 0, 1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOTestImage> image = Image(c.name);
        EXPECT_EQ(image->GetDecodedSize(), c.decoded);
        EXPECT_EQ(image->GetComponentCount(), c.components);
        EXPECT_EQ(image->GetImageKind(), c.kind);
        GTable<double> decode;
        // A leftover value is put in first: GetDefaultDecode has to replace the table's contents,
        // and appending to them would fail the comparison.
        decode.Append(7.0);
        image->GetDefaultDecode(decode);
        EXPECT_EQ(Values(decode), c.decode);
        EXPECT_DOUBLE_EQ(image->GetCompressionRatio(),
                         double(c.decoded) / double(mImages.at(c.name).rawLength));
    }
}

TEST_F(GOImageInterfaceTest, SizeByValueAndKindSet) {
    const std::unique_ptr<GOTestImage> image = Image("Mask100x10");
    EXPECT_EQ(image->GetSize(), std::make_pair(100, 10));
    EXPECT_TRUE(image->GetKindSet() == GOObjectKindSet(52));
}

// Negative sizes and depths from a file are refused rather than taken for a small image.
TEST_F(GOImageInterfaceTest, NegativeSizesAndDepthsFail) {
    // The wrapper is made inside the lambda and dies with it, also when the call throws.
    EXPECT_EQ(ModelErrorOf([&] { Image("NegativeWidth")->GetDecodedSize(); }), 1116000);
    double h = 0, v = 0;
    EXPECT_EQ(ModelErrorOf([&] { Image("NegativeWidth")->GetEffectiveResolution(h, v); }), 1116000);
    const std::unique_ptr<GOTestImage> rgb = Image("RGB3x1");
    // The depth is set on the resource, not on the wrapper, and the wrapper must see it there when
    // it works out the size.
    rgb->GetResource()->SetBitsPerComponent(-8);
    EXPECT_EQ(ModelErrorOf([&] { rgb->GetDecodedSize(); }), 1116017);
    const std::unique_ptr<GOTestImage> indexed = Image("Indexed4");
    // The upper end of an Indexed decode is 2^bits - 1, so a depth below zero has no meaning for
    // it and must raise the same error as the decoded size does.
    indexed->GetResource()->SetBitsPerComponent(-4);
    GTable<double> decode;
    EXPECT_EQ(ModelErrorOf([&] { indexed->GetDefaultDecode(decode); }), 1116017);
}

// No image is painted in a pattern space: its components cannot be counted.
TEST_F(GOImageInterfaceTest, PatternSpaceHasNoComponentCount) {
    const std::unique_ptr<GOTestImage> image = Image("RGB3x1");
    // A bare Pattern name is enough for the factory to give a space; no file object is involved.
    GOColorSpaceResource* pattern = GOObjectFactory::Instance()->GetColorSpaceResource(
        GAName(mDoc, GBuffer("Pattern"), GAObjectImp::kCreateDirect), false);
    ASSERT_NE(pattern, nullptr);
    image->SetColorSpace(pattern);
    EXPECT_EQ(ModelErrorOf([&] { image->GetComponentCount(); }), 1116001);
    GTable<double> decode;
    // Called outside ModelErrorOf on purpose: here the missing component count must lead to an
    // empty table, and an exception would fail the test.
    image->GetDefaultDecode(decode);
    EXPECT_EQ(decode.GetCount(), 0);
}

// Samples per inch: the image's axes mapped through the walk's page matrix. Python maps the
// unit square's corners through both matrices and measures the parallelogram.
TEST_F(GOImageInterfaceTest, EffectiveResolutionAgreesWithPython) {
    // The sample counts, the matrix that places the unit square, and the page matrix that is
    // pushed on the context stack while the image is asked.
    struct Case {
        const char* name;
        int32_t width, height;
        GMatrix image, page;
    };
    // In the upright case 300 samples over 72 units, one inch, give 300. When the page scales by
    // 0.5 and 2, the 72 x 36 image becomes 36 x 72, so 600 x 150 samples give 1200 and 150. The
    // skewed case tells height from side length: its slanted side is about 58.3 long but stands 50
    // high, so 100 rows give 144.
    const Case cases[] = {
        {"upright", 300, 300, GMatrix(72, 0, 0, 72, 10, 20), GMatrix()},
        {"page scaled", 600, 150, GMatrix(72, 0, 0, 36, 0, 0), GMatrix(0.5, 0, 0, 2, 5, 5)},
        {"rotated", 640, 480, GMatrix(GMatrix::kRotation, 30), GMatrix(100, 0, 0, 100, 0, 0)},
        {"skewed", 200, 100, GMatrix(72, 0, 30, 50, 0, 0), GMatrix()},
        {"mirrored", 100, 50, GMatrix(-72, 0, 0, -36, 300, 300), GMatrix(1, 0, 0, -1, 0, 792)},
        {"page rotated", 500, 400, GMatrix(144, 10, -20, 72, 0, 0), GMatrix(0, 1, -1, 0, 612, 0)},
        {"no width", 300, 300, GMatrix(0, 0, 0, 72, 0, 0), GMatrix()},
        {"no height", 300, 300, GMatrix(72, 0, 0, 0, 0, 0), GMatrix()},
        {"nearly no width", 300, 300, GMatrix(1e-6, 0, 0, 72, 0, 0), GMatrix()},
        {"flat", 300, 300, GMatrix(72, 72, 36, 36, 0, 0), GMatrix()},
    };
    std::ostringstream input;
    // Seventeen significant digits carry a double through text without loss; with the default six,
    // the rotated case would miss the tolerance used below.
    input.precision(17);
    for (const Case& c : cases) {
        input << c.width << ' ' << c.height;
        // The six numbers go out in the order a to f, image matrix first, which the script relies
        // on when it slices fields 2 to 8 and 8 to 14.
        for (const GMatrix& m : {c.image, c.page})
            input << ' ' << m.mA << ' ' << m.mB << ' ' << m.mC << ' ' << m.mD << ' ' << m.mE << ' '
                  << m.mF;
        input << '\n';
    }
    const std::string script = mFolder->Path("resolution.py");
    // The horizontal figure uses the length of the bottom side, the vertical one the
    // parallelogram's area over that length, which is its height. When the bottom side has no
    // length to speak of, the left side's own length is taken as the height; a height within the
    // same limit of 1.6e-5 gives 0. The unnamed stream is closed at the end of the statement, so
    // the script is complete on disk before it runs.
    std::ofstream(script) << "import math, sys\n"
                             "def apply(m, x, y):\n"
                             "    return (m[0]*x + m[2]*y + m[4], m[1]*x + m[3]*y + m[5])\n"
                             "for line in open(sys.argv[1]):\n"
                             "    v = [float(t) for t in line.split()]\n"
                             "    w, h, im, pm = v[0], v[1], v[2:8], v[8:14]\n"
                             "    o, x, y = [apply(pm, *apply(im, *p)) for p in "
                             "((0, 0), (1, 0), (0, 1))]\n"
                             "    u = (x[0] - o[0], x[1] - o[1]); s = (y[0] - o[0], y[1] - o[1])\n"
                             "    lu = math.hypot(*u)\n"
                             "    area = abs(u[0]*s[1] - u[1]*s[0])\n"
                             "    t = math.hypot(*s) if lu <= 1.6e-5 else area / lu\n"
                             "    hr = 0.0 if lu <= 1.6e-5 else w / lu * 72\n"
                             "    vr = 0.0 if t <= 1.6e-5 else h / t * 72\n"
                             "    print(repr(hr), repr(vr))\n";
    const std::string data = mFolder->Path("resolution.txt");
    std::ofstream(data) << input.str();
    std::string output;
    ASSERT_EQ(RunCommand(std::string(kPython) + " '" + script + "' '" + data + "'", &output), 0)
        << output;
    std::istringstream expected(output);
    // One image serves all cases: the resolution depends on the size and the matrices, and both
    // are replaced on every round.
    const std::unique_ptr<GOTestImage> image = Image("RGB3x1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A result is never negative, so -1 cannot be mistaken for one.
        double wantH = -1, wantV = -1;
        ASSERT_TRUE(expected >> wantH >> wantV);
        image->GetResource()->SetSize(std::make_pair(c.width, c.height));
        image->SetMatrix(c.image);
        // The page matrix reaches GetEffectiveResolution through the context stack, not as an
        // argument. It is popped straight after the call, so the next round and the checks after
        // the loop do not see it.
        const GOContextStack::Token token = GOContextStack::PushMatrix(c.page);
        double h = -1, v = -1;
        image->GetEffectiveResolution(h, v);
        GOContextStack::Pop(token);
        // The tolerance grows with the value and has a floor: about 3e-7 at 300, and 1e-9 where 0
        // is expected.
        EXPECT_NEAR(h, wantH, 1e-9 * (1 + wantH));
        EXPECT_NEAR(v, wantV, 1e-9 * (1 + wantV));
    }
    // The figures of the image interface's description.
    image->GetResource()->SetSize(std::make_pair(300, 300));
    image->SetMatrix(GMatrix(72, 0, 0, 72, 0, 0));
    double h = 0, v = 0;
    image->GetEffectiveResolution(h, v);
    EXPECT_DOUBLE_EQ(h, 300);
    // Both sides are far below the length limit, so both results must be exactly 0, not a huge
    // number from dividing by almost nothing.
    image->SetMatrix(GMatrix(1e-7, 0, 0, 1e-7, 0, 0));
    image->GetEffectiveResolution(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
}

// Each case fits one list to new data; the fitted lists are written into streams of a new file
// and qpdf reads them back.
TEST_F(GOImageInterfaceTest, FittedDescriptorsAsQpdfReadsThem) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOColorSpaceResource* rgb = factory.GetDeviceRGBSpace();
    GOColorSpaceResource* cmyk = factory.GetDeviceCMYKSpace();
    GOColorSpaceResource* gray = factory.GetDeviceGraySpace();
    // The temporary wrapper goes at the end of this statement, while the space is used by a case
    // further down; the pointer must not depend on the wrapper.
    GOColorSpaceResource* calrgb = Image("CalRGB2")->GetColorSpace();
    // The starting parameters, such as 1728 columns here and 10 x 10 for DCT, fit none of the
    // cases. Correct numbers in the output therefore come from the fitting, not from a leftover.
    const auto ccitt = [] { return MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0); };
    const auto dct = [] { return MakeDCTFilter(-1, 10, 10, 3, 75); };
    // One filter list in decoding order, the image data it is fitted to, and the line the script
    // should print: filters parted by a bar, each with its parameters or a dash for none.
    struct Case {
        const char* name;
        std::vector<GAFilter> filters;
        std::pair<int32_t, int32_t> size;
        int32_t components, bits;
        GOColorSpaceResource* space;
        const char* expected;
    };
    GAFilter dctSetToNone = dct();
    // The transform is fixed at 0 beforehand. A plain descriptor for a large RGB image would get
    // 1, so the 0 expected below shows that the setting was carried over.
    dctSetToNone.SetDCTFilterColorTransform(0, true);
    // The DCT cases bracket a limit on the pixel count: 1000 x 1 and 40 x 25 make 1000 and get the
    // transform, 999 x 1 and 37 x 27 make 999 and do not. Gray data and data without a space get 0
    // even at 2000 x 2000. CCITT survives for one component of one bit; the other two CCITT cases
    // turn into Flate.
    const Case cases[] = {
        {"CCITT for 1-bit gray",
         {ccitt()},
         {640, 480},
         1,
         1,
         gray,
         "/CCITTFaxDecode Columns=640 K=-1 Rows=480"},
        {"CCITT for 8-bit gray", {ccitt()}, {640, 480}, 1, 8, gray, "/FlateDecode -"},
        {"CCITT for 1-bit RGB", {ccitt()}, {64, 48}, 3, 1, rgb, "/FlateDecode -"},
        {"DCT RGB 1000 x 1", {dct()}, {1000, 1}, 3, 8, rgb, "/DCTDecode ColorTransform=1"},
        {"DCT RGB 999 x 1", {dct()}, {999, 1}, 3, 8, rgb, "/DCTDecode ColorTransform=0"},
        {"DCT RGB 1 x 1000", {dct()}, {1, 1000}, 3, 8, rgb, "/DCTDecode ColorTransform=1"},
        {"DCT CMYK 40 x 25", {dct()}, {40, 25}, 4, 8, cmyk, "/DCTDecode ColorTransform=1"},
        {"DCT CMYK 37 x 27", {dct()}, {37, 27}, 4, 8, cmyk, "/DCTDecode ColorTransform=0"},
        {"DCT CalRGB 50 x 20", {dct()}, {50, 20}, 3, 8, calrgb, "/DCTDecode ColorTransform=1"},
        {"DCT gray 2000 x 2000", {dct()}, {2000, 2000}, 1, 8, gray, "/DCTDecode ColorTransform=0"},
        {"DCT without space", {dct()}, {2000, 2000}, 3, 8, nullptr, "/DCTDecode ColorTransform=0"},
        {"DCT transform carried",
         {dctSetToNone},
         {2000, 2000},
         3,
         8,
         rgb,
         "/DCTDecode ColorTransform=0"},
        {"DCT for 16 bits", {dct()}, {100, 100}, 3, 16, rgb, "/FlateDecode -"},
        {"DCT for 5 components", {dct()}, {100, 100}, 5, 8, nullptr, "/FlateDecode -"},
        {"Flate with predictor",
         {MakeFlateFilter(15, 1, 1, 8)},
         {37, 5},
         3,
         16,
         rgb,
         "/FlateDecode BitsPerComponent=16 Colors=3 Columns=37 Predictor=15"},
        {"LZW with predictor",
         {MakeLZWFilter(2, 1, 8, 1, 1)},
         {9, 2},
         4,
         4,
         cmyk,
         "/LZWDecode BitsPerComponent=4 Colors=4 Columns=9 Predictor=2"},
        {"chain in order",
         {MakeASCIIHexFilter(), MakeFlateFilter(12, 1, 1, 8), ccitt()},
         {8, 8},
         1,
         1,
         gray,
         "/ASCIIHexDecode - | /FlateDecode BitsPerComponent=1 Columns=8 Predictor=12 | "
         "/CCITTFaxDecode Columns=8 "
         "K=-1 Rows=8"},
    };
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("fitted.pdf");
    {
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        const GADoc& doc = target.GetPDFDoc();
        GAArray streams(doc, GAObjectImp::kCreateDirect);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The fitting works on the list it is given, so a table is filled from the case and
            // the case itself stays as it was.
            GTable<GAFilter> filters;
            for (const GAFilter& f : c.filters)
                filters.Append(f);
            GOImageInterface::FitFiltersToImageData(filters, c.size, c.components, c.bits, c.space);
            // A descriptor may be replaced by another kind but is not dropped or added, so the
            // list keeps its length.
            ASSERT_EQ(filters.GetCount(), int32_t(c.filters.size()));
            // A new stream takes its filters in the order of encoding.
            GTable<GAFilter> encoding;
            // The chain case is read as ASCIIHex, Flate, CCITT; reversed, the stream gets CCITT,
            // Flate, ASCIIHex. Without the reversal the script would print that chain backwards.
            for (int32_t i = filters.GetCount() - 1; i >= 0; --i)
                encoding.Append(filters[i]);
            // One byte of content will do, since the expected lines speak of the filter entries
            // and not of the data.
            streams.Append(GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect), GBuffer("x"),
                                    true, encoding));
        }
        // The array hangs from the document's root under a key of its own, so it is reachable when
        // the file is saved and the script has a place to find it.
        doc.GetRoot().Put(GName("QzvFitted"), streams);
        const GADocSaveParams params(PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    std::string output;
    // Error output is joined to the normal output, so a Python traceback appears in the failure
    // message.
    ASSERT_EQ(RunCommand(std::string(kPython) +
                             " " QZV_SOURCE_DIR "/tests/model/show_fitted_filters.py '" + file +
                             "' 2>&1",
                         &output),
              0)
        << output;
    std::istringstream lines(output);
    // The script prints one line a case, in the order the streams were appended. If lines run out,
    // the string stays empty and the comparison fails under the case's name.
    for (const Case& c : cases) {
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, c.expected) << c.name;
    }
}

// The parameters a stream does not store: the new descriptor's geometry, and that of a Flate
// descriptor without predictor, kept for the encoder.
TEST_F(GOImageInterfaceTest, FittedGeometryOfTheDescriptors) {
    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(15, 1, 1, 8));
    filters.Append(MakeDCTFilter(1, 10, 10, 3, 42));
    filters.Append(MakeDCTFilter(-1, 10, 10, 3, 60));
    filters.Append(MakeCCITTFilter(0, false, false, 1728, 0, false, false, 0));
    // The second argument is false here and was true in the test before: this value counts as a
    // statement about the old data, not as a request to the encoder, so it does not bind the
    // fitting.
    filters[2].SetDCTFilterColorTransform(0, false);
    GOImageInterface::FitFiltersToImageData(filters, std::make_pair(33, 7), 1, 8,
                                            GOObjectFactory::Instance()->GetDeviceGraySpace());
    // Without predictor the row parameters are kept for the encoder alone.
    GTable<GAFilter> plain;
    // Predictor 1 means no prediction, so the row parameters have no effect on decoding and a
    // stream written with this filter need not mention them.
    plain.Append(MakeFlateFilter(1, 1, 1, 8));
    GOImageInterface::FitFiltersToImageData(plain, std::make_pair(33, 7), 3, 16,
                                            GOObjectFactory::Instance()->GetDeviceRGBSpace());
    auto* flate = plain[0].GetImp()->AsFlate();
    // The conversion gives null when the descriptor is of another kind, so each one is checked
    // before it is used.
    ASSERT_NE(flate, nullptr);
    EXPECT_EQ(flate->GetPredictor(), 1);
    EXPECT_EQ(flate->GetColors(), 3);
    EXPECT_EQ(flate->GetBitsPerComponent(), 16);
    EXPECT_EQ(flate->GetColumns(), 33);
    auto* first = filters[1].GetImp()->AsDCT();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetColumns(), 33);
    EXPECT_EQ(first->GetRows(), 7);
    EXPECT_EQ(first->GetColors(), 1);
    EXPECT_EQ(first->GetQuality(), 42);
    // The request of 1 is kept, although this is gray data of 33 x 7 pixels, for which a
    // descriptor without a request would get 0.
    EXPECT_EQ(first->GetColorTransform(false), 1);
    EXPECT_EQ(first->GetColorTransform(true), 1);
    // The encoder's request is the old one's; the transform the data is said to have is
    // worked out anew.
    auto* second = filters[2].GetImp()->AsDCT();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetQuality(), 60);
    EXPECT_EQ(second->GetColorTransform(false), 0);
    EXPECT_EQ(second->GetColorTransform(true), 0);
    // A CCITT descriptor cannot code 8-bit samples: a Flate descriptor with the defaults.
    auto* replaced = filters[3].GetImp()->AsFlate();
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetPredictor(), 1);
    EXPECT_EQ(replaced->GetColors(), 1);
    EXPECT_EQ(replaced->GetBitsPerComponent(), 8);
    // One column, although the image is 33 wide: the replacement starts from the defaults and is
    // not fitted further, unlike the Flate descriptor above, which keeps 33.
    EXPECT_EQ(replaced->GetColumns(), 1);
}

// The JPEG 2000 colour specification follows the family: the enumerated spaces of the JPEG 2000
// file format, the profile of an ICC-based space, and none for the others.
TEST_F(GOImageInterfaceTest, FittedJPEG2000Descriptors) {
    // The image whose space is used and the code expected for it: 0 goes with an embedded profile,
    // -1 with neither code nor profile.
    struct Case {
        const char* image;
        int32_t code;
    };
    const Case cases[] = {
        {"RGB3x1", 16},    {"CalRGB2", 16},  {"CMYK8", 12},   {"Gray1", 17},
        {"CalGray16", 17}, {"Lab8", 14},     {"ICCRGB8", 0},  {"Indexed4", -1},
        {"SepBlack8", -1}, {"DeviceN2", -1}, {"ICCGray8", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        const std::unique_ptr<GOTestImage> image = Image(c.image);
        GTable<GAFilter> filters;
        filters.Append(GAFilter(new GAJPXFilterImp));
        // Size, components and depth are the same for every image, even the one-component ones, so
        // differences in the result come from the space alone.
        GOImageInterface::FitFiltersToImageData(filters, std::make_pair(21, 13), 3, 16,
                                                image->GetColorSpace());
        auto* jpx = filters[0].GetImp()->AsJPX();
        ASSERT_NE(jpx, nullptr);
        EXPECT_EQ(jpx->GetSize(), std::make_pair(21, 13));
        EXPECT_EQ(jpx->GetColors(), 3);
        EXPECT_EQ(jpx->GetBitsPerComponent(), 16);
        EXPECT_EQ(jpx->GetColorSpace(), c.code);
        const std::string profile = GBuffer::ToStdString(jpx->GetICCProfile());
        if (c.code == 0) {
            // The RGB and the gray image embed different profiles, and the descriptor must carry
            // the whole file byte for byte.
            const char* file =
                std::string(c.image) == "ICCRGB8" ? "AdobeRGB1998.icc" : "Generic Ostrivo Gray.icm";
            EXPECT_EQ(profile, FileBytes(std::string(QZV_SOURCE_DIR "/Resources/ICC/") + file));
        } else {
            EXPECT_TRUE(profile.empty());
        }
    }
    GTable<GAFilter> none;
    none.Append(GAFilter(new GAJPXFilterImp));
    // Without a space there is nothing to describe, so the code is -1, as for the families that
    // have none.
    GOImageInterface::FitFiltersToImageData(none, std::make_pair(1, 1), 1, 8, nullptr);
    EXPECT_EQ(none[0].GetImp()->AsJPX()->GetColorSpace(), -1);
}

TEST_F(GOImageInterfaceTest, OtherDescriptorsStayAsTheyAre) {
    // The list ends with a default-constructed descriptor, so the fitting must also cope with an
    // empty one. Size and space are ordinary values that would change a Flate or DCT entry.
    const std::vector<GAFilter> kept = {MakeASCIIHexFilter(),  MakeASCII85Filter(),
                                        MakeRunLengthFilter(), MakeJBIG2Filter(),
                                        MakeUnknownFilter(),   GAFilter()};
    GTable<GAFilter> filters;
    for (const GAFilter& f : kept)
        filters.Append(f);
    GOImageInterface::FitFiltersToImageData(filters, std::make_pair(5, 5), 3, 8,
                                            GOObjectFactory::Instance()->GetDeviceRGBSpace());
    ASSERT_EQ(filters.GetCount(), int32_t(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(filters[int32_t(i)] == kept[i]) << i;
}

// The kind that pdfimages' facts give; 0 where they do not tell.
int32_t KindOf(const pdfimageslist::ListedImage& row) {
    // The order of the tests matters. A stencil also has one component of one bit and would pass
    // for kind 2 further down, and 1-bit gray would pass for kind 3 if it were not caught first.
    if (row.type == "stencil" || row.type == "mask")
        return 1;
    if (row.components == 1 && row.bits == 1)
        return 2;
    if (row.color == "gray" || (row.color == "icc" && row.components == 1))
        return 3;
    // An ICC row with one component has already been answered as gray, so one that gets here is
    // colour.
    if (row.color == "rgb" || row.color == "cmyk" || row.color == "lab" || row.color == "icc")
        return 4;
    // Other names, such as those for indexed or separation images, leave open whether the colours
    // are gray, so the caller skips the comparison.
    return 0;
}

// The length of the data qpdf decodes; -1 when it cannot decode the stream cleanly.
int64_t QpdfDecodedLength(const std::string& file, uint32_t object) {
    std::string output;
    // qpdf ends with a status other than 0 for warnings as well as errors, so a stream it had to
    // repair also counts as undecodable. Its messages are thrown away to keep them out of the data
    // being counted.
    const int status = RunCommand("qpdf --show-object=" + std::to_string(object) +
                                      " --filtered-stream-data '" + file + "' 2>/dev/null",
                                  &output);
    return status == 0 ? int64_t(output.size()) : -1;
}

// Files whose image data is not as long as their dictionaries say, on purpose: rows of 12.5
// bytes for 1-bit images 100 samples wide (13 bytes), and data stored without the PNG
// predictor's work undone. The decoded size follows the dictionary, as pdfimages does.
bool DataDisagreesWithDictionary(const std::string& file) {
    // The leading slash makes the whole file name match, not just the end of a longer one.
    for (const char* name :
         {"/unsupported-optimization.pdf", "/png-filters-no-columns-decoded.pdf"}) {
        const std::string tail(name);
        // The length is checked first because the subtraction below is unsigned and would wrap
        // round for a shorter path.
        if (file.size() >= tail.size() &&
            file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}

} // namespace

// Asks pdfimages what images a file holds, finds each by its object number and compares size,
// depth, components and kind. Where qpdf can decode the data, its length is checked against the
// decoded size. There is no fixture, so the library is started and shut down here.
TEST(GOImageInterfaceCorpusTest, ImagesOfTheCorpusAgreeWithPdfimagesAndQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdfimages", "qpdf");
    ASSERT_TRUE(GOLibraryStartup());
    const std::vector<std::string> files =
        corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), false);
    int32_t compared = 0;
    int32_t lengths = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::vector<pdfimageslist::ListedImage> rows = pdfimageslist::ListImages(file);
        if (rows.empty())
            continue;
        GADoc doc;
        // A file the library refuses to open is passed over, as opening files is not what is
        // tested here.
        try {
            doc = GADocFactory::GetDefault()->OpenDocument(PathOf(file), GBuffer(), true);
        } catch (const GException&) {
            continue;
        }
        // pdfimages may list an object again when another page uses it. The type belongs to the
        // key because a soft mask carries the number of its image; with the number alone, one of
        // the two would be lost.
        std::set<std::pair<std::string, uint32_t>> seen;
        for (const pdfimageslist::ListedImage& row : rows) {
            // The insertion is reached just for the four accepted types, and its result tells
            // whether the pair is new.
            if ((row.type != "image" && row.type != "stencil" && row.type != "smask" &&
                 row.type != "mask") ||
                !seen.insert(std::make_pair(row.type, row.object)).second)
                continue;
            SCOPED_TRACE(row.object);
            // A library error in one image is recorded by the handler below and the loop goes on
            // with the next row.
            try {
                const GAObject object = doc.GetObject(row.object);
                if (object.GetType() != GAObjectImp::kStream)
                    continue;
                auto* resource = dynamic_cast<GOImageResource*>(
                    GOObjectFactory::Instance()->GetXObjectResource(object));
                // pdfimages lists a soft mask and a stencil mask under the number of the image
                // they mask.
                if (resource != nullptr && row.type == "smask")
                    resource = resource->GetSoftMask();
                if (resource != nullptr && row.type == "mask")
                    resource = resource->GetStencilMask();
                if (resource == nullptr)
                    continue;
                GOTestImage image(resource);
                // The size is compared for all rows that get this far, including those whose depth
                // and components come from the data.
                EXPECT_EQ(image.GetSize(), std::make_pair(row.width, row.height));
                // pdfimages reads the depth of JPEG 2000 data from the codestream, and the
                // components of JPEG data with a profile inside from the JPEG data: the
                // dictionary may say otherwise there.
                const bool fromData =
                    row.encoding == "jpx" || (row.encoding == "jpeg" && row.color == "icc");
                if (!fromData) {
                    EXPECT_EQ(image.GetBitsPerComponent(), row.bits);
                    EXPECT_EQ(image.GetComponentCount(), row.components);
                    if (KindOf(row) != 0) {
                        EXPECT_EQ(image.GetImageKind(), KindOf(row));
                    }
                }
                // In pdfimages' listing this encoding covers data not held in an image format of
                // its own, such as Flate or LZW, so what qpdf decodes is the raw rows.
                if (row.encoding == "image" && !DataDisagreesWithDictionary(file)) {
                    // The number is taken from the resource, not from the row: for a mask the row
                    // names the masked image, whose data has another length.
                    const int64_t decoded =
                        QpdfDecodedLength(file, resource->GetStream().GetObjNum());
                    if (decoded >= 0) {
                        EXPECT_EQ(image.GetDecodedSize(), decoded);
                        ++lengths;
                    }
                }
                ++compared;
            } catch (const GException& e) {
                ADD_FAILURE() << "failure " << e.GetErrorId();
            }
        }
        doc.Close();
    }
    if (corpusshard::SumOverShards(compared, lengths)) {
        std::cout << "compared " << compared << " corpus images, " << lengths
                  << " decoded lengths\n";
        // Files and rows can be passed over in many places above; this bound keeps the test from
        // succeeding with hardly anything compared.
        EXPECT_GT(compared, 100);
    }
    GOLibraryShutdown();
}

} // namespace goimageinterfacetest
