// The in-memory extended dialog template: the same data the resource
// compiler would write for a DIALOGEX, built at run time from the framework's
// template, so both backends create their dialogs from one description.
#include <cstring>

#include "ui/framework/win32/win32_internal.h"

namespace afx_win32 {

namespace {

// Predefined window classes of dialog items, by their ordinal.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kComboBoxClass = 0x0085;

class TemplateWriter {
public:
    void Word(WORD v) { m_words.push_back(v); }
    void Dword(DWORD v) {
        Word(LOWORD(v));
        Word(HIWORD(v));
    }
    void Short(int v) { Word(static_cast<WORD>(static_cast<std::int16_t>(v))); }
    void Text(const char* bytes) {
        for (wchar_t c : Widen(bytes == nullptr ? "" : bytes)) Word(static_cast<WORD>(c));
        Word(0);
    }
    void AlignDword() {
        if (m_words.size() % 2 != 0) Word(0);
    }
    std::vector<DWORD> Finish() {
        AlignDword();
        std::vector<DWORD> out(m_words.size() / 2);
        std::memcpy(out.data(), m_words.data(), m_words.size() * sizeof(WORD));
        return out;
    }

private:
    std::vector<WORD> m_words;
};

WORD ClassOrdinal(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
            return kButtonClass;
        case ControlKind::Edit:
            return kEditClass;
        case ControlKind::ComboBox:
            return kComboBoxClass;
        case ControlKind::Static:
        case ControlKind::ListView:
            break;
    }
    return kStaticClass;
}

void WriteItem(TemplateWriter& w, const ControlTemplate& c) {
    w.AlignDword();
    w.Dword(0);  // help identifier
    w.Dword(c.exStyle);
    w.Dword(c.style);
    w.Short(c.x);
    w.Short(c.y);
    w.Short(c.cx);
    w.Short(c.cy);
    w.Dword(static_cast<DWORD>(c.id));
    if (c.kind == ControlKind::ListView) {
        w.Text("SysListView32");  // a common control: named, it has no ordinal
    } else {
        w.Word(0xFFFF);
        w.Word(ClassOrdinal(c.kind));
    }
    // An icon static gets its picture after creation (STM_SETICON), so a
    // missing icon resource cannot stop the dialog from being created.
    w.Text(c.imageId != 0 ? "" : c.text);
    w.Word(0);  // no creation data
}

}  // namespace

std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& t) {
    TemplateWriter w;
    w.Word(1);       // version
    w.Word(0xFFFF);  // extended template
    w.Dword(0);      // help identifier
    w.Dword(t.exStyle);
    w.Dword(t.style & ~static_cast<DWORD>(WS_VISIBLE));
    w.Word(static_cast<WORD>(t.controls.size()));
    w.Short(t.x);
    w.Short(t.y);
    w.Short(t.cx);
    w.Short(t.cy);
    w.Word(0);  // no menu
    w.Word(0);  // the dialog class
    w.Text(t.caption);
    if ((t.style & DS_SETFONT) != 0) {
        w.Word(static_cast<WORD>(t.pointSize));
        w.Word(static_cast<WORD>(t.weight));
        w.Word(static_cast<WORD>((t.italic ? 1 : 0) | (t.charSet << 8)));
        w.Text(t.faceName);
    }
    for (const ControlTemplate& c : t.controls) WriteItem(w, c);
    return w.Finish();
}

}  // namespace afx_win32
