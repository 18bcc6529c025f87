#pragma once

#include <cstdint>
#include <memory>

class GOColorInfoReport;
class GOColorSpec;

// The colours of a report: space by space in the order of the report's table, and within a
// space in the order of its colour set, each as a colour spec of the space and a copy of the
// colour. Spaces without kept colours give none. Made by GOColorInfoReport::BeginColors; the
// report must outlive it.
class GOColorInfoReportColorIterator {
public:
    explicit GOColorInfoReportColorIterator(GOColorInfoReport& report);
    GOColorInfoReportColorIterator(GOColorInfoReportColorIterator&& other) noexcept;
    GOColorInfoReportColorIterator& operator=(GOColorInfoReportColorIterator&& other) noexcept;
    ~GOColorInfoReportColorIterator();

    // The next colour; false at the end, the colour spec then left as it was.
    bool Next(GOColorSpec& color);

private:
    struct Position;

    GOColorInfoReport* mReport;
    // The slot after the space whose set is being walked.
    int32_t mNextSlot;
    std::unique_ptr<Position> mPosition;
};
