// The Qt backend's open and save dialogs: Qt's own file dialog (not the
// desktop's), so it behaves the same on every desktop and offscreen.
#include <QFileDialog>

#include "ui/framework/backend.h"
#include "ui/framework/qt/handles.h"

namespace afx_backend {

std::optional<std::string> FileDialog(HWND owner, const AfxFileDialogRequest& request) {
    using afx_qt::ToQt;
    HWND__* ownerRec = afx_qt::Lookup(owner);
    QFileDialog dialog(ownerRec != nullptr ? ownerRec->widget.data() : nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open && request.fileMustExist ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.title.empty()) dialog.setWindowTitle(ToQt(request.title));
    QStringList filters;
    for (const auto& [label, patterns] : request.filters) {
        // Qt reads the patterns from the label's parentheses: give it exactly ours.
        QString shown = ToQt(label);
        const qsizetype paren = shown.indexOf(QLatin1Char('('));
        if (paren >= 0) shown = shown.left(paren).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(shown, ToQt(patterns).replace(';', ' '));
    }
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQt(request.defaultExt));
    if (!request.initialDir.empty()) dialog.setDirectory(ToQt(request.initialDir));
    if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst().toUtf8().toStdString();
}

}  // namespace afx_backend
