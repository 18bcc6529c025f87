#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GODocument;
class GOVisitorRegistration;

// Reports a document whose page count fails a requirement: a comparison with a number (codes 1
// to 6, the comparator codes), odd (7), even (8) or a multiple of the number (9). The count is
// judged once the document has been processed.
class GOVCheckNumPages : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 1163;
    enum : int32_t { kOdd = 7, kEven = 8, kMultipleOf = 9 };

    GOVCheckNumPages(int32_t requirement, int32_t number);
    GOVCheckNumPages(const GOVCheckNumPages& other);
    ~GOVCheckNumPages() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Forgets the document of an earlier run.
    void PrepareRun() override;
    // Tag 1 the number, tag 2 the requirement code.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // Only remembers the document: its page count is judged at its end.
    void CheckDocument(GODocument* document) override;
    // Judges the remembered document's page count when the run leaves it.
    void EndOfDocument(GODocument* document) override;
    // The message and constants of the requirement code.
    void ConfigurationCreated() override;

    // Whether a document of the page count meets the requirement; codes outside 1 to 9, and a
    // multiple of 0, are always met.
    static bool IsMet(int32_t requirement, int32_t number, int32_t pageCount);

    int32_t GetRequirement() const { return mRequirement; }
    int32_t GetNumber() const { return mNumber; }

private:
    int32_t mNumber;
    int32_t mRequirement;
    // Borrowed for the length of one run.
    GODocument* mDocument;
};

void CreateCheckNumPages(GOVisitorRegistration& registration);
