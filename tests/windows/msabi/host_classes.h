// The library's four classes as a host built with Microsoft's compiler
// declares them on its own: a real virtual destructor first, then the
// operations in their fixed order, then the fields. Nothing here comes from
// the library's header; the host is compiled against this order alone.
#pragma once

// Binary view of an XML library's objects, through which a host calls them without sharing any
// source with the library. An element holds an array of child pointers, a parent and a tag, the
// tag points to attributes chained through next, and a list holds an array of element pointers.
// Objects come from the Create exports and go back through the matching Delete exports; in
// between, calls go through the vtable pointer at the start of each object. Declaration order is
// therefore the contract: moving, adding or dropping a virtual or a field makes the host call the
// wrong function or read the wrong memory, with no compile error.
class QJXMLElement;

class QJXMLAttribute {
public:
    // Takes slot 0 of the vtable and has no body here. Being virtual, it is reached through the
    // object's own vtable, so the host needs no definition to link against.
    virtual ~QJXMLAttribute();
    // Results declared unsigned char come back in one byte. Widening the type to int would make
    // the host read register bits the callee need not have set.
    virtual unsigned char Append(QJXMLAttribute* attribute) = 0;
    virtual QJXMLAttribute* AppendNew() = 0;
    virtual const char* GetName() const = 0;
    virtual QJXMLAttribute* GetNext() const = 0;
    virtual const char* GetValue() const = 0;
    // The position goes by pointer so that the callee can move the caller's cursor.
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    virtual const char* FindValue(const char* name) const = 0;
    virtual unsigned char Contains(const char* name) const = 0;
    // Keeps slot 9 occupied. Without it SetName would move from slot 10 to 9, and each later call
    // would land one function too early.
    virtual void Reserved() = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetValue(const char* value) = 0;
    virtual unsigned char Set(const char* name, const char* value) = 0;
    virtual int GetLength() const = 0;
    // No size goes with the buffer, so the caller must have made enough room beforehand.
    virtual void Write(char* buffer, int* position) const = 0;

    // The hidden vtable pointer comes first, so name is at offset 4 in a 32-bit build and 8 in a
    // 64-bit one. In 64-bit builds, padding after nameLen puts value at 24.
    char* name;
    int nameLen;
    char* value;
    int valueLen;
    QJXMLAttribute* next;
};

class QJXMLTag {
public:
    virtual ~QJXMLTag();
    virtual unsigned char AddAttribute(QJXMLAttribute* attribute) = 0;
    virtual QJXMLAttribute* NewAttribute() = 0;
    virtual unsigned char RemoveAttribute(const char* name) = 0;
    virtual const char* GetAttributeNameAt(int index) const = 0;
    virtual const char* GetAttributeValueAt(int index) const = 0;
    virtual const char* GetAttributeValue(const char* name) const = 0;
    virtual const char* GetName() const = 0;
    virtual int IsSelfClosing() const = 0;
    virtual int GetAttributeCount() const = 0;
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    // Holds slot 11, between Parse at 10 and HasAttribute at 12.
    virtual unsigned char Reserved() = 0;
    virtual unsigned char HasAttribute(const char* name) const = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetSelfClosing(int selfClosing) = 0;
    virtual unsigned char SetAttribute(const char* name, const char* value) = 0;
    virtual int GetLength() const = 0;
    virtual void Write(char* buffer, int* position) const = 0;

    char* name;
    int nameLen;
    QJXMLAttribute* attributes;
    int selfClosing;
};

class QJXMLElement {
public:
    virtual ~QJXMLElement();
    virtual unsigned char AddChild(QJXMLElement* child) = 0;
    virtual QJXMLElement* AppendChild(const QJXMLElement* source) = 0;
    virtual const char* GetAttributeNameAt(int index) const = 0;
    virtual const char* GetAttributeValueAt(int index) const = 0;
    virtual const char* GetAttributeValue(const char* name) const = 0;
    virtual QJXMLElement* GetChild(int index) const = 0;
    virtual QJXMLElement* GetParent() const = 0;
    virtual const char* GetName() const = 0;
    virtual int GetChildCount() const = 0;
    virtual unsigned char InsertChild(int index, const QJXMLElement* source) = 0;
    virtual unsigned char RemoveChildren(const char* name) = 0;
    virtual unsigned char RemoveChild(int index) = 0;
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    virtual unsigned char Outline(char* buffer) const = 0;
    virtual unsigned char HasAttribute(const char* name) const = 0;
    virtual void SetText(const char* text) = 0;
    virtual int GetLength() const = 0;
    virtual void Write(char* buffer, int* position) const = 0;
    virtual int ToString(char* buffer) const = 0;

    // With 32-bit pointers the fields run from children at 4 to childCount at 24; with 64-bit
    // pointers, from 8 to 44.
    QJXMLElement** children;
    QJXMLElement* parent;
    QJXMLTag* tag;
    char* text;
    int textLen;
    int childCount;
};

class QJXMLListElement {
public:
    virtual ~QJXMLListElement();
    virtual int GetCount() const = 0;
    virtual unsigned char Add(QJXMLElement* element, const char* sortKey, unsigned char unique) = 0;
    virtual unsigned char Clear() = 0;
    virtual QJXMLElement* GetAt(int position) const = 0;
    // Slot 5, counting the destructor as 0: the call loads its target from byte 20 of the vtable
    // in a 32-bit build, byte 40 in a 64-bit one.
    virtual unsigned char Select(const char* pattern, QJXMLElement* root, unsigned char recursive,
                                 const char* condition, const char* sortKey) = 0;
    virtual unsigned char Filter(const QJXMLListElement* source, const char* condition,
                                 const char* sortKey) = 0;

    // The two ints fill 8 bytes together, so items follows without padding, at offset 12 or 16 by
    // pointer size.
    int count;
    int capacity;
    QJXMLElement** items;
};

// The exports, reached through GetProcAddress, or, in the host linked against
// QJXMLPsr.lib, imported by the loader.
typedef int(__cdecl* CheckVersionFn)(const char* version);
// The convention must match the export's: under __cdecl the caller pops the arguments, and a
// mismatch on 32-bit x86 would unbalance the stack.
typedef QJXMLElement*(__cdecl* CreateElementFn)(const QJXMLElement* source);
typedef QJXMLTag*(__cdecl* CreateTagFn)();
typedef QJXMLAttribute*(__cdecl* CreateAttributeFn)();
typedef QJXMLListElement*(__cdecl* CreateListFn)();
// Taking void* lets one type serve the four Delete exports, but the compiler then can't check that
// an object goes to the deleter of its own class.
typedef void(__cdecl* DeleteFn)(void* object);

#ifdef QJXML_HOST_LINKED
extern "C" {
// C linkage keeps C++ name mangling out of the imported symbols, and dllimport lets calls go
// straight through the import table.
__declspec(dllimport) int __cdecl CheckVersion(const char* version);
__declspec(dllimport) QJXMLElement* __cdecl CreateQJXMLElement(const QJXMLElement* source);
__declspec(dllimport) QJXMLTag* __cdecl CreateQJXMLTag();
__declspec(dllimport) QJXMLAttribute* __cdecl CreateQJXMLAttribute();
__declspec(dllimport) QJXMLListElement* __cdecl CreateQJXMLListElement();
__declspec(dllimport) void __cdecl DeleteQJXMLElement(void* object);
__declspec(dllimport) void __cdecl DeleteQJXMLTag(void* object);
__declspec(dllimport) void __cdecl DeleteQJXMLAttribute(void* object);
__declspec(dllimport) void __cdecl DeleteQJXMLListElement(void* object);
}
#endif
