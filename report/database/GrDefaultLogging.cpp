#include "report/database/GrDefaultLogging.h"

#include "core/platform/GSystemFunctions.h"
#include "report/values/GRDBCustomMessage.h"

namespace {

const char* const kCategoryNames[kReportCategoryCount] = {
    "None",
    "Custom",
    "Fix",
    "Check",
    "FontInfo",
    "ColorInfo",
    "InkInfo",
    "ImageInfo",
    "OPIInfo",
    "ColourRetouchInfo",
    "GeneralDocInfo",
    "EngineFlavorInfo",
    "PageBoxInfo",
    "OutputIntentInfo",
    "Failure",
    "AnticipatedFailure",
    "SignOff",
    "ColorPageRanges",
    "LayerInfo",
    "PageColorType",
};

} // namespace

const GBuffer& GetReportCategoryName(int32_t index) {
    // Borrowed literals: building the table allocates nothing and it is never freed.
    static const GBuffer* const kNames = [] {
        static GBuffer names[kReportCategoryCount];
        for (int32_t i = 0; i < kReportCategoryCount; ++i)
            names[i].AssignLiteral(kCategoryNames[i]);
        return names;
    }();
    static const GBuffer kNone;
    if (index < 0 || index >= kReportCategoryCount)
        return kNone;
    return kNames[index];
}

GrDefaultLogging::GrDefaultLogging()
    : mSeverity(kDoNotLog), mReportMode(kFailureNonCritical), mRecordConfiguration(nullptr),
      mLastCurrentObject(nullptr), mObjectSerial(0), mAllowSignOff(false), mCustomObjectID(false),
      mUniqueObjectID(false), mUniqueRemovedID(false), mFixedSerial(0), mCustomMessages(nullptr),
      mCollectAll(false) {}

GrDefaultLogging::GrDefaultLogging(const GrDefaultLogging& other)
    : mSeverity(other.mSeverity), mReportMode(other.mReportMode),
      mRecordConfiguration(other.mRecordConfiguration),
      mLastCurrentObject(other.mLastCurrentObject), mObjectSerial(other.mObjectSerial),
      mAllowSignOff(other.mAllowSignOff), mCustomObjectID(other.mCustomObjectID),
      mUniqueObjectID(other.mUniqueObjectID), mUniqueRemovedID(other.mUniqueRemovedID),
      mFixedSerial(other.mFixedSerial),
      mCustomMessages(other.mCustomMessages ? new GRDBCustomMessageTable(*other.mCustomMessages)
                                            : nullptr),
      mCollectAll(false) {}

GrDefaultLogging::~GrDefaultLogging() {
    delete mCustomMessages;
}

int32_t GrDefaultLogging::GetSeverity() const {
    return mSeverity;
}

void GrDefaultLogging::SetSeverity(int32_t severity) {
    if (mSeverity != severity)
        mSeverity = severity;
}

void GrDefaultLogging::SetReportMode(int32_t mode) {
    mReportMode = mode;
}

int32_t GrDefaultLogging::GetReportMode() const {
    return mReportMode;
}

void GrDefaultLogging::SetAllowSignOff(bool allow) {
    if (mAllowSignOff != allow)
        mAllowSignOff = allow;
}

bool GrDefaultLogging::IsSignOffAllowed() const {
    return mAllowSignOff;
}

bool GrDefaultLogging::CanReportFailure() const {
    return false;
}

bool GrDefaultLogging::ReportsOnlySelected() const {
    return false;
}

void GrDefaultLogging::SetSeverityFlags(bool on) {
    if (!on)
        SetSeverity(kDoNotLog);
    else if (GetSeverity() == kDoNotLog)
        SetSeverity(kWarning);
    SetAllowSignOff(false);
}

void GrDefaultLogging::SetCustomObjectID(bool on) {
    mCustomObjectID = on;
}

void GrDefaultLogging::UseUniqueObjectID() {
    mUniqueObjectID = true;
    NextSerialNumber(mFixedSerial);
}

void GrDefaultLogging::UseUniqueRemovedID() {
    mUniqueRemovedID = true;
    NextSerialNumber(mFixedSerial);
}

void GrDefaultLogging::ClearUniqueObjectID() {
    mUniqueObjectID = false;
}

void GrDefaultLogging::EnsureCustomMessages() {
    if (!mCustomMessages)
        mCustomMessages = new GRDBCustomMessageTable;
}

bool GrDefaultLogging::HasCustomMessages() const {
    return mCustomMessages && mCustomMessages->HasCustomText();
}

void GrDefaultLogging::BeginMessageCollection() {
    EnsureCustomMessages();
    mCollectAll = true;
}

void GrDefaultLogging::EndMessageCollection() {
    mRecordConfiguration = nullptr;
    mCollectAll = false;
}
