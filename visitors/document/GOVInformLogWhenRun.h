#pragma once

#include "visitors/framework/GOVDefaultInform.h"

#include <cstdint>

class GName;
class GrValue;

// The base of the inventories that say so when a document had nothing to list: a logged flag
// is cleared as a document is entered and set by the inventory whenever it reports something;
// a document left with the flag clear gets one finding of the class's nothing-found message,
// provided the visitor logs at all and a report database is current.
class GOVInformLogWhenRun : public GOVDefaultInform {
public:
    GOVInformLogWhenRun();
    // The copy starts unlogged.
    GOVInformLogWhenRun(const GOVInformLogWhenRun& other);
    ~GOVInformLogWhenRun() override;

    void VisitDocument(GODocument* document) override;
    void LeaveDocument(GODocument* document) override;

    // Something was reported: the document is left without the nothing-found finding.
    virtual void MarkLogged();
    // The message of the nothing-found finding ("No colors", "No fonts", ...).
    virtual int32_t NothingFoundMessageID() const = 0;

    bool HasLogged() const { return mLogged; }

protected:
    // One finding on the configuration: an instance when its record is enabled, then the value
    // (taken over) under the key when the key is wanted.
    void LogValueInRecord(GrRecordConfiguration* configuration, const GName& key, GrValue* value);

private:
    bool mLogged;
};
