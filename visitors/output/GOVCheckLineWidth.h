#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports stroked paths and texts whose visual line width is below a minimum or above a
// maximum. The candidates are found by a line-width select that the check owns and rebuilds
// from its settings; the check itself reports every candidate it is shown.
class GOVCheckLineWidth : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3140;
    enum : int32_t { kLineWidthTag = 1, kOperatorTag = 2 };
    // Check operators.
    enum : int32_t { kMinimum = 1, kMaximum = 2 };

    GOVCheckLineWidth(double limit, int32_t checkOperator);
    GOVCheckLineWidth(const GOVCheckLineWidth& other);
    ~GOVCheckLineWidth() override;

    double GetLimit() const { return mLimit; }
    int32_t GetOperator() const { return mOperator; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values but leaves the select visitor as it is: a pane's edits reach it only
    // through a stored record (ReadSettings).
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPath(GOPath* path) override;
    void CheckText(GOText* text) override;

private:
    // A minimum selects what is thinner, a maximum what is thicker; any other operator leaves
    // the select visitor as it was.
    void InstallSelectVisitor();

    double mLimit;
    int32_t mOperator;
};

// Registers the prototype: minimum 1 pt.
void CreateCheckLineWidth(GOVisitorRegistration&);
