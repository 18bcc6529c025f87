#pragma once

#include <cstdint>

class GBuffer;
class GOProcessingStrategyDefault;
class GOTaggedRecord;
class GOVisitorBase;
class GString;
class GrRecordConfiguration;

// What the visitors that work on the output intents of the catalog and of the pages share: they
// visit the document and its pages but no contents, and carry two switches, each kept under a
// setting key and a record tag, of which at least one must be on.
class GOVOutputIntentLevels {
public:
    // The keys are borrowed and must outlive the object.
    GOVOutputIntentLevels(const GBuffer& firstKey, int32_t firstTag, const GBuffer& secondKey,
                          int32_t secondTag);

    // The document comes, then its pages; page and soft-mask contents do not.
    static void VisitDocumentAndPages(GOProcessingStrategyDefault& strategy);
    // False, with the message as the reason, when both switches are off.
    static bool EitherChosen(bool first, bool second, int32_t nothingChosenMessage, GString& why);
    // Both records made anew for a run, each with its message; null without a report database.
    static void CreateRecords(GOVisitorBase& visitor, int32_t firstMessage, int32_t secondMessage,
                              GrRecordConfiguration*& first, GrRecordConfiguration*& second);

    void Write(const GOTaggedRecord& record, bool first, bool second) const;
    // A switch missing from the record is off.
    void Read(const GOTaggedRecord& record, bool& first, bool& second) const;
    void Declare(GOVisitorBase& visitor, bool first, bool second) const;
    void Publish(GOVisitorBase& visitor, bool first, bool second) const;
    // Takes each setting that holds a bool; the others leave their switch alone.
    void Load(const GOVisitorBase& visitor, bool& first, bool& second) const;

private:
    const GBuffer& mFirstKey;
    int32_t mFirstTag;
    const GBuffer& mSecondKey;
    int32_t mSecondTag;
};
