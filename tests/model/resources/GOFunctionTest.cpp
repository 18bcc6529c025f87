// Functions built in memory: the factory's choices and cache, the base's Domain and Range, the
// identity, cloning, exponential output counts and the limits a file cannot pass.
#include "model/resources/GOFunction.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOFunctionType2.h"
#include "model/resources/GOFunctionType3.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/GOFactoryFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace gofunctiontest {

constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;

// Builds functions from dictionaries made in memory and reads them through the factory, so a test
// can edit a dictionary afterwards and see what the function has already taken in.
class GOFunctionTest : public GOFactoryFixture {
protected:
    // A document of the native layer, which can hold streams.
    void SetUp() override {
        // The base opens mDoc, so it has to run first; that document is then closed and replaced
        // before a test puts objects in it.
        GOFactoryFixture::SetUp();
        mDoc.Close();
        mDoc = GADocFactory::GetDefault()->NewDocument();
    }
    GANumber Number(double value) { return GANumber(mDoc, value, kDirect); }
    GAArray Numbers(std::initializer_list<double> values) {
        GAArray array(mDoc, kDirect);
        for (const double v : values)
            array.Append(Number(v));
        return array;
    }
    // Indirect unless asked otherwise; the dictionaries passed to Stream are created direct.
    GADict Dict(uint32_t creation = kIndirect) { return GADict(mDoc, creation); }
    // Outputs follow C0 + x^N * (C1 - C0), one for each array element. With {0}, {1} and 1 the
    // function returns its input, which makes it a handy neutral subfunction.
    GADict Exponential(std::initializer_list<double> c0, std::initializer_list<double> c1,
                       double n) {
        GADict dict = Dict();
        dict.Put("FunctionType", Number(2));
        dict.Put("Domain", Numbers({0, 1}));
        dict.Put("C0", Numbers(c0));
        dict.Put("C1", Numbers(c1));
        dict.Put("N", Number(n));
        return dict;
    }
    GAStream Stream(const GADict& dict, const char* data) {
        return GAStream(mDoc, dict, GBuffer(data), false, GTable<GAFilter>());
    }
    static std::vector<double> Values(const GTable<double>& table) {
        return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
    }
    static std::vector<double> Evaluate(GOFunction& f, std::initializer_list<double> in) {
        GTable<double> input(in);
        GTable<double> output;
        f.Evaluate(input, output);
        return Values(output);
    }
};

TEST_F(GOFunctionTest, FactoryKeepsOneAnswerPerObjectNullIncluded) {
    const GAName identity = Name("Identity");
    const GAName defaultName = Name("Default");
    GOFunction* first = Factory().GetFunction(identity);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFunctionKind(), GOFunction::kIdentity);
    EXPECT_EQ(Factory().GetFunction(identity), first);
    EXPECT_EQ(Factory().GetFunction(defaultName), nullptr);
    EXPECT_EQ(Factory().GetFunction(defaultName), nullptr);
    // Four calls over two names leave two entries: the null answer for Default is stored like a
    // function.
    EXPECT_EQ(Factory().GetFunctionCount(), 2);

    struct Case {
        const char* what;
        GAObject object;
    };
    GADict noType = Dict();
    noType.Put("Domain", Numbers({0, 1}));
    GADict textType = Dict();
    textType.Put("FunctionType", Name("Two"));
    const Case refused[] = {
        {"another name", Name("Linear")},
        {"an array", Numbers({0, 1})},
        {"a number", Number(2)},
        {"no FunctionType", noType},
        {"a FunctionType that is no number", textType},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Factory().GetFunction(c.object), GAExWrongObjectType);
    }
}

TEST_F(GOFunctionTest, IdentityCopiesAnyInputsWithZeroCounts) {
    GOFunction* identity = Factory().GetFunction(Name("Identity"));
    // Zero counts mean no fixed number here: three inputs come back as three outputs.
    EXPECT_EQ(identity->GetInputCount(), 0);
    EXPECT_EQ(identity->GetOutputCount(), 0);
    EXPECT_EQ(Evaluate(*identity, {0.25, 7, -1}), (std::vector<double>{0.25, 7, -1}));
    GTable<double> same{1, 2};
    // Input and output are the same table, so an evaluation that cleared its output before reading
    // the input would lose the numbers.
    identity->Evaluate(same, same);
    EXPECT_EQ(Values(same), (std::vector<double>{1, 2}));
}

TEST_F(GOFunctionTest, DomainIsReadOnceAndNeverHalfRead) {
    GADict odd = Exponential({0}, {1}, 1);
    odd.Put("Domain", Numbers({0, 1, 2}));
    // Inputs are counted in pairs, so three numbers give 3 / 2 = 1 and the odd one is left out.
    EXPECT_EQ(Factory().GetFunction(odd)->GetInputCount(), 1);

    GADict bad = Exponential({0}, {1}, 1);
    // The first element reads well and the second throws, so the failure comes midway. The second
    // GetDomain call must throw again and not return a table that holds just 0.
    GAArray domain = Numbers({0});
    domain.Append(Name("one"));
    bad.Put("Domain", domain);
    GOFunction* function = Factory().GetFunction(bad);
    EXPECT_THROW(function->GetDomain(), GAExWrongObjectType);
    EXPECT_THROW(function->GetDomain(), GAExWrongObjectType);
    // Only a successful read is kept, so the corrected array is picked up.
    bad.Put("Domain", Numbers({0, 2}));
    EXPECT_EQ(Values(function->GetDomain()), (std::vector<double>{0, 2}));
    // Read once: later edits by others are not seen.
    bad.Put("Domain", Numbers({5, 6}));
    EXPECT_EQ(Values(function->GetDomain()), (std::vector<double>{0, 2}));

    GADict missing = Exponential({0}, {1}, 1);
    // The factory accepts the dictionary without a Domain; the exception comes only when the
    // Domain is asked for.
    missing.Remove("Domain");
    EXPECT_THROW(Factory().GetFunction(missing)->GetDomain(), GAExWrongObjectType);
}

TEST_F(GOFunctionTest, WithoutRangeTheRangeIsEmpty) {
    GADict dict = Dict(kDirect);
    dict.Put("FunctionType", Number(4));
    dict.Put("Domain", Numbers({0, 1}));
    GOFunction* calculator = Factory().GetFunction(Stream(dict, "{ }"));
    EXPECT_EQ(calculator->GetPDFRange(), nullptr);
    EXPECT_EQ(calculator->GetRangeSize(), 0);
    EXPECT_EQ(calculator->GetOutputCount(), 0);
}

TEST_F(GOFunctionTest, CloneFollowsTheStrategysObjectLayer) {
    GOFunction* source = Factory().GetFunction(Exponential({0}, {1}, 1));
    GOCloneStrategyShallow shallow;
    EXPECT_EQ(source->Clone(shallow), source);

    GADoc target(GAMakeInMemoryDocument());
    {
        GOCloneStrategyDeepRes deep(target, true);
        GOFunction* copy = source->Clone(deep);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->GetPDFObject().GetDoc(), target);
        EXPECT_EQ(copy->GetFunctionKind(), GOFunction::kExponential);
        EXPECT_EQ(Evaluate(*copy, {0.5}), (std::vector<double>{0.5}));
    }
    // The copy's PDF object belongs to target, so the factory's entries for that document are
    // dropped while it is still open.
    Factory().ForgetDocument(target);
    target.Close();
}

TEST_F(GOFunctionTest, ExponentialOutputCountsPadAndAreWrittenBack) {
    GADict dict = Exponential({1, 0, 0}, {0, 1, 0}, 1);
    auto* function = static_cast<GOFunctionType2*>(Factory().GetFunction(dict));
    EXPECT_EQ(function->GetOutputCount(), 3);
    // With no Range entry the range comes from C0 and C1, output by output with the smaller value
    // first: 1 to 0 gives 0 1, 0 to 1 gives 0 1, and 0 to 0 gives 0 0.
    EXPECT_EQ(Values(function->GetRange()), (std::vector<double>{0, 1, 0, 1, 0, 0}));
    EXPECT_FALSE(function->SetOutputCount(0));
    EXPECT_EQ(function->GetOutputCount(), 3);
    ASSERT_TRUE(function->SetOutputCount(4));
    EXPECT_EQ(Values(function->GetC0()), (std::vector<double>{1, 0, 0, 0}));
    EXPECT_EQ(Values(function->GetC1()), (std::vector<double>{0, 1, 0, 0}));
    EXPECT_EQ(function->GetRangeSize(), 8);
    // Read from the dictionary and not from the function, to show that the change reached the PDF
    // object too.
    const GAArray written = dict.GetArray("C1");
    ASSERT_EQ(written.GetCount(), 4);
    EXPECT_EQ(written.GetNumber(1).GetReal(), 1.0);
    EXPECT_EQ(written.GetNumber(3).GetReal(), 0.0);
    // At 0.25 the outputs are 1 + 0.25 * (0 - 1) = 0.75 and 0 + 0.25 * (1 - 0) = 0.25; the last
    // two run from 0 to 0.
    EXPECT_EQ(Evaluate(*function, {0.25}), (std::vector<double>{0.75, 0.25, 0, 0}));
    ASSERT_TRUE(function->SetOutputCount(1));
    EXPECT_EQ(dict.GetArray("C0").GetCount(), 1);
}

TEST_F(GOFunctionTest, StitchingRangeCountsAndSharedSubfunctions) {
    GADict low = Exponential({0}, {0.5}, 1);
    GADict high = Exponential({0.25}, {1}, 1);
    GADict stitch = Dict();
    stitch.Put("FunctionType", Number(3));
    stitch.Put("Domain", Numbers({0, 1}));
    stitch.Put("Bounds", Numbers({0.5}));
    stitch.Put("Encode", Numbers({0, 1, 0, 1}));
    GAArray subs(mDoc, kDirect);
    subs.Append(low);
    subs.Append(high);
    stitch.Put("Functions", subs);
    auto* function = static_cast<GOFunctionType3*>(Factory().GetFunction(stitch));
    // The two subfunctions' ranges are joined: 0 to 0.5 and 0.25 to 1 together span 0 to 1.
    EXPECT_EQ(Values(function->GetRange()), (std::vector<double>{0, 1}));
    EXPECT_EQ(Values(function->GetSubdomainBounds()), (std::vector<double>{0, 0.5, 1}));
    ASSERT_EQ(function->GetFunctions().GetCount(), 2);
    // Subfunctions come from the factory's cache, so a caller who asks for low gets the very
    // object the stitching function uses. Setting the count below therefore changes high for its
    // other users too and rewrites its dictionary.
    EXPECT_EQ(function->GetFunctions()[0].Get(), Factory().GetFunction(low));
    EXPECT_TRUE(function->CanSetOutputCount(3));
    ASSERT_TRUE(function->SetOutputCount(3));
    EXPECT_EQ(Factory().GetFunction(high)->GetOutputCount(), 3);
    EXPECT_EQ(high.GetArray("C1").GetCount(), 3);
    EXPECT_EQ(function->GetOutputCount(), 3);

    // A calculator subfunction cannot change its outputs, so the whole refuses.
    GADict program = Dict(kDirect);
    program.Put("FunctionType", Number(4));
    program.Put("Domain", Numbers({0, 1}));
    program.Put("Range", Numbers({0, 1}));
    GADict mixed = Dict();
    mixed.Put("FunctionType", Number(3));
    mixed.Put("Domain", Numbers({0, 1}));
    mixed.Put("Bounds", Numbers({0.5}));
    mixed.Put("Encode", Numbers({0, 1, 0, 1}));
    GAArray mixedSubs(mDoc, kDirect);
    mixedSubs.Append(low);
    mixedSubs.Append(Stream(program, "{ }"));
    mixed.Put("Functions", mixedSubs);
    GOFunction* refusing = Factory().GetFunction(mixed);
    EXPECT_FALSE(refusing->CanSetOutputCount(2));
    EXPECT_FALSE(refusing->SetOutputCount(2));
    // low still has the 3 elements from the earlier call. A 2 here would show that it was changed
    // before the calculator subfunction refused.
    EXPECT_EQ(low.GetArray("C1").GetCount(), 3);
}

TEST_F(GOFunctionTest, StitchingNestingIsBounded) {
    struct Case {
        const char* what;
        int32_t depth;
        bool loads;
    };
    const Case cases[] = {
        {"thirty-two levels", GOFunctionType3::kMaxNesting, true},
        {"thirty-three levels", GOFunctionType3::kMaxNesting + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nesting grows from the inside out: depth counts the stitching layers around one
        // exponential function.
        GAObject inner = Exponential({0}, {1}, 1);
        for (int32_t level = 0; level < c.depth; ++level) {
            GADict stitch = Dict();
            stitch.Put("FunctionType", Number(3));
            stitch.Put("Domain", Numbers({0, 1}));
            stitch.Put("Bounds", Numbers({}));
            stitch.Put("Encode", Numbers({0, 1}));
            GAArray subs(mDoc, kDirect);
            subs.Append(inner);
            stitch.Put("Functions", subs);
            inner = stitch;
        }
        // The factory takes even the deeper chain; the limit shows up when the function is
        // evaluated.
        GOFunction* outer = Factory().GetFunction(inner);
        if (c.loads) {
            // Encode maps 0 to 1 onto itself at each level, so 0.5 arrives unchanged at the
            // innermost function.
            EXPECT_EQ(Evaluate(*outer, {0.5}), (std::vector<double>{0.5}));
        } else {
            try {
                Evaluate(*outer, {0.5});
                ADD_FAILURE() << "no exception";
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 1122001);
            }
        }
    }
}

TEST_F(GOFunctionTest, SampledLimitsRefuseWhatAFileCannotMean) {
    struct Case {
        const char* what;
        std::initializer_list<double> domain;
        std::initializer_list<double> size;
        int32_t order;
        int32_t bits;
        int32_t outputs;
    };
    // 1024 * 1024 * 128 is 2^27 grid points, past the 2^26 allowed. 2^20 points pass by
    // themselves, but 128 outputs make 2^27 samples. The longest Domain has 34 numbers, that is 17
    // inputs. The cubic row has just 4^8 = 65536 grid points, so it is refused for its order
    // combined with eight inputs, not for its table size.
    const Case cases[] = {
        {"negative size", {0, 1}, {-2}, 1, 8, 1},
        {"size product beyond 2^26", {0, 1, 0, 1, 0, 1}, {1024, 1024, 128}, 1, 8, 1},
        {"samples beyond 2^26", {0, 1}, {1 << 20}, 1, 8, 128},
        {"no bits", {0, 1}, {2}, 1, 0, 1},
        {"seventeen inputs",
         {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
          1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
         {},
         1,
         8,
         1},
        {"cubic on eight inputs",
         {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
         {4, 4, 4, 4, 4, 4, 4, 4},
         3,
         8,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GADict dict(mDoc, kDirect);
        dict.Put("FunctionType", Number(0));
        dict.Put("Domain", Numbers(c.domain));
        GAArray range(mDoc, kDirect);
        // One 0 1 pair per output, as the number of outputs is taken from Range.
        for (int32_t i = 0; i < c.outputs; ++i) {
            range.Append(Number(0));
            range.Append(Number(1));
        }
        dict.Put("Range", range);
        dict.Put("Size", Numbers(c.size));
        dict.Put("Order", Number(c.order));
        dict.Put("BitsPerSample", Number(c.bits));
        // This call stands outside the try, so the factory must accept the dictionary; the refusal
        // has to come from the evaluation.
        GOFunction* function = Factory().GetFunction(Stream(dict, "\x10\x20"));
        try {
            Evaluate(*function, {0.5});
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1122001);
        }
    }
}

} // namespace gofunctiontest

namespace gofunctiontest {

TEST_F(GOFunctionTest, PurgeAndForgetDropTheDocumentsFunctions) {
    GOFunction* held = Factory().GetFunction(Exponential({0}, {1}, 1));
    // A second reference besides the factory's, which is what lets this function stay through the
    // purge below.
    const GSharedObject<GOFunction> holder(held);
    Factory().GetFunction(Exponential({0}, {1}, 2));
    Factory().GetFunction(Name("Default"));
    // The null answer takes up an entry of its own, so two functions count as three.
    EXPECT_EQ(Factory().GetFunctionCount(), 3);
    // Only functions nobody else holds go; the null answer is nobody's either.
    Factory().PurgeCache(2, mDoc);
    EXPECT_EQ(Factory().GetFunctionCount(), 1);
    EXPECT_EQ(Factory().GetFunction(held->GetPDFObject()), held);
    // Halftone purges leave functions alone.
    Factory().PurgeCache(1, mDoc);
    EXPECT_EQ(Factory().GetFunctionCount(), 1);
    // Forgetting drops the entry even though holder still has its reference.
    Factory().ForgetDocument(mDoc);
    EXPECT_EQ(Factory().GetFunctionCount(), 0);
}

} // namespace gofunctiontest
