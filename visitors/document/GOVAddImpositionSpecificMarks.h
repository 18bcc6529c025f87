#pragma once

#include "visitors/framework/GOVDefaultAdd.h"

// Draws on each page it is run over the six short marks of a two-up sheet: at the fold (the
// centre of the trim box) and at the two inner trim lines, gap / 2 left and right of it, each
// 6 points off the trim box and 15 points long, above and below. A thin line in every ink over a
// wider white one. It has no id of its own.
class GOVAddImpositionSpecificMarks : public GOVDefaultAdd {
public:
    // The offset of the marks from the trim box and their length.
    static constexpr double kOffset = 6;
    static constexpr double kLength = 15;
    // The white line under the black one.
    static constexpr double kWhiteWidth = 1.25;
    static constexpr double kBlackWidth = 0.25;

    explicit GOVAddImpositionSpecificMarks(double gap);
    GOVAddImpositionSpecificMarks(const GOVAddImpositionSpecificMarks& other);
    ~GOVAddImpositionSpecificMarks() override;

    GOVisitorBase* Clone() const override;
    // Built by other visitors, never stored: no settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    double GetGap() const { return mGap; }

private:
    double mGap;
};
