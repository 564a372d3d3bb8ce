#pragma once
// The pieces of `kav bench`'s reports: JSON strings, CSV fields and aligned table columns.
#include <string>
#include <vector>

namespace kav::techniques {

// s as a JSON string, quotes included.
std::string JsonString(const std::string& s);
// s as a CSV field: as it stands, or quoted when it holds a comma, a quote or a line break.
std::string CsvText(const std::string& s);

// Characters shown, not bytes: UTF-8 continuation bytes take no room.
std::size_t DisplayWidth(const std::string& s);
std::string Padded(const std::string& cell, std::size_t width, bool right);

// Lines of cells in columns two spaces apart, the columns from firstRight on aligned right;
// each line ends with a line break.
std::string AlignedColumns(const std::vector<std::vector<std::string>>& lines,
                           std::size_t firstRight);

}  // namespace kav::techniques
