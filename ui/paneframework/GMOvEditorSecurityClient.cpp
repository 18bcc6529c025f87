/*
 * Deleting a client through this base runs the derived destructor.
 */
#include "ui/paneframework/GMOvEditorSecurityClient.h"

GMOvEditorSecurityClient::~GMOvEditorSecurityClient() = default;
