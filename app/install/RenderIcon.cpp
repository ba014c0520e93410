// Build tool: renders the game's icon at the hicolor sizes of the freedesktop icon theme,
// "render-icon ICON.svg OUTPUT_FOLDER SIZE..." writes OUTPUT_FOLDER/SIZExSIZE/apps/brookvane.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/art/SvgRasterizer.h"

int main(int argc, char** argv) {
    // The program name, the drawing, the folder and at least one size make four.
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-icon ICON.svg OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream svg;
    svg << in.rdbuf();
    // A failed open leaves the stream in its failed state, so this one test after reading also
    // covers a missing file.
    if (!in) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        std::string error;
        // The scale takes the drawing to be 512 units wide: size 48 gives 0.09375.
        const art::Image image = art::SvgRasterizer::render(svg.str(), size / 512.0, &error);
        const std::filesystem::path folder =
            std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        // An error skips the saving. The first failure ends the run, and icons already written for
        // earlier sizes stay in place.
        if (!error.empty() || !image.savePng((folder / "brookvane.png").string())) {
            std::fprintf(stderr, "render-icon: cannot render the %d-pixel icon: %s\n", size, error.c_str());
            return 1;
        }
    }
    return 0;
}
