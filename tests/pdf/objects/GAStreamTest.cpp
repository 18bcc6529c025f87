// New streams of a document: their dictionary becomes part of the stream, so it must be one that
// no other object owns.
#include "pdf/objects/GAStream.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gastreamtest {

// An indirect dictionary is an object of its own in the document's table: taken into a stream,
// it would be released once as the stream's part and once as itself. It is refused before the
// stream takes a number, and the document closes cleanly afterwards.
TEST(GAStreamTest, AnIndirectDictionaryIsRefusedAsAStreamDictionary) {
    GADoc doc;
    doc.CreateNew();
    {
        // Every handle goes before the document closes, as the cache's release expects.
        const GADict indirect(doc, GAObjectImp::kCreateIndirect);
        indirect.Put("Type", GAName(doc, GBuffer("XObject"), GAObjectImp::kCreateDirect));
        EXPECT_THROW(GAStream(doc, indirect, GBuffer("q Q"), false, GTable<GAFilter>()),
                     GAExWrongObjectType);
        EXPECT_FALSE(indirect.IsDirect()) << "the dictionary stays an object of its own";
        doc.GetRoot().Put("Held", indirect);
    }
    EXPECT_EQ(GAName(GADict(doc.GetRoot().Get("Held")).Get("Type")).GetValue(), GBuffer("XObject"));

    {
        const GADict direct(doc, GAObjectImp::kCreateDirect);
        direct.Put("Kind", GANumber(doc, 7, GAObjectImp::kCreateDirect));
        const GAStream stream(doc, direct, GBuffer("q Q"), false, GTable<GAFilter>());
        doc.GetRoot().Put("Stream", stream);
        GBuffer data;
        EXPECT_TRUE(stream.GetData(data));
        EXPECT_EQ(data, GBuffer("q Q"));
        EXPECT_EQ(GANumber(stream.GetDict().Get("Kind")).GetInt(), 7);
    }
    doc.Close();
}

} // namespace gastreamtest
