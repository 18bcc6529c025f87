#pragma once

#include "filemanager/GfmFileBase.h"

class GText2BinStream;

// Writes one dictionary-text block of info, its lines in the ASCII order of the keys, so that a
// file written twice from the same entries is the same file byte for byte. Readers take the
// lines in any order (the core's ReadDictionaryText).
void WriteInfoBlock(const GfmInfoDict& info, GText2BinStream& writer);
