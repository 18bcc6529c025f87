#pragma once

#include "visitors/framework/GOVSelectStackAction.h"

#include <cstdint>

class GString;

// Brings an older selection back to the top without recomputing it: rotates the top entries of
// the selection stack of every object offered, so that the entry "distance" deep becomes the
// top. No select hook is asked and nothing is pushed.
class GOVSelectOperatorRoll : public GOVSelectStackAction {
public:
    static constexpr int32_t kVisitorID = 4824;
    enum : int32_t { kStackDepthTag = 1, kRollDistanceTag = 2 };

    GOVSelectOperatorRoll(int32_t stackDepth, int32_t rollDistance);
    ~GOVSelectOperatorRoll() override;

    int32_t GetStackDepth() const { return mStackDepth; }
    int32_t GetRollDistance() const { return mRollDistance; }

    // A new roll of the same numbers, with the logging state of a new object.
    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Also refuses a depth beyond the selection stack's 32 entries: such a roll has no
    // defined result on the stack, and a run would silently leave every stack unchanged.
    bool Validate(GString& why) const override;
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void VisitObject(GOObject* object) override;

    // The document is rolled once, when it is visited: unlike the plain operators, the roll
    // leaves it alone when the document is offered again at its leave.
    void LeaveDocument(GODocument* document) override;

private:
    int32_t mStackDepth;
    int32_t mRollDistance;
};

// Registers the roll prototype (depth 2, distance 1: swaps the two top entries).
void CreateSelectOperatorRoll();
