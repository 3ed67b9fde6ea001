#include "ui/framework/resources.h"

#include <map>

namespace {

// Function-local statics: resources may be registered from static
// initialisers of other libraries, in any order.
std::map<UINT, const DialogTemplate*>& Dialogs() {
    static std::map<UINT, const DialogTemplate*> dialogs;
    return dialogs;
}
std::map<UINT, IconRenderer>& Icons() {
    static std::map<UINT, IconRenderer> icons;
    return icons;
}

template <class Map>
typename Map::mapped_type Find(const Map& map, UINT id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

void AfxRegisterDialogTemplate(const DialogTemplate& tmpl) { Dialogs()[tmpl.id] = &tmpl; }
const DialogTemplate* AfxFindDialogTemplate(UINT id) { return Find(Dialogs(), id); }
void AfxRegisterIcon(UINT id, IconRenderer renderer) { Icons()[id] = renderer; }
IconRenderer AfxFindIcon(UINT id) { return Find(Icons(), id); }
