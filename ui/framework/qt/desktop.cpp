// What the Qt backend takes from the desktop: the program's arguments and
// opening a file with the desktop's program for it.
#include <QDesktopServices>
#include <QUrl>

#include "ui/framework/backend.h"
#include "ui/framework/qt/handles.h"

namespace afx_backend {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    // Arguments are the file system's bytes here, UTF-8 on the systems we run on.
    std::vector<std::string> out;
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] != nullptr) out.emplace_back(argv[i]);
    }
    return out;
}

bool OpenWithDesktop(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(afx_qt::ToQt(path)));
}

}  // namespace afx_backend
