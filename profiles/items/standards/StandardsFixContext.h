#pragma once

#include <cstdint>

class GmProfile;
class GOVisitorBase;
class GOVisitorList;
class GpetPDFStandardsProblemItem;

// What a standards item's fix sequence is built with: the item, the profile, whether fixes
// report their changes, and the list being filled.
class StandardsFixContext {
public:
    StandardsFixContext(const GpetPDFStandardsProblemItem& item, const GmProfile& profile,
                        bool logFixes, GOVisitorList& out);
    StandardsFixContext(const StandardsFixContext&) = delete;
    StandardsFixContext& operator=(const StandardsFixContext&) = delete;

    bool GetLogFixes() const { return mLogFixes; }
    GOVisitorList& GetList() const { return mOut; }

    // The change, reporting its changes as asked.
    void AddChange(GOVisitorBase* change);
    // A change that reports nothing: its logging is switched off once it is added.
    void AddSilentChange(GOVisitorBase* change);
    void AddSelect(GOVisitorBase* select);
    void AddOperator(int32_t code);
    void AddSetReportContext(int32_t context);
    void AddResetReportContext();
    void AddSelectAnnotation(int32_t kinds);
    // Moves the selected annotations of the kinds that lie in the region (the printing area or
    // the art or trim box) out of the printing area.
    void AddMove(int32_t kinds, int32_t region);
    // The item's fix of the kind appends its visitors here; false when the item holds none.
    bool AddFix(int32_t kind);

private:
    const GpetPDFStandardsProblemItem& mItem;
    const GmProfile& mProfile;
    bool mLogFixes;
    GOVisitorList& mOut;
};
