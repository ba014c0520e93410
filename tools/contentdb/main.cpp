// brookvane_contentdb: builds a content database (or the empty progress template) from text sources.
//   brookvane_contentdb --out FILE --schema FILE [--rows FILE]... [--texts FILE]
#include <iostream>

#include "tools/contentdb/ContentBuilder.h"

// Returns 2 when the command line is wrong, 1 when the build fails and 0 on success, so a calling
// script can tell these apart. Errors go to the standard error stream, one per line.
int main(int argc, char** argv) {
    contentdb::ContentBuilder::Inputs inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Every option takes a value, so this check comes before the name is looked at, and even
        // an unknown option in last place is reported as needing a file.
        if (i + 1 >= argc) {
            std::cerr << "brookvane_contentdb: " << option << " needs a file\n";
            return 2;
        }
        const char* value = argv[++i];
        if (option == "--out") {
            inputs.output = value;
        } else if (option == "--schema") {
            inputs.schema = value;
        } else if (option == "--rows") {
            // Row files add up in the order given, which is the order they run in. Each of the
            // other options keeps only its last value.
            inputs.rows.emplace_back(value);
        } else if (option == "--texts") {
            inputs.texts = value;
        } else {
            std::cerr << "brookvane_contentdb: unknown option " << option << "\n";
            return 2;
        }
    }
    if (inputs.output.empty() || inputs.schema.empty()) {
        std::cerr << "usage: brookvane_contentdb --out FILE --schema FILE [--rows FILE]... [--texts FILE]\n";
        return 2;
    }
    std::vector<std::string> errors;
    if (!contentdb::ContentBuilder::build(inputs, errors)) {
        for (const auto& e : errors) {
            std::cerr << e << "\n";
        }
        return 1;
    }
    return 0;
}
