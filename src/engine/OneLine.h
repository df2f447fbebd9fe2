#pragma once
// Text from outside the program (a key, a name, a path) made fit for a one-line message: control
// characters are written as escapes ("\n", "\x1b"), so no input can break a message into lines
// or move a terminal's cursor.
#include <string>
#include <string_view>

namespace engine {

inline std::string OneLine(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f) line += static_cast<char>(c);
        else if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else if (c == '\t') line += "\\t";
        else (line += "\\x") += std::string{Hex[c >> 4], Hex[c & 15]};
    }
    return line;
}

}  // namespace engine
