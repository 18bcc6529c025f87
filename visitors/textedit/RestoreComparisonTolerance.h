#pragma once

// Sets the process-wide comparison tolerance (absolute) for the scope's life and gives the
// previous tolerance and relative flag back on every way out, an exception included. The layouts
// run their placements under the 0.01 of kLayoutTolerance.
class RestoreComparisonTolerance {
public:
    static constexpr double kLayoutTolerance = 0.01;

    explicit RestoreComparisonTolerance(double tolerance = kLayoutTolerance);
    ~RestoreComparisonTolerance();
    RestoreComparisonTolerance(const RestoreComparisonTolerance&) = delete;
    RestoreComparisonTolerance& operator=(const RestoreComparisonTolerance&) = delete;

private:
    double mTolerance;
    bool mRelative;
};
