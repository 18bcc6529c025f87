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
    case GOContentParser::kMissingXObject:
    case GOContentParser::kMissingProperties:
    case GOContentParser::kMissingShading:
        return true;
    default:
        return false;
    }
}

void GprOmissionLog::Record(const char* kind, const GOResource* resource,
                            const GException& cause) {
    uint32_t number = 0;
    if (resource) {
        try {
            number = resource->GetPDFObject().GetObjNum();
        } catch (const GException&) {
            number = 0;
        }
    }
    const GString object(kind);
    for (const GprOmission& known : mOmissions) {
        if (known.mObjectNumber == number && known.mErrorId == cause.GetErrorId() &&
            known.mObject == object)
            return;
    }
    GprOmission omission;
    omission.mObject = object;
    omission.mObjectNumber = number;
    omission.mErrorId = cause.GetErrorId();
    omission.mCause = cause.GetFullMessageText();
    if (omission.mCause.IsEmpty())
        omission.mCause = GString(("error " + std::to_string(omission.mErrorId)).c_str());
    mOmissions.push_back(omission);
    if (GOExceptionReporter* reporter = GOExceptionReporter::Get())
        reporter->Report(object + GString(": ") + omission.mCause);
}
