#pragma once

#include <cstdint>

class GOTaggedRecord;
class GOVisitorBase;

// The three settings the empty-page check and removal share with their selection, as both keep
// them: published under their keys, loaded by value kind, and stored in the record format of
// both (version 3 with all three tags when pages are judged by rendering, else version 2 with
// tags 1 and 2 when only objects touching the box count, else version 1 without tags).
struct GOVEmptyPageSettings {
    bool mIgnoreOutside = false;
    int32_t mPageBox = 1;
    bool mIgnoreWhite = false;

    void Declare(GOVisitorBase& visitor) const;
    void Publish(GOVisitorBase& visitor) const;
    void Load(const GOVisitorBase& visitor);
    void Write(const GOTaggedRecord& record) const;
    // From the defaults; version is the one the record's version list gives the reader. A
    // version-1 record is read only when readVersion1Tags is set and both tags are there.
    void Read(const GOTaggedRecord& record, int32_t version, bool readVersion1Tags);
};
