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
    virtual unsigned char Append(QJXMLAttribute* attribute) = 0;
    virtual QJXMLAttribute* AppendNew() = 0;
    virtual const char* GetName() const = 0;
    virtual QJXMLAttribute* GetNext() const = 0;
    virtual const char* GetValue() const = 0;
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    virtual const char* FindValue(const char* name) const = 0;
    virtual unsigned char Contains(const char* name) const = 0;
    virtual void Reserved() = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetValue(const char* value) = 0;
    virtual unsigned char Set(const char* name, const char* value) = 0;
    virtual int GetLength() const = 0;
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

protected:
    QJXMLTag() : name(0), nameLen(0), attributes(0), selfClosing(0) {}
    ~QJXMLTag() {}
};

/* A node of the document tree: tag, character data and children. */
class QJXMLElement : public QJXMLObject {
public:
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
    virtual int GetCount() const = 0;
    virtual unsigned char Add(QJXMLElement* element, const char* sortKey, unsigned char unique) = 0;
    virtual unsigned char Clear() = 0;
    virtual QJXMLElement* GetAt(int position) const = 0;
    virtual unsigned char Select(const char* pattern, QJXMLElement* root, unsigned char recursive,
                                 const char* condition, const char* sortKey) = 0;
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

/* 1 when the library serves the host's 16-byte interface version string. */
QJXMLPSR_API int CheckVersion(const char* version);

/* New empty objects owned by the host, or 0 when memory runs out. With a
   source, CreateQJXMLElement returns a deep copy of it as a new root. */
QJXMLPSR_API QJXMLElement* CreateQJXMLElement(const QJXMLElement* source);
QJXMLPSR_API QJXMLTag* CreateQJXMLTag(void);
QJXMLPSR_API QJXMLAttribute* CreateQJXMLAttribute(void);
QJXMLPSR_API QJXMLListElement* CreateQJXMLListElement(void);

/* One routine under four names: releases any object, with all it owns,
   through the object's own destructor. 0 is ignored. */
QJXMLPSR_API void DeleteQJXMLElement(QJXMLObject* object);
QJXMLPSR_API void DeleteQJXMLTag(QJXMLObject* object);
QJXMLPSR_API void DeleteQJXMLAttribute(QJXMLObject* object);
QJXMLPSR_API void DeleteQJXMLListElement(QJXMLObject* object);

}

#endif
