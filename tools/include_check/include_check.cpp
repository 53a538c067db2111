/*
 * Parses the code map into one row per folder, listing the folders and single headers that folder
 * may use, and records the map's own faults: duplicate or empty rows, unknown names and cycles.
 * scanTree separately collects every quoted include of a tree, with its target resolved to a
 * tree-relative path. check then runs each include through folderOf and allowed against the parsed
 * map. parseMap must therefore run first, and its errors lead the messages. Every path is
 * tree-relative with "/" separators, so map folders and include targets compare as plain strings.
 */
#include "include_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace includecheck {

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The path lies in folder (is the folder itself or below it).
bool inFolder(const std::string& path, const std::string& folder)
{
    return path == folder || startsWith(path, folder + "/");
}

bool isSourceFile(const fs::path& p)
{
    // Matching is exact and case-sensitive, so ".H" or ".CPP" files are not scanned.
    static const std::set<std::string> extensions{".h", ".hpp", ".hh", ".hxx", ".inl", ".c", ".cc", ".cpp", ".cxx"};
    return extensions.count(p.extension().string()) > 0;
}

// A path with "." and ".." folded away and "/" separators; "" when it climbs out of the tree.
std::string normalise(const fs::path& p)
{
    const fs::path n = p.lexically_normal();
    const std::string s = n.generic_string();
    if (s == ".." || startsWith(s, "../") || n.is_absolute())
        return {};
    return s == "." ? std::string() : s;
}

// Whether a path lies in a tests/ folder of its row.
bool inTestsFolder(const std::string& path, const std::string& folder)
{
    // std::min keeps substr from throwing when the path is shorter than the folder plus its "/".
    // For folder "platform" and "platform/tests/t.cpp", rest is "tests/t.cpp", which matches.
    const std::string rest = folder.empty() ? path : path.substr(std::min(path.size(), folder.size() + 1));
    return startsWith(rest, "tests/") || rest.find("/tests/") != std::string::npos;
}

// The folders a row may use, with what they may use in turn (itself included).
std::set<std::string> closure(const CodeMap& map, const std::string& folder)
{
    std::set<std::string> seen{folder};
    std::vector<std::string> todo{folder};
    while (!todo.empty()) {
        const std::string f = todo.back();
        todo.pop_back();
        const auto row = map.rows.find(f);
        if (row == map.rows.end())
            continue;
        for (const std::string& used : row->second.folders)
            if (seen.insert(used).second)
                todo.push_back(used);
    }
    return seen;
}

void findCycles(CodeMap& map)
{
    // std::map's operator[] makes an unseen folder start in state 0 (new).
    std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const std::string& used : map.rows[f].folders) {
            if (!map.rows.count(used))
                continue;
            // A used folder still on the path closes a circle. Example: path a, b, c where c uses
            // a is reported as "a -> b -> c -> a". Each edge is walked once, so each back edge is
            // reported once.
            if (state[used] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), used); it != path.end(); ++it)
                    cycle += *it + " -> ";
                map.errors.push_back("code map: the folders use each other in a circle: " + cycle + used);
            } else if (state[used] == 0) {
                visit(used);
            }
        }
        path.pop_back();
        state[f] = 2;
    };
    std::vector<std::string> folders;
    for (const auto& [folder, row] : map.rows)
        folders.push_back(folder);
    for (const std::string& f : folders)
        if (state[f] == 0)
            visit(f);
}

} // namespace

CodeMap parseMap(const std::string& text)
{
    CodeMap map;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // '#' starts a comment to the end of the line, and a line with no words left is skipped.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string folder;
        if (!(words >> folder))
            continue;
        // The first row of a folder is kept; later ones only add an error.
        if (map.rows.count(folder)) {
            map.errors.push_back("code map line " + std::to_string(number) + ": " + folder + " has a row already");
            continue;
        }
        Row row;
        row.line = number;
        std::string used;
        bool any = false;
        while (words >> used) {
            any = true;
            // "-" counts as saying something but adds nothing. "*" allows anything, a word ending
            // in ".h" is a single header, and any other word is a folder.
            if (used == "-")
                continue;
            if (used == "*")
                row.anything = true;
            else if (endsWith(used, ".h"))
                row.files.insert(used);
            else
                row.folders.insert(used);
        }
        // The empty row is still stored after the error, so its folder counts as a known folder
        // that may use nothing.
        if (!any)
            map.errors.push_back("code map line " + std::to_string(number) + ": " + folder +
                                 " says nothing (write - for a folder that may use nothing)");
        // Removing the folder from its own list keeps findCycles from seeing a self-loop; closure
        // adds the folder itself anyway.
        row.folders.erase(folder);
        map.rows[folder] = row;
    }
    // Names are checked only after every row is read, so a row may name folders whose rows come
    // later in the file.
    for (const auto& [folder, row] : map.rows) {
        for (const std::string& used : row.folders)
            if (!map.rows.count(used))
                map.errors.push_back("code map line " + std::to_string(row.line) + ": " + folder + " uses " + used +
                                     ", which has no row");
        for (const std::string& file : row.files)
            if (folderOf(map, file).empty())
                map.errors.push_back("code map line " + std::to_string(row.line) + ": " + folder + " uses " + file +
                                     ", which lies in no folder of the map");
    }
    findCycles(map);
    return map;
}

std::string folderOf(const CodeMap& map, const std::string& path)
{
    // The longest match wins: with rows "platform" and "platform/widgets",
    // "platform/widgets/windows.h" belongs to "platform/widgets".
    std::string best;
    for (const auto& [folder, row] : map.rows)
        if (inFolder(path, folder) && folder.size() > best.size())
            best = folder;
    return best;
}

bool allowed(const CodeMap& map, const std::string& fromFolder, bool fromTests, const std::string& target)
{
    const auto row = map.rows.find(fromFolder);
    if (row == map.rows.end())
        return false;
    // "*" allows any target, even one that lies outside every folder of the map or in another
    // folder's tests.
    if (row->second.anything)
        return true;
    const std::string targetFolder = folderOf(map, target);
    // Another folder's test files serve tests only.
    if (!fromTests && targetFolder != fromFolder && !targetFolder.empty() && inTestsFolder(target, targetFolder))
        return false;
    if (targetFolder.empty())
        return false;
    if (row->second.files.count(target))
        return true;
    if (closure(map, fromFolder).count(targetFolder))
        return true;
    // Test files may also use "platform/testsupport" without it being in their row.
    return fromTests && targetFolder == "platform/testsupport";
}

std::vector<Include> scanTree(const fs::path& root)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code overloads nothing throws; the first error ends the walk, keeping the
    // files found so far.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    for (; it != end; it.increment(ec)) {
        if (ec)
            break;
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (it->is_directory(ec)) {
            // Hidden folders are skipped at every depth, "build*" folders only directly under the
            // root, and any folder holding a CMakeCache.txt wherever it lies.
            const bool topLevel = it.depth() == 0;
            if (startsWith(name, ".") || (topLevel && startsWith(name, "build")) ||
                fs::exists(p / "CMakeCache.txt", ec))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && isSourceFile(p))
            files.push_back(p);
    }
    // Sorting makes the output order independent of the order the filesystem lists entries in.
    std::sort(files.begin(), files.end());

    std::vector<Include> out;
    for (const fs::path& file : files) {
        const std::string relative = normalise(fs::relative(file, root, ec));
        const fs::path folder = fs::path(relative).parent_path();
        std::ifstream in(file);
        std::string line;
        int number = 0;
        bool inComment = false;
        while (std::getline(in, line)) {
            ++number;
            // Block comments are skipped; an include inside one is no include.
            std::string code;
            for (size_t i = 0; i < line.size(); ++i) {
                if (inComment) {
                    if (line.compare(i, 2, "*/") == 0) {
                        inComment = false;
                        // Steps over the second character of the two-character marker.
                        ++i;
                    }
                } else if (line.compare(i, 2, "/*") == 0) {
                    inComment = true;
                    ++i;
                } else if (line.compare(i, 2, "//") == 0) {
                    break;
                } else {
                    code += line[i];
                }
            }
            size_t i = code.find_first_not_of(" \t");
            if (i == std::string::npos || code[i] != '#')
                continue;
            // Spaces are allowed between '#' and "include", as in "#  include". The angle-bracket
            // form fails the '"' test below and is skipped.
            i = code.find_first_not_of(" \t", i + 1);
            if (i == std::string::npos || code.compare(i, 7, "include") != 0)
                continue;
            i = code.find_first_not_of(" \t", i + 7);
            if (i == std::string::npos || code[i] != '"')
                continue;
            const size_t close = code.find('"', i + 1);
            if (close == std::string::npos)
                continue;
            Include inc;
            inc.file = relative;
            inc.line = number;
            inc.written = code.substr(i + 1, close - i - 1);
            // As the compiler looks: beside the including file first, then from the top of the tree.
            const std::string beside = normalise(folder / inc.written);
            // Example: "windows.h" written in "platform/widgets/w.cpp" resolves to
            // "platform/widgets/windows.h" when that file exists. When it does not and the text
            // has a '/', the text is taken from the root. A beside path that climbs out of the
            // tree is "" and falls through the same way.
            if (!beside.empty() && fs::exists(root / beside, ec))
                inc.target = beside;
            else if (inc.written.find('/') != std::string::npos)
                inc.target = normalise(fs::path(inc.written));
            else
                inc.target = beside; // a file of its own folder that is made at build time
            out.push_back(inc);
        }
    }
    return out;
}

std::vector<std::string> check(const CodeMap& map, const std::vector<Include>& includes)
{
    // Map faults come first, so a faulty map fails the run even when every include passes.
    std::vector<std::string> messages = map.errors;
    for (const Include& inc : includes) {
        const std::string from = folderOf(map, inc.file);
        if (from.empty()) {
            messages.push_back(inc.file + ":" + std::to_string(inc.line) +
                               ": the folder of this file is not in the code map; "
                               "give it a row before it includes \"" +
                               inc.written + "\"");
            continue;
        }
        if (inc.target.empty()) {
            messages.push_back(inc.file + ":" + std::to_string(inc.line) + ": \"" + inc.written +
                               "\" reaches outside the tree");
            continue;
        }
        // A file's tests status comes from its own row's folder, so "platform/tests/t.cpp" counts
        // as a test file of "platform".
        const bool fromTests = inTestsFolder(inc.file, from);
        if (allowed(map, from, fromTests, inc.target))
            continue;
        const std::string targetFolder = folderOf(map, inc.target);
        messages.push_back(inc.file + ":" + std::to_string(inc.line) + ": \"" + inc.written + "\" (" +
                           (targetFolder.empty() ? std::string("no folder of the map") : targetFolder) +
                           ") is not allowed in " + from + (fromTests ? "/tests" : "") + " by the code map");
    }
    return messages;
}

} // namespace includecheck
