// The baseline of the start-up benchmark: a plain Qt dialog with the same 30
// controls as the calculator (2 hidden buttons, 16 labels, 7 drop-down
// lists, 5 fields), the same font and a fixed size, closed by Esc.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("BareDialog"));
    dlg.setFont(QFont(QStringLiteral("Noto Serif CJK SC"), 9));
    dlg.setFixedSize(527, 531);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QStringLiteral("Button"), &dlg);
        b->setGeometry(140 + 130 * i, 353, 75, 24);
        b->hide();
    }
    for (int i = 0; i < 16; ++i) {
        auto* l = new QLabel(QStringLiteral("Label %1").arg(i), &dlg);
        l->setWordWrap(true);
        l->setGeometry(27, 22 + 28 * i, 147, 17);
    }
    for (int i = 0; i < 7; ++i) {
        auto* c = new QComboBox(&dlg);
        c->setGeometry(192, 22 + 34 * i, 105, c->sizeHint().height());
    }
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(&dlg);
        e->setGeometry(192, 270 + 28 * i, 108, 21);
        e->setEnabled(i != 1 && i != 2);
    }
    dlg.show();
    return dlg.exec() == QDialog::Accepted ? 0 : 0;
}
