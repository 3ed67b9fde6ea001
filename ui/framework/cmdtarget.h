// Run-time class names and message maps: the base of every framework object
// that receives messages (windows and the application object).
#pragma once

#include <functional>

#include "ui/framework/wintypes.h"

/// Run-time class information: the class name and the base class's record.
struct CRuntimeClass {
    const char* m_lpszClassName;        ///< class name as written in code, e.g. "CComboBox"
    const CRuntimeClass* m_pBaseClass;  ///< record of the base class, null for CObject
};

/// Declares run-time class information inside a class body.
#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;

/// Defines the run-time class information declared with DECLARE_DYNAMIC.
#define IMPLEMENT_DYNAMIC(class_name, base_name)        \
    const CRuntimeClass class_name::class##class_name { \
#class_name, &base_name::class##base_name       \
    };                                                  \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return &class##class_name; }

/// The run-time class record of a class.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

/// Root of the framework's classes: run-time class information.
class CObject {
public:
    virtual ~CObject() = default;
    /// The record of the object's most derived framework class.
    virtual const CRuntimeClass* GetRuntimeClass() const;
    /// Whether the object's class is `cls` or derives from it.
    bool IsKindOf(const CRuntimeClass* cls) const;
    /// Run-time class record of CObject.
    static const CRuntimeClass classCObject;
};

class CCmdTarget;

/// One message-map entry. `nMessage` 0 ends a table.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage = 0;  ///< window message; WM_COMMAND for commands and notifications
    UINT nCode = 0;     ///< notification code for WM_COMMAND and WM_NOTIFY entries
    UINT nID = 0;       ///< first control or command identifier
    UINT nLastID = 0;   ///< last identifier of the range
    /// Calls the handler with the message and its parameters; returns the message result.
    std::function<LRESULT(CCmdTarget*, UINT, WPARAM, LPARAM)> pfn;
};

/// A class's message map: its entries and the way to its base class's map.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  ///< base class's map, null at the root
    const AFX_MSGMAP_ENTRY* lpEntries;     ///< entries, ended by one with nMessage 0
};

/// Declares a class's message map inside its body.
#define DECLARE_MESSAGE_MAP()                     \
public:                                           \
    static const AFX_MSGMAP* GetThisMessageMap(); \
                                                  \
protected:                                        \
    const AFX_MSGMAP* GetMessageMap() const override;

/// Opens a message-map definition; entries follow, END_MESSAGE_MAP closes it.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY entries[] = {
/// Closes a message-map definition.
#define END_MESSAGE_MAP()                                                   \
    AFX_MSGMAP_ENTRY {}                                                     \
    }                                                                       \
    ;                                                                       \
    static const AFX_MSGMAP map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                            \
    }

/// An object that receives messages through its message map.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    /// The root message map, empty.
    static const AFX_MSGMAP* GetThisMessageMap();
    /// Finds the first entry, most derived class first, for a message; null if none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
    /// Runs the handler mapped to command `id` with notification `code`; false if none.
    bool OnCmdMsg(UINT id, UINT code);

protected:
    /// The object's most derived message map.
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
