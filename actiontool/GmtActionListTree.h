#pragma once

#include "actiontool/GmtVisitorTree.h"

#include <cstdint>

class GmActionList;

// The tree operations over an action-list document.

// Builds the list's tree under the root and hands the status bits to the list as well, whose
// save guard keeps a list that lost records on reading from being written back unasked.
int32_t BuildTree(GmActionList& list, GmtVisitorNode& root, bool* hasCosmeticGroup);
void WriteVisitorTree(GmtVisitorNode& root, GmActionList& list);
void ComputeCapabilities(GmActionList& list, GmActionListCapabilities& out);
int32_t ReadStatus(GmActionList& list);
bool IsReadable(GmActionList& list);
// Appends the kept visitors of the list's actions (the table owns them) and answers their bits.
int32_t CreateVisitors(const GmActionList& list, GTable<GOVisitorBase*>& table);
