// The placed image: copy-on-write of shared image resources, masks, matte, default colour spaces,
// the intent and overprint rules, new image XObjects and data replacement. Images are XObjects
// written by pikepdf (tests/model/resources/make_image_fixtures.py); saved results are judged by
// qpdf and pdfimages, and new samples against the bytes given or zlib's own output.
#include "model/resources/GOImage.h"
#include "tests/FileBytes.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/ModelTestObjects.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/ImageFilterStandIns.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagetest {

namespace {

using imagefilterstandins::InvertFilter;
using pikepdffixtures::PathOf;
using shellcommand::RunCommand;

// Opened in binary mode because callers compare raw sample bytes, which a newline translation
// would alter on some platforms.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// The length is passed explicitly, so zero bytes inside samples are kept and do not end the
// buffer. Callers hold the result in a named variable that outlives the memory stream reading from
// it.
GBuffer Bytes(const std::string& text) {
    return GBuffer(text.data(), static_cast<int32_t>(text.size()));
}

// A null object gives an empty string, so a missing dictionary entry shows up as a failed
// comparison with the expected name and GAName is never built on null.
std::string NameOf(const GAObject& object) {
    return object.IsNull() ? std::string() : GBuffer::ToStdString(GAName(object).GetValue());
}

// Visits every resource, reports a replacement for those it has one for, and writes down the
// requests.
class ImageReplacingStrategy : public GOProcessingStrategyDefault {
public:
    // The resource is written down before the lookup, so mOffered also holds those with no
    // replacement. Tests therefore check both what was offered and in which order.
    bool FirstVisitOfResource(GOResource* resource, GOVisitor&) override {
        mOffered.push_back(resource);
        return mReplacements.count(resource) > 0;
    }
    // Relies on being asked only for a resource that FirstVisitOfResource answered true for: at()
    // throws for one without an entry in the map.
    GSharedObject<GOResource> ReplaceResource(GOResource* resource) override {
        return GSharedObject<GOResource>(mReplacements.at(resource));
    }
    // Pairs are kept in call order, because the processing test looks at the second one by its
    // index.
    void TranslateObject(GOResource* from, GOResource* to, bool) override {
        mTranslated.push_back({from, to});
    }
    void Stop() override { ++mStops; }

    // Plain pointers that own nothing. A test fills the map after making the visitor and before
    // calling Process, and the keys are compared by address.
    std::map<GOResource*, GOResource*> mReplacements;
    std::vector<GOResource*> mOffered;
    std::vector<std::pair<GOResource*, GOResource*>> mTranslated;
    int32_t mStops = 0;
};

// Hands out its own strategy in place of the base's, so a test can set up mReplacing directly and
// read its records afterwards, while the base goes on recording visit calls in mCalls.
class ImageReplacingVisitor : public GORecordingVisitor {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { return mReplacing; }
    ImageReplacingStrategy mReplacing;
};

// SetUp and TearDown run around each test, so each one works on freshly written fixtures and may
// change the open document freely. Images, the model document and the PDF document are released in
// that order.
class GOImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfimages", "opj_compress", pikepdffixtures::kPython);
        // A fatal failure inside WriteFixtures only leaves that function. The wrapper makes SetUp
        // return as well, before it tries to open files that were not written.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/resources/make_image_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mFile = mFolder->Path("images.pdf");
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFile), GBuffer(), true);
        // names.txt holds pairs of an image name and its object number in images.pdf. Reading
        // stops at the end of the file or at the first pair that does not parse.
        std::ifstream names(mFolder->Path("names.txt"));
        std::string name;
        uint32_t number = 0;
        while (names >> name >> number)
            mNumbers[name] = number;
    }
    void TearDown() override {
        // The elements go first, then the model document, then the PDF document below them, and
        // the library last: the reverse of the order in which they came up.
        mImages.clear();
        mDocument.reset();
        // GoogleTest runs TearDown even when SetUp stopped early, so the document may never have
        // been opened.
        if (mDoc.IsValid())
            mDoc.Close();
        GOLibraryShutdown();
    }

    // Finds the fixture image by its object number. An unknown name throws from at(); an object
    // that is not an image gives null and a recorded failure. EXPECT is used since ASSERT cannot
    // stand in a function that returns a value.
    GOImageResource* Resource(const std::string& name) {
        const GAObject object = mDoc.GetObject(mNumbers.at(name));
        auto* resource =
            dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(object));
        EXPECT_NE(resource, nullptr) << name;
        return resource;
    }
    // Each call makes a new element, also for a name used before, which is how tests get two
    // elements over one shared image. The vector holds pointers, so references returned earlier
    // stay valid when it grows.
    GOImage& Image(const std::string& name) {
        mImages.push_back(std::make_unique<GOImage>(Resource(name)));
        return *mImages.back();
    }
    // Made on first use, since most tests work on elements over existing streams and need no model
    // document.
    GODocument& Document() {
        if (!mDocument)
            mDocument = std::make_unique<GODocument>(mDoc, false);
        return *mDocument;
    }
    // Walks straight to the first page: it expects a flat page tree and resources stored on the
    // page itself, not inherited, which holds for the generated fixture.
    GADict XObjects() {
        return mDoc.GetRoot()
            .GetDict(GName("Pages"))
            .GetArray(GName("Kids"))
            .GetDict(0)
            .GetDict(GName("Resources"))
            .GetDict(GName("XObject"));
    }
    // Draws the image's stream under the name in place of the fixture's.
    void Place(const std::string& name, GOImage& image) {
        // The page content is left alone, so whatever it draws under this name now shows the new
        // stream. Tests also place an image under another image's name, to get several variants of
        // one fixture into a single saved file.
        XObjects().Put(GName(name.c_str()), image.GetImageResource()->GetStream());
    }
    // Writes to one fixed path, so a second call in the same test would replace the first result.
    // The checks here do not stop the test; the path is returned either way.
    std::string Save() {
        const std::string target = mFolder->Path("saved.pdf");
        mDoc.Save(GADocSaveParams(PathOf(target), 0, 0, 0));
        std::string out;
        // qpdf returns 0 only when it has neither errors nor warnings, so this also fails on files
        // that qpdf could repair. Its error output is merged in to show up in the failure message.
        EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &out), 0) << out;
        std::string json;
        EXPECT_EQ(RunCommand("qpdf --json '" + target + "'", &json), 0);
        EXPECT_EQ(json.find("TOLK:"), std::string::npos);
        return target;
    }
    // The line of pdfimages -list of the image drawn under the name (its object number found by
    // pikepdf): "width height color comp bpc enc".
    std::string ListLine(const std::string& file, const std::string& name) {
        // The number is looked up in the given file, since the numbers in mNumbers belong to
        // images.pdf and need not hold after saving.
        std::string number;
        EXPECT_EQ(
            RunCommand(std::string(pikepdffixtures::kPython) +
                           " -c 'import pikepdf,sys; p = pikepdf.open(sys.argv[1]); "
                           "print(p.pages[0].Resources.XObject[\"/\" + sys.argv[2]].objgen[0])' '" +
                           file + "' " + name,
                       &number),
            0);
        // print() ends its output with a newline, which would keep the number from matching the
        // list's column.
        while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
            number.pop_back();
        std::string list;
        EXPECT_EQ(RunCommand("pdfimages -list '" + file + "' 2>/dev/null", &list), 0);
        std::istringstream lines(list);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::vector<std::string> f;
            std::string w;
            while (fields >> w)
                f.push_back(w);
            // Columns count from 0: 1 is the image index, 3 to 8 are the returned ones and 10 is
            // the object number. The size test comes first so that short lines are not read past
            // their end. The index is stored as a side effect for naming extracted files, and
            // parsed only on the matching row, so the header line never reaches stoi.
            if (f.size() >= 12 && f[10] == number && (mListIndex = std::stoi(f[1])) >= 0)
                return f[3] + " " + f[4] + " " + f[5] + " " + f[6] + " " + f[7] + " " + f[8];
        }
        return "not listed";
    }
    // The decoded samples of the image drawn under the name, as qpdf gives them.
    std::string Samples(const std::string& file, const std::string& name) {
        // The bytes go through a file rather than the command's captured text, and through
        // sys.stdout.buffer, so Python applies no text encoding to them. The file is overwritten
        // by each call.
        const std::string out = mFolder->Path("samples.bin");
        EXPECT_EQ(RunCommand(std::string(pikepdffixtures::kPython) +
                             " -c 'import pikepdf,sys; p = pikepdf.open(sys.argv[1]); "
                             "sys.stdout.buffer.write(p.pages[0].Resources.XObject[\"/\" + "
                             "sys.argv[2]].read_bytes())' '" +
                             file + "' " + name + " > '" + out + "'"),
                  0);
        return ReadWhole(out);
    }

    // The samples of the image drawn under the name as pdfimages decodes them into a PBM, PGM or
    // PPM file (ext), after the header of that many fields.
    std::string PnmData(const std::string& file, const std::string& name, const char* ext,
                        int fields) {
        // Called only for its side effect: it sets mListIndex, which picks the extracted file
        // below.
        ListLine(file, name);
        // pdfimages writes every image of the file. Older output is removed first, so a result of
        // an earlier call cannot be taken for this one's, for instance when the format and with it
        // the extension differ.
        EXPECT_EQ(RunCommand("cd '" + mFolder->Path() + "' && rm -f pnm-* && pdfimages '" + file +
                             "' pnm 2>/dev/null"),
                  0);
        char index[16];
        // pdfimages pads the index to three digits in its file names, so image 7 is in pnm-007.
        snprintf(index, sizeof index, "%03d", mListIndex);
        const std::string pnm = ReadWhole(mFolder->Path("pnm-" + std::string(index) + "." + ext));
        // Each header field is followed by one white space.
        size_t at = 0;
        // Each turn skips white space and then a field, leaving at on the separator behind it. For
        // "P4", "10 3" and three fields it stops at offsets 2, 5 and 7, so the data starts at 8.
        // PBM has three fields; PGM and PPM have a fourth, the maximum value.
        for (int field = 0; field < fields && at != std::string::npos; ++field)
            at = pnm.find_first_of(" \n", pnm.find_first_not_of(" \n", at));
        // Reached when the file is missing or its header is too short. The JPEG 2000 test compares
        // with this exact text to learn that no PGM was written, so the two must change together.
        if (at == std::string::npos)
            return "no image file";
        return pnm.substr(at + 1);
    }
    // The bits of a 1-bit image (1 for black), the padding of each row cleared.
    std::string PbmBits(const std::string& file, const std::string& name, int32_t width) {
        std::string bits = PnmData(file, name, "pbm", 3);
        // For a width of 10 a row takes 2 bytes with 6 spare bits, so the mask is 0xC0 and the
        // loop visits bytes 1, 3, 5 and so on. For a multiple of 8 the mask is 0xFF and changes
        // nothing.
        const int32_t rowBytes = (width + 7) / 8;
        const int spare = rowBytes * 8 - width;
        for (size_t i = rowBytes - 1; i < bits.size(); i += rowBytes)
            bits[i] = char(uint8_t(bits[i]) & uint8_t(0xFF << spare));
        return bits;
    }

    // Index of the row that ListLine matched last, or -1 before any match. Extracted file names
    // are built from it, so the order of ListLine calls matters to code that reads it directly.
    int32_t mListIndex = -1;
    // Declared ahead of the document members, so the scratch folder is destroyed after them.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mFile;
    GADoc mDoc;
    std::unique_ptr<GODocument> mDocument;
    // Object numbers as they are in images.pdf; they are not used to find images in saved files.
    std::map<std::string, uint32_t> mNumbers;
    std::vector<std::unique_ptr<GOImage>> mImages;
};

// Two elements start on the same image and one is changed. The setter has to give the changed
// element a resource of its own, leaving the other element with the same dictionary object and the
// same entry in it.
TEST_F(GOImageTest, SettersChangeOnlyTheElementsOwnCopyOfASharedResource) {
    struct Case {
        const char* image;
        const char* key;
        std::function<void(GOImage&)> change;
    };
    GTable<double> decode;
    decode.Append(0);
    decode.Append(1);
    GTable<int32_t> key;
    // Six numbers are a lowest and a highest sample for each of three components.
    for (int32_t v : {1, 2, 3, 4, 5, 6})
        key.Append(v);
    const std::vector<Case> cases = {
        {"RGB8", "Decode", [&](GOImage& i) { i.SetDecode(GTable<double>()); }},
        {"Gray8", "Decode", [&](GOImage& i) { i.SetDecode(decode); }},
        {"SMaskAndMask", "SMask", [](GOImage& i) { i.RemoveMasks(); }},
        {"ColorKey", "Mask", [&](GOImage& i) { i.SetColorKeyMask(key); }},
        {"RGB8", "Intent", [](GOImage& i) { i.SetRenderingIntent(GBuffer("Saturation")); }},
        {"RGB8", "Interpolate", [](GOImage& i) { i.SetInterpolate(false); }},
        {"OPIAlt", "OPI", [](GOImage& i) { i.RemoveOPI(); }},
        {"OPIAlt", "Alternates", [](GOImage& i) { i.RemoveAlternates(); }},
        {"Gray8", "ImageMask", [](GOImage& i) { i.SetImageMask(true); }},
        {"Gray8", "ColorSpace",
         [](GOImage& i) { i.SetColorSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " " + c.key);
        GOImage& changed = Image(c.image);
        GOImage& other = Image(c.image);
        // Taken before the change, so the comparison afterwards is with the dictionary object the
        // other element began with.
        const GADict theirs = other.GetImageResource()->GetStream().GetDict();
        const bool had = theirs.HasKey(GName(c.key));
        // Compared by implementation pointer below, which is stricter than equal content: an entry
        // rewritten with the same value would be noticed too. Where the fixture has no such key,
        // the HasKey check shows that none leaked in.
        const GAObject value = theirs.Get(GName(c.key));
        c.change(changed);
        EXPECT_NE(changed.GetImageResource(), other.GetImageResource());
        // The other element's dictionary holds the very same entry.
        EXPECT_EQ(theirs.HasKey(GName(c.key)), had);
        EXPECT_EQ(theirs.Get(GName(c.key)).GetImp(), value.GetImp());
        EXPECT_EQ(other.GetImageResource()->GetStream().GetDict().GetImp(), theirs.GetImp());
    }
    // The decode array of the other element is still the fixture's.
    GOImage& other = Image("RGB8");
    GTable<double> values;
    EXPECT_TRUE(other.GetDecode(values));
    // One lower and upper bound per RGB component. The first pair is reversed and the third starts
    // at one half, so the values cannot be mistaken for the default of 0 1 0 1 0 1.
    const double stored[] = {1, 0, 0, 1, 0.5, 1};
    ASSERT_EQ(values.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(values[i], stored[i]) << i;
    EXPECT_EQ(other.GetRenderingIntent(), GBuffer("Perceptual"));
    EXPECT_TRUE(other.GetInterpolate());
    // These are new elements over the fixture's streams, so they would show it if removing masks
    // or alternates had reached the stored images.
    EXPECT_TRUE(Image("SMaskAndMask").HasSoftMask());
    EXPECT_TRUE(Image("OPIAlt").HasAlternates(false));
}

// The array hangs below the image dictionary. Copying only the dictionary would leave both copies
// pointing to one array, and the new entry would appear in both, so the array has to be separate
// as well.
TEST_F(GOImageTest, AddingAnAlternateKeepsTheOtherElementsArray) {
    GOImage& changed = Image("OPIAlt");
    GOImage& other = Image("OPIAlt");
    changed.AddAlternate(Resource("Gray8")->GetStream());
    GTable<GAStream> mine;
    GTable<GAStream> theirs;
    changed.GetAlternates(false, mine);
    other.GetAlternates(false, theirs);
    EXPECT_EQ(mine.GetCount(), theirs.GetCount() + 1);
    // Saved, the other element's dictionary still has its three entries.
    Place("OPIAlt", other);
    const std::string file = Save();
    std::string count;
    ASSERT_EQ(RunCommand(std::string(pikepdffixtures::kPython) +
                             " -c 'import pikepdf,sys; p = pikepdf.open(sys.argv[1]); "
                             "print(len(p.pages[0].Resources.XObject.OPIAlt.Alternates))' '" +
                             file + "'",
                         &count),
              0);
    EXPECT_EQ(count, "3\n");
}

// An image whose colour space comes from its JPEG 2000 data answers true once a Decode array is
// stored, but reports the default range instead of the stored values.
TEST_F(GOImageTest, JPEG2000ColourSpacesReportTheDefaultDecode) {
    GOImage& image = Image("JPXsRGB");
    GTable<double> values;
    EXPECT_FALSE(image.GetDecode(values));
    GTable<double> inverted;
    // Each pair is reversed, so the result differs from the default in all six places and the
    // check below can tell which of the two was reported.
    for (double v : {1.0, 0.0, 1.0, 0.0, 1.0, 0.0})
        inverted.Append(v);
    image.SetDecode(inverted);
    EXPECT_TRUE(image.GetDecode(values));
    ASSERT_EQ(values.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(values[i], i % 2 == 0 ? 0.0 : 1.0) << i;
    // A colour space of its own keeps the stored array.
    GOImage& plain = Image("RGB8");
    EXPECT_TRUE(plain.GetDecode(values));
    EXPECT_EQ(values[0], 1.0);
}

// While fill overprint is on, stroke overprint reads as true whatever its own setter was given.
// Only turning fill overprint off makes it read false again.
TEST_F(GOImageTest, FillOverprintSetsStrokeOverprintToo) {
    GOImage& image = Image("Gray8");
    image.SetFillOverprint(true);
    EXPECT_TRUE(image.GetFillOverprint());
    EXPECT_TRUE(image.GetStrokeOverprint());
    image.SetStrokeOverprint(false);
    EXPECT_TRUE(image.GetStrokeOverprint());
    image.SetFillOverprint(false);
    EXPECT_FALSE(image.GetStrokeOverprint());
}

TEST_F(GOImageTest, TheIntentIsRewrittenInTheDictionaryOnlyWhenItHasOne) {
    GOImage& stored = Image("RGB8");
    // Resource pointers serve as the sign of copying here: a different pointer means the element
    // took a copy to write to, the same pointer means the shared stream was left alone.
    GOImageResource* old = stored.GetImageResource();
    stored.SetRenderingIntent(GBuffer("Saturation"));
    EXPECT_NE(stored.GetImageResource(), old);
    EXPECT_EQ(NameOf(stored.GetImageResource()->GetStream().GetDict().Get(GName("Intent"))),
              "Saturation");
    EXPECT_EQ(stored.GetRenderingIntent(), GBuffer("Saturation"));
    // The same name changes nothing in the dictionary.
    GOImageResource* copy = stored.GetImageResource();
    // An unconditional write would give yet another copy here and grow the file for nothing.
    stored.SetRenderingIntent(GBuffer("Saturation"));
    EXPECT_EQ(stored.GetImageResource(), copy);

    GOImage& plain = Image("Gray8");
    GOImageResource* before = plain.GetImageResource();
    plain.SetRenderingIntent(GBuffer("AbsoluteColorimetric"));
    // Without an Intent entry the name is kept by the element alone: no copy is made, no entry is
    // added, and the getter still returns it.
    EXPECT_EQ(plain.GetImageResource(), before);
    EXPECT_FALSE(before->GetStream().GetDict().HasKey(GName("Intent")));
    EXPECT_EQ(plain.GetRenderingIntent(), GBuffer("AbsoluteColorimetric"));
}

TEST_F(GOImageTest, ADefaultColourSpaceOfAnotherComponentCountIsDroppedWithANewResource) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    struct Case {
        const char* next;
        bool kept;
    };
    // The override has four components. It survives a change to the CMYK image, which also has
    // four, and is dropped for the RGB one, which has three.
    const Case cases[] = {{"SMaskAndMask", false}, {"CMYK8", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        GOImage& image = Image("RGB8");
        // Accepted although RGB8 has three components and the override four: the counts are
        // compared when a resource is set, not here.
        image.SetDefaultColorSpace(factory.GetDeviceCMYKSpace());
        // The override goes before the colour space in the image's dictionary.
        EXPECT_EQ(image.GetColorSpace(), factory.GetDeviceCMYKSpace());
        image.SetResource(Resource(c.next));
        EXPECT_EQ(image.GetDefaultColorSpace() != nullptr, c.kept);
    }
    // Applied, the override is written and gone.
    GOImage& image = Image("RGB8");
    // With no override there is nothing to write, which is reported as false.
    EXPECT_FALSE(image.ApplyDefaultColorSpace());
    image.SetDefaultColorSpace(factory.GetDeviceCMYKSpace());
    EXPECT_TRUE(image.ApplyDefaultColorSpace());
    EXPECT_EQ(image.GetDefaultColorSpace(), nullptr);
    EXPECT_EQ(NameOf(image.GetImageResource()->GetStream().GetDict().Get(GName("ColorSpace"))),
              "DeviceCMYK");
    // The space was written into the element's own copy; the fixture's stream keeps its original
    // one.
    EXPECT_EQ(NameOf(Resource("RGB8")->GetStream().GetDict().Get(GName("ColorSpace"))),
              "DeviceRGB");
}

// One error number stands for requests a stencil mask cannot meet, the other for bad colour spaces
// on ordinary images. The stencil mask starts without a fill colour, so even reading its colour or
// space is refused.
TEST_F(GOImageTest, StencilMasksAndColourSpacesRefuseWhatTheyCannotUse) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    struct Case {
        const char* what;
        std::function<void()> run;
        int32_t error;
    };
    // Both elements are shared by all the cases, so a refused call must leave them unchanged or
    // the later cases would start from something else.
    GOImage& mask = Image("Mask1");
    GOImage& gray = Image("Gray8");
    const std::vector<Case> cases = {
        {"mask colour space", [&] { mask.GetColorSpace(); }, 1116001},
        {"mask stencil colour", [&] { mask.GetStencilColor(); }, 1116001},
        {"mask no space", [&] { mask.SetColorSpace(nullptr); }, 1116001},
        {"empty stencil colour", [&] { mask.SetStencilColor(GOColorSpec()); }, 1116001},
        {"gray no space", [&] { gray.SetColorSpace(nullptr); }, 1116002},
        {"default of an image", [&] { gray.SetDefaultColorSpace(Resource("Gray1")); }, 1116002},
        {"mask new data without space",
         [&] {
             // Valid data for 8 by 4 pixels at one bit each: one byte a row, four rows. Only the
             // missing colour space is left as a reason to refuse.
             const GBuffer bytes("\xff\xff\xff\xff", 4);
             GMemoryInStream data(bytes);
             GTable<GAFilter> filters;
             mask.SetDataAndColorSpace(data, filters, {8, 4}, 1, 1, nullptr, false, false);
         },
         1116001},
    };
    GOImageResource* before = mask.GetImageResource();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays 0 when nothing is thrown, so a call that wrongly succeeds fails the comparison.
        // Exceptions of other types are not caught and fail the test too.
        int32_t error = 0;
        try {
            c.run();
        } catch (const GOSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, c.error);
    }
    // Refusal has to come before copying: the element still has the very resource it started with.
    EXPECT_EQ(mask.GetImageResource(), before);
    // A stencil mask's space is its fill colour's.
    mask.SetColorSpace(factory.GetDeviceCMYKSpace());
    EXPECT_EQ(mask.GetColorSpace(), factory.GetDeviceCMYKSpace());
    EXPECT_EQ(mask.GetImageResource(), before);
    EXPECT_FALSE(before->GetStream().GetDict().HasKey(GName("ColorSpace")));
    // The mask's samples only say where to paint, so the count stays 1 although its fill space has
    // four components.
    EXPECT_EQ(mask.GetComponentCount(), 1);
}

// The matte is stored in the soft mask's dictionary as bare numbers, without naming a space. They
// mean something only in the image's own colour space, so reading supplies that space and writing
// insists on it.
TEST_F(GOImageTest, TheMatteIsReadAndWrittenInTheImagesOwnSpace) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOImage& image = Image("SMaskAndMask");
    GOColorSpec matte;
    image.GetMatteColor(matte);
    ASSERT_EQ(matte.GetColorSpace(), factory.GetDeviceRGBSpace());
    auto* rgb = dynamic_cast<GORGBValue*>(matte.GetValue());
    ASSERT_NE(rgb, nullptr);
    double c1 = 0;
    double c2 = 0;
    double c3 = 0;
    rgb->GetComponents(c1, c2, c3);
    EXPECT_DOUBLE_EQ(c1, 0.25);
    EXPECT_DOUBLE_EQ(c2, 0.5);
    EXPECT_DOUBLE_EQ(c3, 1.0);

    const GOColorSpec cmyk(factory.GetDeviceCMYKSpace());
    // Refused are a colour in another space and, next, one made from the right space alone with no
    // value. Both give false instead of throwing.
    EXPECT_FALSE(image.SetMatteColor(cmyk));
    EXPECT_FALSE(image.SetMatteColor(GOColorSpec(factory.GetDeviceRGBSpace())));
    EXPECT_FALSE(Image("RGB8").SetMatteColor(matte));
    const GOColorSpec next(factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(0, 0.5, 0.75));
    EXPECT_TRUE(image.SetMatteColor(next));
    // Read back through the soft mask's stream, which shows that the new numbers went into the
    // mask's dictionary and not merely into the element.
    const GAArray written = image.GetSoftMask()->GetStream().GetDict().GetArray(GName("Matte"));
    ASSERT_EQ(written.GetCount(), 3);
    EXPECT_DOUBLE_EQ(written.GetNumber(0).GetReal(), 0.0);
    EXPECT_DOUBLE_EQ(written.GetNumber(2).GetReal(), 0.75);
    // With no matte to report, the caller's colour is left without a space, which is how a caller
    // can tell.
    GOColorSpec none;
    Image("Gray8").GetMatteColor(none);
    EXPECT_FALSE(none.HasColorSpace());
}

TEST_F(GOImageTest, OnlyDeviceGrayImagesWithoutMasksAreUnmaskedDeviceGray) {
    // Near misses: a grey image in an ICC space, a colour image, a stencil mask and an image with
    // masks. Each row gets a new element, so none affects another.
    const std::map<std::string, bool> cases = {{"Gray8", true},
                                               {"ICCGray8", false},
                                               {"RGB8", false},
                                               {"Mask1", false},
                                               {"SMaskAndMask", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Image(c.first).IsUnmaskedDeviceGray(), c.second) << c.first;
    // Given a colour-key mask, a grey image is masked.
    GOImage& gray = Image("Gray8");
    GTable<int32_t> key;
    // A grey image needs a single pair: samples from 0 to 10 are masked out.
    key.Append(0);
    key.Append(10);
    gray.SetColorKeyMask(key);
    EXPECT_FALSE(gray.IsUnmaskedDeviceGray());
}

TEST_F(GOImageTest, BoxesAndOverlapsFollowTheImageMatrix) {
    GOImage& image = Image("Gray8");
    // The matrix turns the unit square by 90 degrees: x = 50 - 10v and y = 5 + 20u for u and v
    // from 0 to 1. That gives x from 40 to 50 and y from 5 to 25, so the corners have to be sorted
    // to get a proper box.
    image.SetMatrix(GMatrix(0, 20, -10, 0, 50, 5));
    GRectBase<double> box;
    image.GetBBox(box, 0);
    EXPECT_DOUBLE_EQ(box.mX0, 40);
    EXPECT_DOUBLE_EQ(box.mY0, 5);
    EXPECT_DOUBLE_EQ(box.mX1, 50);
    EXPECT_DOUBLE_EQ(box.mY1, 25);
    struct Case {
        const char* what;
        GQuad quad;
        bool overlaps;
    };
    // Each row defeats a simpler test. With one shape inside the other no edges cross; in the
    // cross no corner lies in the other shape; the clockwise quad fails if the winding is assumed.
    // The last one starts at x = 51, one unit right of the image's edge at 50.
    const Case cases[] = {
        {"inside the image", GQuad({42, 10}, {48, 10}, {48, 20}, {42, 20}), true},
        {"around the image", GQuad({0, 0}, {100, 0}, {100, 100}, {0, 100}), true},
        {"clockwise around", GQuad({0, 0}, {0, 100}, {100, 100}, {100, 0}), true},
        {"crossing an edge", GQuad({45, 0}, {60, 0}, {60, 10}, {45, 10}), true},
        {"a cross through it", GQuad({30, 14}, {60, 14}, {60, 16}, {30, 16}), true},
        {"beside it", GQuad({51, 5}, {60, 5}, {60, 25}, {51, 25}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.Overlaps(c.quad), c.overlaps) << c.what;
}

// The same CCITT filter is asked for twice. It suits the 1-bit grey image and is kept there; it
// cannot code 8-bit RGB, so that image is expected to be stored with Flate instead.
TEST_F(GOImageTest, NewImagesAreStoredWithFittedFilters) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
        int32_t bits;
        GOColorSpaceResource* space;
        GAFilter filter;
        const char* listed;
        const char* filterName;
    };
    // Three rows of 10 pixels, two bytes each. Only the top two bits of each second byte are
    // pixels, the other six are padding.
    const std::string bits1("\xa5\x40\x3c\x80\x0f\xc0", 6);
    std::string rgb;
    for (int i = 0; i < 4 * 3 * 3; ++i)
        rgb.push_back(char(i * 7 + 3));
    const Case cases[] = {
        {"Gray1", 10, 3, 1, factory.GetDeviceGraySpace(),
         MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0), "10 3 gray 1 1 ccitt",
         "CCITTFaxDecode"},
        {"Gray2", 4, 3, 8, factory.GetDeviceRGBSpace(),
         MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0), "4 3 rgb 3 8 image",
         "FlateDecode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& data = c.bits == 1 ? bits1 : rgb;
        const GBuffer inBytes = Bytes(data);
        GMemoryInStream in(inBytes);
        GTable<GAFilter> filters;
        filters.Append(c.filter);
        mImages.push_back(std::make_unique<GOImage>(Document(), std::make_pair(c.width, c.height),
                                                    c.bits, in, c.space, filters, true));
        GOImage& image = *mImages.back();
        // Sizes of the unpacked samples: 10 one-bit pixels fill 2 bytes, times 3 rows is 6; 4 x 3
        // pixels of 3 bytes are 36.
        EXPECT_EQ(image.GetDecodedSize(), c.bits == 1 ? 6 : 36);
        GTable<GAFilter> stored;
        image.GetFilters(stored);
        // An unsuitable filter is replaced, not joined by a second one, so both images end up with
        // exactly one.
        ASSERT_EQ(stored.GetCount(), 1);
        Place(c.name, image);
    }
    const std::string file = Save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListLine(file, c.name), c.listed);
        if (c.bits != 1) {
            EXPECT_EQ(Samples(file, c.name), rgb);
            continue;
        }
        // pdfimages decodes the CCITT data itself; a PBM bit is 1 for black, a DeviceGray
        // sample 0.
        std::string black = bits1;
        // Odd positions are the second bytes of rows, where the padding is cleared as PbmBits
        // does. The first row, a5 40, becomes 5a 80.
        for (size_t i = 0; i < black.size(); ++i)
            black[i] = char(~uint8_t(black[i]) & (i % 2 == 1 ? 0xC0 : 0xFF));
        EXPECT_EQ(PbmBits(file, c.name, c.width), black);
    }
}

TEST_F(GOImageTest, ReplacedDataKeepsTheDictionaryButItsLength) {
    struct Case {
        bool dropDecode;
        const char* placedAs;
    };
    // Both variants start from the same fixture image and are placed under different names, so one
    // saved file shows the result with and without the Decode array.
    const Case cases[] = {{true, "RGB8"}, {false, "CMYK8"}};
    std::string samples;
    for (int i = 0; i < 3 * 2 * 3; ++i)
        samples.push_back(char(i * 11 + 5));
    GOImage& other = Image("RGB8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropDecode);
        GOImage& image = Image("RGB8");
        const GBuffer inBytes = Bytes(samples);
        GMemoryInStream in(inBytes);
        GTable<GAFilter> filters;
        // Two equal filters over raw samples, as the false in the call below says. Compressing
        // twice would gain nothing, so a single one is expected to remain.
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        image.SetData(in, filters, {3, 2}, 3, 8, false, c.dropDecode);
        const GADict dict = image.GetImageResource()->GetStream().GetDict();
        EXPECT_EQ(dict.HasKey(GName("Decode")), !c.dropDecode);
        EXPECT_EQ(NameOf(dict.Get(GName("Intent"))), "Perceptual");
        EXPECT_TRUE(dict.HasKey(GName("Interpolate")));
        EXPECT_EQ(dict.GetNumber(GName("Width")).GetInt(), 3);
        EXPECT_EQ(dict.GetNumber(GName("Height")).GetInt(), 2);
        // The old Length described the fixture's data; left in place it would make readers cut the
        // new stream at the wrong byte.
        EXPECT_EQ(dict.GetNumber(GName("Length")).GetInt(), int32_t(image.GetEncodedLength()));
        // Repeated filters of raw data are one.
        GTable<GAFilter> stored;
        image.GetFilters(stored);
        EXPECT_EQ(stored.GetCount(), 1);
        Place(c.placedAs, image);
    }
    // The fixture's 4 by 2 pixels: replacing the data of the other elements did not reach this
    // one, although all of them began on the same image.
    EXPECT_EQ(other.GetSize(), std::make_pair(4, 2));
    Place("Gray8", other);
    const std::string file = Save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropDecode);
        EXPECT_EQ(ListLine(file, c.placedAs), "3 2 rgb 3 8 image");
        EXPECT_EQ(Samples(file, c.placedAs), samples);
    }
    // The other element still shows the fixture's samples: (i x 37) mod 256.
    std::string old;
    // 4 x 2 pixels of 3 bytes make 24 samples. For i = 7 the product is 259, which wraps to 3.
    for (int i = 0; i < 24; ++i)
        old.push_back(char((i * 37) & 0xFF));
    EXPECT_EQ(Samples(file, "Gray8"), old);
}

// The fixture's "External" image declares its samples to be in an external file, with that
// file's filters and a decoded length: none of it describes new data, so a replacement drops it
// and readers take the samples from the new stream.
TEST_F(GOImageTest, ReplacedDataDropsTheExternalFileAndDecodedLength) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    struct Case {
        const char* placedAs;
        bool withSpace;
        int32_t width, height, components;
        const char* list;
    };
    // The two rows take the two ways of replacing data: SetData, which keeps the colour space, and
    // SetDataAndColorSpace, which writes a new one.
    const Case cases[] = {{"RGB8", false, 3, 2, 3, "3 2 rgb 3 8 image"},
                          {"Gray8", true, 5, 3, 1, "5 3 gray 1 8 image"}};
    std::map<std::string, std::string> given;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placedAs);
        // A reference into the map, so the loop below fills the entry that the saved file is
        // compared with at the end.
        std::string& samples = given[c.placedAs];
        for (int i = 0; i < c.width * c.height * c.components; ++i)
            samples.push_back(char(i * 19 + 7));
        GOImage& image = Image("External");
        const GBuffer inBytes = Bytes(samples);
        GMemoryInStream in(inBytes);
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        if (c.withSpace)
            image.SetDataAndColorSpace(in, filters, {c.width, c.height}, c.components, 8,
                                       factory.GetDeviceGraySpace(), false, true);
        else
            image.SetData(in, filters, {c.width, c.height}, c.components, 8, false, true);
        // The filters read back are the ones the new stream was written with.
        GTable<GAFilter> stored;
        image.GetFilters(stored);
        EXPECT_EQ(stored.GetCount(), 1);
        EXPECT_EQ(NameOf(image.GetImageResource()->GetStream().GetDict().Get(GName("Filter"))),
                  "FlateDecode");
        Place(c.placedAs, image);
    }
    const std::string file = Save();
    std::string shown;
    ASSERT_EQ(RunCommand(std::string(pikepdffixtures::kPython) +
                             " " QZV_SOURCE_DIR "/tests/model/resources/show_image_dicts.py '" +
                             file + "' RGB8 Gray8 External",
                         &shown),
              0);
    // The script's output is read as one line per requested image with fields that begin with a
    // key name. Only the part before the equals sign is kept, as presence is what matters.
    std::istringstream lines(shown);
    std::vector<std::set<std::string>> keys;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::set<std::string> names;
        std::string field;
        while (fields >> field)
            names.insert(field.substr(0, field.find('=')));
        keys.push_back(names);
    }
    // The lines are used by position below: the two replaced images first, then the fixture's own.
    // The script's output is printed if their number is wrong.
    ASSERT_EQ(keys.size(), 3u) << shown;
    // The fixture's own image still has them: the element's copy was the one changed.
    for (const char* key : {"F", "FFilter", "FDecodeParms", "DL"})
        EXPECT_EQ(keys[2].count(key), 1u) << key;
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].placedAs);
        for (const char* key : {"F", "FFilter", "FDecodeParms", "DL"})
            EXPECT_EQ(keys[i].count(key), 0u) << key;
        // Checks that the removal was selective: entries the new data still needs are present.
        EXPECT_EQ(keys[i].count("Width"), 1u);
        EXPECT_EQ(keys[i].count("ColorSpace"), 1u);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placedAs);
        EXPECT_EQ(ListLine(file, c.placedAs), c.list);
        EXPECT_EQ(Samples(file, c.placedAs), given[c.placedAs]);
        // pdfimages writes grey samples as three equal colour values.
        std::string pixels;
        // For grey, 3 / 1 gives each sample three times; for RGB, 3 / 3 gives it once, so one loop
        // serves both.
        for (char sample : given[c.placedAs])
            pixels.append(size_t(3 / c.components), sample);
        EXPECT_EQ(PnmData(file, c.placedAs, "ppm", 4), pixels);
    }
}

TEST_F(GOImageTest, FilterListsAreCollapsedOnlyForRawData) {
    std::string samples;
    for (int i = 0; i < 4 * 2 * 3; ++i)
        samples.push_back(char(i * 13 + 1));
    // DCT, then Flate twice over raw data (lists run in encoding order): stored as one Flate
    // over DCT.
    // One colour throughout, which JPEG keeps within a few levels.
    std::string flat;
    // Eight pixels of three bytes, the 24 bytes of a 4 by 2 RGB image.
    for (int i = 0; i < 4 * 2; ++i)
        flat += std::string("\xc8\x64\x32", 3);
    {
        GOImage& image = Image("RGB8");
        const GBuffer inBytes = Bytes(flat);
        GMemoryInStream in(inBytes);
        GTable<GAFilter> filters;
        filters.Append(MakeDCTFilter(-1, 4, 2, 3, 90));
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        image.SetData(in, filters, {4, 2}, 3, 8, false, true);
        GTable<GAFilter> stored;
        image.GetFilters(stored);
        // Only the repeated Flate is merged. The DCT filter differs from its neighbour and must
        // stay, or the data would no longer be stored as JPEG.
        ASSERT_EQ(stored.GetCount(), 2);
        const GAArray names =
            image.GetImageResource()->GetStream().GetDict().GetArray(GName("Filter"));
        ASSERT_EQ(names.GetCount(), 2);
        // The Filter array lists filters in the order a reader undoes them, the reverse of the
        // encoding order in the table, so Flate comes first.
        EXPECT_EQ(NameOf(names.Get(0)), "FlateDecode");
        EXPECT_EQ(NameOf(names.Get(1)), "DCTDecode");
        Place("RGB8", image);
    }
    // Data compressed twice keeps both Flate entries.
    {
        GOImage& image = Image("CMYK8");
        std::string cmyk(samples.begin(), samples.begin() + 3 * 3 * 4 > samples.end()
                                              ? samples.end()
                                              : samples.begin() + 3 * 3 * 4);
        // The 24 sample bytes are not enough for 3 x 3 CMYK pixels, which take 36, so the bytes 24
        // to 35 are added.
        while (cmyk.size() < 36)
            cmyk.push_back(char(cmyk.size()));
        std::string twice = cmyk;
        for (int round = 0; round < 2; ++round) {
            // compressBound gives the largest size the result can have. compress2 then puts the
            // real length into size, and the string is cut to it so that no unused zero bytes are
            // compressed in the next round.
            uLongf size = compressBound(twice.size());
            std::string out(size, '\0');
            ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&out[0]), &size,
                                reinterpret_cast<const Bytef*>(twice.data()), twice.size(), 6),
                      Z_OK);
            out.resize(size);
            twice = out;
        }
        const GBuffer inBytes = Bytes(twice);
        GMemoryInStream in(inBytes);
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        // The first flag is true here: the bytes are already encoded and the filters describe what
        // was done to them. Dropping one Flate entry would make readers take zlib data for
        // samples.
        image.SetData(in, filters, {3, 3}, 4, 8, true, false);
        Place("CMYK8", image);
        const std::string file = Save();
        EXPECT_EQ(Samples(file, "CMYK8"), cmyk);
        EXPECT_EQ(ListLine(file, "CMYK8"), "3 3 cmyk 4 8 image");
        // This must be the last ListLine call before the index is used: it leaves the JPEG image's
        // index in mListIndex, and the file name below is made from it.
        EXPECT_EQ(ListLine(file, "RGB8"), "4 2 rgb 3 8 jpeg");
        // pdfimages -all hands out the JPEG data itself; djpeg decodes it.
        char index[16];
        snprintf(index, sizeof index, "%03d", mListIndex);
        const std::string jpeg = mFolder->Path("all-" + std::string(index) + ".jpg");
        const std::string ppm = mFolder->Path("all.ppm");
        ASSERT_EQ(RunCommand("cd '" + mFolder->Path() + "' && pdfimages -all '" + file +
                             "' all 2>/dev/null && djpeg -pnm -outfile '" + ppm + "' '" + jpeg +
                             "'"),
                  0);
        const std::string decoded = ReadWhole(ppm);
        ASSERT_GE(decoded.size(), flat.size());
        // The pixels are the last 24 bytes of the PPM file, so cutting from the end avoids parsing
        // its header.
        const std::string pixels = decoded.substr(decoded.size() - flat.size());
        // DCT coding loses some precision, so each value may be off by up to 4 levels.
        for (size_t i = 0; i < flat.size(); ++i)
            EXPECT_NEAR(uint8_t(pixels[i]), uint8_t(flat[i]), 4) << i;
    }
}

TEST_F(GOImageTest, JPEG2000DataNamesItsOwnColourSpace) {
    struct Case {
        const char* image;
        int32_t components;
        bool colorSpaceWritten;
        const char* listed;
    };
    const Case cases[] = {
        {"JPXCMYK", 4, false, "4 4 cmyk 4 8 jpx"},
        {"JPXsRGB", 3, true, "4 4 icc 3 8 jpx"},
        // Enumerated greyscale: written a second time from its grey view.
        {"JPXGrey", 1, false, "4 4 gray 1 8 jpx"},
    };
    std::map<std::string, std::string> given;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        GOImage& image = Image(c.image);
        // Without this the check after SetData would prove nothing, because a ColorSpace entry
        // could have been there from the start.
        ASSERT_FALSE(image.GetImageResource()->GetStream().GetDict().HasKey(GName("ColorSpace")));
        std::string samples;
        // One byte per component for 4 x 4 pixels. The CMYK values pass 255 and wrap; the grey
        // ones run from 0 to 75, the dark range where the tone curve changes values most.
        for (int i = 0; i < 16 * c.components; ++i)
            samples.push_back(char(i * 5));
        given[c.image] = samples;
        const GBuffer inBytes = Bytes(samples);
        GMemoryInStream in(inBytes);
        GTable<GAFilter> filters;
        filters.Append(GAFilter(new GAJPXFilterImp({4, 4}, c.components, 8, 1.0, true)));
        image.SetData(in, filters, {4, 4}, c.components, 8, false, false);
        EXPECT_EQ(image.GetImageResource()->GetStream().GetDict().HasKey(GName("ColorSpace")),
                  c.colorSpaceWritten);
        Place(c.image, image);
    }
    const std::string file = Save();
    for (const Case& c : cases)
        EXPECT_EQ(ListLine(file, c.image), c.listed) << c.image;
    // Lossless: pdfimages (through OpenJPEG) gives back the samples written.
    EXPECT_EQ(PnmData(file, "JPXsRGB", "ppm", 4), given["JPXsRGB"]);
    std::string grey = PnmData(file, "JPXGrey", "pgm", 4);
    if (grey == "no image file") {
        // Written as RGB, each grey value three times.
        const std::string rgb = PnmData(file, "JPXGrey", "ppm", 4);
        // 16 pixels of three bytes. Checked before the loop, because the "no image file" text is
        // shorter and would be read past its end.
        ASSERT_EQ(rgb.size(), 48u) << rgb;
        grey.clear();
        for (size_t i = 0; i < 48; i += 3) {
            EXPECT_EQ(rgb[i], rgb[i + 1]);
            EXPECT_EQ(rgb[i], rgb[i + 2]);
            grey.push_back(rgb[i]);
        }
    }
    ASSERT_EQ(grey.size(), 16u);
    // The second writing reads the linear view of the first (8 bits deep) and turns it back
    // along the sRGB tone curve: v -> linear -> 8 bits -> curve -> 8 bits.
    for (size_t i = 0; i < 16; ++i) {
        // Rounding to 8 bits while linear is coarse for dark values: 50 becomes 8 and returns as
        // 50, but 5 becomes 0 and stays 0, and 10 becomes 1 and returns as 13. The expected value
        // therefore has to be computed and is not simply the value given.
        const double v = uint8_t(given["JPXGrey"][i]) / 255.0;
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        const double stored = std::trunc(linear * 255 + 0.5) / 255;
        const double curved = stored <= 0.0031308049535603713
                                  ? 12.92 * stored
                                  : 1.055 * std::pow(stored, 1 / 2.4) - 0.055;
        EXPECT_NEAR(uint8_t(grey[i]), std::trunc(curved * 255 + 0.5), 1) << i;
    }
}

TEST_F(GOImageTest, AppliedFiltersAreSavedAsInvertedSamples) {
    struct Case {
        const char* image;
        bool paletteOnly;
    };
    // Three ways to invert an image: changing the samples, changing only the palette, and a
    // stencil mask, whose own Decode array also takes part.
    const Case cases[] = {{"CMYK8", false}, {"Indexed4", true}, {"Mask1", false}};
    std::map<std::string, std::string> before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        // Read from images.pdf on disk, which saving does not touch, so these are the samples from
        // before the filter.
        before[c.image] = Samples(mFile, c.image);
        GOImage& image = Image(c.image);
        ASSERT_TRUE(image.ApplyFilter(std::make_unique<InvertFilter>()));
        Place(c.image, image);
    }
    const std::string file = Save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        const std::string after = Samples(file, c.image);
        const std::string& old = before[c.image];
        if (c.paletteOnly) {
            // Inverting the 16 palette colours changes what each index means, so the indices
            // themselves must stay as they were.
            EXPECT_EQ(after, old);
            // The fixture's palette holds the bytes 0 to 47.
            std::string lookup;
            // PDF allows the lookup table to be a string or a stream. The script accepts both, so
            // the test does not depend on which one is written.
            ASSERT_EQ(RunCommand(std::string(pikepdffixtures::kPython) +
                                     " -c 'import pikepdf,sys; p = pikepdf.open(sys.argv[1]); "
                                     "cs = p.pages[0].Resources.XObject.Indexed4.ColorSpace; "
                                     "l = cs[3]; b = l.read_bytes() if isinstance(l, "
                                     "pikepdf.Stream) else bytes(l); print(b.hex())' '" +
                                     file + "'",
                                 &lookup),
                      0)
                << lookup;
            std::string expected;
            const char* digits = "0123456789abcdef";
            // Two hex digits for each inverted byte: byte 0 becomes ff and byte 47 becomes d0, as
            // 255 - 47 is 208.
            for (int i = 0; i < 48; ++i) {
                expected.push_back(digits[(255 - i) >> 4]);
                expected.push_back(digits[(255 - i) & 15]);
            }
            EXPECT_EQ(lookup, expected + "\n");
            continue;
        }
        ASSERT_EQ(after.size(), old.size());
        if (std::string(c.image) == "Mask1") {
            // Decode [1 0] read, the inverse written over the default [0 1]: the same bits.
            EXPECT_EQ(after, old);
            continue;
        }
        for (size_t i = 0; i < old.size(); ++i)
            EXPECT_EQ(uint8_t(after[i]), 255 - uint8_t(old[i])) << i;
    }
}

TEST_F(GOImageTest, ProcessingOffersTheResourceThenItsColourSpace) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOColorSpaceResource* gray = factory.GetDeviceGraySpace();
    GOColorSpaceResource* cmyk = factory.GetDeviceCMYKSpace();
    struct Case {
        const char* name;
        bool selected;
        bool offerFill;
        bool replaceImage;
        bool replaceSpace;
        int32_t offered;
        int32_t translated;
        int32_t stops;
    };
    // The columns after the flags count calls on the strategy. A replaced image ends the matter,
    // so its colour space is not offered. A replaced space causes two translations: besides the
    // space, the image needs a copy to hold the new one.
    const Case cases[] = {
        {"nothing replaced", true, true, false, false, 2, 0, 0},
        {"not selected", false, true, true, true, 2, 1, 0},
        {"image replaced: its space is not offered", true, true, true, true, 1, 1, 1},
        {"space replaced: the image's copy too", true, true, false, true, 2, 2, 1},
        {"fill spaces not offered", true, false, false, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOImage& image = Image("Gray8");
        GOImageResource* original = image.GetImageResource();
        GOImageResource* next = Resource("CMYK8");
        if (c.selected)
            image.PushSelection(true);
        ImageReplacingVisitor visitor;
        visitor.mReplacing.AddKinds(GOObjectKindSet(9));
        visitor.mReplacing.SetOfferFillColorSpaces(c.offerFill);
        if (c.replaceImage)
            visitor.mReplacing.mReplacements[original] = next;
        // Left in place also where it must not be used, so those rows show that the selection, the
        // fill setting or the image's replacement kept it from being taken.
        if (c.replaceSpace)
            visitor.mReplacing.mReplacements[gray] = cmyk;
        image.Process(visitor);
        ASSERT_EQ(int32_t(visitor.mReplacing.mOffered.size()), c.offered);
        EXPECT_EQ(visitor.mReplacing.mOffered[0], original);
        // Rows with a single offer have no second entry to read.
        if (c.offered > 1) {
            EXPECT_EQ(visitor.mReplacing.mOffered[1], gray);
        }
        EXPECT_EQ(int32_t(visitor.mReplacing.mTranslated.size()), c.translated);
        EXPECT_EQ(visitor.mReplacing.mStops, c.stops);
        ASSERT_FALSE(visitor.mCalls.empty());
        // The visitor sees the image after its resources were dealt with, so it meets the replaced
        // ones.
        EXPECT_EQ(visitor.mCalls.back(), "VisitImage");
        // The rule the rows follow: only a selected element takes replacements, the image's goes
        // first, and the space is considered only when fill spaces are offered and the image was
        // not replaced.
        const bool imageTaken = c.selected && c.replaceImage;
        const bool spaceTaken = c.selected && c.offerFill && c.replaceSpace && !imageTaken;
        EXPECT_EQ(image.GetImageResource() == next, imageTaken);
        // Both kinds of replacement end in DeviceCMYK, since the image put in is itself a CMYK
        // one. The pointer check above is what tells them apart.
        EXPECT_EQ(image.GetColorSpace(), imageTaken || spaceTaken ? cmyk : gray);
        if (spaceTaken) {
            EXPECT_NE(image.GetImageResource(), original);
            EXPECT_EQ(visitor.mReplacing.mTranslated[1].first, original);
            // The second translation leads from the shared image to the element's own copy, so a
            // strategy can follow the image to its new resource.
            EXPECT_EQ(visitor.mReplacing.mTranslated[1].second, image.GetImageResource());
        }
    }
}

TEST_F(GOImageTest, SizesDepthsAndResolutionsMatchWhatPdfimagesLists) {
    // The fixture draws every image 10 units square at the origin of an unscaled page.
    std::string list;
    ASSERT_EQ(RunCommand("pdfimages -list '" + mFile + "' 2>/dev/null", &list), 0);
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        std::string w;
        while (fields >> w)
            f.push_back(w);
        // Keeps the rows of page 1, which also drops the header and the ruled line, and files them
        // by object number. Columns 12 and 13 are the horizontal and vertical resolution.
        if (f.size() >= 14 && f[0] == "1")
            rows[f[10]] = f;
    }
    for (const char* name : {"Gray1", "Gray4", "Gray16", "RGB8", "CMYK8", "Lab8", "Indexed4",
                             "ICCGray8", "Sep8", "Mask1"}) {
        SCOPED_TRACE(name);
        const auto row = rows.find(std::to_string(mNumbers.at(name)));
        ASSERT_NE(row, rows.end());
        const std::vector<std::string>& f = row->second;
        GOImage& image = Image(name);
        // Has to match the size on the page, because resolution depends on it: 4 pixels across 10
        // units of 1/72 inch are 28.8 per inch, and 2 pixels down are 14.4.
        image.SetMatrix(GMatrix(10, 0, 0, 10, 0, 0));
        EXPECT_EQ(image.GetSize(), std::make_pair(std::stoi(f[3]), std::stoi(f[4])));
        EXPECT_EQ(image.GetBitsPerComponent(), std::stoi(f[7]));
        if (image.IsImageMask()) {
            EXPECT_EQ(f[2], "stencil");
            // A stencil mask has no colour space before it gets a fill colour. DeviceGray has one
            // component, as the listing shows for a stencil.
            image.SetStencilColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceGraySpace()));
        }
        EXPECT_EQ(image.GetComponentCount(), std::stoi(f[6]));
        double horizontal = 0;
        double vertical = 0;
        image.GetEffectiveResolution(horizontal, vertical);
        // pdfimages prints rounded numbers, so 28.8 is listed as 29; half a unit covers the
        // rounding.
        EXPECT_NEAR(horizontal, std::stod(f[12]), 0.5);
        EXPECT_NEAR(vertical, std::stod(f[13]), 0.5);
    }
}

TEST_F(GOImageTest, StencilMasksCarryTheirFillColourThroughStateAndClones) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOImage& mask = Image("Mask1");
    GOGraphicsState state;
    int32_t error = 0;
    // Before it has a colour, the mask cannot fill in a graphics state and throws instead of
    // handing out a default.
    try {
        mask.GetGraphicsState(state);
    } catch (const GOSimpleException& e) {
        error = e.GetErrorId();
    }
    EXPECT_EQ(error, 1116001);
    const GOColorSpec red(factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(1, 0, 0));
    state.SetFillColor(red);
    // The state's fill colour becomes the mask's stencil colour, and with it the space the mask
    // reports. Reading the state back below closes the circle.
    mask.SetGraphicsState(state);
    EXPECT_EQ(mask.GetColorSpace(), factory.GetDeviceRGBSpace());
    EXPECT_TRUE(mask.GetStencilColor() == red);
    GOGraphicsState out;
    mask.GetGraphicsState(out);
    EXPECT_TRUE(out.GetFillColor() == red);

    // A clone shares the resource and has its own copy of the colour and the override.
    GOCloneStrategyShallow shallow;
    std::unique_ptr<GOObject> copy = mask.Clone(shallow);
    auto* clone = dynamic_cast<GOImage*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetImageResource(), mask.GetImageResource());
    EXPECT_TRUE(clone->GetStencilColor() == red);
    GOImage& gray = Image("Gray8");
    gray.SetDefaultColorSpace(factory.GetDeviceCMYKSpace());
    std::unique_ptr<GOObject> grayCopy = gray.Clone(shallow);
    // GetColorSpace prefers the override, so this shows that the clone carries it while the shared
    // stream still says DeviceGray.
    EXPECT_EQ(dynamic_cast<GOImage*>(grayCopy.get())->GetColorSpace(),
              factory.GetDeviceCMYKSpace());

    // New data with a space of its own: written, and the override gone.
    std::string samples(2 * 2 * 3, '\x40');
    const GBuffer inBytes = Bytes(samples);
    GMemoryInStream in(inBytes);
    GTable<GAFilter> filters;
    // The grey image gets three-component data while a four-component override is set. The
    // override has to go, or the new samples would be read in a space they do not fit.
    gray.SetDataAndColorSpace(in, filters, {2, 2}, 3, 8, factory.GetDeviceRGBSpace(), false, true);
    EXPECT_EQ(gray.GetDefaultColorSpace(), nullptr);
    EXPECT_EQ(gray.GetColorSpace(), factory.GetDeviceRGBSpace());
    EXPECT_EQ(NameOf(gray.GetImageResource()->GetStream().GetDict().Get(GName("ColorSpace"))),
              "DeviceRGB");
    Place("Gray8", gray);
    const std::string file = Save();
    EXPECT_EQ(ListLine(file, "Gray8"), "2 2 rgb 3 8 image");
    EXPECT_EQ(Samples(file, "Gray8"), samples);
}

TEST_F(GOImageTest, PlacingTheImageMakesItsDefaultColourSpacePermanent) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    PlainContent content;
    GOImage& image = Image("RGB8");
    // Placing an image without an override is harmless: there is nothing to write and none
    // appears.
    image.SetOwnerContent(&content);
    EXPECT_EQ(image.GetDefaultColorSpace(), nullptr);
    image.SetOwnerContent(nullptr);
    image.SetDefaultColorSpace(factory.GetDeviceCMYKSpace());
    // Taken off a content: the override stays an override.
    image.SetOwnerContent(nullptr);
    EXPECT_EQ(image.GetDefaultColorSpace(), factory.GetDeviceCMYKSpace());
    // Up to this point the override lives in the element only; the dictionary still names the
    // original space.
    EXPECT_EQ(NameOf(image.GetImageResource()->GetStream().GetDict().Get(GName("ColorSpace"))),
              "DeviceRGB");
    // Being given a content is what writes the override into the image's dictionary. The reported
    // space stays the same, but it now comes from the stream.
    image.SetOwnerContent(&content);
    EXPECT_EQ(image.GetDefaultColorSpace(), nullptr);
    EXPECT_EQ(image.GetColorSpace(), factory.GetDeviceCMYKSpace());
    EXPECT_EQ(NameOf(image.GetImageResource()->GetStream().GetDict().Get(GName("ColorSpace"))),
              "DeviceCMYK");
    // The content is a local of this test, while the image lives until TearDown. Detaching it here
    // keeps the image from holding a pointer to a destroyed content.
    image.SetOwnerContent(nullptr);
}

} // namespace

} // namespace goimagetest
