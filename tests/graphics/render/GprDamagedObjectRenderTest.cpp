// Pages with one damaged object among good ones (make_damaged_object_fixtures.py): the object
// that cannot be painted is left out, the failure is recorded with the object and its cause,
// and the rest of the page looks as pdftoppm paints the same page without the damaged object.
// Failures of the page as a whole still end the rendering.
#include "graphics/render/GprRenderedImage.h"

#include "core/streams/GException.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GODocument.h"
#include "model/content/GOContentParser.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gprdamagedobjectrendertest {

struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};

bool ReadPpm(const std::string& path, Rgb& out) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> out.width >> out.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255)
        return false;
    out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return out.bytes.size() == size_t(out.width) * out.height * 3;
}

// Pixels with a channel off by more than 32 levels.
size_t OffPixels(const Rgb& a, const Rgb& b) {
    if (a.width != b.width || a.height != b.height)
        return size_t(-1);
    size_t off = 0;
    for (size_t p = 0; p + 2 < a.bytes.size(); p += 3) {
        bool pixelOff = false;
        for (size_t c = 0; c < 3; ++c)
            pixelOff = pixelOff || std::abs(int(a.bytes[p + c]) - int(b.bytes[p + c])) > 32;
        off += pixelOff ? 1 : 0;
    }
    return off;
}

class GprDamagedObjectRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "pdftoppm");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_damaged_object_fixtures.py", mFolder));
    }

    // Ours at 72 dpi over white; the omissions the rendering recorded go to omissions.
    Rgb RenderOurs(const std::string& name, std::vector<GprOmission>* omissions) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(name + ".pdf")));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        renderfixtures::SelectAll(*page);
        return RenderPage(*page, omissions);
    }

    // Ours of a page of an open document, at 72 dpi over white.
    static Rgb RenderPage(GOPage& page, std::vector<GprOmission>* omissions) {
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(&page, renderfixtures::MediaBoxOf(page),
                               GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1,
                               nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        Rgb out;
        out.width = image.GetWidth();
        out.height = image.GetHeight();
        out.bytes = renderfixtures::ReadAll(stream, out.width * 3);
        if (omissions)
            *omissions = image.GetOmissions();
        return out;
    }

    Rgb RenderPoppler(const std::string& name) {
        const std::string prefix = mFolder->Path(name + "-poppler");
        std::string output;
        Rgb out;
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -r 72 -singlefile '" +
                                               mFolder->Path(name + ".pdf") + "' '" + prefix +
                                               "' 2>&1",
                                           &output),
                  0)
            << output;
        EXPECT_TRUE(ReadPpm(prefix + ".ppm", out));
        return out;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprDamagedObjectRenderTest, ADamagedObjectCostsOnlyItself) {
    struct Case {
        const char* name;
        // The error id the omission records (0: the object is not left out at all).
        int32_t cause;
        const char* object;
    };
    const Case cases[] = {
        // The reader drops a form that is no stream before anything paints it.
        {"form-not-stream", 0, nullptr},
        {"unterminated-array", -1, "content"},
        {"damaged-flate-image", -1, "image"},
        {"jbig2-file-header", -1, "image"},
        {"malformed-shading-function", GprSimpleException::kShadingParsing, "shading"},
        {"xref-repair", 0, nullptr},
        // The form that draws itself is drawn once, as the other renderers do: the inner use
        // is left out.
        {"form-loop", -1, "form"},
        {"type3-damaged-glyph", -1, "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GprOmission> omissions;
        Rgb ours;
        try {
            ours = RenderOurs(c.name, &omissions);
        } catch (const GException& e) {
            ADD_FAILURE() << "the page failed: " << e.GetErrorId();
            continue;
        }
        const Rgb expected = RenderPoppler(std::string(c.name) + "-clean");
        // The edges of the squares may round differently: at most 1 % of the page.
        EXPECT_LE(OffPixels(ours, expected), ours.bytes.size() / 3 / 100);
        if (c.cause == 0) {
            EXPECT_TRUE(omissions.empty());
            continue;
        }
        EXPECT_EQ(omissions.size(), 1u) << "once, whatever the bands";
        if (omissions.empty())
            continue;
        EXPECT_EQ(GString::ToStdString(omissions[0].mObject, GUtf8EncodingGet()), c.object);
        if (c.cause > 0) {
            EXPECT_EQ(omissions[0].mErrorId, c.cause);
        }
        EXPECT_NE(omissions[0].mErrorId, 0);
        EXPECT_FALSE(omissions[0].mCause.IsEmpty());

    }
}

// A page rendered again in the same process paints what the first rendering painted, though the
// first left its damaged objects' failures behind in the document's caches (a Type 3 glyph that
// cannot be read, a damaged image).
TEST_F(GprDamagedObjectRenderTest, ARenderingAgainPaintsTheSame) {
    for (const char* name : {"type3-damaged-glyph", "damaged-flate-image"}) {
        SCOPED_TRACE(name);
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(std::string(name) + ".pdf")));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        renderfixtures::SelectAll(*page);
        std::vector<std::vector<uint8_t>> renders;
        for (int32_t round = 0; round < 2; ++round) {
            std::vector<GprOmission> omissions;
            renders.push_back(RenderPage(*page, &omissions).bytes);
            EXPECT_EQ(omissions.size(), 1u);
        }
        EXPECT_TRUE(renders[0] == renders[1]);
    }
}

// Content data that turns undecodable after the red square: the page shows what decodes
// before the damage (the bytes qpdf recovers from the stream, which are the clean page's
// content), and the rest of the content is recorded as left out.
TEST_F(GprDamagedObjectRenderTest, ContentDataDamagedMidwayPaintsWhatDecodesBeforeIt) {
    QZV_NEED_TOOLS("qpdf");
    for (const char* name : {"content-hex-bad-digit", "content-lzw-bad-code"}) {
        SCOPED_TRACE(name);
        std::string recovered;
        std::string clean;
        const std::string show = "qpdf --show-object=4 --filtered-stream-data '";
        shellcommand::RunCommand(show + mFolder->Path(std::string(name) + ".pdf") + "' 2>/dev/null",
                                 &recovered);
        ASSERT_EQ(shellcommand::RunCommand(show + mFolder->Path(std::string(name) + "-clean.pdf") +
                                               "' 2>/dev/null",
                                           &clean),
                  0);
        ASSERT_FALSE(clean.empty());
        ASSERT_EQ(recovered, clean);
        std::vector<GprOmission> omissions;
        Rgb ours;
        try {
            ours = RenderOurs(name, &omissions);
        } catch (const GException& e) {
            ADD_FAILURE() << "the page failed: " << e.GetErrorId();
            continue;
        }
        const Rgb expected = RenderPoppler(std::string(name) + "-clean");
        EXPECT_LE(OffPixels(ours, expected), ours.bytes.size() / 3 / 100);
        ASSERT_EQ(omissions.size(), 1u);
        EXPECT_EQ(GString::ToStdString(omissions[0].mObject, GUtf8EncodingGet()), "content");
        EXPECT_EQ(omissions[0].mErrorId, GOContentParser::kDamagedStreamData);
    }
}

TEST_F(GprDamagedObjectRenderTest, AFailureOfThePageEndsTheRendering) {
    for (const char* name : {"page-undecodable-contents"}) {
        SCOPED_TRACE(name);
        int32_t error = 0;
        try {
            RenderOurs(name, nullptr);
        } catch (const GException& e) {
            error = e.GetErrorId();
        }
        EXPECT_NE(error, 0);
    }
}

} // namespace gprdamagedobjectrendertest
