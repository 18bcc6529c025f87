/*
 * Keeps its own copy of the reason, so the text outlives the caller's string.
 */
#include "filemanager/GfmExDamagedFile.h"

GfmExDamagedFile::GfmExDamagedFile(const GString& reason) : GException(kGeneral), mReason(reason) {}

GfmExDamagedFile::~GfmExDamagedFile() = default;
