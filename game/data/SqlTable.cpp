/*
 * Reads cells of an in-memory query result by bounds-checked row and column, giving a fallback or
 * an empty name in place of an error.
 */
#include "game/data/SqlTable.h"

#include <cstdlib>
#include <utility>

SqlTable::SqlTable(std::vector<std::string> names, std::vector<std::vector<std::optional<std::string>>> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {}

std::string SqlTable::fieldName(int column) const {
    return column >= 0 && column < numFields() ? names_[static_cast<std::size_t>(column)] : std::string();
}

std::string SqlTable::getStringField(int row, int column, const std::string& fallback) const {
    if (row < 0 || row >= numRows() || column < 0 || column >= numFields()) {
        return fallback;
    }
    // The check above bounds the column by names_ alone, so each row must hold at least as many
    // cells as names_.
    const auto& cell = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    return cell ? *cell : fallback;
}

int SqlTable::getIntField(int row, int column, int fallback) const {
    if (row < 0 || row >= numRows() || column < 0 || column >= numFields()) {
        return fallback;
    }
    const auto& cell = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // atoi stops at the first non-digit: "12kg" gives 12, and "abc" gives 0 rather than fallback.
    return cell ? std::atoi(cell->c_str()) : fallback;
}
