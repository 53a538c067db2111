#pragma once
// The include check: reads every `#include "..."` of a source tree and reports each one that the code map does
// not allow (see code_map.txt for the map's form and rules). Standard C++ only, so it builds wherever the
// project builds.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace includecheck {

struct Row {
    std::set<std::string> folders; // folders it may use (itself not included)
    std::set<std::string> files;   // single headers it may use
    bool anything = false;         // "*"
    int line = 0;                  // line in the map file
};

struct CodeMap {
    std::map<std::string, Row> rows; // by folder
    std::vector<std::string> errors; // faults of the map itself (syntax, unknown folder on the right, cycles)
};

// Reads a map from its text.
CodeMap parseMap(const std::string& text);

// The row (folder) a tree-relative path belongs to: the longest folder of the map that the path lies in; "" when
// none.
std::string folderOf(const CodeMap& map, const std::string& path);

// Whether a file of `fromFolder` (in a tests/ folder when `fromTests`) may include the tree-relative `target`.
bool allowed(const CodeMap& map, const std::string& fromFolder, bool fromTests, const std::string& target);

struct Include {
    std::string file; // tree-relative path of the including file
    int line = 0;
    std::string target;  // tree-relative path the include names (resolved against the file's folder first)
    std::string written; // the text between the quotes
};

// Every quoted include of the tree's C and C++ files, build folders (a top-level folder whose name starts with
// "build", or any folder holding a CMakeCache.txt), hidden folders and .git left out. In file order.
std::vector<Include> scanTree(const std::filesystem::path& root);

// The messages for every include the map does not allow, and for the map's own faults; empty when the tree
// follows the map.
std::vector<std::string> check(const CodeMap& map, const std::vector<Include>& includes);

} // namespace includecheck
