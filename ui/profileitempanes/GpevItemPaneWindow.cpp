/*
 * Defines the window interface's virtual destructor, its only out-of-line member.
 */
#include "ui/profileitempanes/GpevItemPaneWindow.h"

GpevItemPaneWindow::~GpevItemPaneWindow() = default;
