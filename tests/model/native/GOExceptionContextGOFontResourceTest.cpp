#include "model/native/GOExceptionContextGOFontResource.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GExceptionContext.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "tests/model/GOTestFontResource.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goexceptioncontextgofontresourcetest {

namespace {

std::string Utf8(const GLocalizedMessage& message) {
    GBuffer bytes;
    message.GetText().EncodeInto(bytes, GUtf8EncodingGet());
    return GBuffer::ToStdString(bytes);
}

// A font that, while its dictionary is read for its name, asks for the context again, as a
// failing lookup inside the name's making would.
class AskingFont : public GOTestFontResource {
public:
    AskingFont(const GAObject& object, int* releases) : GOTestFontResource(object, releases) {}
    const GAObject& GetPDFObject() const override {
        if (mAsk) {
            mAsk = false;
            mInner = Utf8(CaptureExceptionContext());
        }
        return GOTestFontResource::GetPDFObject();
    }
    mutable bool mAsk = false;
    mutable std::string mInner;
};

class GOExceptionContextGOFontResourceTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc = GADoc(GAMakeNewDocument()); }
    void TearDown() override { mDoc.Close(); }

    GADict Font(const char* subtype, const char* baseFont) {
        const GADict dict(mDoc, GAObjectImp::kCreateIndirect);
        dict.Put("Subtype", GAName(mDoc, GBuffer(subtype), GAObjectImp::kCreateDirect));
        dict.Put("BaseFont", GAName(mDoc, GBuffer(baseFont), GAObjectImp::kCreateDirect));
        return dict;
    }

    GADoc mDoc;
    int mReleases = 0;
};

TEST_F(GOExceptionContextGOFontResourceTest, TheEntryNamesTheFont) {
    const struct {
        const char* name;
        const char* subtype;
        const char* baseFont;
        const char* expected;
    } cases[] = {
        {"subset tags stripped", "TrueType", "ABCDEF+Helvetica", "Helvetica"},
        {"no subtype: no name", "", "Helvetica", "<Missing font name>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GADict dict = Font(c.subtype, c.baseFont);
        if (*c.subtype == 0)
            dict.Remove("Subtype");
        const GOTestFontResource font(dict, &mReleases);
        PushExceptionContextFontResource(font);
        EXPECT_EQ(Utf8(CaptureExceptionContext()), c.expected);
        // Asked twice in a row: the counter came back.
        EXPECT_EQ(Utf8(CaptureExceptionContext()), c.expected);
        PopExceptionContext();
        EXPECT_TRUE(CaptureExceptionContext().IsEmpty());
    }
}

TEST_F(GOExceptionContextGOFontResourceTest, ARequestWhileTheNameIsMadeGetsTheMissingName) {
    const AskingFont font(Font("Type1", "Times-Roman"), &mReleases);
    PushExceptionContextFontResource(font);
    font.mAsk = true;
    EXPECT_EQ(Utf8(CaptureExceptionContext()), "Times-Roman");
    EXPECT_EQ(font.mInner, "<Missing font name>");
    PopExceptionContext();
}

} // namespace

} // namespace goexceptioncontextgofontresourcetest
