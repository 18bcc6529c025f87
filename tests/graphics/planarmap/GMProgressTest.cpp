/*
 * Drives a TProgress through its calls in order: first phase start and steps, second phase start
 * and steps, then Finish. TRecorder overrides the three callbacks to count them, so the checks
 * compare units of work with ticks sent. The first phase may use share * 1000 ticks, with the
 * share clamped to 0..1, and Finish must bring the total to exactly 1000 and send End once.
 */
#include "graphics/planarmap/GMProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TRecorder : GeoMapper::TProgress {
    int Ticks = 0;
    int Begins = 0, Ends = 0;
    int BeginTicks = 0;
    double BeginShare = -99;
    void Begin(int32_t ticks, double share) override {
        ++Begins;
        BeginTicks = ticks;
        BeginShare = share;
    }
    void Tick() override { ++Ticks; }
    void End() override { ++Ends; }
};

} // namespace

TEST(Progress, TicksFollowTheWorkAndAlwaysEndAt1000) {
    // Tick counts round up: in the quarter split, 4 units share 250 ticks, so the first step
    // stands at 62.5 and is expected to show 63. Steps taken in a phase with zero units are legal
    // too, and in the first phase they add no ticks.
    struct Case {
        const char* name;
        int32_t firstUnits;
        double share;
        int32_t secondUnits;
        int firstSteps, secondSteps;
        int ticksAfterFirstStep; // -1: not checked
        int ticksAfterFirstPhase;
    } cases[] = {
        {"one chain, half", 1, 0.5, 4, 1, 4, 500, 500},
        {"share above 1 clamps to 1", 4, 2.0, 5, 4, 5, 250, 1000},
        {"share below 0 clamps to 0", 3, -1.0, 4, 3, 4, 0, 0},
        {"first phase without units", 0, 0.5, 2, 3, 2, 0, 0},
        {"second phase without units", 4, 0.5, 0, 4, 3, 125, 500},
        {"quarter split", 4, 0.25, 6, 4, 6, 63, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecorder r;
        r.StartFirstPhase(c.firstUnits, c.share);
        EXPECT_EQ(r.Begins, 1);
        EXPECT_EQ(r.BeginTicks, 1000);
        EXPECT_EQ(r.BeginShare, c.share) << "Begin sees the share as given";
        for (int i = 0; i < c.firstSteps; ++i) {
            r.StepFirstPhase();
            if (i == 0) {
                EXPECT_EQ(r.Ticks, c.ticksAfterFirstStep);
            }
        }
        EXPECT_EQ(r.Ticks, c.ticksAfterFirstPhase);
        r.StartSecondPhase(c.secondUnits);
        int before = r.Ticks;
        for (int i = 0; i < c.secondSteps; ++i) {
            r.StepSecondPhase();
            EXPECT_GE(r.Ticks, before);
            before = r.Ticks;
        }
        EXPECT_LE(r.Ticks, 1000);
        EXPECT_EQ(r.Ends, 0);
        r.Finish();
        EXPECT_EQ(r.Ticks, 1000);
        EXPECT_EQ(r.Ends, 1);
    }
}

TEST(Progress, MeterNeverRunsAheadOfTheWork) {
    TRecorder r;
    r.StartFirstPhase(7, 0.5);
    for (int i = 1; i <= 6; ++i) {
        r.StepFirstPhase();
        // ceil(i * 500 / 7): the first count not below the share of work done.
        int expected = (i * 500 + 6) / 7;
        EXPECT_EQ(r.Ticks, expected) << i;
    }
    r.StepFirstPhase();
    r.StartSecondPhase(3);
    r.StepSecondPhase();
    // One of three units of the second phase is worth 500 / 3 = 166.67 ticks, which rounds up to
    // 167; the upper bound leaves one tick of slack.
    EXPECT_GE(r.Ticks, 500 + 167);
    EXPECT_LE(r.Ticks, 500 + 168);
    r.Finish();
    EXPECT_EQ(r.Ticks, 1000);
}
