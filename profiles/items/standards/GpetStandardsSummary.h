#pragma once

#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"

// The fix pieces of a standards item whose fixes are on: every fix of its list describes
// itself, in list order, after the item's own fix pieces.
inline void AppendFixSummaries(const GpetPDFStandardsProblemItem& item, GpetItemSummary& summary) {
    for (const auto& fix : item.GetFixes())
        fix->AppendSummary(summary);
}
