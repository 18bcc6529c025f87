/*
 * Passes the parent to QWidget, so a non-null parent owns the pane.
 */
#include "ui/paneframework/GMOvActionPane.h"

GMOvActionPane::GMOvActionPane(QWidget* parent) : QWidget(parent) {}

GMOvActionPane::~GMOvActionPane() = default;
