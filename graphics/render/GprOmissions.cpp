/*
 * Collects what a rendering run had to leave out or replace, and sorts exceptions by how serious
 * they are. The two classifiers look only at the exception passed in and leave the log untouched.
 * The two recording methods share one path: find the resource's object number, drop the entry if
 * an equal one is already listed, append it, then pass a one-line message to the reporter if there
 * is one.
 */
#include "graphics/render/GprOmissions.h"

#include "core/streams/GException.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOException.h"
#include "model/GOExceptionReporter.h"
#include "model/content/GOContentParser.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAObject.h"

#include <new>
#include <string>

GprOmissionLog::GprOmissionLog() = default;

GprOmissionLog::~GprOmissionLog() = default;

bool GprOmissionLog::EndsThePage(const GException& cause) {
    // Matched by type first, so a memory exception ends the page whatever error id it carries.
    if (dynamic_cast<const GMemoryException*>(&cause))
        return true;
    switch (cause.GetErrorId()) {
    case GException::kOutOfMemory:
    case GException::kActionCanceled:
    case GprSimpleException::kMissingGlyphs:
    case GprRenderLimits::kPageTooComplex:
    case GprSimpleException::kNoSpaceGatherer:
        return true;
    default:
        return false;
    }
}

bool GprOmissionLog::IsContentDamage(const GException& cause) {
    // The ids below count only for this exception type; the same number carried by another type
    // yields false.
    if (!dynamic_cast<const GOSimpleException*>(&cause))
        return false;
    switch (cause.GetErrorId()) {
    case GOContentParser::kWrongOperandCount:
    case GOContentParser::kBadInlineArray:
    case GOContentParser::kBadInlineDictionary:
    case GOContentParser::kBadInlineImage:
    case GOContentParser::kUnterminatedArray:
    case GOContentParser::kUnknownOperator:
    case GOContentParser::kNoPatternSpace:
    case GOContentParser::kDamagedStreamData:
    case GOContentParser::kMissingXObject:
    case GOContentParser::kMissingProperties:
    case GOContentParser::kMissingShading:
        return true;
    default:
        return false;
    }
}

namespace {

// Yields 0 both for a null resource and when the lookup throws a GException, so a damaged object
// can still be logged.
uint32_t OmissionsObjectNumber(const GOResource* resource) {
    if (!resource)
        return 0;
    try {
        return resource->GetPDFObject().GetObjNum();
    } catch (const GException&) {
        return 0;
    }
}

} // namespace

void GprOmissionLog::RecordSubstitute(const GOResource* font, const GString& fontName,
                                      const GString& substitute) {
    const uint32_t number = OmissionsObjectNumber(font);
    for (const GprFontSubstitution& known : mSubstitutions) {
        // The substitute is not compared: if object 12 is replaced first by A and later by B under
        // the same font name, only A is kept and reported.
        if (known.mObjectNumber == number && known.mFont == fontName)
            return;
    }
    GprFontSubstitution record;
    record.mFont = fontName;
    record.mObjectNumber = number;
    record.mSubstitute = substitute;
    mSubstitutions.push_back(record);
    if (GOExceptionReporter* reporter = GOExceptionReporter::Get())
        reporter->Report(GString("font: ") + substitute + GString(" stands in for ") + fontName);
}

void GprOmissionLog::Record(const char* kind, const GOResource* resource, const GException& cause) {
    const uint32_t number = OmissionsObjectNumber(resource);
    const GString object(kind);
    for (const GprOmission& known : mOmissions) {
        // Without an object number, entries share 0, so kind and error id alone tell them apart.
        if (known.mObjectNumber == number && known.mErrorId == cause.GetErrorId() &&
            known.mObject == object)
            return;
    }
    GprOmission omission;
    omission.mObject = object;
    omission.mObjectNumber = number;
    omission.mErrorId = cause.GetErrorId();
    omission.mCause = cause.GetFullMessageText();
    // Guarantees a readable cause: an empty message with id 7 becomes "error 7".
    if (omission.mCause.IsEmpty())
        omission.mCause = GString(("error " + std::to_string(omission.mErrorId)).c_str());
    mOmissions.push_back(omission);
    if (GOExceptionReporter* reporter = GOExceptionReporter::Get())
        reporter->Report(object + GString(": ") + omission.mCause);
}
