#pragma once

#include <cctype>
#include <string>
#include <string_view>

// Readable names for parameterised cases, so that a failure names the case
// ("NickNames/GetNickNameCases.GivesExpectedResult/Fyodor") rather than a
// number. GoogleTest takes only ASCII letters, digits and '_': Cyrillic
// letters are written in Latin ones, anything else becomes '_'.
inline std::string CaseName(std::string_view text) {
    // Lower-case Cyrillic а..я in order, then ё.
    static constexpr std::string_view Latin[] = {
        "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
        "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya"};
    if (text.empty())
        return "empty";
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            name += std::isalnum(byte) ? static_cast<char>(byte) : '_';
            ++i;
            continue;
        }
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        unsigned code = byte & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        const bool capital = (code >= 0x410 && code < 0x430) || code == 0x401;
        std::string letter = code == 0x401 || code == 0x451 ? "yo"
                             : code >= 0x410 && code < 0x450
                                 ? std::string(Latin[(code - 0x410) % 32])
                                 : "_";
        if (capital && !letter.empty())
            letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
        name += letter;
    }
    return name;
}

inline std::string CaseNumber(long long value) {
    return value < 0 ? "minus" + std::to_string(-(value + 1) + 1ULL) : std::to_string(value);
}
