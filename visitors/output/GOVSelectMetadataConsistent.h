#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects the document when its Info dictionary and its XMP metadata disagree: the standard
// entries, the author, the creation and modification dates (compared as instants, to the
// second) and the trapping flag. With CheckStandardList an entry present on one side only is a
// disagreement too, on the side Location names (0 the XMP, 1 the Info dictionary, 2 either).
class GOVSelectMetadataConsistent : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 4380;
    enum : int32_t { kCheckStandardListTag = 1, kLocationTag = 2, kAllowMultipleAuthorsTag = 3 };
    // XMP read results.
    enum : int32_t { kFound = 0, kAbsent = 1, kMalformed = 2 };

    GOVSelectMetadataConsistent(bool checkStandardList, int32_t location,
                                bool allowMultipleAuthors);
    GOVSelectMetadataConsistent(const GOVSelectMetadataConsistent& other);
    ~GOVSelectMetadataConsistent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Tags 1 and 2; tag 3 only when multiple authors are not allowed, else the version list [1].
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool DecideDocument(GODocument* document) override;

    // The rule for one key: x the XMP read result, inInfo whether the Info dictionary has it,
    // differ whether the two values differ (when both are there).
    bool IsInconsistent(int32_t x, bool inInfo, bool differ) const;
    // Whether the two date texts name different instants; a text that is no PDF date stands
    // for the present moment.
    static bool DatesDiffer(const GString& infoText, const GString& xmpText);

    bool GetCheckStandardList() const { return mCheckStandardList; }
    int32_t GetLocation() const { return mLocation; }
    bool GetAllowMultipleAuthors() const { return mAllowMultipleAuthors; }

private:
    bool StandardEntryInconsistent(GODocument& document, const char* key) const;
    bool AuthorInconsistent(GODocument& document) const;
    bool DateInconsistent(GODocument& document, const char* infoKey, const char* xmpName) const;
    bool TrappedInconsistent(GODocument& document) const;

    bool mCheckStandardList;
    int32_t mLocation;
    bool mAllowMultipleAuthors;
};

void CreateSelectMetadataConsistent(GOVisitorRegistration& registration);
