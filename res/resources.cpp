#include "res/resource.h"
#include "res/templates.h"

void RegisterOvalithResources() {
    AfxRegisterDialogTemplate(CalcDialogTemplate());
    AfxRegisterDialogTemplate(AboutBoxTemplate());
    AfxRegisterIcon(IDR_MAINFRAME, &RenderMainIcon);
}
