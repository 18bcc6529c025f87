#pragma once

#include "fonts/formats/GFReportAdapter.h"

#include <cstdint>
#include <string>

class GFCFFFontSet;
class GFCFFObject;
class GString;

// Forwards CFF problems to a target report with the place in the font where they were met:
// "TopDictIndex/0/CharStrings/4: <text>" (message 700300). A null object stands for the
// current context object and index.
class GFReportCFF : public GFReportAdapter {
public:
    explicit GFReportCFF(GFReport* target = nullptr, const GFCFFFontSet* fontSet = nullptr);
    ~GFReportCFF() override;

    void SetFontSet(const GFCFFFontSet* fontSet) { mFontSet = fontSet; }
    const GFCFFFontSet* GetFontSet() const { return mFontSet; }
    void SetContext(const GFCFFObject* object, int32_t index);
    void GetContext(const GFCFFObject*& object, int32_t& index) const;

    using GFReportAdapter::ReportError;
    using GFReportAdapter::ReportWarning;

    void ReportError(const GFCFFObject* object, int32_t code);
    void ReportErrorMessage(const GFCFFObject* object, const GLocalizedMessage& message);
    void ReportErrorAtIndex(const GFCFFObject* object, int32_t index,
                            const GLocalizedMessage& message);
    void ReportErrorAtOperator(const GFCFFObject* object, uint16_t op,
                               const GLocalizedMessage& message);
    void ReportErrorWithValue(const GFCFFObject* object, int32_t code, const GString& text);
    void ReportErrorWithValue(const GFCFFObject* object, int32_t code, int64_t value);

    void ReportWarning(const GFCFFObject* object, int32_t code);
    void ReportWarningMessage(const GFCFFObject* object, const GLocalizedMessage& message);
    void ReportWarningAtIndex(const GFCFFObject* object, int32_t index,
                              const GLocalizedMessage& message);
    void ReportWarningAtOperator(const GFCFFObject* object, uint16_t op,
                                 const GLocalizedMessage& message);
    void ReportWarningWithValue(const GFCFFObject* object, int32_t code, int64_t value);

    // The path of an object in a font set ("TopDictIndex/0/FDArray/2/Private"); false when the
    // object is not found.
    static bool FindPath(const GFCFFFontSet& fontSet, const GFCFFObject* object, std::string& path);
    // "FullName", "ROS", ...; "Op" and the value for an operator without a name.
    static std::string OperatorName(uint16_t op);

private:
    // The message to send: wrapped with its position when the object can be placed.
    GLocalizedMessage Annotate(const GFCFFObject* object, int32_t index, bool useIndex,
                               const GLocalizedMessage& message) const;

    const GFCFFFontSet* mFontSet;
    const GFCFFObject* mContextObject;
    int32_t mContextIndex;
};

// Sets a report's context for one piece of work and restores the previous one when it ends,
// also when the work ends early.
class GFReportContextScope {
public:
    GFReportContextScope(GFReportCFF& report, const GFCFFObject* object, int32_t index);
    GFReportContextScope(const GFReportContextScope&) = delete;
    GFReportContextScope& operator=(const GFReportContextScope&) = delete;
    ~GFReportContextScope();

private:
    GFReportCFF& mReport;
    const GFCFFObject* mObject;
    int32_t mIndex;
};
