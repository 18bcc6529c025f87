#include "pdf/GAPDFLayer.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GASimpleException.h"

#include <gtest/gtest.h>

namespace {

TEST(GAPDFLayerTest, InitialisationIsCounted) {
    const int32_t count = GAGetPDFLayerInitCount();
    ASSERT_GE(count, 1);
    GAObjectImp* null = GAObjectImp::GetSharedNull();
    const GADoc scratch = GetSharedScratchDoc();
    EXPECT_TRUE(GAInitializePDFLayer());
    EXPECT_EQ(GAGetPDFLayerInitCount(), count + 1);
    // Inner starts and ends do no work.
    EXPECT_EQ(GAObjectImp::GetSharedNull(), null);
    GATerminatePDFLayer();
    EXPECT_EQ(GAGetPDFLayerInitCount(), count);
    EXPECT_EQ(GAObjectImp::GetSharedNull(), null);
    EXPECT_TRUE(GetSharedScratchDoc() == scratch);
}

TEST(GAPDFLayerTest, SharedNullIsOneObject) {
    const GAObject a;
    const GAObject b;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetType(), GAObjectImp::kNull);
    EXPECT_TRUE(a.IsNull());
    EXPECT_THROW(a.GetDoc(), GAException);
}

TEST(GAPDFLayerTest, MessageTextsAreRegistered) {
    struct Case {
        int32_t mId;
        const char* mText;
    };
    const Case cases[] = {
        {1000000, "Wrong Object Type"},
        {1000002, "Low Level Acrobat Exception"},
        {1000110, "Corrupt PDF: Parser error"},
        {1000130, "Unknown compression filter"},
        {1000200, "Cannot update version number in PDF header"},
        {1000300, "Corrupt PDF: Invalid object (%1, %2) was found at file offset %3"},
        {1000302, "Corrupt PDF: Stream (%1, %2) states a Length of %3, but its data ends at "
                  "endstream after %4 bytes"},
        {1000501, "ASCII Hex"},
        {1000505, "ZIP"},
        {1000510, "Unknown"},
        {1001000, "Unexpected end of input"},
        {1001020, "Unexpected characters before 'endobj' keyword"},
        {1001031, "String with more than 65535 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mId);
        EXPECT_EQ(GetLocalizedString(c.mId), GString(c.mText));
    }
    EXPECT_EQ(GAExWrongObjectType().GetMessageText(), GString("Wrong Object Type"));
    EXPECT_EQ(GASimpleException(1000127).GetMessageText(), GString("Cannot open document"));
    EXPECT_TRUE(GetLocalizedString(1000003).IsEmpty());
}

} // namespace
