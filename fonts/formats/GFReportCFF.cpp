/*
 * Adds to a CFF problem the place it concerns before passing it on. The variants that take an
 * object go through Annotate, which searches the font set for that object by address and wraps the
 * message with a path such as TopDictIndex/0/Private/Subrs. A null object stands for the current
 * context, which GFReportContextScope sets for the length of a block. Where no path is found, the
 * message goes out unwrapped. Font set and objects are held by plain pointer and must stay alive
 * while reports are made.
 */
#include "fonts/formats/GFReportCFF.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"

#include <unordered_set>

namespace {

// Message whose two arguments are the path and the original message.
enum : int32_t { kPositionWrapper = 700300 };

struct OperatorNameRow {
    uint16_t mOperator;
    const char* mName;
};

// Two-byte operators, 12 followed by a second byte, are keyed as 12 * 256 plus that byte: 12 7 is
// 3079, FontMatrix.
const OperatorNameRow kOperatorNames[] = {
    {0, "Version"},
    {1, "Notice"},
    {2, "FullName"},
    {3, "FamilyName"},
    {4, "Weight"},
    {5, "FontBBox"},
    {6, "BlueValues"},
    {7, "OtherBlues"},
    {8, "FamilyBlues"},
    {9, "FamilyOtherBlues"},
    {10, "StdHW"},
    {11, "StdVW"},
    {13, "UniqueID"},
    {14, "XUID"},
    {15, "CharSet"},
    {16, "Encoding"},
    {17, "CharStrings"},
    {18, "Private"},
    {19, "Subrs"},
    {20, "DefaultWidthX"},
    {21, "NominalWidthX"},
    {3072, "Copyright"},
    {3073, "IsFixedPitch"},
    {3074, "ItalicAngle"},
    {3075, "UnderlinePosition"},
    {3076, "UnderlineThickness"},
    {3077, "PaintType"},
    {3078, "CharStringType"},
    {3079, "FontMatrix"},
    {3080, "StrokeWidth"},
    {3081, "BlueScale"},
    {3082, "BlueShift"},
    {3083, "BlueFuzz"},
    {3084, "StemSnapH"},
    {3085, "StemSnapV"},
    {3086, "ForceBold"},
    {3089, "LanguageGroup"},
    {3090, "ExpansionFactor"},
    {3091, "InitialRandomSeed"},
    {3092, "SyntheticBase"},
    {3093, "PostScript"},
    {3094, "BaseFontName"},
    {3095, "BaseFontBlend"},
    {3102, "ROS"},
    {3103, "CIDFontVersion"},
    {3104, "CIDFontRevision"},
    {3105, "CIDFontType"},
    {3106, "CIDCount"},
    {3107, "UIDBase"},
    {3108, "FDArray"},
    {3109, "FDSelect"},
    {3110, "FontName"},
};

using Visited = std::unordered_set<const GFCFFObject*>;

bool FindBelow(const GFCFFObject* node, const GFCFFObject* object, Visited& visited,
               std::string& path);

// Searches depth first, comparing each value before entering it, so a data INDEX can be found
// though it is never entered. The path is put together on the way back: Subrs becomes
// Private/Subrs.
bool FindInDict(const GFCFFDict& dict, const GFCFFObject* object, Visited& visited,
                std::string& path) {
    for (int32_t i = 0; i < dict.GetCount(); ++i) {
        const GFCFFObject* value = dict.GetValue(i);
        if (!value)
            continue;
        const std::string name = GFReportCFF::OperatorName(dict.GetOperator(i));
        if (value == object) {
            path = name;
            return true;
        }
        // A string of its own, so a branch without the object leaves path untouched.
        std::string below;
        if (FindBelow(value, object, visited, below)) {
            path = name + "/" + below;
            return true;
        }
    }
    return false;
}

// Works as FindInDict does, but names each step by the DICT's position, counted from 0.
bool FindInDictIndex(const GFCFFDictIndex& index, const GFCFFObject* object, Visited& visited,
                     std::string& path) {
    for (int32_t i = 0; i < index.GetCount(); ++i) {
        const GFCFFDict* dict = index.GetDict(i);
        if (dict == object) {
            path = std::to_string(i);
            return true;
        }
        std::string below;
        if (FindBelow(dict, object, visited, below)) {
            path = std::to_string(i) + "/" + below;
            return true;
        }
    }
    return false;
}

// Data and INDEXes of data hold no objects: only DICTs and DICT INDEXes are entered.
bool FindBelow(const GFCFFObject* node, const GFCFFObject* object, Visited& visited,
               std::string& path) {
    const CFFObjectKind kind = node->GetKind();
    if (kind != CFFObjectKind::Dict && kind != CFFObjectKind::DictIndex)
        return false;
    // Enters each container once, so DICTs that refer to each other cannot recurse forever. A
    // shared one needs no second look: had the object been found below it, the search would have
    // ended.
    if (!visited.insert(node).second)
        return false;
    // The casts depend on GetKind naming the actual class.
    if (kind == CFFObjectKind::Dict)
        return FindInDict(*static_cast<const GFCFFDict*>(node), object, visited, path);
    return FindInDictIndex(*static_cast<const GFCFFDictIndex*>(node), object, visited, path);
}

} // namespace

// A context index of -1 stands for no index.
GFReportCFF::GFReportCFF(GFReport* target, const GFCFFFontSet* fontSet)
    : GFReportAdapter(target), mFontSet(fontSet), mContextObject(nullptr), mContextIndex(-1) {}

GFReportCFF::~GFReportCFF() = default;

void GFReportCFF::SetContext(const GFCFFObject* object, int32_t index) {
    mContextObject = object;
    mContextIndex = index;
}

void GFReportCFF::GetContext(const GFCFFObject*& object, int32_t& index) const {
    object = mContextObject;
    index = mContextIndex;
}

// An operator missing from the table still gets a name made from its number: 12 gives Op12.
std::string GFReportCFF::OperatorName(uint16_t op) {
    for (const OperatorNameRow& row : kOperatorNames) {
        if (row.mOperator == op)
            return row.mName;
    }
    return "Op" + std::to_string(unsigned(op));
}

// The four top-level INDEXes are matched by address first; the deeper search then starts from the
// Top DICTs alone. Returns false, with path unchanged, for a null object or one not reached.
bool GFReportCFF::FindPath(const GFCFFFontSet& fontSet, const GFCFFObject* object,
                           std::string& path) {
    if (!object)
        return false;
    if (object == &fontSet.names) {
        path = "NameIndex";
        return true;
    }
    if (object == &fontSet.topDicts) {
        path = "TopDictIndex";
        return true;
    }
    if (object == &fontSet.strings) {
        path = "StringIndex";
        return true;
    }
    if (object == &fontSet.globalSubrs) {
        path = "GlobalSubrIndex";
        return true;
    }
    Visited visited;
    std::string below;
    if (!FindBelow(&fontSet.topDicts, object, visited, below))
        return false;
    path = "TopDictIndex/" + below;
    return true;
}

// Picks the object and index to name. Without an object both come from the context, and the
// caller's index is dropped. With one, the context is ignored and index counts only if useIndex is
// set.
GLocalizedMessage GFReportCFF::Annotate(const GFCFFObject* object, int32_t index, bool useIndex,
                                        const GLocalizedMessage& message) const {
    if (!object) {
        object = mContextObject;
        index = mContextIndex;
    } else if (!useIndex) {
        index = -1;
    }
    std::string path;
    if (!mFontSet || !object || !FindPath(*mFontSet, object, path))
        return message;
    if (index >= 0) {
        // For a DICT the index is an operator number: 17 adds /CharStrings, while in an INDEX it
        // adds /17.
        switch (object->GetKind()) {
        case CFFObjectKind::Index:
        case CFFObjectKind::DictIndex:
            path += "/" + std::to_string(index);
            break;
        case CFFObjectKind::Dict:
            path += "/" + OperatorName(uint16_t(index));
            break;
        default:
            break;
        }
    }
    GLocalizedMessage wrapped(kPositionWrapper);
    wrapped.AddArgument(GString::FromStdString(path, GUtf8EncodingGet()));
    wrapped.AddMessageArgument(message);
    return wrapped;
}

void GFReportCFF::ReportError(const GFCFFObject* object, int32_t code) {
    ReportErrorMessage(object, GLocalizedMessage(code));
}

void GFReportCFF::ReportErrorMessage(const GFCFFObject* object, const GLocalizedMessage& message) {
    // Names the object alone, without an index. The annotated message then goes to the
    // one-argument ReportError, which forwards it to the target.
    ReportError(Annotate(object, -1, false, message));
}

void GFReportCFF::ReportErrorAtIndex(const GFCFFObject* object, int32_t index,
                                     const GLocalizedMessage& message) {
    ReportError(Annotate(object, index, true, message));
}

// The operator travels as the index. Coming from an unsigned type, it is never negative, so even
// operator 0 is named, as /Version.
void GFReportCFF::ReportErrorAtOperator(const GFCFFObject* object, uint16_t op,
                                        const GLocalizedMessage& message) {
    ReportError(Annotate(object, op, true, message));
}

void GFReportCFF::ReportErrorWithValue(const GFCFFObject* object, int32_t code,
                                       const GString& text) {
    GLocalizedMessage message(code);
    message.AddArgument(text);
    ReportErrorMessage(object, message);
}

// The number becomes decimal text, so both forms fill the message's argument alike.
void GFReportCFF::ReportErrorWithValue(const GFCFFObject* object, int32_t code, int64_t value) {
    ReportErrorWithValue(object, code,
                         GString::FromStdString(std::to_string(value), GUtf8EncodingGet()));
}

void GFReportCFF::ReportWarning(const GFCFFObject* object, int32_t code) {
    ReportWarningMessage(object, GLocalizedMessage(code));
}

void GFReportCFF::ReportWarningMessage(const GFCFFObject* object,
                                       const GLocalizedMessage& message) {
    ReportWarning(Annotate(object, -1, false, message));
}

void GFReportCFF::ReportWarningAtIndex(const GFCFFObject* object, int32_t index,
                                       const GLocalizedMessage& message) {
    ReportWarning(Annotate(object, index, true, message));
}

void GFReportCFF::ReportWarningAtOperator(const GFCFFObject* object, uint16_t op,
                                          const GLocalizedMessage& message) {
    ReportWarning(Annotate(object, op, true, message));
}

void GFReportCFF::ReportWarningWithValue(const GFCFFObject* object, int32_t code, int64_t value) {
    GLocalizedMessage message(code);
    message.AddArgument(GString::FromStdString(std::to_string(value), GUtf8EncodingGet()));
    ReportWarningMessage(object, message);
}

// Saves the context before replacing it, so nested scopes each bring back the one around them. The
// report is held by reference and must outlive the scope.
GFReportContextScope::GFReportContextScope(GFReportCFF& report, const GFCFFObject* object,
                                           int32_t index)
    : mReport(report) {
    report.GetContext(mObject, mIndex);
    report.SetContext(object, index);
}

// Runs on every way out of the block, a caught exception included; scopes on one report have to
// end in reverse order of their start.
GFReportContextScope::~GFReportContextScope() {
    mReport.SetContext(mObject, mIndex);
}
