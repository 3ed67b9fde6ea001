// Every text the calculator shows fits its control, in each shipped language,
// at the scale the test runs under (ctest runs it at 1x and, with
// QT_SCALE_FACTOR=2, at 2x, where fonts are hinted at twice the pixels).
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/ui/calc_fixture.h"

namespace {

using ovalith_test::CalcTest;

// A shipped language file's bytes; empty when it cannot be read (the caller fails on it).
std::string DistFile(const std::string& name) {
    std::ifstream in(std::string(OVALITH_DIST_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text of `key` in a language file's lines; empty when it has none.
std::string TextOf(const std::string& file, const std::string& key) {
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return {};
}

// What does not fit, one entry per control: its text and the room it lacks.
std::vector<std::string> Clipped(QWidget* dialog) {
    std::vector<std::string> clipped;
    const auto note = [&](const QString& text, QSize need, QSize room) {
        if (need.width() > room.width() || need.height() > room.height()) {
            clipped.push_back(text.toStdString() + " needs " + std::to_string(need.width()) + "x" +
                              std::to_string(need.height()) + ", has " +
                              std::to_string(room.width()) + "x" + std::to_string(room.height()));
        }
    };
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->text().isEmpty()) {
            // Wrapped lines take a line spacing each but the last, which
            // takes the font's height.
            const QRect room = label->contentsRect();
            const QSize wrapped =
                fm.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, label->text()).size();
            const int lines = std::max(
                1, (wrapped.height() + fm.lineSpacing() / 2) / std::max(1, fm.lineSpacing()));
            note(label->text(),
                 QSize(wrapped.width(), fm.height() + (lines - 1) * fm.lineSpacing()), room.size());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The entry shown must fit beside the drop-down arrow.
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                               QStyle::SC_ComboBoxArrow, combo);
            note(combo->currentText(),
                 QSize(fm.horizontalAdvance(combo->currentText()), fm.height()),
                 QSize(combo->width() - arrow.width() - 4, combo->height()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The frame and the edit's own margin of 2 pixels on either side.
            const int side = (edit->hasFrame() ? edit->style()->pixelMetric(
                                                     QStyle::PM_DefaultFrameWidth, nullptr, edit)
                                               : 0) +
                             2;
            note(edit->text(), QSize(fm.horizontalAdvance(edit->text()), fm.height()),
                 edit->contentsRect().adjusted(side, 0, -side, 0).size());
        }
    }
    return clipped;
}

TEST_F(CalcTest, EveryTextFitsItsControlInEachLanguage) {
    for (const char* stem : {"English", "SimpChinese"}) {
        const std::string file = std::string(stem) + ".lang";
        const std::string bytes = DistFile(file);
        ASSERT_FALSE(bytes.empty()) << "cannot read " << OVALITH_DIST_DIR << "/" << file;
        // Measured are the language's own texts, not the keys shown when an entry is missing.
        const std::string days = TextOf(bytes, "Calc.Days");
        ASSERT_FALSE(days.empty()) << file << " has no Calc.Days";
        dir.Write(file, bytes);
        dir.Write("Config.ini", std::string("[themes]\nSolution=") + stem + "\n");
        ovalith::ini::FlushProfileCache();
        Open();
        QWidget* window = WidgetOf(&dlg);
        Activate(window);
        const auto labels = window->findChildren<QLabel*>();
        EXPECT_TRUE(
            std::any_of(labels.begin(), labels.end(),
                        [&](const QLabel* label) { return label->text().toStdString() == days; }))
            << stem << ": no label shows '" << days << "'";
        EXPECT_EQ(Clipped(window), std::vector<std::string>{}) << stem;
        dlg.DestroyWindow();
    }
}

}  // namespace
