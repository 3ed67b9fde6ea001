// A dialog's fields by control identifier: their texts, and the label a
// screen reader gives each one.
#pragma once

#include <string>

class CWnd;

namespace ovalith::ui {

/// The text of control `id` of `dlg`; empty when there is no such control.
std::string FieldText(const CWnd& dlg, int id);
/// Puts `text` in control `id` of `dlg` when it differs (an equal text raises no change).
void SetField(const CWnd& dlg, int id, const std::string& text);
/// The label of control `id`: the text of the control just before it, as screen readers
/// take it; empty when none.
std::string LabelOf(const CWnd& dlg, int id);

}  // namespace ovalith::ui
