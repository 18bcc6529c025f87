/*
 * Clears the logged flag on entering a document and, on leaving it with the flag still clear, logs
 * the nothing-found message, so subclasses must do their reporting before they call LeaveDocument
 * here.
 */
#include "visitors/document/GOVInformLogWhenRun.h"

#include "report/values/GrValue.h"

GOVInformLogWhenRun::GOVInformLogWhenRun() : mLogged(false) {}

GOVInformLogWhenRun::GOVInformLogWhenRun(const GOVInformLogWhenRun& other)
    : GOVDefaultInform(other), mLogged(false) {}

GOVInformLogWhenRun::~GOVInformLogWhenRun() = default;

void GOVInformLogWhenRun::VisitDocument(GODocument* document) {
    mLogged = false;
    GOVDefaultInform::VisitDocument(document);
}

void GOVInformLogWhenRun::LeaveDocument(GODocument* document) {
    GOVDefaultInform::LeaveDocument(document);
    // The severity that suppresses logging is overridden while everything is being collected, so
    // the finding is then still made.
    if (mLogged || (!IsCollectingAll() && GetSeverity() == kDoNotLog))
        return;
    // Null when no report database is current: then there is nowhere to say it.
    GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(GetSeverity());
    if (!configuration)
        return;
    SetRecordMessage(configuration, NothingFoundMessageID());
    AddInstance(configuration);
}

void GOVInformLogWhenRun::MarkLogged() {
    mLogged = true;
}

void GOVInformLogWhenRun::LogValueInRecord(GrRecordConfiguration* configuration, const GName& key,
                                           GrValue* value) {
    // Held before the tests, so that the value is released even when the record or key is
    // disabled.
    const GrValueRef held(value);
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, held);
}
