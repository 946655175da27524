/*
 * Finds the HUD's font by trying fixed paths and then fontconfig. Both ways end in the same
 * readability check, so a returned path named a regular, readable file when it was tested.
 */
#include "render/FontFile.h"

#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <filesystem>

namespace quorvel::render {

namespace {

// Asks fontconfig for Liberation Sans; a match of another family is no
// match, since fontconfig always names some font.
std::optional<std::string> askFontconfig() {
    // A configuration of its own, not fontconfig's current one, so it is destroyed below.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<std::string> found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have run: this one applies the configured rules,
    // the next fills in what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // Both strings belong to match, so the path is copied into found before match is
        // destroyed. The family is tested before the file is accepted.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            isHelveticaMetricFamily(reinterpret_cast<const char*>(family)))
            found = firstReadableFile({reinterpret_cast<const char*>(file)});
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::vector<std::string>& knownHudFontPaths() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    };
    return paths;
}

std::optional<std::string> firstReadableFile(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        std::error_code error;
        // With the error_code overload, a path that cannot be examined counts as no file instead
        // of throwing.
        if (std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0) return path;
    }
    return std::nullopt;
}

// The comparison is exact, including case and spaces.
bool isHelveticaMetricFamily(const std::string& family) {
    return family == "Liberation Sans" || family == "Arimo";
}

std::optional<std::string> findHudFontFile() {
    // Fontconfig loads its configuration and font list only when no known path works.
    if (std::optional<std::string> known = firstReadableFile(knownHudFontPaths())) return known;
    return askFontconfig();
}

}  // namespace quorvel::render
