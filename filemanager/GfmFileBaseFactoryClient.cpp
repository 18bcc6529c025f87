#include "filemanager/GfmFileBaseFactoryClient.h"

GfmFileBaseFactoryClient::~GfmFileBaseFactoryClient() = default;
