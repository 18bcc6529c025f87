/*
 * Turns each call on the double-valued contour interface into a letter with its arguments and
 * appends it to one public list, so list order is call order. Coordinates go through one shared
 * formatter, which tests can also use to build their expected text. Nothing here clears the list,
 * so each sequence to be compared starts with a new object.
 */
#pragma once

#include "graphics/geometry/ADTContourEngine.h"

#include <cstdio>
#include <string>
#include <vector>

// Test target that logs every call it receives as one short line ("M 5 5", "L 10 5", ...), so
// a test compares the whole call sequence against a table.
class RecordingContourEngine : public ADT::TDoubleContourEngine {
public:
    using ADT::TDoubleContourEngine::CurveTo;
    using ADT::TDoubleContourEngine::LineTo;
    using ADT::TDoubleContourEngine::MoveTo;
    using ADT::TDoubleContourEngine::SetTangent;

    std::vector<std::string> Calls;

    void SetContourFlag(bool flag) override {
        ContourFlag_ = flag;
        Calls.push_back(flag ? "F 1" : "F 0");
    }
    void EndContour() override { Calls.push_back("E"); }
    void CloseContour() override { Calls.push_back("C"); }
    void SetSegmentTag(int32_t tag, bool flag) override {
        Calls.push_back("T " + std::to_string(tag) + (flag ? " 1" : " 0"));
    }
    void MoveTo(double x, double y) override { Calls.push_back("M " + Num(x) + " " + Num(y)); }
    void LineTo(double x, double y) override { Calls.push_back("L " + Num(x) + " " + Num(y)); }
    void SetTangent(double x, double y) override { Calls.push_back("G " + Num(x) + " " + Num(y)); }
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
        Calls.push_back("Q " + Num(c1x) + " " + Num(c1y) + " " + Num(c2x) + " " + Num(c2y) + " " +
                        Num(x) + " " + Num(y));
    }

    // Seventeen significant digits tell any two different finite doubles apart, so matching text
    // means matching values; 5.0 still prints as the short "5".
    static std::string Num(double value) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }
};
