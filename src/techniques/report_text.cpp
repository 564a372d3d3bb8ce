/*
 * Formats text for the bench reports: strings escaped for JSON and CSV, and cells padded into
 * columns by the number of UTF-8 characters rather than bytes, so labels with accents still line
 * up.
 */
#include "techniques/report_text.h"

#include <algorithm>
#include <cstdio>

namespace kav::techniques {

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string CsvText(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    // Quotes are doubled inside the quoted field: a"b becomes "a""b".
    for (const char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::size_t DisplayWidth(const std::string& s) {
    return std::size_t(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& cell, std::size_t width, bool right) {
    // The min keeps the subtraction from wrapping around when the cell is wider than the column;
    // the cell then gets no padding.
    const std::string padding(width - std::min(width, DisplayWidth(cell)), ' ');
    return right ? padding + cell : cell + padding;
}

std::string AlignedColumns(const std::vector<std::vector<std::string>>& lines,
                           std::size_t firstRight) {
    std::vector<std::size_t> widths;
    for (const auto& cells : lines) {
        // widths grows to the longest line, so lines with fewer cells simply end early.
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
    }
    std::string out;
    for (const auto& cells : lines) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) line += "  ";
            line += Padded(cells[i], widths[i], i >= firstRight);
        }
        // Drops the trailing spaces left by left-aligned cells. On an all-space line, npos + 1
        // wraps to 0 and the whole line is erased.
        out += line.erase(line.find_last_not_of(' ') + 1) + "\n";
    }
    return out;
}

}  // namespace kav::techniques
