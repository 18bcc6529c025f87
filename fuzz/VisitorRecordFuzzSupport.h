#pragma once

// What the fuzz targets that round-trip the stored records of the library's visitors share:
// the start-up and the read, write and read-back of one visitor's record.

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <cstdint>
#include <memory>

// Whether two visitors of one id hold the same settings.
using SameVisitorSettingsFunc = bool (*)(const GOVisitorBase& a, const GOVisitorBase& b);
// What else a visitor that read its record must bear.
using VisitorReadCheckFunc = void (*)(const GOVisitorBase& read);

// Whether both visitors write the same objects under the record tags 0 to lastTag, and, when
// asked, under the version tag.
inline bool WritesSameTags(const GOVisitorBase& a, const GOVisitorBase& b, int32_t lastTag,
                           bool withVersions = false) {
    GADoc doc(GAMakeInMemoryDocument());
    bool same = true;
    {
        const GOTaggedRecord first(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        const GOTaggedRecord second(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        a.WriteSettings(first);
        b.WriteSettings(second);
        for (int32_t tag = 0; tag <= lastTag && same; ++tag) {
            GAObject x, y;
            first.Get(tag, x);
            second.Get(tag, y);
            same = x.IsEquivalent(y);
        }
        if (withVersions && same) {
            GAObject x, y;
            first.Get(GOTaggedRecord::kTagVersions, x);
            second.Get(GOTaggedRecord::kTagVersions, y);
            same = x.IsEquivalent(y);
        }
    }
    doc.Close();
    return same;
}

// The name, description and validation text of a visitor that read its record must build.
inline void DescribeAndValidate(const GOVisitorBase& read) {
    GString text;
    read.GetName(text);
    read.GetDescription(text);
    read.Validate(text);
}

inline void StartVisitorLibraryOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GrLibraryInit());
        RegisterVisitorFrameworkMessages();
        GOVLibraryMessageTables();
        return true;
    }();
    (void)started;
}

// Reads dict as the record of a clone of prototype; reading may end only with the errors of
// malformed header data. What was read goes through check (when given), is written into a new
// document and must read back into another clone to the same id and settings.
inline void ReadAndRoundTripVisitor(const GOVisitorBase& prototype, const GADict& dict,
                                    SameVisitorSettingsFunc same,
                                    VisitorReadCheckFunc check = nullptr) {
    std::unique_ptr<GOVisitorBase> first(prototype.Clone());
    try {
        const GOTaggedRecord record(dict, false, false);
        first->ReadVersions(record);
        first->ReadHeader(record);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return;
    }
    if (check)
        check(*first);

    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord written(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        first->WriteHeader(written);
        std::unique_ptr<GOVisitorBase> second(prototype.Clone());
        second->ReadVersions(written);
        second->ReadHeader(written);
        Check(first->GetID() == second->GetID() && same(*first, *second));
    }
    doc.Close();
}
