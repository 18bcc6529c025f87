/*
 * Checks the filter descriptors directly: their codes and names, their defaults, how they read and
 * write parameter dictionaries, and which encoders and decoders they can make. Most tests build a
 * descriptor with new, give it to a GAFilter handle and reach it again through GetImp. Parameters
 * travel from a dictionary through ReadDecodeParms into the descriptor and back out through
 * WriteDecodeParms, which leaves out values equal to the defaults. The defaults tested here
 * therefore also decide what the later tests expect to find written.
 */
#include "pdf/objects/GAFilterImp.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAASCII85FilterImp.h"
#include "pdf/objects/GAASCIIHexFilterImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GACCITTFilterImp.h"
#include "pdf/objects/GACompressionDefaults.h"
#include "pdf/objects/GADCTFilterImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAJBIG2FilterImp.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "pdf/objects/GALZWFilterImp.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GARunLengthFilterImp.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAUnknownFilterImp.h"
#include "tests/pdf/objects/GATestDocFactory.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Supplies a test document and direct objects made in it, so that a case can fill a parameter
// dictionary in a line or two.
class GAFilterImpTest : public ::testing::Test {
protected:
    GADict NewDict() const { return GADict(mDoc, GAObjectImp::kCreateDirect); }
    // The value is a double in spite of the name, because one DCT row passes 0.5 through here to
    // show that a fraction is not rounded to a valid setting.
    void PutInt(const GADict& dict, const char* key, double value) const {
        dict.Put(key, GANumber(mDoc, value, GAObjectImp::kCreateDirect));
    }
    void PutBool(const GADict& dict, const char* key, bool value) const {
        dict.Put(key, GABool(mDoc, value, GAObjectImp::kCreateDirect));
    }

    // Members are built in this order and destroyed in reverse, so the factory is there before the
    // document and outlives it. mDoc refers into mTestDoc and has to stay below it.
    GAInstalledTestDocFactory mFactory;
    GATestDocument mTestDoc;
    const GADoc& mDoc = mTestDoc.mDoc;
};

// The numeric code is the key to both name lookups, so a changed code would silently pair a
// descriptor with another filter's name. The table ties the two together for codes 0 to 9.
TEST_F(GAFilterImpTest, KindsHaveTheirCodesNamesAndGenericFlag) {
    struct Case {
        const char* mName;
        std::function<GAFilterImp*()> mMake;
        int32_t mCode;
        bool mGeneric;
        const char* mFilterName;
        const char* mDisplayName;
    };
    const Case cases[] = {
        {"hex", [] { return new GAASCIIHexFilterImp; }, 0, true, "ASCIIHexDecode", "ASCII Hex"},
        {"a85", [] { return new GAASCII85FilterImp; }, 1, true, "ASCII85Decode", "ASCII 85"},
        {"ccitt", [] { return new GACCITTFilterImp; }, 2, false, "CCITTFaxDecode", "CCITT Fax"},
        {"dct", [] { return new GADCTFilterImp(-1, 1, 1, 3, 95); }, 3, false, "DCTDecode", "JPEG"},
        {"flate", [] { return new GAFlateFilterImp; }, 4, true, "FlateDecode", "ZIP"},
        {"lzw", [] { return new GALZWFilterImp; }, 5, true, "LZWDecode", "LZW"},
        {"rl", [] { return new GARunLengthFilterImp; }, 6, false, "RunLengthDecode", "RunLength"},
        {"jbig2", [] { return new GAJBIG2FilterImp; }, 7, false, "JBIG2Decode", "JBIG2"},
        {"jpx", [] { return new GAJPXFilterImp; }, 8, false, "JPXDecode", "JPEG2000"},
        {"unknown", [] { return new GAUnknownFilterImp; }, 9, false, nullptr, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The handle receives the new descriptor, and the test does not delete it itself.
        const GAFilter filter(c.mMake());
        EXPECT_EQ(filter.GetImp()->GetFilterType(), c.mCode);
        EXPECT_EQ(filter.GetImp()->IsGeneric(), c.mGeneric);
        const char* name = GADocFactory::GetFilterName(c.mCode);
        // Code 9 is the one row without a filter name: the lookup has to answer null there,
        // although the same code still has a display name, "Unknown".
        if (c.mFilterName)
            EXPECT_STREQ(name, c.mFilterName);
        else
            EXPECT_EQ(name, nullptr);
        EXPECT_EQ(GetLocalizedString(GAFilterImp::GetDisplayNameId(c.mCode)),
                  GString(c.mDisplayName));
    }
}

// A conversion gives back the very same descriptor when the kind matches and null when it does
// not, so a caller can use it as a test of the kind. Flate and LZW are the pair to watch, since
// both carry predictor, colours, bits and columns.
TEST_F(GAFilterImpTest, ConversionsAnswerOnlyTheirOwnKind) {
    const GAFilter flate(new GAFlateFilterImp);
    const GAFilter lzw(new GALZWFilterImp);
    EXPECT_EQ(flate.GetImp()->AsFlate(), flate.GetImp());
    EXPECT_EQ(flate.GetImp()->AsLZW(), nullptr);
    EXPECT_EQ(lzw.GetImp()->AsLZW(), lzw.GetImp());
    EXPECT_EQ(lzw.GetImp()->AsDCT(), nullptr);
    EXPECT_EQ(lzw.GetImp()->AsJPX(), nullptr);
}

// These values decide what may be left out on writing. A CCITT width of 1728 leaves no Columns
// entry, for example, while 2480 does, so changing a default here also changes the dictionaries
// that are written.
TEST_F(GAFilterImpTest, DefaultsOfTheDescriptorsAndOfTheFactory) {
    const GACCITTFilterImp ccitt;
    EXPECT_EQ(ccitt.GetK(), 0);
    EXPECT_FALSE(ccitt.GetEndOfLine());
    EXPECT_FALSE(ccitt.GetEncodedByteAlign());
    EXPECT_EQ(ccitt.GetColumns(), 1728);
    EXPECT_EQ(ccitt.GetRows(), 0);
    EXPECT_TRUE(ccitt.GetEndOfBlock());
    EXPECT_FALSE(ccitt.GetBlackIs1());
    EXPECT_EQ(ccitt.GetDamagedRowsBeforeError(), 0);

    const GALZWFilterImp lzw;
    EXPECT_EQ(lzw.GetPredictor(), 1);
    EXPECT_EQ(lzw.GetColors(), 1);
    EXPECT_EQ(lzw.GetBitsPerComponent(), 8);
    EXPECT_EQ(lzw.GetColumns(), 1);
    EXPECT_EQ(lzw.GetEarlyChange(), 1);

    const GAJPXFilterImp jpx;
    // This empty size is what makes the encoder of a default JPEG 2000 descriptor fail with 2462
    // in the stream test below.
    EXPECT_EQ(jpx.GetSize(), std::make_pair(0, 0));
    EXPECT_EQ(jpx.GetColors(), 1);
    EXPECT_EQ(jpx.GetBitsPerComponent(), 8);
    EXPECT_DOUBLE_EQ(jpx.GetQuality(), 0.5);
    EXPECT_FALSE(jpx.IsLossless());
    EXPECT_EQ(jpx.GetColorSpace(), -1);

    // The factory's settings are separate from the descriptor's own: lossless with quality 1.0
    // here, against lossy with 0.5 in the descriptor above.
    const GACompressionDefaults& defaults = GADocFactory::GetDefault()->GetCompressionDefaults();
    EXPECT_EQ(defaults.mJPEGQuality, 95);
    EXPECT_TRUE(defaults.mJPEG2000Lossless);
    EXPECT_DOUBLE_EQ(defaults.mJPEG2000Quality, 1.0);
}

// Each case reads a parameter dictionary into a fresh descriptor and writes it back.
TEST_F(GAFilterImpTest, ReadsOnlyExpectedTypesAndWritesOnlyWhatDiffers) {
    struct Case {
        const char* mName;
        std::function<GAFilterImp*()> mMake;
        std::function<void(const GADict&)> mFill;
        // Runs after the read and before the write, so it sees the descriptor as the dictionary
        // left it.
        std::function<void(GAFilterImp&)> mCheck;
        // Entries expected after writing back, which can be fewer than were read because values
        // equal to the defaults are dropped.
        int32_t mWrittenCount;
    };
    // An entry of the wrong type or with an unaccepted value is skipped without an error and
    // leaves the default in place. The ColorTransform row with 0.5 shows why the number must not
    // be cut to an integer first: that would give 0, a valid setting, and one written entry
    // instead of none.
    const Case cases[] = {
        {"flate predictor 1 ignores columns", [] { return new GAFlateFilterImp; },
         [&](const GADict& d) {
             // Predictor 1 makes the row layout meaningless, so Columns 5 is not taken over: the
             // descriptor keeps 1 and nothing is written.
             PutInt(d, "Predictor", 1);
             PutInt(d, "Columns", 5);
         },
         [](GAFilterImp& f) { EXPECT_EQ(f.AsFlate()->GetColumns(), 1); }, 0},
        {"flate predictor 12 reads the row", [] { return new GAFlateFilterImp; },
         [&](const GADict& d) {
             PutInt(d, "Predictor", 12);
             PutInt(d, "Columns", 5);
             PutInt(d, "Colors", 3);
             // Equal to the default, so it is read but not written back: four entries go in and
             // three come out.
             PutInt(d, "BitsPerComponent", 8);
         },
         [](GAFilterImp& f) {
             EXPECT_EQ(f.AsFlate()->GetPredictor(), 12);
             EXPECT_EQ(f.AsFlate()->GetColumns(), 5);
             EXPECT_EQ(f.AsFlate()->GetColors(), 3);
         },
         3},
        {"lzw early change alone", [] { return new GALZWFilterImp; },
         [&](const GADict& d) { PutInt(d, "EarlyChange", 0); },
         [](GAFilterImp& f) {
             // EarlyChange does not hang on the predictor as the row parameters do. It is read and
             // written even while the predictor stays at 1.
             EXPECT_EQ(f.AsLZW()->GetEarlyChange(), 0);
             EXPECT_EQ(f.AsLZW()->GetPredictor(), 1);
         },
         1},
        {"ccitt EndOfBlock as a number is ignored", [] { return new GACCITTFilterImp; },
         [&](const GADict& d) { PutInt(d, "EndOfBlock", 0); },
         [](GAFilterImp& f) { EXPECT_TRUE(f.AsCCITT()->GetEndOfBlock()); }, 0},
        {"ccitt EndOfBlock false", [] { return new GACCITTFilterImp; },
         [&](const GADict& d) { PutBool(d, "EndOfBlock", false); },
         [](GAFilterImp& f) { EXPECT_FALSE(f.AsCCITT()->GetEndOfBlock()); }, 1},
        {"ccitt K as a boolean is ignored", [] { return new GACCITTFilterImp; },
         [&](const GADict& d) {
             // The boolean is passed over, but reading goes on: Columns is still taken and becomes
             // the one entry written.
             PutBool(d, "K", true);
             PutInt(d, "Columns", 2480);
         },
         [](GAFilterImp& f) {
             EXPECT_EQ(f.AsCCITT()->GetK(), 0);
             EXPECT_EQ(f.AsCCITT()->GetColumns(), 2480);
         },
         1},
        {"dct ColorTransform 2 keeps -1", [] { return new GADCTFilterImp(-1, 8, 8, 3, 95); },
         [&](const GADict& d) { PutInt(d, "ColorTransform", 2); },
         [](GAFilterImp& f) { EXPECT_EQ(f.AsDCT()->GetColorTransform(true), -1); }, 0},
        {"dct ColorTransform 0.5 is not 0", [] { return new GADCTFilterImp(-1, 8, 8, 3, 95); },
         [&](const GADict& d) { PutInt(d, "ColorTransform", 0.5); },
         [](GAFilterImp& f) { EXPECT_EQ(f.AsDCT()->GetColorTransform(true), -1); }, 0},
        {"dct ColorTransform 0", [] { return new GADCTFilterImp(-1, 8, 8, 3, 95); },
         [&](const GADict& d) { PutInt(d, "ColorTransform", 0); },
         [](GAFilterImp& f) {
             // The argument true asks for the decoding value and false for the encoding value.
             // DecodeParms changes the decoding one and leaves the encoder's at -1.
             EXPECT_EQ(f.AsDCT()->GetColorTransform(true), 0);
             EXPECT_EQ(f.AsDCT()->GetColorTransform(false), -1);
         },
         1},
        {"ascii85 has nothing to write", [] { return new GAASCII85FilterImp; },
         [&](const GADict& d) { PutInt(d, "Predictor", 12); }, [](GAFilterImp&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GAFilter filter(c.mMake());
        const GADict parms = NewDict();
        c.mFill(parms);
        filter.GetImp()->ReadDecodeParms(parms);
        c.mCheck(*filter.GetImp());
        // The written dictionary held other entries before: they go.
        const GADict written = NewDict();
        PutInt(written, "Stale", 7);
        filter.GetImp()->WriteDecodeParms(written);
        // An entry left over from before would make this count one too high.
        EXPECT_EQ(written.GetCount(), c.mWrittenCount);
        EXPECT_FALSE(written.HasKey("Stale"));
    }
}

// Takes the other way in: the constructor reads the dictionary itself, without a separate call to
// ReadDecodeParms.
TEST_F(GAFilterImpTest, LZWWritesEarlyChangeAlone) {
    const GADict parms = NewDict();
    PutInt(parms, "EarlyChange", 0);
    const GAFilter lzw(new GALZWFilterImp(parms));
    const GADict written = NewDict();
    lzw.GetImp()->WriteDecodeParms(written);
    ASSERT_EQ(written.GetCount(), 1);
    EXPECT_EQ(written.GetNumber("EarlyChange").GetInt(), 0);
}

// The expected factors follow two curves that meet at 50, where both give 1.0. Below 50 the factor
// is 50 / quality, with the quality raised to at least 1, so 10 gives 5.0 while 0 and -3 both give
// 50.0. From 50 up it is (100 - quality) / 50, so 70 gives 0.6, but never less than 0.1: 96 would
// come to 0.08 and still expects 0.1.
TEST_F(GAFilterImpTest, QFactorFollowsTheQuality) {
    const std::pair<int32_t, double> cases[] = {{50, 1.0}, {10, 5.0},  {95, 0.1}, {100, 0.1},
                                                {0, 50.0}, {-3, 50.0}, {1, 50.0}, {49, 50.0 / 49},
                                                {70, 0.6}, {96, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_NEAR(GADCTFilterImp::QFactorFromQuality(c.first), c.second, 1e-12);
    }
    // Quality 10 lies on the lower curve, hence the factor 5.0 below. The colour transform 1 is
    // not among the four encoder entries.
    const GAFilter dct(new GADCTFilterImp(1, 640, 480, 3, 10));
    const GADict written = NewDict();
    dct.GetImp()->WriteEncodeParams(written);
    EXPECT_EQ(written.GetCount(), 4);
    EXPECT_EQ(written.GetNumber("Colors").GetInt(), 3);
    EXPECT_EQ(written.GetNumber("Rows").GetInt(), 480);
    EXPECT_EQ(written.GetNumber("Columns").GetInt(), 640);
    EXPECT_DOUBLE_EQ(written.GetNumber("QFactor").GetReal(), 5.0);
}

TEST_F(GAFilterImpTest, JPXEncodeSettingsFollowQualityAndColours) {
    struct Case {
        double mQuality;
        bool mLossless;
        int32_t mColors;
        int32_t mColorSpace;
        int32_t mQualityOut;
        int32_t mMethod;
    };
    const Case cases[] = {
        {0.5, false, 3, -1, 15, 16}, {0.01, false, 4, -1, 1, 12}, {0.5, true, 1, -1, 100, 17},
        {0.0, false, 2, -1, 1, 12},  {1.0, false, 5, -1, 30, 17}, {0.5, false, 3, 14, 15, 14},
        {0.5, false, 3, 0, 15, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mQuality);
        SCOPED_TRACE(c.mColors);
        // The plain pointer is kept because SetColorSpace is called on the concrete class. The
        // handle made from it on the next line has to outlive its use.
        auto* imp = new GAJPXFilterImp({100, 50}, c.mColors, 8, c.mQuality, c.mLossless);
        const GAFilter jpx(imp);
        imp->SetColorSpace(c.mColorSpace, GBuffer());
        const GADict written = NewDict();
        jpx.GetImp()->WriteEncodeParams(written);
        EXPECT_EQ(written.GetNumber("Quality").GetInt(), c.mQualityOut);
        EXPECT_EQ(written.GetBool("EncodeLosslessly").GetValue(), c.mLossless);
        EXPECT_FALSE(written.GetBool("ColorTransform").GetValue());
        EXPECT_EQ(written.GetNumber("ResProgressionSize").GetInt(), 5);
        EXPECT_EQ(written.GetNumber("Width").GetInt(), 100);
        EXPECT_EQ(written.GetNumber("Height").GetInt(), 50);
        EXPECT_EQ(written.GetNumber("TileWidth").GetInt(), 256);
        EXPECT_EQ(written.GetNumber("TileHeight").GetInt(), 256);
        const GAArray spaces = written.GetArray("ColorSpace");
        ASSERT_EQ(spaces.GetCount(), 1);
        EXPECT_EQ(spaces.GetDict(0).GetNumber("Method").GetInt(), c.mMethod);
        // The decoding parameters of JPEG 2000 are empty.
        jpx.GetImp()->WriteDecodeParms(written);
        // The same dictionary still held the encoder's entries, so a count of 0 also proves that
        // writing the decoding parameters empties it first.
        EXPECT_EQ(written.GetCount(), 0);
    }
}

// Making the encoder changes the descriptor, so DecodeParms has to be written after CreateEncoder.
// Written before, it would announce predictor 15 for data that was encoded without one. Once the
// predictor is 1, the row parameters are dropped too, which is why the dictionary ends up empty.
TEST_F(GAFilterImpTest, FlateEncoderWithPredictor15FallsBackToNoPredictor) {
    auto* imp = new GAFlateFilterImp(15, 4, 3, 8);
    const GAFilter flate(imp);
    // Twelve bytes make exactly one row of 4 by 3 samples at 8 bits.
    GBuffer plain("abcdefghijkl");
    GMemoryInStream source(plain);
    // The encoder reads from a borrowed source. Declared after it, the encoder is destroyed first
    // and never refers to a dead stream.
    std::unique_ptr<GInStream> encoder(flate.GetImp()->CreateEncoder(source));
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(imp->GetPredictor(), 1);
    const GADict written = NewDict();
    flate.GetImp()->WriteDecodeParms(written);
    EXPECT_EQ(written.GetCount(), 0);
}

// Gives the id of the GException the action throws, or 0 if it finishes. Exceptions of other
// classes pass through and fail the test.
int32_t AFilterImpErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// Unknown filters, and the codecs that have no stream yet, refuse every form (the DCT streams are
// made, see GDCTTest); the adopting
// forms must not leak their source (the sanitizer checks).
TEST_F(GAFilterImpTest, StreamsThatCannotBeMadeThrowUnknownFilter) {
    struct Case {
        const char* mName;
        std::function<GAFilterImp*()> mMake;
        // False ends the case after the decoder checks, and the row's encoder error is then never
        // compared.
        bool mEncoderToo;
        // JPEG 2000 streams exist: bytes that are no image fail as data, and an encoder for an
        // image without samples (the descriptor's default size) fails as such.
        int32_t mDecoderError;
        int32_t mEncoderError;
    };
    const Case cases[] = {
        {"unknown", [] { return new GAUnknownFilterImp; }, true, 1000130, 1000130},
        {"jpx", [] { return new GAJPXFilterImp; }, true, 2452, 2462},
        // JBIG2 streams exist too: bytes that hold no segment decode to no page.
        {"jbig2", [] { return new GAJBIG2FilterImp; }, false, 0, 0},
    };
    GBuffer data("data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GAFilter filter(c.mMake());
        GMemoryInStream borrowed(data);
        // The delete matters for the JBIG2 row, where a decoder is really made. In the other rows
        // creation throws before there is anything to delete. Passing the stream by reference
        // leaves it with the caller.
        EXPECT_EQ(AFilterImpErrorOf([&] { delete filter.GetImp()->CreateDecoder(borrowed); }),
                  c.mDecoderError);
        // Passing a pointer hands the stream over. The lambda keeps no copy of that pointer, so
        // after a throw nobody here could free the source.
        EXPECT_EQ(AFilterImpErrorOf(
                      [&] { delete filter.GetImp()->CreateDecoder(new GMemoryInStream(data)); }),
                  c.mDecoderError);
        if (!c.mEncoderToo)
            continue;
        EXPECT_EQ(AFilterImpErrorOf([&] { delete filter.GetImp()->CreateEncoder(borrowed); }),
                  c.mEncoderError);
        EXPECT_EQ(AFilterImpErrorOf(
                      [&] { delete filter.GetImp()->CreateEncoder(new GMemoryInStream(data)); }),
                  c.mEncoderError);
    }
}

} // namespace
