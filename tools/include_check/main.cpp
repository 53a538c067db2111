// include_check --root <source tree> --map <code_map.txt>
// Prints every include of the tree that the code map does not allow and exits 1 when there is one (or when the
// map itself is faulty); exits 0 when the tree follows the map.
#include "include_check.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    std::string root, mapFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--root")
            root = argv[i + 1];
        else if (option == "--map")
            mapFile = argv[i + 1];
    }
    if (root.empty() || mapFile.empty()) {
        std::cerr << "usage: include_check --root <source tree> --map <code map>\n";
        return 2;
    }
    std::ifstream in(mapFile);
    if (!in) {
        std::cerr << "include_check: cannot read the code map " << mapFile << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const includecheck::CodeMap map = includecheck::parseMap(text.str());
    const auto includes = includecheck::scanTree(root);
    const auto messages = includecheck::check(map, includes);
    for (const std::string& m : messages)
        std::cout << m << "\n";
    if (!messages.empty()) {
        std::cout << messages.size() << " include(s) against the code map (" << mapFile << ")\n";
        return 1;
    }
    std::cout << includes.size() << " includes follow the code map\n";
    return 0;
}
