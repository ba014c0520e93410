/*
 * Splits tab-separated text into a map from column name to cell index and a list of rows, which
 * get() and number() read. The first line that is neither blank nor a comment becomes the header,
 * and each load or parse replaces the earlier content.
 */
#include "tools/art/TsvTable.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace art {

static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    // A tab at the very end of a line adds no empty last cell, so a row can be shorter than the
    // header; get() allows for that.
    while (std::getline(in, cell, '\t')) {
        while (!cell.empty() && (cell.back() == '\r' || cell.back() == ' '))
            cell.pop_back();
        size_t start = cell.find_first_not_of(' ');
        cells.push_back(start == std::string::npos ? std::string() : cell.substr(start));
    }
    return cells;
}

bool TsvTable::load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        columns_.clear();
        rows_.clear();
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    parse(buffer.str());
    return true;
}

void TsvTable::parse(const std::string& text) {
    columns_.clear();
    rows_.clear();
    std::istringstream in(text);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        auto cells = split(line);
        if (header) {
            // If a header name is repeated, the rightmost column wins.
            for (size_t i = 0; i < cells.size(); ++i)
                columns_[cells[i]] = i;
            header = false;
        } else {
            rows_.push_back(cells);
        }
    }
}

std::string TsvTable::get(size_t row, const std::string& column, const std::string& fallback) const {
    auto it = columns_.find(column);
    if (row >= rows_.size() || it == columns_.end() || it->second >= rows_[row].size())
        return fallback;
    const std::string& v = rows_[row][it->second];
    return v.empty() ? fallback : v;
}

double TsvTable::number(size_t row, const std::string& column, double fallback) const {
    std::string v = get(row, column);
    if (v.empty())
        return fallback;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // strtod reads a leading number and ignores the rest, so "12px" gives 12, while "abc" consumes
    // nothing and gives the fallback.
    return end == v.c_str() ? fallback : d;
}

}  // namespace art
