/*
 * Checks how FunctionFactory turns the model's GOFunction objects into functions that can be
 * evaluated, and which of them it caches. Tests write a function dictionary, pass it through Model
 * to get the GOFunction, and hand that to a FunctionFactory of their own, so each test starts with
 * a new factory. The last test covers the dictionary readers, which need no factory.
 */
#include "graphics/shading/FunctionFactory.h"

#include "graphics/functions/Exception.h"
#include "graphics/functions/Function.h"
#include "graphics/shading/DictionaryReaders.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace functionfactorytest {

using PDFTools::FunctionFactory;

class FunctionFactoryTest : public shadingtests::ShadingFixture {
protected:
    // Makes the dictionary an indirect object, which the cache tests depend on; it can also be
    // referred to from several places, or from itself.
    GADict Indirect(std::initializer_list<std::pair<const char*, GAObject>> entries) {
        GADict dict(mDoc, GAObjectImp::kCreateIndirect);
        for (const auto& e : entries)
            dict.Put(GName(e.first), e.second);
        return dict;
    }
    const GOFunction* Model(const GAObject& object) { return Factory().GetFunction(object); }
    // Gives the message of a GraphicsTools::Exception, or an empty string when nothing was thrown.
    // Other exceptions, such as GAExWrongObjectType, pass through and fail the test.
    std::string Failure(FunctionFactory& factory, const GAObject& object) {
        try {
            factory.GetFunction(Model(object));
        } catch (const GraphicsTools::Exception& e) {
            return e.Message();
        }
        return "";
    }
};

TEST_F(FunctionFactoryTest, IndirectFunctionsAreCachedDirectOnesNot) {
    FunctionFactory factory;
    const GADict indirect = Indirect({{"FunctionType", Num(2)},
                                      {"Domain", Numbers({0, 1})},
                                      {"C0", Numbers({0})},
                                      {"C1", Numbers({1})}});
    const auto first = factory.GetFunction(Model(indirect));
    ASSERT_TRUE(first);
    FunctionFactory copy = factory; // copies share the cache
    EXPECT_EQ(copy.GetFunction(Model(indirect)), first);
    const GADict direct = Exponential({0}, {1});
    const auto a = factory.GetFunction(Model(direct));
    const auto b = factory.GetFunction(Model(direct));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The one entry is the indirect function; the two requests for the direct one gave separate
    // objects and left nothing behind.
    EXPECT_EQ(factory.Impl().CachedCount(), 1u);
    // No function and the name Identity both give an empty result rather than an exception, so
    // callers have to test for it.
    EXPECT_FALSE(factory.GetFunction(nullptr));
    EXPECT_FALSE(factory.GetFunction(Model(N("Identity"))));
}

// With C0, C1 and N all absent, the result is 0 + x * (1 - 0), so 0.3 comes back as 0.3 from a
// single output.
TEST_F(FunctionFactoryTest, TypeTwoDefaultsGiveTheInput) {
    FunctionFactory factory;
    const auto f =
        factory.GetFunction(Model(Dict({{"FunctionType", Num(2)}, {"Domain", Numbers({0, 1})}})));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->outputCount, 1);
    double out = -1;
    f->EvaluateScalar(0.3, &out);
    EXPECT_NEAR(out, 0.3, 1e-9);
}

TEST_F(FunctionFactoryTest, StitchingReadsSharedSubFunctions) {
    FunctionFactory factory;
    const GADict half = Indirect({{"FunctionType", Num(2)},
                                  {"Domain", Numbers({0, 1})},
                                  {"C0", Numbers({0})},
                                  {"C1", Numbers({0.5})}});
    const GADict stitch = Dict({{"FunctionType", Num(3)},
                                {"Domain", Numbers({0, 2})},
                                {"Bounds", Numbers({1})},
                                {"Encode", Numbers({0, 1, 0, 1})},
                                {"Functions", Arr({half, half})}});
    const auto f = factory.GetFunction(Model(stitch));
    ASSERT_TRUE(f);
    double out = -1;
    // 1.5 lies in the second piece, from 1 to 2, and is encoded to 0.5. The shared sub-function
    // rises from 0 to 0.5, so it gives 0.5 * 0.5 = 0.25.
    f->EvaluateScalar(1.5, &out);
    EXPECT_NEAR(out, 0.25, 1e-9);
    EXPECT_EQ(factory.Impl().CachedCount(), 1u); // the shared sub-function
    // Without "Functions" the object layer's error leaves.
    EXPECT_THROW(
        factory.GetFunction(Model(Dict({{"FunctionType", Num(3)}, {"Domain", Numbers({0, 1})}}))),
        GAExWrongObjectType);
}

TEST_F(FunctionFactoryTest, CyclesAndFailedInitAreRefusedEveryTime) {
    FunctionFactory factory;
    GADict loop = Indirect({{"FunctionType", Num(3)}, {"Domain", Numbers({0, 1})}});
    // The dictionary has to exist before it can be listed among its own functions, so Functions is
    // added afterwards. The same holds for the pair below.
    loop.Put(GName("Functions"), Arr({loop}));
    EXPECT_EQ(Failure(factory, loop), "Inconsistent sub function array in type 3 function");
    // Two functions leading to each other.
    GADict a = Indirect({{"FunctionType", Num(3)}, {"Domain", Numbers({0, 1})}});
    GADict b = Indirect({{"FunctionType", Num(3)}, {"Domain", Numbers({0, 1})}});
    a.Put(GName("Functions"), Arr({b}));
    b.Put(GName("Functions"), Arr({a}));
    EXPECT_EQ(Failure(factory, a), "Inconsistent sub function array in type 3 function");
    // A sampled function without samples fails in Init, again on the next request.
    const GADict broken = Indirect({{"FunctionType", Num(2)},
                                    {"Domain", Numbers({0, 1})},
                                    {"C0", Numbers({0, 0})},
                                    {"C1", Numbers({1})}});
    // C0 has two values here and C1 one. The message is kept so that the second request can be
    // shown to fail in the same way, not to return a half-made function.
    const std::string first = Failure(factory, broken);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Failure(factory, broken), first);
    // All the functions refused here are indirect, yet none stays in the cache.
    EXPECT_EQ(factory.Impl().CachedCount(), 0u);
}

TEST_F(FunctionFactoryTest, OptionalReaders) {
    const GADict dict = Dict({{"N", Num(2.5)}, {"Name", N("X")}, {"M", Numbers({1, 2, 3})}});
    // The preset 7 shows that a missing key returns false and leaves the caller's value alone, so
    // callers can set their default first. A present key of the wrong type throws instead.
    double value = 7;
    EXPECT_FALSE(PDFTools::GetOptionalReal(dict, value, "Missing"));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(PDFTools::GetOptionalReal(dict, value, "N"));
    EXPECT_EQ(value, 2.5);
    EXPECT_THROW(PDFTools::GetOptionalReal(dict, value, "Name"), GAExWrongObjectType);
    int32_t i = 4;
    // A real number is accepted where an integer is asked for, and 2.5 is read as 2.
    EXPECT_TRUE(PDFTools::GetOptionalInt(dict, i, "N"));
    EXPECT_EQ(i, 2);
    double rect[4] = {0, 0, 0, 0};
    EXPECT_TRUE(
        PDFTools::GetOptionalDomainRect(Dict({{"Domain", Numbers({1, 2, 3, 4})}}), rect, "Domain"));
    // Domain lists both x limits and then both y limits, while the rectangle holds the lower
    // corner and then the upper: 1 2 3 4 becomes 1, 3, 2, 4.
    EXPECT_EQ(std::vector<double>(rect, rect + 4), std::vector<double>({1, 3, 2, 4}));
    double matrix[6] = {};
    // Three numbers do not make a matrix of six, and the reader throws rather than treating the
    // entry as absent.
    EXPECT_THROW(PDFTools::GetOptionalMatrix(Dict({{"Matrix", Numbers({1, 2, 3})}}), matrix),
                 GAExWrongObjectType);
}

} // namespace functionfactorytest
