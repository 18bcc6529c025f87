#include "visitors/framework/GOVisitorExHandler.h"

#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOExceptionReporter.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GASimpleException.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOVisitorBase.h"

GOVisitorExHandler::GOVisitorExHandler(GOVisitorBase* visitor)
    : mFailureConfiguration(nullptr), mVisitor(visitor), mActive(true) {
    // Failures are always worth a record of their own, whatever the action reports otherwise.
    mSeverity = kError;
    mReportMode = kFailureCritical;
}

GOVisitorExHandler::~GOVisitorExHandler() = default;

void GOVisitorExHandler::SetVisitor(GOVisitorBase* visitor) {
    mVisitor = visitor;
}

void GOVisitorExHandler::SetActive(bool active) {
    mActive = active;
}

void GOVisitorExHandler::HandleException() {
    if (!mActive)
        throw;
    // The model's classes first, then the object layer's, then the core's, each in the order of
    // its own sorting. One try with all the clauses rather than three nested sortings: a failure
    // raised while recording (by the report database, say) must travel on as it is, not be
    // sorted and recorded in turn.
    try {
        throw;
    } catch (const GOSimpleException& exception) {
        HandleSimpleException(exception);
    } catch (const GOException& exception) {
        HandleModelException(exception);
    } catch (const GAExLowLevel& exception) {
        // The file-backed low-level class derives from this one.
        OnLowLevelException(exception);
    } catch (const GAExWrongObjectType& exception) {
        OnWrongObjectType(exception);
    } catch (const GASimpleException& exception) {
        GODefaultExHandler::OnSimpleException(exception);
    } catch (const GAException& exception) {
        GODefaultExHandler::OnException(exception);
    } catch (const GMemoryException& exception) {
        OnMemoryException(exception);
    } catch (const GSimpleException& exception) {
        GODefaultExHandler::OnSimpleException(exception);
    } catch (const GAbortException&) {
        throw;
    } catch (const GException& exception) {
        GODefaultExHandler::OnException(exception);
    }
}

void GOVisitorExHandler::Report(const GException& exception) {
    ReportFailure(exception);
}

int32_t GOVisitorExHandler::GetActionID() const {
    return mVisitor ? mVisitor->GetID() : -1;
}

int32_t GOVisitorExHandler::GetCategory() const {
    return kFailureCategory;
}

GrObjectIDPtr GOVisitorExHandler::CurrentObjectID() {
    return mVisitor ? mVisitor->CurrentObjectID() : GrDefaultLogging::CurrentObjectID();
}

void GOVisitorExHandler::ReportFailure(const GException& exception) {
    if (!GrReportDatabase::Current() || !mVisitor) {
        if (GOExceptionReporter* reporter = GOExceptionReporter::Get())
            reporter->Report(exception.GetMessageText());
        return;
    }
    static const GName kActionTitle("ActionTitle");
    static const GName kFailureDescription("FailureDescription");
    static const GName kAdditionalFailureDescription("AdditionalFailureDescription");

    GString name;
    mVisitor->GetName(name);
    if (!mFailureConfiguration) {
        mFailureConfiguration = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
        SetRecordMessage(mFailureConfiguration, kFailureMessage);
    }
    GrRecordConfiguration* const configuration = mFailureConfiguration;
    if (IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, kActionTitle))
            AddValue(configuration, kActionTitle, GrValueRef(new GrValueString(name)));
    }

    // The additional text says where the failure happened (or what a custom failure said); the
    // specific text is kept only when it tells more than the standard text of the error id.
    const int32_t errorId = exception.GetErrorId();
    const GString message = exception.GetMessageText();
    const GString fullMessage = exception.GetFullMessageText();
    GString additional;
    if (fullMessage != message)
        additional = fullMessage;
    else if (dynamic_cast<const GCustomException*>(&exception))
        additional = message;
    GString specific;
    if (message != GLocalizedMessage(errorId).GetText())
        specific = message;

    // Failing that, the error id itself: its text is looked up when the report is shown. The
    // values go through the handler's own logging, as the instance did: through the action's,
    // an action that reports nothing itself would leave the failure without its description,
    // and the report database drops an instance that lacks a value its message shows.
    const auto logSpecific = [&](const GName& key) {
        if (specific.IsEmpty())
            LogStringID(configuration, key, errorId);
        else
            LogString(configuration, key, specific);
    };
    if (additional.IsEmpty()) {
        logSpecific(kFailureDescription);
        LogString(configuration, kAdditionalFailureDescription, GString());
    } else {
        LogString(configuration, kFailureDescription, additional);
        logSpecific(kAdditionalFailureDescription);
    }
}
