// Built as C++14 by a test that expects the header's own message.
#include "qjxmlpsr.hpp"
