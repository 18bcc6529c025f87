#include "visitors/framework/GOVisitorExHandler.h"

#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOExceptionReporter.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GASimpleException.h"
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

void GOVisitorExHandler::ReportFailure(const GException& exception) {
    if (GOExceptionReporter* reporter = GOExceptionReporter::Get())
        reporter->Report(exception.GetMessageText());
}
