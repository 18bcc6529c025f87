// A stream over kept image bytes reads as a stream over the same bytes in memory: reads of any
// length, skips (also past the end), clones taken midway that go on from where they were taken
// and leave the original where it was, and rewinds.
#include "graphics/render/GprKeptImageStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprkeptimagestreamtest {

// One step on a stream: read or skip that many bytes, go on in a clone taken now, or rewind.
struct Step {
    enum Kind { kRead, kSkip, kClone, kRewind } kind;
    int32_t count;
};

// What the steps gave: each read's count and bytes, each skip's count.
std::vector<std::string> Walk(GInStream& start, const std::vector<Step>& steps) {
    std::vector<std::string> seen;
    std::vector<std::unique_ptr<GInStream>> clones;
    GInStream* stream = &start;
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::kRead: {
            GBuffer out;
            const int32_t got = stream->Read(out, step.count);
            seen.push_back("read " + std::to_string(got > 0 ? got : 0) + " " +
                           (got > 0 ? std::string(out.Data(), size_t(got)) : std::string()));
            break;
        }
        case Step::kSkip:
            seen.push_back("skip " + std::to_string(stream->Skip(step.count)));
            break;
        case Step::kClone:
            clones.emplace_back(stream->Clone());
            stream = clones.back().get();
            break;
        case Step::kRewind:
            stream->Rewind();
            break;
        }
    }
    // The stream a clone was taken of stays where it was.
    if (!clones.empty()) {
        GBuffer out;
        const int32_t got = start.Read(out, 64);
        seen.push_back("original " +
                       (got > 0 ? std::string(out.Data(), size_t(got)) : std::string()));
    }
    return seen;
}

TEST(GprKeptImageStreamTest, ReadsAsTheSameBytesInMemory) {
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"reads of every length and past the end",
         {{Step::kRead, 1}, {Step::kRead, 10}, {Step::kRead, 30}, {Step::kRead, 5}}},
        {"skips between reads and past the end",
         {{Step::kSkip, 3},
          {Step::kRead, 4},
          {Step::kSkip, 20},
          {Step::kRead, 4},
          {Step::kSkip, 100},
          {Step::kRead, 4}}},
        {"a clone taken midway",
         {{Step::kRead, 7},
          {Step::kClone, 0},
          {Step::kRead, 5},
          {Step::kSkip, 2},
          {Step::kRead, 3}}},
        {"rewound after a read and a skip",
         {{Step::kRead, 7}, {Step::kSkip, 9}, {Step::kRewind, 0}, {Step::kRead, 12}}},
        {"a clone rewound",
         {{Step::kSkip, 11}, {Step::kClone, 0}, {Step::kRewind, 0}, {Step::kRead, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer data(text.data(), int32_t(text.size()));
        GMemoryInStream memory(data);
        GprKeptImageStream kept(std::make_shared<const std::vector<uint8_t>>(bytes));
        EXPECT_EQ(Walk(kept, c.steps), Walk(memory, c.steps));
    }
}

// A clone keeps the bytes after the stream it was taken of is gone.
TEST(GprKeptImageStreamTest, AClonesBytesOutliveTheStream) {
    auto stream = std::make_unique<GprKeptImageStream>(
        std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3, 4}));
    GBuffer out;
    ASSERT_EQ(stream->Read(out, 1), 1);
    const std::unique_ptr<GInStream> clone(stream->Clone());
    stream.reset();
    ASSERT_EQ(clone->Read(out, 8), 3);
    EXPECT_EQ(std::string(out.Data(), 3), std::string("\x02\x03\x04", 3));
}

} // namespace gprkeptimagestreamtest
