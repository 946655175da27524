// Where the HUD's font file is: Liberation Sans Regular, the free font drawn
// to Helvetica's metrics (Debian's fonts-liberation, or fonts-liberation2),
// so the game's text keeps the widths of its 18-pixel Helvetica at scale 1.
// The known Debian paths are tried first, which costs one stat each; then
// fontconfig is asked for the family, and its answer is taken only when it
// is one of the Helvetica-metric families, never a fallback of another
// shape.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvel::render {

// The paths fonts-liberation and fonts-liberation2 install the face at.
const std::vector<std::string>& knownHudFontPaths();

// The first of the candidates that is a readable regular file.
std::optional<std::string> firstReadableFile(const std::vector<std::string>& candidates);

// True for the families drawn to Helvetica's metrics.
bool isHelveticaMetricFamily(const std::string& family);

// The known paths, then fontconfig; nothing when neither finds it.
std::optional<std::string> findHudFontFile();

}  // namespace quorvel::render
