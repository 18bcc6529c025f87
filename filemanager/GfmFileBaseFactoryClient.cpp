/*
 * Supplies the default answer, so only a client that wants the bare suffix has to override the
 * method.
 */
#include "filemanager/GfmFileBaseFactoryClient.h"

GfmFileBaseFactoryClient::~GfmFileBaseFactoryClient() = default;

bool GfmFileBaseFactoryClient::UsesBareCacheSuffix() const {
    return false;
}
