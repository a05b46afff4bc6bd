/*
 * QJXMLPsr: a small in-process XML library.
 *
 * The host reaches the library through the nine exported functions below and
 * through the virtual operations of the four classes. The classes are declared
 * here in their binary form: the order of the virtual operations and of the
 * data fields is the interface, so neither may ever change.
 *
 * Slot 0 of every virtual table is the deleting destructor in the form that
 * 32-bit hosts built with Microsoft's compiler expect: Destroy(flags), where
 * bit 0 of flags also releases the object's memory. A host built with
 * Microsoft's compiler that declares the classes on its own puts a virtual
 * destructor first and gets the same slot; with GCC or Clang, whose virtual
 * destructors take two slots, such a host declares Destroy(unsigned int).
 * Objects are released through the Delete exports, never with delete.
 *
 * Data fields are readable by hosts (the element's text has no accessor) and
 * must not be written: every block they point to belongs to the library.
 *
 * docs/reference.md (reference.md in the Windows ZIP) describes every
 * operation: its parameters, result, ownership, cost and what it invalidates.
 */
#ifndef QJXMLPSR_H
#define QJXMLPSR_H

#if defined(_WIN32)
#  if defined(QJXMLPSR_BUILDING)
#    define QJXMLPSR_API __declspec(dllexport)
#  else
#    define QJXMLPSR_API __declspec(dllimport)
#  endif
#elif defined(QJXMLPSR_BUILDING)
#  define QJXMLPSR_API __attribute__((visibility("default")))
#else
#  define QJXMLPSR_API
#endif

/* The interface version this library serves, and every lower one. */
#define QJXMLPSR_VERSION "0001001099999999"

class QJXMLElement;
class QJXMLTag;
class QJXMLAttribute;
class QJXMLListElement;

/* The common root of the four classes: only slot 0, the deleting destructor. */
class QJXMLObject {
public:
    /* Empties the object; bit 0 of flags also releases its memory. Use the Delete exports. */
    virtual void* Destroy(unsigned int flags) = 0;

protected:
    QJXMLObject() {}
    ~QJXMLObject() {}

private:
    QJXMLObject(const QJXMLObject&);
    QJXMLObject& operator=(const QJXMLObject&);
};

/* One name/value pair of a start tag and the link to the rest of the chain. */
class QJXMLAttribute : public QJXMLObject {
public:
    /* Adopts attribute (and its successors) at the chain's end; 1, or 0 when it is already in the chain. */
    virtual unsigned char Append(QJXMLAttribute* attribute) = 0;
    /* A new empty attribute at the chain's end, owned by the chain; 0 when memory runs out. */
    virtual QJXMLAttribute* AppendNew() = 0;
    /* This attribute's name, or 0. */
    virtual const char* GetName() const = 0;
    /* The following attribute of the chain, or 0 for the last. */
    virtual QJXMLAttribute* GetNext() const = 0;
    /* This attribute's value (references decoded), or 0. */
    virtual const char* GetValue() const = 0;
    /* Reads name='value' at *position (end exclusive, not -1); 1 with *position on the closing quote. */
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    /* The value of the first attribute from this one on named exactly name, or 0. */
    virtual const char* FindValue(const char* name) const = 0;
    /* 1 when an attribute from this one on is named exactly name, else 0. */
    virtual unsigned char Contains(const char* name) const = 0;
    /* Does nothing; keeps the slot. */
    virtual void Reserved() = 0;
    /* Copies name in; 0 removes it. */
    virtual void SetName(const char* name) = 0;
    /* Copies value in; 0 removes it. */
    virtual void SetValue(const char* value) = 0;
    /* Sets the pair on the first unnamed attribute, the first named name ignoring case, or a new
       one at the end; 1, or 0 for a null name or when memory runs out. */
    virtual unsigned char Set(const char* name, const char* value) = 0;
    /* Exact bytes Write stores for this attribute and those after it; INT_MAX when too long. */
    virtual int GetLength() const = 0;
    /* Stores " name='value'" for this attribute and those after it at *position and advances it; no NUL. */
    virtual void Write(char* buffer, int* position) const = 0;

    char* name;
    int nameLen;
    char* value;
    int valueLen;
    QJXMLAttribute* next;

protected:
    QJXMLAttribute() : name(0), nameLen(0), value(0), valueLen(0), next(0) {}
    ~QJXMLAttribute() {}
};

/* The start tag of one element: name, attribute chain, self-closing flag. */
class QJXMLTag : public QJXMLObject {
public:
    /* Adopts attribute (and its successors) at the chain's end; 1, or 0 when it is already in the chain. */
    virtual unsigned char AddAttribute(QJXMLAttribute* attribute) = 0;
    /* A new empty attribute at the chain's end, owned by the tag; 0 when memory runs out. */
    virtual QJXMLAttribute* NewAttribute() = 0;
    /* Removes the first attribute named exactly name (every one for 0); later ones become copies. 1. */
    virtual unsigned char RemoveAttribute(const char* name) = 0;
    /* The name of the attribute at index (a negative index gives the first), or 0. */
    virtual const char* GetAttributeNameAt(int index) const = 0;
    /* The value of the attribute at index (a negative index gives the first), or 0. */
    virtual const char* GetAttributeValueAt(int index) const = 0;
    /* The value of the first attribute named exactly name, or 0. */
    virtual const char* GetAttributeValue(const char* name) const = 0;
    /* The tag's name, or 0. */
    virtual const char* GetName() const = 0;
    /* selfClosing as stored: 1 after "/>". */
    virtual int IsSelfClosing() const = 0;
    /* The number of attributes. */
    virtual int GetAttributeCount() const = 0;
    /* Reads the start tag whose "<" is at *position (end exclusive, not -1); 1 with *position on its ">". */
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    /* Does nothing; returns 1. */
    virtual unsigned char Reserved() = 0;
    /* 1 when an attribute is named exactly name, else 0. */
    virtual unsigned char HasAttribute(const char* name) const = 0;
    /* Copies name in as the tag name; 0 removes it. */
    virtual void SetName(const char* name) = 0;
    /* Stores the flag unchanged: 1 writes "/>" and no end tag, 0 ">" and an end tag. */
    virtual void SetSelfClosing(int selfClosing) = 0;
    /* Sets the pair as the chain's Set does (a first attribute when there is none); 1, or 0 when not stored. */
    virtual unsigned char SetAttribute(const char* name, const char* value) = 0;
    /* Exact bytes Write stores for the start tag; INT_MAX when too long. */
    virtual int GetLength() const = 0;
    /* Stores the start tag at *position and advances it; no NUL. */
    virtual void Write(char* buffer, int* position) const = 0;

    char* name;
    int nameLen;
    QJXMLAttribute* attributes;
    int selfClosing;

protected:
    QJXMLTag() : name(0), nameLen(0), attributes(0), selfClosing(0) {}
    ~QJXMLTag() {}
};

/* A node of the document tree: tag, character data and children. */
class QJXMLElement : public QJXMLObject {
public:
    /* Adopts child as the last child, owned from then on; 1, or 0 for null, itself, a child that
       has a parent, an ancestor, or no memory (then nothing changes). */
    virtual unsigned char AddChild(QJXMLElement* child) = 0;
    /* Appends a deep copy of source (an empty element for 0); the new child, or 0. */
    virtual QJXMLElement* AppendChild(const QJXMLElement* source) = 0;
    /* The tag's attribute name at index, or 0 (also for a negative index). */
    virtual const char* GetAttributeNameAt(int index) const = 0;
    /* The tag's attribute value at index, or 0 (also for a negative index). */
    virtual const char* GetAttributeValueAt(int index) const = 0;
    /* The value of the tag's first attribute named exactly name, or 0. */
    virtual const char* GetAttributeValue(const char* name) const = 0;
    /* The child at index, or 0 when index is out of range. */
    virtual QJXMLElement* GetChild(int index) const = 0;
    /* The element holding this one, or 0 for a root. */
    virtual QJXMLElement* GetParent() const = 0;
    /* The tag's name, or 0 for an element without a tag. */
    virtual const char* GetName() const = 0;
    /* The number of children. */
    virtual int GetChildCount() const = 0;
    /* Inserts a deep copy of source at index (clamped to 0..count); 1, or 0 when memory runs out. */
    virtual unsigned char InsertChild(int index, const QJXMLElement* source) = 0;
    /* Removes every child named exactly name (every child for 0); later ones become copies. 1. */
    virtual unsigned char RemoveChildren(const char* name) = 0;
    /* Removes the child at index, later ones becoming copies; 1, or 0 when index is out of range. */
    virtual unsigned char RemoveChild(int index) = 0;
    /* Parses XML into this new element (end -1: up to the NUL); 1 when the element ended properly,
       0 where it stopped, keeping the tree read so far. */
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    /* Appends "<depth><name>\n" per tagged element to the string in buffer (no size is taken);
       1, or 0 with the string unchanged when memory for a deep walk runs out. */
    virtual unsigned char Outline(char* buffer) const = 0;
    /* 1 when the tag has an attribute named exactly name, else 0. */
    virtual unsigned char HasAttribute(const char* name) const = 0;
    /* Copies text in as the character data, unchanged; 0 removes it. */
    virtual void SetText(const char* text) = 0;
    /* Room Write needs for the subtree, an upper bound (3 more per element without an end tag);
       INT_MAX when too long. */
    virtual int GetLength() const = 0;
    /* Stores the subtree as compact XML at *position and advances it; no NUL. */
    virtual void Write(char* buffer, int* position) const = 0;
    /* Writes the subtree and a NUL into buffer (GetLength() + 1 bytes); the bytes before the NUL. */
    virtual int ToString(char* buffer) const = 0;

    QJXMLElement** children;
    QJXMLElement* parent;
    QJXMLTag* tag;
    char* text;
    int textLen;
    int childCount;

protected:
    QJXMLElement() : children(0), parent(0), tag(0), text(0), textLen(0), childCount(0) {}
    ~QJXMLElement() {}
};

/* An ordered list of borrowed element pointers, the result of a query. */
class QJXMLListElement : public QJXMLObject {
public:
    /* The number of listed elements. */
    virtual int GetCount() const = 0;
    /* Lists element placed by sortKey ("name" or "name DESC"; 0 appends); 1, or 0 for null,
       a duplicate when unique is set, or no memory. */
    virtual unsigned char Add(QJXMLElement* element, const char* sortKey, unsigned char unique) = 0;
    /* Empties the list and releases its array; 1. */
    virtual unsigned char Clear() = 0;
    /* The element at position, or 0 when it is out of range. */
    virtual QJXMLElement* GetAt(int position) const = 0;
    /* Empties the list, then lists root's children (all descendants when recursive) whose name
       matches pattern and that satisfy condition; the last addition's result, 0 when none. */
    virtual unsigned char Select(const char* pattern, QJXMLElement* root, unsigned char recursive,
                                 const char* condition, const char* sortKey) = 0;
    /* Adds source's elements that satisfy an attribute condition and are not listed yet; the last
       addition's result, 0 when none. */
    virtual unsigned char Filter(const QJXMLListElement* source, const char* condition,
                                 const char* sortKey) = 0;

    int count;
    int capacity;
    QJXMLElement** items;

protected:
    QJXMLListElement() : count(0), capacity(0), items(0) {}
    ~QJXMLListElement() {}
};

extern "C" {

/* 1 when the library serves the host's 16-byte interface version string
   (pass QJXMLPSR_VERSION), else 0. Call it first. */
QJXMLPSR_API int CheckVersion(const char* version);

/* The create exports give a new object owned by the host, or 0 when memory
   runs out; the host releases it through a Delete export or hands it to an
   object that adopts it. */

/* A new empty element without a tag (parse "<name/>" into it to name it), or
   with a source a deep copy of source's subtree as a new root. */
QJXMLPSR_API QJXMLElement* CreateQJXMLElement(const QJXMLElement* source);
/* A new empty tag: no name, no attributes, selfClosing 0. */
QJXMLPSR_API QJXMLTag* CreateQJXMLTag(void);
/* A new empty attribute, for a tag's AddAttribute or a chain's Append. */
QJXMLPSR_API QJXMLAttribute* CreateQJXMLAttribute(void);
/* A new empty selection list. */
QJXMLPSR_API QJXMLListElement* CreateQJXMLListElement(void);

/* One routine under four names: each calls the object's Destroy(1), which
   releases it with all it owns, so each releases any of the four kinds. 0 is
   ignored. Never release an adopted object or one the library made. */

/* Releases an element with its whole subtree; only one that no parent holds. */
QJXMLPSR_API void DeleteQJXMLElement(QJXMLObject* object);
/* Releases a tag with its name and its attribute chain. */
QJXMLPSR_API void DeleteQJXMLTag(QJXMLObject* object);
/* Releases an attribute with every attribute after it in its chain. */
QJXMLPSR_API void DeleteQJXMLAttribute(QJXMLObject* object);
/* Releases a list's array; the elements it listed stay in their tree. */
QJXMLPSR_API void DeleteQJXMLListElement(QJXMLObject* object);

}

#endif
