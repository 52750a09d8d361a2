#pragma once

#include <span>
#include <string>
#include <string_view>

struct TNickNameRow {
    std::string_view Name;
    std::string_view NickName;
};

// The built-in table, in the order the program searches it.
std::span<const TNickNameRow> NickNameTable();

// The nickname for a name written exactly as a key of the table (whole text,
// case-sensitive, no trimming); any other name comes back unchanged.
std::string GetNickName(const std::string& name);
