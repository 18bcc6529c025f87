/*
 * Checks filters through the GAFilter handle: the Make functions, the typed accessors and the way
 * the factory writes a filter into a stream dictionary. Parameters are compared as text, which
 * EntriesOf builds from whatever WriteDecodeParms put into an empty dictionary, so an expected
 * string lists the values that differ from the defaults and nothing else. The accessors act on a
 * descriptor shared between copies of a handle, and they throw when the descriptor is of another
 * kind. The unknown filter can be held and asked for its code, but not streamed or written.
 */
#include "pdf/objects/GAFilter.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAInlineGenerator.h"
#include "pdf/objects/GANumber.h"
#include "tests/pdf/objects/GAObjectText.h"
#include "tests/pdf/objects/GATestDocFactory.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// The entries of a parameter dictionary by key, "/Key value" each, so that the text does not
// depend on the dictionary's storage order; empty for an empty dictionary.
std::string EntriesOf(const GADict& dict) {
    // The map sorts by key, so expected strings must list their keys in byte order. Columns 5
    // stored before Colors 3 still gives "/Colors 3 /Columns 5".
    std::map<std::string, std::string> entries;
    GADictIterator walk(dict);
    GName key;
    GAObject value;
    while (walk.Next(key, value))
        entries[GBuffer::ToStdString(key.Text())] = ObjectTextOnOneLine(value);
    std::string text;
    for (const auto& entry : entries)
        text += (text.empty() ? "/" : " /") + entry.first + " " + entry.second;
    return text;
}

// Returns 0 when nothing is thrown, so a missing exception shows up as a wrong id. Exceptions that
// are not a GException are let through to the test framework.
int32_t AFilterErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

class GAFilterTest : public ::testing::Test {
protected:
    GADict NewDict() const { return GADict(mDoc, GAObjectImp::kCreateDirect); }
    // Num and Bool return the common base type, so that numbers and booleans can stand side by
    // side in the list given to Dict.
    GAObject Num(double value) const { return GANumber(mDoc, value, GAObjectImp::kCreateDirect); }
    GAObject Bool(bool value) const { return GABool(mDoc, value, GAObjectImp::kCreateDirect); }
    GADict Dict(std::initializer_list<std::pair<const char*, GAObject>> entries) const {
        const GADict dict = NewDict();
        for (const auto& e : entries)
            dict.Put(e.first, e.second);
        return dict;
    }
    // The DecodeParms the descriptor writes (EntriesOf).
    std::string DecodeParmsOf(const GAFilter& filter) const {
        const GADict parms = NewDict();
        filter.GetImp()->WriteDecodeParms(parms);
        return EntriesOf(parms);
    }
    GADocFactory& Factory() const { return *GADocFactory::GetDefault(); }

    GAInstalledTestDocFactory mFactory;
    GATestDocument mTestDoc;
    const GADoc& mDoc = mTestDoc.mDoc;
};

// The values are those the compression settings and the legacy-profile conversion pass; the
// parameters in unlike values show that each argument lands where it belongs.
TEST_F(GAFilterTest, MakersGiveTheirKindNameAndParameters) {
    struct Case {
        const char* mName;
        std::function<GAFilter()> mMake;
        int32_t mCode;
        const char* mFilter;
        // Compared twice: with what the descriptor writes itself and with the DecodeParms of the
        // stream. Empty means that no parameter differs from its default.
        const char* mParms;
    };
    // The argument order is not the same for the two predictor filters. After the predictor,
    // MakeFlateFilter takes columns, colours, bits, so (12, 5, 3, 4) gives Columns 5, Colors 3 and
    // 4 bits, while MakeLZWFilter takes colours, bits, columns, so (2, 3, 4, 5, 0) gives Colors 3,
    // 4 bits and Columns 5. In the compression pane's LZW row the 1 bit differs from the default 8
    // but goes unwritten, because predictor 1 suppresses the row parameters.
    const Case cases[] = {
        {"ASCII hex", [] { return MakeASCIIHexFilter(); }, 0, "/ASCIIHexDecode", ""},
        {"ASCII 85", [] { return MakeASCII85Filter(); }, 1, "/ASCII85Decode", ""},
        {"run length", [] { return MakeRunLengthFilter(); }, 6, "/RunLengthDecode", ""},
        {"flate defaults", [] { return MakeFlateFilter(1, 1, 1, 8); }, 4, "/FlateDecode", ""},
        {"flate with a predictor", [] { return MakeFlateFilter(12, 5, 3, 4); }, 4, "/FlateDecode",
         "/BitsPerComponent 4 /Colors 3 /Columns 5 /Predictor 12"},
        {"CCITT group 3 defaults",
         [] { return MakeCCITTFilter(0, false, false, 1728, 0, true, false, 0); }, 2,
         "/CCITTFaxDecode", ""},
        {"CCITT group 4", [] { return MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0); },
         2, "/CCITTFaxDecode", "/K -1"},
        {"CCITT every parameter",
         [] { return MakeCCITTFilter(-1, true, true, 2480, 3508, false, true, 2); }, 2,
         "/CCITTFaxDecode",
         "/BlackIs1 true /Columns 2480 /DamagedRowsBeforeError 2 /EncodedByteAlign true "
         "/EndOfBlock false /EndOfLine true /K -1 /Rows 3508"},
        {"LZW of the compression pane", [] { return MakeLZWFilter(1, 1, 1, 1, 1); }, 5,
         "/LZWDecode", ""},
        {"LZW with a predictor", [] { return MakeLZWFilter(2, 3, 4, 5, 0); }, 5, "/LZWDecode",
         "/BitsPerComponent 4 /Colors 3 /Columns 5 /EarlyChange 0 /Predictor 2"},
        {"DCT without colour transform", [] { return MakeDCTFilter(-1, 0, 0, 1, 75); }, 3,
         "/DCTDecode", ""},
        {"DCT with colour transform", [] { return MakeDCTFilter(1, 640, 480, 3, 50); }, 3,
         "/DCTDecode", "/ColorTransform 1"},
        // This system writes no JBIG2: the encoder is Flate's, and so is the name written.
        {"JBIG2", [] { return MakeJBIG2Filter(); }, 7, "/FlateDecode", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GAFilter filter = c.mMake();
        // Stops the test on an empty handle, since the lines below reach through it to the
        // descriptor.
        ASSERT_TRUE(filter.IsValid());
        EXPECT_EQ(filter.GetFilterType(), c.mCode);
        EXPECT_EQ(DecodeParmsOf(filter), c.mParms);
        // The chain writer names the filter and writes the same parameters.
        const GADict stream = NewDict();
        // A chain of one filter is written as a plain name, not as an array holding one name.
        Factory().SetFilters(stream, GTable<GAFilter>{filter});
        EXPECT_EQ(ObjectTextOnOneLine(stream.Get("Filter")), c.mFilter);
        // A stream without DecodeParms counts as having empty ones, so filters at their defaults
        // may leave the key out.
        EXPECT_EQ(stream.HasKey("DecodeParms") ? EntriesOf(stream.GetDict("DecodeParms")) : "",
                  c.mParms);
    }
}

// One colour transform given to the maker sets both the decoding and the encoding value. Size,
// colours and quality never reach DecodeParms, so the encoder parameters are the place to see
// them. Quality 50 comes out as QFactor 1.
TEST_F(GAFilterTest, DCTMakerKeepsTheImageForTheEncoder) {
    const GAFilter dct = MakeDCTFilter(1, 640, 480, 3, 50);
    EXPECT_EQ(dct.GetDCTFilterColorTransform(true), 1);
    EXPECT_EQ(dct.GetDCTFilterColorTransform(false), 1);
    EXPECT_EQ(dct.GetDCTFilterQuality(), 50);
    const GADict parms = NewDict();
    dct.GetImp()->WriteEncodeParams(parms);
    EXPECT_EQ(EntriesOf(parms), "/Colors 3 /Columns 640 /QFactor 1 /Rows 480");
}

TEST_F(GAFilterTest, MakersFromDecodeParmsStartFromTheDefaults) {
    struct Case {
        const char* mName;
        std::function<GAFilter(const GADict&)> mMake;
        // A function rather than a finished dictionary, so each row builds its own just before the
        // maker reads it.
        std::function<GADict()> mParms;
        int32_t mCode;
        const char* mWritten;
    };
    const Case cases[] = {
        {"flate with a predictor", [](const GADict& d) { return MakeFlateFilter(d); },
         [&] {
             return Dict({{"Predictor", Num(12)}, {"Columns", Num(5)}, {"Colors", Num(3)}});
         },
         4, "/Colors 3 /Columns 5 /Predictor 12"},
        {"flate without a predictor ignores the row",
         [](const GADict& d) { return MakeFlateFilter(d); },
         [&] {
             // Columns 5 is lost on purpose: with predictor 1 the row parameters are neither kept
             // nor written.
             return Dict({{"Predictor", Num(1)}, {"Columns", Num(5)}});
         },
         4, ""},
        {"CCITT takes only the expected types", [](const GADict& d) { return MakeCCITTFilter(d); },
         [&] {
             // EndOfBlock is expected as a boolean. The number 0 is not taken for false, so it
             // stays true, its default, and does not show in the text.
             return Dict({{"K", Num(-1)},
                          {"Columns", Num(2480)},
                          {"BlackIs1", Bool(true)},
                          {"EndOfBlock", Num(0)}});
         },
         2, "/BlackIs1 true /Columns 2480 /K -1"},
        {"LZW early change alone", [](const GADict& d) { return MakeLZWFilter(d); },
         [&] {
             return Dict({{"EarlyChange", Num(0)}});
         },
         5, "/EarlyChange 0"},
        {"LZW empty", [](const GADict& d) { return MakeLZWFilter(d); }, [&] { return NewDict(); },
         5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GAFilter filter = c.mMake(c.mParms());
        EXPECT_EQ(filter.GetFilterType(), c.mCode);
        EXPECT_EQ(DecodeParmsOf(filter), c.mWritten);
    }
}

// The setters work on const handles because they change the descriptor behind the handle, not the
// handle itself. Each part starts from known values, sets a few and reads them back through the
// written parameters.
TEST_F(GAFilterTest, AccessorsReadAndWriteTheirKind) {
    // Starts with predictor 2, since with predictor 1 none of the three values set below would be
    // written.
    const GAFilter flate = MakeFlateFilter(2, 1, 1, 8);
    EXPECT_EQ(flate.GetFlateFilterBitsPerComponent(), 8);
    flate.SetFlateFilterBitsPerComponent(4);
    flate.SetFlateFilterColumns(10);
    flate.SetFlateFilterColors(3);
    EXPECT_EQ(flate.GetFlateFilterBitsPerComponent(), 4);
    EXPECT_EQ(DecodeParmsOf(flate), "/BitsPerComponent 4 /Colors 3 /Columns 10 /Predictor 2");

    const GAFilter lzw = MakeLZWFilter(2, 1, 8, 1, 1);
    lzw.SetLZWFilterBitsPerComponent(4);
    lzw.SetLZWFilterColumns(10);
    lzw.SetLZWFilterColors(3);
    EXPECT_EQ(DecodeParmsOf(lzw), "/BitsPerComponent 4 /Colors 3 /Columns 10 /Predictor 2");

    const GAFilter ccitt = MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0);
    EXPECT_EQ(ccitt.GetCCITTFilterK(), -1);
    ccitt.SetCCITTFilterColumns(2480);
    ccitt.SetCCITTFilterRows(3508);
    EXPECT_EQ(DecodeParmsOf(ccitt), "/Columns 2480 /K -1 /Rows 3508");

    // The decoding value is what DecodeParms holds; the encoding value goes to the encoder.
    const GAFilter dct = MakeDCTFilter(-1, 8, 8, 3, 75);
    EXPECT_EQ(dct.GetDCTFilterQuality(), 75);
    // The flag true selects the decoding value and false the encoding one. The getters after each
    // call check that setting one leaves the other alone.
    dct.SetDCTFilterColorTransform(0, true);
    EXPECT_EQ(dct.GetDCTFilterColorTransform(true), 0);
    EXPECT_EQ(dct.GetDCTFilterColorTransform(false), -1);
    dct.SetDCTFilterColorTransform(1, false);
    EXPECT_EQ(dct.GetDCTFilterColorTransform(true), 0);
    EXPECT_EQ(dct.GetDCTFilterColorTransform(false), 1);
    // The encoding value is 1 by now, yet the text holds the decoding value 0.
    EXPECT_EQ(DecodeParmsOf(dct), "/ColorTransform 0");

    // Copies of a handle share the descriptor.
    const GAFilter copy = flate;
    // The change made through the copy is seen through the original. Code that needs its own
    // settings has to make a new filter instead of copying a handle.
    copy.SetFlateFilterBitsPerComponent(2);
    EXPECT_EQ(flate.GetFlateFilterBitsPerComponent(), 2);
}

// A settings file may hold a descriptor of another kind than the one its reader expects.
TEST_F(GAFilterTest, AccessorsOfAnotherKindThrowWrongType) {
    struct Case {
        const char* mName;
        std::function<void()> mAccess;
    };
    const Case cases[] = {
        {"flate on LZW", [] { MakeLZWFilter(1, 1, 8, 1, 1).GetFlateFilterBitsPerComponent(); }},
        {"LZW on flate", [] { MakeFlateFilter(1, 1, 1, 8).SetLZWFilterColumns(4); }},
        {"CCITT on DCT", [] { MakeDCTFilter(-1, 0, 0, 1, 75).GetCCITTFilterK(); }},
        {"DCT on CCITT",
         [] { MakeCCITTFilter(0, false, false, 1728, 0, true, false, 0).GetDCTFilterQuality(); }},
        {"DCT on unknown", [] { MakeUnknownFilter().SetDCTFilterColorTransform(1, true); }},
        {"empty handle", [] { GAFilter().SetFlateFilterColumns(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Getters and setters fail alike, and an empty handle gives the same id as a wrong kind,
        // so a setter on the wrong filter is never silently ignored.
        EXPECT_EQ(AFilterErrorOf(c.mAccess), 1000000);
    }
}

// Holding an unknown filter and writing its parameters must not fail. The error comes when a
// stream is asked for or when the filter is put into a chain, where there is no name to write for
// code 9.
TEST_F(GAFilterTest, UnknownFilterMakesNoStreamAndIsNotWritten) {
    const GAFilter unknown = MakeUnknownFilter();
    EXPECT_EQ(unknown.GetFilterType(), 9);
    EXPECT_EQ(GADocFactory::GetFilterName(unknown.GetFilterType()), nullptr);
    EXPECT_EQ(DecodeParmsOf(unknown), "");
    GBuffer data("data");
    GMemoryInStream source(data);
    EXPECT_EQ(AFilterErrorOf([&] { delete unknown.GetImp()->CreateDecoder(source); }), 1000130);
    EXPECT_EQ(AFilterErrorOf([&] { delete unknown.GetImp()->CreateEncoder(source); }), 1000130);
    EXPECT_EQ(AFilterErrorOf([&] { Factory().SetFilters(NewDict(), GTable<GAFilter>{unknown}); }),
              1000130);
}

} // namespace
