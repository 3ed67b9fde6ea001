// The program's two dialog templates as data, and the registration of all
// its resources with the framework.
#pragma once

#include "ui/framework/resources.h"

/// The calculator dialog, IDD_CALC_DIALOG: 30 controls in creation order.
const DialogTemplate& CalcDialogTemplate();
/// The site planner, IDD_PLANNER: resizable, the group list and the site figures growing.
const DialogTemplate& PlannerDialogTemplate();
/// The about box, IDD_ABOUTBOX.
const DialogTemplate& AboutBoxTemplate();
/// Draws the application icon IDR_MAINFRAME at `size` x `size` pixels.
IconImage RenderMainIcon(int size);
/// Registers the templates and the icon with the framework.
void RegisterOvalithResources();
