#include "ui/res/resource.h"
#include "ui/res/templates.h"

void RegisterOvalithResources() {
    AfxRegisterDialogTemplate(CalcDialogTemplate());
    AfxRegisterDialogTemplate(AboutBoxTemplate());
    AfxRegisterDialogTemplate(PlannerDialogTemplate());
    AfxRegisterIcon(IDR_MAINFRAME, &RenderMainIcon);
}
