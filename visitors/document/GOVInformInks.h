#pragma once

#include "core/containers/GTable.h"
#include "report/values/GrValueInkCoverage.h"
#include "visitors/framework/GOVDefaultInform.h"

#include <cstdint>

class GOVisitorRegistration;

// Measures how much of each ink the selected pages use: each page is rendered at a low
// resolution into one channel per ink (the four process inks, then the page's spot inks) and
// the channel values are summed. Every measured page gets a record of its area and inks in
// square points of full-strength ink; the document gets one of their sums, its spot inks merged
// by name in the order they first appeared.
class GOVInformInks : public GOVDefaultInform {
public:
    static constexpr int32_t kVisitorID = 4803;
    using Ink = GrValueInkCoverage::Ink;

    GOVInformInks();
    // Copies the reporting settings; the copy starts with no inks.
    GOVInformInks(const GOVInformInks& other);
    ~GOVInformInks() override;

    void LeaveDocument(GODocument* document) override;
    GOVisitorBase* Clone() const override;
    void PrepareRun() override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformPage(GOPage* page) override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;

    // The resolution the page is measured at: 36 dpi, lowered so that the media box renders to
    // no more than about a million pixels.
    static double MeasuringResolution(double width, double height);
    // Renders the page and fills its inks (those used, in channel order) and its area, both in
    // square points. Throws when the page cannot be rendered.
    static void MeasurePage(GOPage& page, GTable<Ink>& inks, double& area);

    const GTable<Ink>& GetDocumentInks() const { return mInks; }
    double GetDocumentArea() const { return mTotal; }

private:
    GTable<Ink> mInks;
    double mTotal;
};

void CreateInformInks(GOVisitorRegistration& registration);
