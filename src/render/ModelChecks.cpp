/*
 * Decides whether a model is fit to be used, and answers with a reason in words or an empty string
 * for no objection. modelFileProblem() checks the file on disk, reads it whole and passes the
 * bytes to modelTextProblem(), which walks the markup once from tag to tag without building a
 * tree. importedSceneProblem() makes the later checks, on the scene the importer returned. Apart
 * from these, a mutex-guarded set remembers which paths have had their failure reported.
 */
#include "render/ModelChecks.h"

#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

namespace quorvel::render {

namespace {

// compare() clips the range at the end of the text, so a text that is too short simply does not
// match. The position may equal text.size() but not exceed it, or compare() throws.
bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

bool isNameChar(char c) {
    // The cast matters because isalnum() is undefined for most negative values, which bytes above
    // 127 have where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isIndexChar(char c) { return isDigit(c) || isSpace(c) || c == '-'; }
// strchr() also finds the terminating zero, so on its own this would accept a NUL byte; allOf()
// turns that away first. The letters let nan and inf through, and meshProblem() catches such
// values later in positions and normals.
bool isFloatChar(char c) {
    return isDigit(c) || isSpace(c) || std::strchr("+-.eE", c) != nullptr || std::strchr("naifNAIF", c) != nullptr;
}

template <typename Allowed>
bool allOf(std::string_view text, Allowed allowed) {
    for (char c : text)
        if (c == '\0' || !allowed(c)) return false;
    return true;
}

// Attributes the importer reads as sizes and positions in arrays.
bool isCountAttribute(std::string_view name) {
    return name == "count" || name == "stride" || name == "offset" || name == "set";
}

// Elements whose text the importer reads as a list of numbers. Assimp's
// reader does not step over a character it cannot read in an index list: a
// single stray byte in <p> makes it fill memory for ever.
bool (*numberListRule(std::string_view name))(char) {
    if (name == "p" || name == "vcount" || name == "v" || name == "h" || name == "int_array") return isIndexChar;
    if (name == "float_array") return isFloatChar;
    return nullptr;
}

// A decimal attribute value beyond the budget (or too long to read) is too
// large; anything else, numbers or not, is left to the importer.
bool declaresMoreThan(std::string_view value, std::uint64_t budget) {
    std::uint64_t n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        // Cannot wrap around with the default budget of 4194304, because the loop returns as soon
        // as n passes it: for 5000000, n reaches 500000, then 5000000, and the answer is true.
        n = n * 10 + static_cast<unsigned>(c - '0');
        if (n > budget) return true;
    }
    return false;
}

// Reads the attributes of a start tag from `at` (just after its name) to its
// closing '>'. Returns the position of the '>', or npos when the tag never
// ends; sets problem when a count is over the budget.
std::size_t scanAttributes(std::string_view text, std::size_t at, const ModelLimits& limits, std::string& problem) {
    // Quoted values are skipped as a unit, so a '>' inside one does not end the tag. The scan goes
    // on after a problem, so with several bad attributes the last one is the one reported.
    while (at < text.size()) {
        const char c = text[at];
        if (c == '>') return at;
        if (isNameChar(c)) {
            const std::size_t nameStart = at;
            while (at < text.size() && isNameChar(text[at])) ++at;
            const std::string_view name = text.substr(nameStart, at - nameStart);
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            if (at < text.size() && text[at] == '=') {
                ++at;
                while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
                if (at >= text.size()) return std::string_view::npos;
                const char quote = text[at];
                // Without a quote the scan resumes at this same character, which may start a name
                // or be the closing '>'.
                if (quote != '"' && quote != '\'') continue;
                const std::size_t end = text.find(quote, at + 1);
                if (end == std::string_view::npos) return end;
                const std::string_view value = text.substr(at + 1, end - at - 1);
                // All four names must hold digits, but only count is weighed against the budget.
                // The digit test comes first, so declaresMoreThan() sees digits only.
                if (isCountAttribute(name) && !allOf(value, isDigit))
                    problem = "the attribute " + std::string(name) + " is not a whole number";
                else if (name == "count" && declaresMoreThan(value, limits.arrayBudget))
                    problem = "an array declares " + std::string(value.substr(0, 20)) + " values, more than the budget of " +
                              std::to_string(limits.arrayBudget);
                at = end + 1;
            }
            continue;
        }
        ++at;
    }
    return std::string_view::npos;
}

}  // namespace

std::string modelTextProblem(const char* data, std::size_t size, const ModelLimits& limits) {
    if (size > limits.fileBudgetBytes)
        return "the file is larger than " + std::to_string(limits.fileBudgetBytes) + " bytes";
    const std::string_view text(data, size);
    std::size_t at = 0;
    if (startsWith(text, 0, "\xEF\xBB\xBF")) at = 3;  // UTF-8 byte order mark
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at >= text.size() || text[at] != '<' || text.find("<COLLADA") == std::string_view::npos)
        return "the file is not a COLLADA document";

    std::vector<bool> open;  // per open element: whether it is a <node>
    int nodeDepth = 0;
    std::string problem;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::size_t end;
        // Comments and CDATA have to be tested before the bare declaration case further down,
        // whose shorter prefix would match them as well and refuse the file.
        if (startsWith(text, at, "<!--")) {
            end = text.find("-->", at + 4);
        } else if (startsWith(text, at, "<![CDATA[")) {
            end = text.find("]]>", at + 9);
        } else if (startsWith(text, at, "<?")) {
            end = text.find("?>", at + 2);
        } else if (startsWith(text, at, "<!")) {
            return "the file carries a DOCTYPE or entity declaration";
        } else if (startsWith(text, at, "</")) {
            end = text.find('>', at + 2);
            // End tags are not compared by name with their start tag, and a surplus one is
            // ignored; only the depth is tracked here.
            if (!open.empty()) {
                if (open.back()) --nodeDepth;
                open.pop_back();
            }
        } else {
            std::size_t nameEnd = at + 1;
            while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
            const std::string_view name = text.substr(at + 1, nameEnd - at - 1);
            end = scanAttributes(text, nameEnd, limits, problem);
            if (!problem.empty()) return problem;
            const bool selfClosing = end != std::string_view::npos && text[end - 1] == '/';
            if (!selfClosing && end != std::string_view::npos) {
                if (const auto allowed = numberListRule(name)) {
                    // The list runs to the next '<', or to the end of the text where none follows;
                    // min() turns npos into that end.
                    const std::size_t textEnd = std::min(text.find('<', end + 1), text.size());
                    if (!allOf(text.substr(end + 1, textEnd - end - 1), allowed))
                        return "the number list of a <" + std::string(name) + "> holds something else";
                }
            }
            if (!selfClosing && !name.empty()) {
                const bool node = name == "node";
                open.push_back(node);
                // The && short-circuits, so nodeDepth grows for node elements only. With the
                // default limit of 256, the 257th nested node is refused.
                if (node && ++nodeDepth > limits.maxNodeDepth)
                    return "nodes nest deeper than " + std::to_string(limits.maxNodeDepth) + " levels";
                if (open.size() > static_cast<std::size_t>(limits.maxElementDepth))
                    return "elements nest deeper than " + std::to_string(limits.maxElementDepth) + " levels";
            }
        }
        // A document cut short inside markup is the importer's to refuse.
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return "";
}

std::string modelFileProblem(const std::string& path, const ModelLimits& limits) {
    std::error_code error;
    // Given an error_code, these calls do not throw on a file system error. The regular-file test
    // has to come before the open, because opening a pipe can block.
    if (!std::filesystem::exists(path, error)) return "the file does not exist";
    if (!std::filesystem::is_regular_file(path, error)) return "the path is not a regular file";
    const auto size = std::filesystem::file_size(path, error);
    // Must precede the size comparison: on failure file_size() returns the largest possible value,
    // which would be reported as a file that is too large.
    if (error) return "the file cannot be read";
    if (size > limits.fileBudgetBytes)
        return "the file is larger than " + std::to_string(limits.fileBudgetBytes) + " bytes";
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that shrank since it was measured gives a short read, which fails here. An empty file
    // skips the read and is refused by modelTextProblem().
    if (!in || (size > 0 && !in.read(text.data(), static_cast<std::streamsize>(size)))) return "the file cannot be read";
    return modelTextProblem(text.data(), text.size(), limits);
}

namespace {

bool finite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string meshProblem(const aiMesh& mesh, unsigned number, bool skinned, const ModelLimits& limits) {
    const std::string which = "mesh " + std::to_string(number);
    if (mesh.mNumFaces > 0 && !mesh.mFaces) return which + " has faces without data";
    if (mesh.mNumVertices > 0 && !mesh.mVertices) return which + " has vertices without positions";
    for (unsigned v = 0; mesh.mVertices && v < mesh.mNumVertices; ++v)
        if (!finite(mesh.mVertices[v])) return which + " has a position that is not a finite number";
    for (unsigned v = 0; mesh.mNormals && v < mesh.mNumVertices; ++v)
        if (!finite(mesh.mNormals[v])) return which + " has a normal that is not a finite number";
    // Indices count from 0, so with 24 vertices 23 passes and 24 is refused. In a mesh without
    // vertices no index can pass.
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices > 0 && !face.mIndices) return which + " has a face without indices";
        for (unsigned k = 0; k < face.mNumIndices; ++k)
            if (face.mIndices[k] >= mesh.mNumVertices)
                return which + " has an index past its " + std::to_string(mesh.mNumVertices) + " vertices";
    }
    // The bone limit does not apply to an unskinned model, whose bones are passed over here.
    if (skinned) {
        if (mesh.mNumBones > limits.maxBones)
            return which + " has " + std::to_string(mesh.mNumBones) + " bones, more than the " +
                   std::to_string(limits.maxBones) + " the animation takes";
        if (mesh.mNumBones > 0 && !mesh.mBones) return which + " has bones without data";
        for (unsigned b = 0; b < mesh.mNumBones; ++b)
            if (!mesh.mBones[b] || (mesh.mBones[b]->mNumWeights > 0 && !mesh.mBones[b]->mWeights))
                return which + " has a bone without weights";
    }
    return "";
}

}  // namespace

std::string importedSceneProblem(const aiScene& scene, bool skinned, const ModelLimits& limits) {
    if (scene.mNumMeshes > 0 && !scene.mMeshes) return "the scene lists meshes without data";
    // Each mesh is checked, including those importScene() would skip for not being triangles, so
    // one bad line mesh refuses the whole model.
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        if (!scene.mMeshes[m]) return "mesh " + std::to_string(m) + " is missing";
        const std::string problem = meshProblem(*scene.mMeshes[m], m, skinned, limits);
        if (!problem.empty()) return problem;
    }
    if (scene.mNumMaterials > 0 && !scene.mMaterials) return "the scene lists materials without data";
    return "";
}

namespace {
std::mutex reportedMutex;
std::set<std::string> reported;  // files whose failure was told; guarded by reportedMutex
}  // namespace

bool firstModelFailureReport(const std::string& path) {
    std::lock_guard<std::mutex> lock(reportedMutex);
    // insert() tells in second whether the path was new. Test and record are one step under the
    // lock, so two threads cannot both get true for the same path.
    return reported.insert(path).second;
}

void forgetReportedModelFailures() {
    std::lock_guard<std::mutex> lock(reportedMutex);
    // From here on a path that failed before counts as new and can be reported once more.
    reported.clear();
}

}  // namespace quorvel::render
