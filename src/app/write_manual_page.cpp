// The build's manual page writer: trijet(6) into the file named on the command line.
#include <fstream>
#include <iostream>

#include "app/manual_page.h"
#include "console/text_limits.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_manual_page FILE\n";
        return 2;
    }
    std::ofstream page(argv[1]);
    trijet::printManualPage(page);
    page.close();
    if (!page) {
        std::cerr << "write_manual_page: cannot write " << trijet::visibleName(argv[1]) << "\n";
        return 1;
    }
    return 0;
}
