// The program's entry: the one application object, then the framework.
#include "ui/res/templates.h"
#include "ui/ovalith_app.h"

// Constructed before main() runs, destroyed after it returns.
COvalithApp theApp;

int main(int argc, char** argv) {
    RegisterOvalithResources();
    return AfxWinMain(argc, argv);
}
