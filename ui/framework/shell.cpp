#include "ui/framework/shell.h"

#include "ui/framework/backend.h"

namespace {

AfxShellOpenHandler& Handler() {
    static AfxShellOpenHandler handler;
    return handler;
}

}  // namespace

AfxShellOpenHandler AfxSetShellOpenHandler(AfxShellOpenHandler handler) {
    AfxShellOpenHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

bool AfxShellOpen(const std::string& path) {
    if (path.empty()) return false;
    if (Handler()) return Handler()(path);
    return afx_backend::OpenWithDesktop(path);
}
