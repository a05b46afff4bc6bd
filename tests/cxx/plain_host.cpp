// A host of qjxmlpsr.h alone, built as C++98: the header needs no newer
// standard, and linking the plain library target asks for none.
#include "qjxmlpsr.h"

#if __cplusplus >= 201103L
#error "the plain library target raised the language standard"
#endif

int main() {
    if (!CheckVersion(QJXMLPSR_VERSION)) return 1;
    QJXMLElement* root = CreateQJXMLElement(0);
    if (!root) return 1;
    int position = 0;
    bool ok = root->Parse("<a><b/></a>", &position, -1) && root->GetChildCount() == 1;
    DeleteQJXMLElement(root);
    return ok ? 0 : 1;
}
