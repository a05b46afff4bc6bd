// The generated documents of the report: each shape grows by whole units
// until it reaches the size asked for, and every shape has one element name
// whose attribute c cycles through c0..c6, which the select operation asks
// for ("c3": one element of that name in seven).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qjxml::bench {

struct Shape {
    const char* name;
    const char* description;
    const char* element;  // the name the select operation looks for
    std::string (*generate)(std::size_t bytes);
    std::size_t fixedBytes;  // non-zero: always this size (the small shape)
};

const std::vector<Shape>& Shapes();
const Shape& ShapeNamed(const std::string& name);

}  // namespace qjxml::bench
