/*
 * Tests two ways of combining functions: GFunctionPPair feeds one function's output into the next,
 * and GShadingFunctionAdapter presents several functions of one input as a single function with
 * their outputs joined. Two helper classes make hidden behaviour visible, one logging its
 * destruction and the other recording the output counts it is asked about. The pair shares
 * ownership through smart pointers, so its tests are about the order of release. The adapter is
 * given plain pointers to objects on the test's stack, which outlive it.
 */
#include "graphics/functions/GFunctionPPair.h"
#include "graphics/functions/GShadingFunctionAdapter.h"

#include "tests/graphics/functions/TestFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using functiontests::GCallableFunction;

namespace {

// Writes its name into a log when it dies, so that the order of releases shows.
class GLoggedFunction : public GCallableFunction {
public:
    // The log is kept by reference and written during destruction, so it must be declared before
    // the functions and outlive them.
    GLoggedFunction(const char* name, std::vector<std::string>& log, Body body)
        : GCallableFunction({0, 1}, {0, 10}, body), mName(name), mLog(log) {}
    // The body runs before the members are destroyed, so mName is still valid here.
    ~GLoggedFunction() override { mLog.push_back(mName); }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

TEST(GFunctionPPairTest, ChainsAndReleasesSecondThenFirst) {
    std::vector<std::string> log;
    {
        GSmartPtr<GFunction> first(new GLoggedFunction(
            "first", log, [](const double* in, double* out) { out[0] = in[0] + 1; }));
        GSmartPtr<GFunction> second(new GLoggedFunction(
            "second", log, [](const double* in, double* out) { out[0] = 3 * in[0]; }));
        // Held by a plain pointer so that the test chooses when the pair dies, while the log can
        // still be read.
        GFunctionPPair* pair = new GFunctionPPair(first, second);
        // After these two resets the pair holds the only references, so a function dying early
        // would show up in the log at once.
        first.Reset();
        second.Reset();
        EXPECT_TRUE(log.empty()) << "the pair keeps both alive";
        GTable<double> output;
        pair->Evaluate({0.5}, output);
        ASSERT_EQ(output.GetCount(), 1);
        // (0.5 + 1) * 3 = 4.5. Applied in the other order the functions would give 2.5.
        EXPECT_EQ(output[0], 4.5);
        EXPECT_EQ(pair->GetInputCount(), 1);
        EXPECT_FALSE(pair->CanSetOutputCount(2));
        delete pair;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST(GFunctionPPairTest, SharedFunctionDiesWithItsLastPair) {
    std::vector<std::string> log;
    auto identity = [](const double* in, double* out) { out[0] = in[0]; };
    GSmartPtr<GFunction> shared(new GLoggedFunction("shared", log, identity));
    GFunctionPPair* a =
        new GFunctionPPair(shared, GSmartPtr<GFunction>(new GLoggedFunction("a", log, identity)));
    GFunctionPPair* b =
        new GFunctionPPair(GSmartPtr<GFunction>(new GLoggedFunction("b", log, identity)), shared);
    shared.Reset();
    // The shared function is first in this pair and second in the other. Deleting this pair
    // releases only "a". Deleting the other one drops the last reference to the shared function,
    // and as its second function that goes before "b".
    delete a;
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    delete b;
    EXPECT_EQ(log, (std::vector<std::string>{"a", "shared", "b"}));
}

// Answers output-count changes up to a limit and records what it was asked.
class GResizableFunction : public GCallableFunction {
public:
    explicit GResizableFunction(int32_t outputs)
        : GCallableFunction({0, 1}, {0, 1},
                            [this](const double* in, double* out) {
                                for (int32_t i = 0; i < mOutputs; ++i)
                                    out[i] = in[0] + 10 * i;
                            }),
          mOutputs(outputs) {}
    int32_t GetOutputCount() const override { return mOutputs; }
    // Output i is the input plus 10 * i, so a value tells which output it came from.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        output.Resize(mOutputs);
        for (int32_t i = 0; i < mOutputs; ++i)
            output[i] = input[0] + 10 * i;
    }
    bool CanSetOutputCount(int32_t count) const override {
        mAsked.push_back(count);
        return count >= 1 && count <= 4;
    }
    // Takes any count without checking it, so the adapter has to ask CanSetOutputCount first. A
    // total of 9 would otherwise set 7 outputs here.
    bool SetOutputCount(int32_t count) override {
        mOutputs = count;
        return true;
    }

    int32_t mOutputs;
    // Mutable because the question is recorded from a const method.
    mutable std::vector<int32_t> mAsked;
};

TEST(GShadingFunctionAdapterTest, CountsRangesAndEvaluation) {
    GCallableFunction red({0, 1}, {0, 1}, [](const double* in, double* out) { out[0] = in[0]; });
    GCallableFunction green({0, 1}, {0, 2},
                            [](const double* in, double* out) { out[0] = 2 * in[0]; });
    GCallableFunction blue({0, 1}, {-1, 0}, [](const double* in, double* out) { out[0] = -in[0]; });
    GShadingFunctionAdapter three(GTable<GFunction*>{&red, &green, &blue});
    EXPECT_EQ(three.GetInputCount(), 1);
    EXPECT_EQ(three.GetOutputCount(), 3);
    EXPECT_EQ(three.GetDomainSize(), 2);
    EXPECT_EQ(three.GetRangeSize(), 6);
    const GTable<double> range = three.GetRange();
    const double expectedRange[] = {0, 1, 0, 2, -1, 0};
    ASSERT_EQ(range.GetCount(), 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(range[i], expectedRange[i]) << "range value " << i;
    // Starts with five values so that the count of 3 afterwards shows the adapter sizing the
    // output itself.
    GTable<double> output{7, 7, 7, 7, 7};
    three.Evaluate({0.25}, output);
    ASSERT_EQ(output.GetCount(), 3);
    EXPECT_EQ(output[0], 0.25);
    EXPECT_EQ(output[1], 0.5);
    EXPECT_EQ(output[2], -0.25);

    GCallableFunction cmyk({0, 1}, {0, 1, 0, 1, 0, 1, 0, 0.5}, [](const double* in, double* out) {
        for (int32_t i = 0; i < 4; ++i)
            out[i] = in[0] / (i + 1);
    });
    GShadingFunctionAdapter one(GTable<GFunction*>{&cmyk});
    EXPECT_EQ(one.GetOutputCount(), 4);
    EXPECT_EQ(one.GetRangeSize(), 8);
    EXPECT_EQ(one.GetRange()[7], 0.5);
    one.Evaluate({1}, output);
    ASSERT_EQ(output.GetCount(), 4);
    EXPECT_EQ(output[3], 0.25);
}

TEST(GShadingFunctionAdapterTest, OutputCountChangesLandOnTheLastFunction) {
    GResizableFunction a(1);
    GResizableFunction b(1);
    GResizableFunction last(1);
    GShadingFunctionAdapter adapter(GTable<GFunction*>{&a, &b, &last});
    struct Case {
        int32_t total;
        int32_t asked;
        bool can;
    };
    // The first two functions keep one output each, so the last is asked for the total less 2 and
    // accepts 1 to 4. A total of 6 asks for 4 and passes, while 7 asks for 5 and fails. For the
    // smallest 32-bit integer that subtraction would overflow, so the adapter must refuse before
    // asking.
    const Case cases[] = {{5, 3, true},  {3, 1, true},  {6, 4, true},
                          {7, 5, false}, {2, 0, false}, {-2147483647 - 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // Each case starts with an empty record, so the comparison also proves that the function
        // was asked exactly once.
        last.mAsked.clear();
        EXPECT_EQ(adapter.CanSetOutputCount(c.total), c.can);
        if (c.total > -100) {
            EXPECT_EQ(last.mAsked, std::vector<int32_t>{c.asked});
        } else {
            EXPECT_TRUE(last.mAsked.empty()) << "a count without a 32-bit value is not passed on";
        }
        EXPECT_TRUE(a.mAsked.empty());
    }
    EXPECT_TRUE(adapter.SetOutputCount(5));
    EXPECT_EQ(last.mOutputs, 3);
    EXPECT_EQ(a.mOutputs, 1);
    EXPECT_FALSE(adapter.SetOutputCount(9));
    EXPECT_EQ(last.mOutputs, 3);
    GTable<double> output;
    adapter.Evaluate({0.5}, output);
    ASSERT_EQ(output.GetCount(), 5);
    // The first two functions give 0.5 each and the last gives 0.5, 10.5 and 20.5, which lands in
    // the fifth place.
    EXPECT_EQ(output[4], 20.5);

    // The braces matter: with parentheses this line would declare a function. With no last
    // function to pass a count to, the adapter refuses every change asked of it here.
    GShadingFunctionAdapter empty{GTable<GFunction*>()};
    EXPECT_FALSE(empty.CanSetOutputCount(1));
    EXPECT_FALSE(empty.SetOutputCount(1));
}

} // namespace
