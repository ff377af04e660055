// The questions the shell may ask without the full screen: `almanac element KEY`,
// `almanac mass FORMULA...`, `almanac data N` and `almanac search TEXT`. Each takes the
// words after its name, prints plain text in the terminal's charset with line feeds, and
// returns the exit status: 0, 1 for a search that found nothing, 2 for a bad question.
#pragma once
#include <ostream>
#include <string>
#include <vector>
#include "console/charset.h"
#include "dos/system_services.h"

using Arguments = std::vector<std::string>;

// What a question takes from the host: where the files are, and the charset to answer in.
struct QueryHost {
    HostSettings settings;
    OutputCharset charset;
};

int run_element(const Arguments& args, const QueryHost& host, std::ostream& out, std::ostream& err);
int run_mass(const Arguments& args, const QueryHost& host, std::ostream& out, std::ostream& err);
int run_data(const Arguments& args, const QueryHost& host, std::ostream& out, std::ostream& err);
int run_search(const Arguments& args, const QueryHost& host, std::ostream& out, std::ostream& err);

// The atomic weights shipped with the data.
std::string weights_path(const HostSettings& settings);
