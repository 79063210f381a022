#pragma once
#include <string>
#include <vector>

namespace trijet {

// What the terminal shows while it is smaller than the 80x25 screen: lines no wider than
// `columns`, at most `rows` of them, saying the size needed and the size there is. The wording
// gets shorter as the terminal does; both sizes stay whole down to 20x5.
std::vector<std::string> sizeNotice(int columns, int rows);

}  // namespace trijet
