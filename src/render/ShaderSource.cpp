#include "render/ShaderSource.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorvel::render {

namespace {

// At most 1 MiB of GLSL for a stage, its parts included; the game's largest
// is a few KB.
constexpr std::uintmax_t kSourceBudgetBytes = 1u << 20;
// Parts within parts: deeper than this is a mistake, not a design.
constexpr int kDeepestInclude = 8;

namespace fs = std::filesystem;

struct Assembly {
    const ShaderConstants& constants;
    ShaderSource& result;
    std::vector<fs::path> included;  // canonical paths, in source-string order
    std::uintmax_t bytes = 0;
    bool versioned = false;  // the stage's own file has a #version line
};

bool fail(Assembly& a, const fs::path& path, const std::string& reason) {
    a.result.failedPath = path.string();
    a.result.reason = reason;
    return false;
}

// The whole file, or false with the reason (a pipe or a device in a
// shader's place would never end, a huge file would stall the compiler).
bool readFile(Assembly& a, const fs::path& path, std::string& text) {
    std::error_code error;
    if (!fs::exists(path, error)) return fail(a, path, "the file does not exist");
    if (!fs::is_regular_file(path, error)) return fail(a, path, "the path is not a regular file");
    a.bytes += fs::file_size(path, error);
    if (error || a.bytes > kSourceBudgetBytes)
        return fail(a, path, "the file is larger than " + std::to_string(kSourceBudgetBytes) + " bytes");
    std::ifstream file(path);
    if (!file.is_open()) return fail(a, path, "the file cannot be opened");
    std::ostringstream read;
    read << file.rdbuf();
    text = read.str();
    return true;
}

std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool isVersion(const std::string& line) { return trimmed(line).rfind("#version", 0) == 0; }

// The file named by an include line, or empty for any other line.
std::string includedName(const std::string& line) {
    const std::string t = trimmed(line);
    const std::string directive = "#include";
    if (t.rfind(directive, 0) != 0) return "";
    const auto open = t.find('"', directive.size());
    const auto close = open == std::string::npos ? open : t.find('"', open + 1);
    if (close == std::string::npos || close != t.size() - 1 || close == open + 1) return "";
    return t.substr(open + 1, close - open - 1);
}

std::string lineDirective(int line, int sourceString) {
    return "#line " + std::to_string(line) + " " + std::to_string(sourceString) + "\n";
}

bool append(Assembly& a, const fs::path& path, int depth, std::string& out) {
    std::string text;
    if (!readFile(a, path, text)) return false;
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    const int sourceString = static_cast<int>(a.included.size());
    a.included.push_back(canonical);
    a.result.files.push_back(path.string());

    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool versionSeen = false;
    if (depth > 0) out += lineDirective(1, sourceString);
    while (std::getline(lines, line)) {
        ++number;
        if (!versionSeen && isVersion(line)) {
            versionSeen = true;
            if (depth > 0) {  // the stage's own #version counts
                out += "\n";
                continue;
            }
            out += line + "\n" + defineLines(a.constants) + lineDirective(number + 1, sourceString);
            a.versioned = true;
            continue;
        }
        const std::string name = includedName(line);
        if (name.empty()) {
            out += line + "\n";
            continue;
        }
        const fs::path part = path.parent_path() / name;
        const fs::path partCanonical = fs::weakly_canonical(part, error);
        bool seen = false;
        for (const fs::path& p : a.included) seen = seen || p == partCanonical;
        if (!seen) {
            if (depth + 1 > kDeepestInclude) return fail(a, part, "included deeper than " + std::to_string(kDeepestInclude) + " files");
            if (!append(a, part, depth + 1, out)) return false;
        }
        out += lineDirective(number + 1, sourceString);
    }
    return true;
}

}  // namespace

std::string defineLines(const ShaderConstants& constants) {
    std::string lines;
    for (const ShaderConstant& c : constants) lines += "#define " + c.name + " " + std::to_string(c.value) + "\n";
    return lines;
}

ShaderSource assembleShaderSource(const std::string& path, const ShaderConstants& constants) {
    ShaderSource result;
    Assembly a{constants, result, {}, 0, false};
    std::string text;
    if (!append(a, path, 0, text)) return result;
    // Without a #version line the constants still come first.
    result.text = a.versioned ? std::move(text) : defineLines(constants) + lineDirective(1, 0) + text;
    return result;
}

}  // namespace quorvel::render
