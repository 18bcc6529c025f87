#pragma once

#include "visitors/framework/GOVChangeLogger.h"

// The change logger in force: this system keeps no edit history, so it records nothing. One
// logger serves the whole process; the instance mode decides whether it lives in a global made
// on first use and never freed, or in a function-local static destroyed at exit. Neither the
// global nor the mode is locked: the bases log from the one walk that runs at a time.
class GOVChangeLoggerNull : public GOVChangeLogger {
public:
    ~GOVChangeLoggerNull() override;

    void ReservedFirst() override;
    void ReservedSecond() override;
    void RecordChange(const Descriptions& descriptions, uint32_t flags) override;
    void RecordChangedArea(const Descriptions& descriptions, uint32_t flags,
                           const GRectBase<double>& before,
                           const GRectBase<double>& after) override;
    void RecordOtherChange(const Descriptions& descriptions, uint32_t flags) override;

    static GOVChangeLogger* Instance();
    // Answers the previous mode, for the caller to hand back to RestoreInstanceMode.
    static bool SetInstanceMode(bool on);
    // The step of every way out of a scope that switched the mode: the logger exists
    // afterwards, and the mode is the saved one again.
    static void RestoreInstanceMode(bool saved);
};
